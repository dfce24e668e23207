#pragma once

#include <juce_core/juce_core.h>

/** Calls every listener of the list, the most recently added first. The index is clamped to the list's current
    size before each call, so a listener may remove itself (or others) during its call: one removed before its
    turn is skipped, and none is called twice. Listeners added during the walk are not called by it.

    Used by every listener list of the document model; message thread only. */
template <typename Listener, typename Call>
void vcallListenersNewestFirst(juce::Array<Listener*>& listeners, Call&& call)
{
    for (int index = listeners.size() - 1; index >= 0; --index)
    {
        index = juce::jmin(index, listeners.size() - 1);
        if (index < 0)
            break;
        if (auto* listener = listeners.getUnchecked(index))
            call(*listener);
    }
}
