#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

/** A wake-up a worker waits on with a time limit: signalled by the thread that hands the worker more work.
    A signal given while nobody waits is kept for the next wait. */
class VProxyWakeSignal
{
public:
    virtual ~VProxyWakeSignal() = default;

    /** Waits until signalled or until the time has passed; true when signalled (the signal is used up). */
    virtual bool Vwait(int32_t timeoutMs) = 0;
    virtual void Vsignal() = 0;
};

/** The time of the proxies' write throttle: the wall clock in milliseconds, the worker's sleeps and its
    waits for more work. The DSP parameter proxies and their manager take it by reference, so that tests run
    the throttle on a clock of their own; VgetSystemClock is the real one. Any thread. */
class VProxyClock
{
public:
    virtual ~VProxyClock() = default;

    /** Milliseconds of the wall clock: seconds since 1970 times 1000 plus milliseconds. */
    virtual int64_t VnowMs() = 0;
    virtual void VsleepMs(int32_t durationMs) = 0;
    virtual std::unique_ptr<VProxyWakeSignal> VcreateWakeSignal() = 0;

    /** The system clock (juce::Time, juce::Thread::sleep, juce::WaitableEvent). */
    static VProxyClock& VgetSystemClock();
};
