#include "net/VNetworkTimerManager.h"

#include "core/lifetime/VSingletonHolder.h"

#include <memory>

namespace
{
VSingletonHolder<VNetworkTimerManager>& vholder()
{
    static VSingletonHolder<VNetworkTimerManager> holder("VNetworkTimerManager", VShutdownRank::networkTimer);
    return holder;
}
} // namespace

VNetworkTimerManager::VNetworkTimerManager()
{
    startTimer(periodMs);
}

VNetworkTimerManager::~VNetworkTimerManager()
{
    stopTimer();
}

VNetworkTimerManager& VNetworkTimerManager::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VNetworkTimerManager>(new VNetworkTimerManager()); });
}

void VNetworkTimerManager::VdeleteInstance() { vholder().VdeleteInstance(); }

bool VNetworkTimerManager::VhasInstance() { return vholder().VgetWithoutCreating() != nullptr; }

void VNetworkTimerManager::VregisterClient(VNetworkTimerClient* client)
{
    const juce::ScopedLock lock(clientLock);
    clients.addIfNotAlreadyThere(client);
}

void VNetworkTimerManager::VunregisterClient(VNetworkTimerClient* client)
{
    const juce::ScopedLock lock(clientLock);
    clients.removeAllInstancesOf(client);
}

bool VNetworkTimerManager::VisRegistered(VNetworkTimerClient* client) const
{
    const juce::ScopedLock lock(clientLock);
    return clients.contains(client);
}

void VNetworkTimerManager::VtimerTick()
{
    // Held while the clients tick, so that a client cannot unregister and be deleted in the middle of its tick.
    const juce::ScopedLock lock(clientLock);
    for (int index = 0; index < clients.size(); ++index)
        clients.getUnchecked(index)->VnetworkTimerTick();
}
