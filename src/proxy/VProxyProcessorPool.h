#pragma once

#include "proxy/VProxyProcessor.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>

/** The pool of "Proxy_Processor" workers on which proxies run their pooled (mode 0) remote commands. Each proxy
    has a queue of its own: its commands run in the order posted, one at a time, on whichever worker takes the
    queue, and a proxy with more waiting goes to the back of the line after each command, so that a slow proxy
    holds one worker and no more. The pool keeps at most twice as many workers as the machine has cores
    (VgetWorkerLimit): a command posted while every worker is busy waits in its queue; a command that waits for a
    time of its own gives its worker back meanwhile (VholdCommand, VresumeCommand). A worker that runs out of
    work waits for more; the 1000 ms tick starts its idle count-down (30 s) and retires it when that runs out.

    A singleton made on first use by whoever first needs a worker and deleted by the main component at shutdown
    (VdeleteInstance), which waits for every queued, running and held command. Any thread may post; the tick runs on
    the message thread; the pool lock guards the queues and the workers' states and is never held while a
    command runs. Lock order: the DSP proxy manager's lock before the pool lock. */
class VProxyProcessorPool : private juce::Timer
{
public:
    static constexpr int32_t tickPeriodMs = 1000;

    static VProxyProcessorPool& VgetInstance();
    static void VdeleteInstance();
    static bool VhasInstance();

    ~VProxyProcessorPool() override;

    /** The most workers a pool keeps: twice the cores, at least 2. */
    static int32_t VgetWorkerLimit();

    /** Queues the command behind the proxy's earlier ones and wakes a waiting worker, or starts a new one while
        there are fewer than the limit. False when the command cannot run: a new worker's thread did not start
        and no other worker is there to take it; the diagnostic "VProxyProcessorPool->VpostCommand: Thread not
        started. Command:" with the command is written for every thread that did not start, and a command
        refused so is taken out of the queue, so a failed start is never a silently lost command. */
    bool VpostCommand(VBaseProxy* proxy, int32_t command, const VBaseProxy::VRemoteArguments& arguments,
                      int32_t count);

    /** A command that gave its worker back to wait (a write waiting for its throttle or its ignore window) and
        will come again through VresumeCommand: until then a pool's shutdown waits for it as for a queued one.
        Counted for the process, not for one pool: a step that comes back while a pool is being deleted goes to
        the pool that is there then, and the count still settles. */
    static void VholdCommand();
    /** The held command's next step, queued as VpostCommand queues it. */
    bool VresumeCommand(VBaseProxy* proxy, int32_t command, const VBaseProxy::VRemoteArguments& arguments,
                        int32_t count);

    /** One tick: the idle workers whose count-down ran out are retired, then the workers that ran out of work
        since the last tick start theirs (30000 ms). The timer calls it; tests may. */
    void VtimerTick();

    int32_t VgetWorkerCount() const;
    /** Workers running a command. */
    int32_t VgetBusyCount() const;
    /** Workers waiting for work. */
    int32_t VgetIdleCount() const;
    /** Commands queued, running or held. */
    int32_t VgetPendingCount() const;

    /** How a new worker's thread is started (juce::Thread::startThread); tests replace it to see a start fail. */
    using VThreadStarter = bool (*)(VProxyProcessor& processor);
    void VsetThreadStarter(VThreadStarter starter) noexcept;

private:
    friend class VProxyProcessor;

    /** The commands of one proxy that wait, and whether one of its commands runs. */
    struct VProxyQueue
    {
        std::deque<VProxyCommand> commands;
        bool running = false;
    };

    VProxyProcessorPool();
    void timerCallback() override { VtimerTick(); }
    /** Waits until no command is queued, running or held (or no worker is left to run the queued ones). */
    void vwaitUntilSettled(std::unique_lock<std::mutex>& lock);
    /** A worker's thread body: takes the next proxy in line, runs its first command, and so on; waits when there
        is nothing to take; returns once retired. */
    void vserve(VProxyProcessor& worker);
    /** The common road of VpostCommand and VresumeCommand, with the pool lock held. */
    bool vqueueLocked(VBaseProxy* proxy, int32_t command, const VBaseProxy::VRemoteArguments& arguments,
                      int32_t count);
    /** Hands the line to the waiting worker that has waited longest; false when none waits. */
    bool vwakeWaitingWorkerLocked();

    mutable std::mutex poolLock;
    std::condition_variable settled; // a command has returned: the shutdown looks again
    juce::OwnedArray<VProxyProcessor> workers;
    juce::Array<VProxyProcessor*> waitingWorkers; // the longest waiting first
    std::map<VBaseProxy*, VProxyQueue> queues;    // the proxies with commands queued or running
    std::deque<VBaseProxy*> line;                 // the proxies with commands queued and none running, in turn
    int32_t queuedCount = 0;
    int32_t runningCount = 0;
    const int32_t workerLimit;
    std::atomic<VThreadStarter> threadStarter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProxyProcessorPool)
};
