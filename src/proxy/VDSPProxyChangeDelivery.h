#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>
#include <vector>

class VDSPProxy;

/** Brings the DSP parameter proxies' changes to their listeners on the message thread in batches, at most
    twice a frame of a 60 Hz screen (so a change waits at most half a frame for the repaint it asks for). A
    proxy that changes (on any thread) is queued once until the next delivery; a delivery calls the change
    listeners of every queued proxy, in the order of their last changes, so each listener reads each proxy's
    newest state once, and then tells the delivery listeners that asked during it (the controls, which tell their
    views once for all the changes they took). The first change after a quiet turn wakes the delivery by one
    posted message and is delivered at once; while changes keep coming, a timer delivers what came since.

    Owned by VDSPProxyManager; a proxy is queued here once the manager has entered it in its tables, and forgotten
    when it is deleted (on the message thread, as the manager deletes its proxies), queued or in delivery. The
    queue is guarded by its own lock, taken after the manager's and a proxy's locks and never held while listeners
    are called. */
class VDSPProxyChangeDelivery : private juce::AsyncUpdater,
                                private juce::Timer
{
public:
    static constexpr int32_t deliveriesPerSecond = 120;

    /** Told on the message thread once a delivery has called every changed proxy's listeners. */
    class VDeliveryListener
    {
    public:
        virtual ~VDeliveryListener() = default;
        virtual void VproxyChangesDelivered() = 0;
    };

    VDSPProxyChangeDelivery() = default;
    ~VDSPProxyChangeDelivery() override;

    /** Queues the proxy's change (any thread): the next delivery calls its listeners. */
    void VproxyChanged(VDSPProxy& proxy);
    /** The proxy is being deleted (message thread): nothing is delivered for it any more. */
    void VforgetProxy(VDSPProxy& proxy);

    /** Whether the message thread is calling the proxies' listeners just now. */
    bool VisDelivering() const noexcept { return delivering; }
    /** During a delivery (message thread): the listener is told once when the delivery has called every proxy's
        listeners. A listener asks again for each delivery. */
    void VcallWhenDelivered(VDeliveryListener& listener);
    /** The listener is going: it is not told. */
    void VforgetDeliveryListener(VDeliveryListener& listener);

    /** How many proxies wait for the next delivery. */
    int32_t VgetQueuedCount() const;

private:
    struct VQueued
    {
        VDSPProxy* proxy;
        uint64_t sequence;
    };

    void handleAsyncUpdate() override;
    void timerCallback() override;
    /** Takes the queue and calls the listeners of each proxy in it, then the delivery listeners. */
    void vdeliver();

    juce::CriticalSection queueLock;
    std::vector<VDSPProxy*> queue;  // queueLock; each proxy once (at its changeQueueIndex); null: one forgotten
    uint64_t lastSequence = 0;      // queueLock
    bool wakePosted = false;        // queueLock: the posted message that starts the timer is on its way
    bool timerRunning = false;      // queueLock: the delivery timer runs and takes what comes

    // The message thread's.
    std::vector<VQueued> inDelivery;
    bool delivering = false;
    juce::ListenerList<VDeliveryListener> deliveryListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPProxyChangeDelivery)
};
