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
        if (! proxy.changeQueued)
        {
            proxy.changeQueued = true;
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
        if (proxy.changeQueued)
        {
            proxy.changeQueued = false;
            queue.erase(std::find(queue.begin(), queue.end(), &proxy));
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
    return static_cast<int32_t>(queue.size());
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
        quiet = queue.empty();
        if (quiet)
            timerRunning = false;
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
        {
            proxy->changeQueued = false;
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
