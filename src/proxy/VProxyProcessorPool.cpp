#include "proxy/VProxyProcessorPool.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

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
} // namespace

VProxyProcessorPool& VProxyProcessorPool::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VProxyProcessorPool>(new VProxyProcessorPool()); });
}

void VProxyProcessorPool::VdeleteInstance() { vholder().VdeleteInstance(); }

bool VProxyProcessorPool::VhasInstance() { return vholder().VgetWithoutCreating() != nullptr; }

VProxyProcessorPool::VProxyProcessorPool()
    : threadStarter(vstartThread)
{
    startTimer(tickPeriodMs);
}

VProxyProcessorPool::~VProxyProcessorPool()
{
    stopTimer();
    // Shutdown waits, without a limit, for every command that is still running. The lock is not held while
    // waiting, so that a command that posts another one on its way out is not stuck behind it.
    for (;;)
    {
        VProxyProcessor* running = nullptr;
        {
            const juce::ScopedLock lock(poolLock);
            for (auto* processor : idleProcessors)
                delete processor;
            idleProcessors.clear();
            vtickLocked();
            for (auto* processor : busyProcessors)
                if (processor->isThreadRunning())
                    running = processor;
        }
        if (running == nullptr)
            break;
        running->waitForThreadToExit(1000);
    }
    const juce::ScopedLock lock(poolLock);
    for (auto* processor : idleProcessors)
        delete processor;
    idleProcessors.clear();
    // Handed out and never started: their threads have not run, so nothing waits for them.
    for (auto* processor : busyProcessors)
        delete processor;
    busyProcessors.clear();
}

VProxyProcessor* VProxyProcessorPool::VgetFreeProcessor()
{
    const juce::ScopedLock lock(poolLock);
    VProxyProcessor* processor = nullptr;
    if (idleProcessors.isEmpty())
        processor = new VProxyProcessor();
    else
        processor = idleProcessors.removeAndReturn(0);
    jassert(!processor->isThreadRunning()); // idle workers are those whose thread has ended
    processor->VsetBusy(true);
    processor->VresetIdleCountDown();
    busyProcessors.add(processor);
    return processor;
}

void VProxyProcessorPool::VreturnUnstartedProcessor(VProxyProcessor* processor)
{
    const juce::ScopedLock lock(poolLock);
    if (!busyProcessors.contains(processor))
        return;
    busyProcessors.removeFirstMatchingValue(processor);
    processor->VsetBusy(false);
    processor->VresetIdleCountDown();
    idleProcessors.add(processor);
}

bool VProxyProcessorPool::VpostCommand(VBaseProxy* proxy, int32_t command,
                                       const VBaseProxy::VRemoteArguments& arguments, int32_t count)
{
    auto* processor = VgetFreeProcessor();
    processor->VsetCommand(proxy, command, arguments, count);
    if (threadStarter.load()(*processor))
        return true;
    VDEBUG_LOG(error, "VProxyProcessorPool->VpostCommand: Thread not started. Command:" + juce::String(command));
    VreturnUnstartedProcessor(processor);
    return false;
}

void VProxyProcessorPool::VtimerTick()
{
    const juce::ScopedLock lock(poolLock);
    vtickLocked();
}

bool VProxyProcessorPool::visFinished(const VProxyProcessor& processor)
{
    // The busy flag is cleared as the last step of the thread body; the thread ends a moment later. A worker
    // goes back to the idle list only once it has ended, so that its next start really starts it.
    return !processor.VisBusy() && !processor.isThreadRunning();
}

void VProxyProcessorPool::vtickLocked()
{
    juce::Array<VProxyProcessor*> finished;
    for (auto* processor : busyProcessors)
        if (visFinished(*processor))
            finished.add(processor);

    for (int index = idleProcessors.size(); --index >= 0;)
    {
        auto* processor = idleProcessors.getUnchecked(index);
        if (processor->VtickIdleCountDown())
        {
            idleProcessors.remove(index);
            delete processor;
        }
    }

    for (auto* processor : finished)
    {
        processor->VresetIdleCountDown();
        idleProcessors.add(processor);
        busyProcessors.removeFirstMatchingValue(processor);
    }
}

int32_t VProxyProcessorPool::VgetBusyCount() const
{
    const juce::ScopedLock lock(poolLock);
    return busyProcessors.size();
}

int32_t VProxyProcessorPool::VgetIdleCount() const
{
    const juce::ScopedLock lock(poolLock);
    return idleProcessors.size();
}

bool VProxyProcessorPool::VisIdle(const VProxyProcessor* processor) const
{
    const juce::ScopedLock lock(poolLock);
    return idleProcessors.contains(const_cast<VProxyProcessor*>(processor));
}

bool VProxyProcessorPool::VisHandedOut(const VProxyProcessor* processor) const
{
    const juce::ScopedLock lock(poolLock);
    return busyProcessors.contains(const_cast<VProxyProcessor*>(processor));
}

void VProxyProcessorPool::VsetThreadStarter(VThreadStarter starter) noexcept
{
    threadStarter.store(starter != nullptr ? starter : vstartThread);
}
