#include "proxy/VProxyProcessorPool.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>

namespace
{
VSingletonHolder<VProxyProcessorPool>& vholder()
{
    static VSingletonHolder<VProxyProcessorPool> holder("VProxyProcessorPool", VShutdownRank::proxyWorkerPool);
    return holder;
}

bool vstartThread(VProxyProcessor& processor)
{
    return processor.startThread();
}

std::atomic<int32_t> vheldCommands { 0 };
} // namespace

VProxyProcessorPool& VProxyProcessorPool::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VProxyProcessorPool>(new VProxyProcessorPool()); });
}

void VProxyProcessorPool::VdeleteInstance()
{
    auto* published = vholder().VgetWithoutCreating();
    if (published == nullptr)
        return;
    // Drained while it is still the instance, so that the commands that come back (a held write's next step)
    // or that a command posts on its way out reach this pool rather than a new one.
    {
        std::unique_lock<std::mutex> lock(published->poolLock);
        published->vwaitUntilSettled(lock);
    }
    vholder().VdeleteInstance();
}

bool VProxyProcessorPool::VhasInstance() { return vholder().VgetWithoutCreating() != nullptr; }

int32_t VProxyProcessorPool::VgetWorkerLimit()
{
    return juce::jmax(2, 2 * juce::SystemStats::getNumCpus());
}

VProxyProcessorPool::VProxyProcessorPool()
    : workerLimit(VgetWorkerLimit()),
      threadStarter(vstartThread)
{
    startTimer(tickPeriodMs);
}

VProxyProcessorPool::~VProxyProcessorPool()
{
    stopTimer();
    juce::OwnedArray<VProxyProcessor> ending;
    {
        std::unique_lock<std::mutex> lock(poolLock);
        vwaitUntilSettled(lock);
        for (auto* worker : workers)
        {
            worker->retired = true;
            worker->wakeUp.notify_one();
        }
        ending.swapWith(workers);
        waitingWorkers.clear();
        queues.clear();
        line.clear();
    }
    // Their threads end once they see the flag; each is waited for as it is deleted.
}

void VProxyProcessorPool::vwaitUntilSettled(std::unique_lock<std::mutex>& lock)
{
    // Without a limit, for every queued, running and held command; a command that posts another one on its way
    // out gets it run too. Commands that no worker could ever take (every start failed) are not waited for. A
    // held step may come back to another pool, which does not wake this one: hence the look every 50 ms.
    while (!(vheldCommands.load() == 0 && ((queuedCount == 0 && runningCount == 0) || workers.isEmpty())))
        settled.wait_for(lock, std::chrono::milliseconds(50));
}

bool VProxyProcessorPool::vwakeWaitingWorkerLocked()
{
    if (waitingWorkers.isEmpty())
        return false;
    auto* worker = waitingWorkers.removeAndReturn(0);
    worker->woken = true;
    worker->wakeUp.notify_one();
    return true;
}

bool VProxyProcessorPool::VpostCommand(VBaseProxy* proxy, int32_t command,
                                       const VBaseProxy::VRemoteArguments& arguments, int32_t count)
{
    const std::lock_guard<std::mutex> lock(poolLock);
    return vqueueLocked(proxy, command, arguments, count);
}

void VProxyProcessorPool::VholdCommand()
{
    ++vheldCommands;
}

bool VProxyProcessorPool::VresumeCommand(VBaseProxy* proxy, int32_t command,
                                         const VBaseProxy::VRemoteArguments& arguments, int32_t count)
{
    // Told under the lock: a pool shutting down waits for the held step under it, and may delete the condition
    // as soon as it sees the step come back, so a notice given after unlocking could reach a freed condition.
    const std::lock_guard<std::mutex> lock(poolLock);
    jassert(vheldCommands.load() > 0);
    --vheldCommands;
    const bool queued = vqueueLocked(proxy, command, arguments, count);
    settled.notify_all();
    return queued;
}

bool VProxyProcessorPool::vqueueLocked(VBaseProxy* proxy, int32_t command,
                                       const VBaseProxy::VRemoteArguments& arguments, int32_t count)
{
    VProxyCommand queued { proxy, command, {}, count };
    for (int32_t slot = 0; slot < count && slot < VBaseProxy::maximumArgumentCount; ++slot)
        queued.arguments[static_cast<size_t>(slot)] = arguments[static_cast<size_t>(slot)];

    auto& queue = queues[proxy];
    queue.commands.push_back(std::move(queued));
    ++queuedCount;
    if (!queue.running && queue.commands.size() == 1)
        line.push_back(proxy);
    if (vwakeWaitingWorkerLocked() || workers.size() >= workerLimit)
        return true; // a waiting worker takes it, or a busy one in its turn

    auto* worker = workers.add(std::make_unique<VProxyProcessor>(*this));
    if (threadStarter.load()(*worker))
        return true;
    workers.removeObject(worker); // its thread never ran
    VDEBUG_LOG(error, "VProxyProcessorPool->VpostCommand: Thread not started. Command:" + juce::String(command));
    if (!workers.isEmpty())
        return true; // the busy workers take it in their turn

    // Nobody can run it: taken back, so that the caller's false is the whole story.
    queue.commands.pop_back();
    --queuedCount;
    if (queue.commands.empty() && !queue.running)
    {
        line.erase(std::remove(line.begin(), line.end(), proxy), line.end());
        queues.erase(proxy);
    }
    return false;
}

void VProxyProcessorPool::vserve(VProxyProcessor& worker)
{
    std::unique_lock<std::mutex> lock(poolLock);
    for (;;)
    {
        if (worker.retired)
            return;
        if (line.empty())
        {
            // Woken for work another worker took meanwhile: it keeps its place among the waiting.
            if (worker.woken)
                waitingWorkers.insert(0, &worker);
            else
                waitingWorkers.add(&worker);
            if (worker.state == VProxyProcessor::VState::running)
                worker.state = VProxyProcessor::VState::resting;
            worker.woken = false;
            worker.wakeUp.wait(lock, [&worker] { return worker.woken || worker.retired; });
            continue;
        }

        auto* proxy = line.front();
        line.pop_front();
        auto& queue = queues[proxy];
        VProxyCommand next = std::move(queue.commands.front());
        queue.commands.pop_front();
        queue.running = true;
        --queuedCount;
        ++runningCount;
        worker.state = VProxyProcessor::VState::running;
        worker.woken = false;
        if (!line.empty())
            vwakeWaitingWorkerLocked(); // more proxies wait: another worker takes the next

        lock.unlock();
        VProxyProcessor::VrunCommand(next);
        next = {}; // the arguments go before the proxy may
        lock.lock();

        // The proxy may be deleted as soon as its command has returned: nothing here touches it again.
        auto& ran = queues[proxy];
        ran.running = false;
        if (ran.commands.empty())
            queues.erase(proxy);
        else
            line.push_back(proxy);
        --runningCount;
        settled.notify_all();
    }
}

void VProxyProcessorPool::VtimerTick()
{
    juce::OwnedArray<VProxyProcessor> retiring;
    {
        const std::lock_guard<std::mutex> lock(poolLock);
        for (int index = waitingWorkers.size(); --index >= 0;)
        {
            auto* worker = waitingWorkers.getUnchecked(index);
            if (worker->state != VProxyProcessor::VState::idle || !worker->VtickIdleCountDown())
                continue;
            waitingWorkers.remove(index);
            worker->retired = true;
            worker->wakeUp.notify_one();
            retiring.add(workers.removeAndReturn(workers.indexOf(worker)));
        }
        for (auto* worker : waitingWorkers)
            if (worker->state == VProxyProcessor::VState::resting)
            {
                worker->state = VProxyProcessor::VState::idle;
                worker->VresetIdleCountDown();
            }
    }
    // Deleted outside the lock: each waits for its thread, which takes the lock once more on its way out.
}

int32_t VProxyProcessorPool::VgetWorkerCount() const
{
    const std::lock_guard<std::mutex> lock(poolLock);
    return workers.size();
}

int32_t VProxyProcessorPool::VgetBusyCount() const
{
    const std::lock_guard<std::mutex> lock(poolLock);
    return runningCount;
}

int32_t VProxyProcessorPool::VgetIdleCount() const
{
    const std::lock_guard<std::mutex> lock(poolLock);
    return waitingWorkers.size();
}

int32_t VProxyProcessorPool::VgetPendingCount() const
{
    const std::lock_guard<std::mutex> lock(poolLock);
    return queuedCount + runningCount + vheldCommands.load();
}

void VProxyProcessorPool::VsetThreadStarter(VThreadStarter starter) noexcept
{
    threadStarter.store(starter != nullptr ? starter : vstartThread);
}
