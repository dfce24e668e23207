#pragma once

#include "proxy/VProxyProcessor.h"

#include <juce_events/juce_events.h>

#include <cstdint>

/** The pool of "Proxy_Processor" workers on which proxies run their pooled (mode 0) remote commands. It hands
    out an idle worker or makes a new one (there is no upper bound), takes finished workers back at its 1000 ms
    tick once their thread has ended, and deletes workers that stayed idle for 30 ticks.

    A singleton made on first use by whoever first needs a worker and deleted by the main component at
    shutdown (VdeleteInstance), which waits for every running command. Any thread may ask for a worker; the
    tick runs on the message thread; both take the pool lock, which workers never take. Lock order: the DSP
    proxy manager's lock before the pool lock. */
class VProxyProcessorPool : private juce::Timer
{
public:
    static constexpr int32_t tickPeriodMs = 1000;

    static VProxyProcessorPool& VgetInstance();
    static void VdeleteInstance();
    static bool VhasInstance();

    ~VProxyProcessorPool() override;

    /** A worker marked busy, in the busy list, its idle count-down at 30000: the first idle worker, or a new
        one when none is idle. Never null. The caller stores a command in it and starts its thread; a caller
        that cannot start it hands it back with VreturnUnstartedProcessor. */
    VProxyProcessor* VgetFreeProcessor();

    /** Gives back a worker whose thread could not be started: it is idle again at once. */
    void VreturnUnstartedProcessor(VProxyProcessor* processor);

    /** Hands out a worker, stores the command and starts the thread. False when the thread did not start:
        the diagnostic "VProxyProcessorPool->VpostCommand: Thread not started. Command:" with the command is
        written and the worker goes back to the pool, so a failed start is never a silently lost command. */
    bool VpostCommand(VBaseProxy* proxy, int32_t command, const VBaseProxy::VRemoteArguments& arguments,
                      int32_t count);

    /** One tick: the finished workers of the busy list (busy flag clear and thread ended) become idle with a
        full count-down, and idle workers whose count-down ran out are deleted. The timer calls it; tests may. */
    void VtimerTick();

    int32_t VgetBusyCount() const;
    int32_t VgetIdleCount() const;
    bool VisIdle(const VProxyProcessor* processor) const;
    bool VisHandedOut(const VProxyProcessor* processor) const;

    /** How a handed-out worker's thread is started (juce::Thread::startThread); tests replace it to see a
        start fail. */
    using VThreadStarter = bool (*)(VProxyProcessor& processor);
    void VsetThreadStarter(VThreadStarter starter) noexcept;

private:
    VProxyProcessorPool();
    void timerCallback() override { VtimerTick(); }
    /** Takes back the finished workers and retires the idle ones; the pool lock is held. */
    void vtickLocked();
    static bool visFinished(const VProxyProcessor& processor);

    mutable juce::CriticalSection poolLock;
    juce::Array<VProxyProcessor*> busyProcessors; // owned, in hand-out order
    juce::Array<VProxyProcessor*> idleProcessors; // owned, oldest first
    std::atomic<VThreadStarter> threadStarter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProxyProcessorPool)
};
