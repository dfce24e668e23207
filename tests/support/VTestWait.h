#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// The two waits of the tests: one that polls (for other threads and processes) and one that runs the message
// loop (for what comes on the message thread: timers, posted messages, window events). A test waits for the
// state it expects, never for a time; the bound only ends a test that is really stuck, so it is generous, and
// one setting stretches every bound for slow machines and sanitizer builds.

/** The factor every bound of a wait is stretched by: TENORO_TEST_TIME_SCALE (a whole number), 1 when unset or
    not a number above 0. scripts/test sets it for the sanitizer stage; a slow machine may set it higher. */
int vtestTimeScale();

/** The time given, stretched by vtestTimeScale. */
int vscaledTimeMs(int milliseconds);

/** How long a wait for an effect that must come may take before the test counts as stuck (stretched by
    vtestTimeScale where it is used): the bound of every wait that is given none. */
inline constexpr int vstuckTestMs = 60000;

/** Polls the condition, without running the message loop, until it holds (true) or the time, stretched by
    vtestTimeScale, is up (false). */
bool vwaitUntil(const std::function<bool()>& condition, int timeoutMs = vstuckTestMs);

/** The same, woken by the event whenever the state may have changed instead of polling only: for a condition
    that another thread changes and signals. The condition takes the locks it needs. */
bool vwaitUntil(const std::function<bool()>& condition, juce::WaitableEvent& changed, int timeoutMs = vstuckTestMs);

/** Runs the message loop of the calling (message) thread until the condition holds (true) or the time,
    stretched by vtestTimeScale, is up (false). */
bool vrunMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = vstuckTestMs);

/** Runs the message loop until every message posted before the call has been delivered (the queue keeps its
    order): for the posted work of a call, such as a combo box's posted selection, without guessing a time.
    False only when the loop never came round to it. */
bool vdeliverPostedMessages();
