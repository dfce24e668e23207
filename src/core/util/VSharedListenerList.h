#pragma once

#include <juce_core/juce_core.h>

/** The listener list of an object whose listeners are added, removed and called from different threads.

    juce::ListenerList over an array with its own re-entrant lock, which a walk holds from its first call to its
    last: remove() on another thread returns only when no call to that listener is running, so the listener may
    be deleted right after, and it is never called again. A walk goes from the last added listener to the first;
    a listener may add or remove itself or others during its call, and no listener is called twice in one walk.
    That holds only for the lambda form, `list.call([&](Listener& l) { ... })` (or callChecked with a lambda);
    the member-pointer form walks with the plain iterator.

    A listener's call must not wait for a thread that may be inside remove() on the same list: that thread waits
    for the walk. The object that owns the list owns it as a member; any thread. */
template <typename Listener>
using VSharedListenerList = juce::ListenerList<Listener, juce::Array<Listener*, juce::CriticalSection>>;
