#include "net/VNetworkTimerManager.h"

#include <memory>

namespace
{
juce::CriticalSection& vinstanceLock()
{
    static juce::CriticalSection lock;
    return lock;
}

std::unique_ptr<VNetworkTimerManager>& vinstance()
{
    static std::unique_ptr<VNetworkTimerManager> instance;
    return instance;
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
    const juce::ScopedLock lock(vinstanceLock());
    auto& instance = vinstance();
    if (instance == nullptr)
        instance.reset(new VNetworkTimerManager());
    return *instance;
}

void VNetworkTimerManager::VdeleteInstance()
{
    const juce::ScopedLock lock(vinstanceLock());
    vinstance().reset();
}

bool VNetworkTimerManager::VhasInstance()
{
    const juce::ScopedLock lock(vinstanceLock());
    return vinstance() != nullptr;
}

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
