#include "proxy/VIP232DeviceProxyManager.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "net/VIP232DeviceID.h"
#include "net/VIP232Service.h"
#include "proxy/VIP232DeviceProxy.h"

namespace
{
VSingletonHolder<VIP232DeviceProxyManager>& vholder()
{
    // The shutdown calls the class's own delete, which has steps of its own first.
    // The shutdown calls the class's own delete: it has steps of its own before the object goes.
    static VSingletonHolder<VIP232DeviceProxyManager> holder("VIP232DeviceProxyManager",
                                                             VShutdownRank::deviceProxyManagers,
                                                             &VIP232DeviceProxyManager::VdeleteInstance);
    return holder;
}
constexpr int32_t bridgeProxyFactoryID = 300010;
} // namespace

VIP232DeviceProxyManager::VIP232DeviceProxyManager(VIP232Service* serviceToUse)
    : service(serviceToUse)
{
}

VIP232DeviceProxyManager::~VIP232DeviceProxyManager()
{
    const juce::ScopedLock scoped(lock);
    idMap.clear();
}

VIP232DeviceProxyManager& VIP232DeviceProxyManager::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VIP232DeviceProxyManager>(); });
}

VIP232DeviceProxyManager* VIP232DeviceProxyManager::VgetInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VIP232DeviceProxyManager::VdeleteInstance()
{
    if (auto* manager = vholder().VgetWithoutCreating())
        VunregisterFromService(manager);
    vholder().VdeleteInstance();
}

VIP232Service& VIP232DeviceProxyManager::vservice() const
{
    return service != nullptr ? *service : VIP232Service::VgetInstance();
}

void VIP232DeviceProxyManager::VregisterWithService(VIP232DeviceProxyManager* manager)
{
    if (manager == nullptr)
        return;
    manager->listeners.VopenAnnouncements();
    manager->vservice().VaddDeviceListener(manager);
}

void VIP232DeviceProxyManager::VunregisterFromService(VIP232DeviceProxyManager* manager)
{
    if (manager == nullptr)
        return;
    // As for the processor family: a waiting announcement gives up before the removal waits for its walk.
    manager->listeners.VcloseAnnouncements();
    // A service that was never made has no listeners to leave.
    if (auto* existing = manager->service != nullptr ? manager->service : VIP232Service::VgetInstanceWithoutCreating())
        existing->VremoveDeviceListener(manager);
}

VIP232DeviceProxy* VIP232DeviceProxyManager::VgetDeviceProxy(int64_t deviceID) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = idMap.find(deviceID);
    return found != idMap.end() ? found->second.get() : nullptr;
}

int32_t VIP232DeviceProxyManager::VgetProxyCount() const
{
    const juce::ScopedLock scoped(lock);
    return static_cast<int32_t>(idMap.size());
}

void VIP232DeviceProxyManager::VaddOfflineDevice(int64_t deviceID, const VIP232DeviceID& record)
{
    VIP232DeviceReplyReceived(deviceID, &record, false);
}

void VIP232DeviceProxyManager::VIP232DeviceReplyReceived(int64_t deviceID, const VIP232DeviceID* record, bool online)
{
    if (record == nullptr)
        return;
    {
        const juce::ScopedLock scoped(lock);
        if (const auto found = idMap.find(deviceID); found != idMap.end())
        {
            found->second->VupdateDeviceID(*record);
            found->second->VsetDeviceOnlineStatus(online);
            found->second->VsetDeviceReady(online);
            return;
        }
    }
    auto identity = std::make_unique<VIP232DeviceID>();
    identity->VcopyFrom(*record, false);
    juce::String diagnostic;
    // The factory's creator takes over the record; a refused id leaves it with us.
    auto proxy = vcreateObjectAs<VIP232DeviceProxy>(bridgeProxyFactoryID, nullptr, identity, &diagnostic);
    if (proxy == nullptr)
    {
        if (identity != nullptr)
            VDEBUG_LOG(error, "VIP232DeviceProxyManager::VIP232DeviceReplyReceived: no proxy made. " + diagnostic);
        else
            VDEBUG_LOG(error, "VIP232DeviceProxyManager::VIP232DeviceReplyReceived: the factory made no bridge proxy");
        return;
    }
    proxy->VsetService(service);
    proxy->VsetDeviceOnlineStatus(online);
    proxy->VsetDeviceReady(online);
    vaddDeviceProxy(deviceID, std::move(proxy));
}

void VIP232DeviceProxyManager::vaddDeviceProxy(int64_t deviceID, std::unique_ptr<VIP232DeviceProxy> proxy)
{
    if (deviceID < 0)
        return;
    auto* added = proxy.get();
    bool newlyAdded = false;
    {
        const juce::ScopedLock scoped(lock);
        auto& slot = idMap[deviceID];
        if (slot != nullptr)
            VDEBUG_LOG(warning, "VIP232DeviceProxyManager::vaddDeviceProxy: try to add in duplicate device ID \""
                                    + juce::String(deviceID));
        newlyAdded = slot == nullptr;
        slot = std::move(proxy);
    }
    if (newlyAdded)
        listeners.VannounceAdded(added);
}

bool VIP232DeviceProxyManager::VremoveOfflineProxy(int64_t deviceID)
{
    std::unique_ptr<VIP232DeviceProxy> removed;
    {
        const juce::ScopedLock scoped(lock);
        const auto found = idMap.find(deviceID);
        if (found == idMap.end())
        {
            VDEBUG_LOG(warning, "VIP232DeviceProxyManager::VremoveOfflineProxy: Device Not found! Device ID:"
                                    + juce::String(deviceID));
            return false;
        }
        if (found->second->VisProxyOnline())
        {
            VDEBUG_LOG(warning, "VIP232DeviceProxyManager::VremoveOfflineProxy: Device is ONLINE! Device ID:"
                                    + juce::String(deviceID));
            return false;
        }
        removed = std::move(found->second);
        idMap.erase(found);
    }
    listeners.VannounceRemoved(removed.get());
    return true;
}
