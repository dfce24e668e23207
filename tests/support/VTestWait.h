#pragma once

#include <juce_events/juce_events.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>

// The two waits of the tests: one that polls (for other threads and processes) and one that runs the message
// loop (for what comes on the message thread: timers, posted messages, window events). A test waits for the
// state it expects, never for a time; the bound only ends a test that is really stuck, so it is generous, and
// one setting stretches every bound for slow machines and sanitizer builds.

/** The factor every bound of a wait is stretched by: TENORO_TEST_TIME_SCALE (a whole number), 1 when unset or
    not a number above 0. scripts/test sets it for the sanitizer stage; a slow machine may set it higher. */
inline int vtestTimeScale()
{
    static const int scale = [] {
        const char* setting = std::getenv("TENORO_TEST_TIME_SCALE");
        const int value = setting != nullptr ? juce::String(setting).getIntValue() : 0;
        return value > 0 ? value : 1;
    }();
    return scale;
}

/** The time given, stretched by vtestTimeScale. */
inline int vscaledTimeMs(int milliseconds)
{
    return static_cast<int>(juce::jlimit<int64_t>(0, std::numeric_limits<int>::max(),
                                                  static_cast<int64_t>(milliseconds) * vtestTimeScale()));
}

/** How long a wait for an effect that must come may take before the test counts as stuck (stretched by
    vtestTimeScale where it is used): the bound of every wait that is given none. */
inline constexpr int vstuckTestMs = 60000;

namespace vtestwait
{
/** The one loop of the waits: checks the condition until it holds (true) or the time, stretched by
    vtestTimeScale, is up (false); between checks `pause` is given the turn's number and the most it may take
    (never past the deadline). */
inline bool vcheckUntil(const std::function<bool()>& condition, int timeoutMs,
                        const std::function<void(int turn, int mostMs)>& pause)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(vscaledTimeMs(timeoutMs));
    for (int turn = 1; ! condition(); ++turn)
    {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return condition();
        pause(turn, static_cast<int>(juce::jmin<int64_t>(left, 50)));
    }
    return true;
}
} // namespace vtestwait

/** The same, woken by the event whenever the state may have changed instead of polling only: for a condition
    that another thread changes and signals. The condition takes the locks it needs. */
inline bool vwaitUntil(const std::function<bool()>& condition, juce::WaitableEvent& changed,
                       int timeoutMs = vstuckTestMs)
{
    // A bounded turn: a signal given between the check and the wait is not lost for long.
    return vtestwait::vcheckUntil(condition, timeoutMs, [&changed](int, int mostMs) { changed.wait(mostMs); });
}

/** Polls the condition, without running the message loop, until it holds (true) or the time, stretched by
    vtestTimeScale, is up (false). */
inline bool vwaitUntil(const std::function<bool()>& condition, int timeoutMs = vstuckTestMs)
{
    // What another process changes signals nothing here: short turns at first, for what comes at once, then
    // turns of 20 ms.
    juce::WaitableEvent unsignalled;
    return vtestwait::vcheckUntil(condition, timeoutMs, [&unsignalled](int turn, int mostMs) {
        unsignalled.wait(juce::jmin(turn, 20, mostMs));
    });
}

/** Runs the message loop of the calling (message) thread until the condition holds (true) or the time,
    stretched by vtestTimeScale, is up (false). */
inline bool vrunMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs = vstuckTestMs)
{
    return vtestwait::vcheckUntil(condition, timeoutMs, [](int, int mostMs) {
        juce::MessageManager::getInstance()->runDispatchLoopUntil(juce::jmin(2, mostMs));
    });
}

/** Runs the message loop until every message posted before the call has been delivered (the queue keeps its
    order): for the posted work of a call, such as a combo box's posted selection, without guessing a time.
    False only when the loop never came round to it. */
inline bool vdeliverPostedMessages()
{
    auto delivered = std::make_shared<bool>(false);
    if (! juce::MessageManager::callAsync([delivered] { *delivered = true; }))
        return false;
    return vrunMessageLoopUntil([delivered] { return *delivered; });
}

/** Runs the message loop until a timer of the interval, started now, has fired: for a test that proves a timer of
    the code (one of that interval or a shorter one, started before) brought nothing. JUCE's timers fire in the order
    they fall due, so by then the code's timer has fired too, however late the machine runs them. */
inline bool vrunMessageLoopUntilTimerFired(int intervalMs)
{
    struct OneShot : juce::Timer
    {
        bool fired = false;
        void timerCallback() override
        {
            fired = true;
            stopTimer();
        }
    } timer;
    timer.startTimer(intervalMs);
    return vrunMessageLoopUntil([&timer] { return timer.fired; }, vstuckTestMs + intervalMs);
}
