#include "proxy/VDSPProxyChangeDelivery.h"

#include "proxy/VDSPProxy.h"

#include <algorithm>

VDSPProxyChangeDelivery::~VDSPProxyChangeDelivery()
{
    cancelPendingUpdate();
    stopTimer();
}

void VDSPProxyChangeDelivery::VproxyChanged(VDSPProxy& proxy)
{
    bool wake = false;
    {
        const juce::ScopedLock lock(queueLock);
        proxy.changeSequence = ++lastSequence;
        if (proxy.changeQueueIndex < 0)
        {
            proxy.changeQueueIndex = static_cast<int32_t>(queue.size());
            queue.push_back(&proxy);
        }
        if (! wakePosted && ! timerRunning)
        {
            wakePosted = true;
            wake = true;
        }
    }
    if (wake)
        triggerAsyncUpdate();
}

void VDSPProxyChangeDelivery::VforgetProxy(VDSPProxy& proxy)
{
    {
        const juce::ScopedLock lock(queueLock);
        if (proxy.changeQueueIndex >= 0)
        {
            queue[static_cast<size_t>(proxy.changeQueueIndex)] = nullptr; // skipped by the delivery
            proxy.changeQueueIndex = -1;
        }
    }
    for (auto& queued : inDelivery)
        if (queued.proxy == &proxy)
            queued.proxy = nullptr;
}

void VDSPProxyChangeDelivery::VcallWhenDelivered(VDeliveryListener& listener)
{
    jassert(delivering);
    deliveryListeners.add(&listener);
}

void VDSPProxyChangeDelivery::VforgetDeliveryListener(VDeliveryListener& listener)
{
    deliveryListeners.remove(&listener);
}

int32_t VDSPProxyChangeDelivery::VgetQueuedCount() const
{
    const juce::ScopedLock lock(queueLock);
    return static_cast<int32_t>(
        std::count_if(queue.begin(), queue.end(), [](const auto* proxy) { return proxy != nullptr; }));
}

void VDSPProxyChangeDelivery::handleAsyncUpdate()
{
    {
        const juce::ScopedLock lock(queueLock);
        wakePosted = false;
        timerRunning = true;
    }
    startTimerHz(deliveriesPerSecond);
    vdeliver();
}

void VDSPProxyChangeDelivery::timerCallback()
{
    bool quiet = false;
    {
        const juce::ScopedLock lock(queueLock);
        // A quiet turn: the next change wakes the delivery again. Its posted message comes to this thread only
        // after the timer has stopped.
        quiet = std::none_of(queue.begin(), queue.end(), [](const auto* proxy) { return proxy != nullptr; });
        if (quiet)
        {
            queue.clear(); // of proxies forgotten since the last delivery
            timerRunning = false;
        }
    }
    if (quiet)
        stopTimer();
    else
        vdeliver();
}

void VDSPProxyChangeDelivery::vdeliver()
{
    if (delivering)
        return; // a listener ran the message loop: the changes wait for the next turn
    {
        const juce::ScopedLock lock(queueLock);
        inDelivery.clear();
        for (auto* proxy : queue)
            if (proxy != nullptr)
            {
                proxy->changeQueueIndex = -1;
                inDelivery.push_back({ proxy, proxy->changeSequence });
            }
        queue.clear();
    }
    // In the order of the last changes: of two proxies of one control, the one that changed last is read last.
    std::sort(inDelivery.begin(), inDelivery.end(),
              [](const VQueued& one, const VQueued& other) { return one.sequence < other.sequence; });
    delivering = true;
    // By index: a listener may delete a proxy, which clears its entry.
    for (size_t index = 0; index < inDelivery.size(); ++index)
        if (auto* proxy = inDelivery[index].proxy)
            proxy->sendSynchronousChangeMessage();
    inDelivery.clear();
    delivering = false;
    deliveryListeners.call([](VDeliveryListener& listener) { listener.VproxyChangesDelivered(); });
    deliveryListeners.clear();
}
