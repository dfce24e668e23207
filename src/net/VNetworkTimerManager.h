#pragma once

#include <juce_events/juce_events.h>

/** What the network timer calls once a second: a client closes its idle connections and lets its connect
    back-offs run down. Called on the message thread; a client guards its own state. */
class VNetworkTimerClient
{
public:
    virtual ~VNetworkTimerClient() = default;
    virtual void VnetworkTimerTick() = 0;
};

/** The process-wide network timer (1000 ms), created on first use and deleted by the main component at
    shutdown (VdeleteInstance). The UDP and TCP clients register with it. Ticks on the message thread; the
    client list has its own lock, so clients register and unregister from any thread. */
class VNetworkTimerManager : private juce::Timer
{
public:
    static constexpr int periodMs = 1000;

    static VNetworkTimerManager& VgetInstance();
    /** Stops the timer and deletes the instance; the next VgetInstance makes a new one. */
    static void VdeleteInstance();
    /** Whether an instance exists (a client that unregisters at shutdown does not create one). */
    static bool VhasInstance();

    void VregisterClient(VNetworkTimerClient* client);
    void VunregisterClient(VNetworkTimerClient* client);
    bool VisRegistered(VNetworkTimerClient* client) const;

    /** One tick: every registered client, in the order they registered. The timer calls it; tests may too. */
    void VtimerTick();

    ~VNetworkTimerManager() override;

private:
    VNetworkTimerManager();
    void timerCallback() override { VtimerTick(); }

    juce::CriticalSection clientLock;
    juce::Array<VNetworkTimerClient*> clients;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNetworkTimerManager)
};
