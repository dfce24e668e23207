#pragma once

#include <juce_core/juce_core.h>

/** Calls every listener of the list, the most recently added first. A call may remove listeners (itself or
    others) and add new ones: the walk goes over the listeners registered when it began and calls each one that
    is still registered when its turn comes, so one removed before its turn is skipped, one added during the walk
    is not called by it, and none is called twice. (Only re-clamping an index into the changing list would call
    a listener again when one registered before it goes.)

    Used by every listener list of the document model; message thread only. */
template <typename Listener, typename Call>
void vcallListenersNewestFirst(juce::Array<Listener*>& listeners, Call&& call)
{
    const juce::Array<Listener*> registered(listeners);
    for (int index = registered.size() - 1; index >= 0; --index)
    {
        auto* listener = registered.getUnchecked(index);
        if (listener != nullptr && listeners.contains(listener))
            call(*listener);
    }
}
