#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <memory>

/** A one-shot alarm on a clock: armed with a delay, it runs its action once that time has passed, on a
    thread of the clock's, without any lock of the one who armed it. Owned by whoever made it; deleting it disarms
    it, and an action already started runs to its end on the clock's side (so its owner deletes it only once the
    action can no longer reach anything gone). */
class VClockAlarm
{
public:
    virtual ~VClockAlarm() = default;

    /** Arms the alarm for the delay from now, replacing an earlier arming. */
    virtual void Varm(int32_t delayMs) = 0;
    /** Disarms the alarm; true when it was armed (its action will not run), false when it was not armed or its
        action has already been started. */
    virtual bool Vdisarm() = 0;
};

/** The time that the services and the proxies read for their time-outs, back-offs, rate limits and throttles: a
    steady count of milliseconds, the alarms at which waiting work goes on and the timed waits of their threads. They
    take it by reference, so that tests run that time on a clock of their own (tests/net/VFakeClock.h);
    VgetSystemClock is the real one. Any thread. */
class VClock
{
public:
    virtual ~VClock() = default;

    /** Milliseconds of a clock that only goes forward: a change of the wall clock does not move it. */
    virtual int64_t VnowMs() = 0;
    /** A disarmed alarm that runs the action each time it goes off. */
    virtual std::unique_ptr<VClockAlarm> VcreateAlarm(std::function<void()> action) = 0;
    /** Suspends the calling thread, which must be the given one, until its notify() is called or this clock reaches
        the time (juce::Thread::wait on the system clock); at once when the time has come. The time is a deadline,
        not a delay, so that a clock that moved since the caller read it cannot stretch the wait. */
    virtual void VwaitOn(const juce::Thread& thread, int64_t untilMs) = 0;

    /** The system clock: std::chrono::steady_clock, and one thread ("Clock_Alarms") that runs every alarm of the process. */
    static VClock& VgetSystemClock();
};
