#include "proxy/VCastorinDeviceProxyManager.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "identities/VCastorinDeviceID.h"
#include "net/VCastorinService.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDeviceProxy.h"

namespace
{
VSingletonHolder<VCastorinDeviceProxyManager>& vholder()
{
    // The shutdown calls the class's own delete, which has steps of its own first.
    // The shutdown calls the class's own delete: it has steps of its own before the object goes.
    static VSingletonHolder<VCastorinDeviceProxyManager> holder("VCastorinDeviceProxyManager",
                                                                VShutdownRank::deviceProxyManagers,
                                                                &VCastorinDeviceProxyManager::VdeleteInstance);
    return holder;
}

/** The key of the name map: JUCE's 32-bit hash code of the text. */
int32_t vnameKey(const juce::String& name)
{
    return static_cast<int32_t>(name.hashCode());
}
} // namespace

VCastorinDeviceProxyManager::VCastorinDeviceProxyManager(VCastorinService* serviceToUse)
    : service(serviceToUse)
{
}

VCastorinDeviceProxyManager::~VCastorinDeviceProxyManager()
{
    const juce::ScopedLock scoped(lock);
    idMap.clear();
    nameMap.clear();
    ownedProxies.clear();
}

VCastorinDeviceProxyManager& VCastorinDeviceProxyManager::VgetInstance()
{
    return vholder().VgetOrCreate([] { return std::make_unique<VCastorinDeviceProxyManager>(); });
}

VCastorinDeviceProxyManager* VCastorinDeviceProxyManager::VgetInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VCastorinDeviceProxyManager::VdeleteInstance()
{
    if (auto* manager = vholder().VgetWithoutCreating())
        VunregisterFromService(manager);
    vholder().VdeleteInstance();
}

VCastorinService& VCastorinDeviceProxyManager::vservice() const
{
    return service != nullptr ? *service : VCastorinService::VgetInstance();
}

void VCastorinDeviceProxyManager::VregisterWithService(VCastorinDeviceProxyManager* manager)
{
    if (manager == nullptr)
        return;
    manager->listeners.VopenAnnouncements();
    manager->vservice().VaddDeviceListener(manager);
    VDSPProxyServices::VsetCastorinDeviceDirectory(manager);
}

void VCastorinDeviceProxyManager::VunregisterFromService(VCastorinDeviceProxyManager* manager)
{
    if (manager == nullptr)
        return;
    // The service's thread may be inside its walk, waiting for the message thread to announce a proxy; the
    // removal waits for that walk, so the announcement gives up first.
    manager->listeners.VcloseAnnouncements();
    // A service that was never made has no listeners to leave.
    auto* existing = manager->service != nullptr ? manager->service : VCastorinService::VgetInstanceWithoutCreating();
    if (existing != nullptr)
        existing->VremoveDeviceListener(manager);
    VDSPProxyServices::VsetCastorinDeviceDirectory(nullptr);
}

VDeviceProxy* VCastorinDeviceProxyManager::VgetDeviceProxy(int64_t deviceID) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = idMap.find(deviceID);
    return found != idMap.end() ? found->second : nullptr;
}

int32_t VCastorinDeviceProxyManager::VgetProxyCount() const
{
    const juce::ScopedLock scoped(lock);
    return static_cast<int32_t>(idMap.size());
}

void VCastorinDeviceProxyManager::VaddOfflineDevice(int64_t deviceID, const VCastorinDeviceID& record)
{
    VdeviceInfoReceived(deviceID, record, false);
}

// --- reports -------------------------------------------------------------------------------------------------------

void VCastorinDeviceProxyManager::VdeviceInfoReceived(int64_t deviceID, const VCastorinDeviceID& record, bool online)
{
    {
        const juce::ScopedLock scoped(lock);
        if (const auto found = idMap.find(deviceID); found != idMap.end())
        {
            found->second->VupdateDeviceID(record);
            found->second->VsetDeviceOnlineStatus(online);
            return;
        }
    }

    auto* definition = dynamic_cast<VTenoroDeviceDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(record.VgetModelName()));
    if (definition == nullptr)
    {
        VDEBUG_LOG(warning, "VCastorinDeviceProxyManager::VDeviceInfoReceived: Unknown device model proxy object NOT "
                            "created! Device Name=\"" + record.VgetName() + "\" device Model \""
                                + record.VgetModelName() + "\"");
        return;
    }

    auto identity = std::make_unique<VCastorinDeviceID>();
    identity->VcopyFrom(record, false);
    const int32_t factoryID = definition->VgetProxyID();
    juce::String diagnostic;
    // The factory's creator takes over the record; a refused id leaves it with us.
    auto proxy = vcreateObjectAs<VDeviceProxy>(factoryID, nullptr, identity, &diagnostic);
    if (proxy == nullptr)
    {
        if (identity != nullptr)
            VDEBUG_LOG(error, "VCastorinDeviceProxyManager::VDeviceInfoReceived: no proxy made for the model \""
                                  + record.VgetModelName() + "\" with the proxy id " + juce::String(factoryID) + ". "
                                  + diagnostic);
        else
            VDEBUG_LOG(error, "VCastorinDeviceProxyManager::VDeviceInfoReceived: the proxy id " + juce::String(factoryID)
                                  + " makes no device proxy. Model \"" + record.VgetModelName() + "\"");
        return;
    }
    auto* proxyPointer = proxy.get();
    if (auto* family = dynamic_cast<VCastorinDeviceProxy*>(proxyPointer))
    {
        family->VsetService(service);
        family->VsetDeviceDefinition(definition);
    }
    proxyPointer->VsetDeviceOnlineStatus(online);
    vaddDeviceProxy(deviceID, record.VgetName(), std::move(proxy));
}

void VCastorinDeviceProxyManager::vaddDeviceProxy(int64_t deviceID, const juce::String& name,
                                                  std::unique_ptr<VDeviceProxy> proxy)
{
    auto* added = proxy.get();
    bool newlyAdded = false;
    {
        const juce::ScopedLock scoped(lock);
        ownedProxies.push_back(std::move(proxy));
        const auto describe = [&] {
            return "\"" + juce::String(deviceID) + "\" device Name \"" + name + "\"";
        };
        if (deviceID >= 0)
        {
            auto& slot = idMap[deviceID];
            if (slot != nullptr && slot != added)
                VDEBUG_LOG(warning, "VCastorinDeviceProxyManager::vaddDeviceProxy: try to add in duplicate device ID "
                                        + describe());
            newlyAdded = slot == nullptr;
            slot = added;
        }
        if (name.isNotEmpty())
        {
            auto& slot = nameMap[vnameKey(name)];
            if (slot != nullptr && slot != added)
                VDEBUG_LOG(warning, "VCastorinDeviceProxyManager::vaddDeviceProxy: try to add in duplicate device Name "
                                        + describe());
            slot = added;
        }
    }
    if (newlyAdded)
        listeners.VannounceAdded(added);
}

void VCastorinDeviceProxyManager::VheartbeatReceived(int64_t deviceID, uint16_t statusMask)
{
    bool ask = false;
    {
        const juce::ScopedLock scoped(lock);
        if (const auto found = idMap.find(deviceID); found != idMap.end())
        {
            sightings.erase(deviceID);
            if (auto* family = dynamic_cast<VCastorinDeviceProxy*>(found->second))
                family->VsetStatusFlags(statusMask);
            found->second->VsetDeviceOnlineStatus(true);
            return;
        }
        ask = VisDeviceInfoRequestDue(++sightings[deviceID]);
    }
    if (ask)
        vrequestDeviceInfo();
}

bool VCastorinDeviceProxyManager::VisDeviceInfoRequestDue(int32_t sightingCount)
{
    if (sightingCount <= 0)
        return false;
    if (sightingCount <= 128)
        return (sightingCount & (sightingCount - 1)) == 0;
    return sightingCount % 128 == 0;
}

bool VCastorinDeviceProxyManager::VsendDeviceInfoRequest()
{
    return vservice().VsendDeviceInfoRequest();
}

void VCastorinDeviceProxyManager::vrequestDeviceInfo()
{
    // Every device answers a broadcast: on a site of hundreds, the first heartbeats of devices whose information
    // is still on its way would otherwise each bring every answer again. One broadcast a second reaches them all.
    vservice().VsendDeviceInfoRequestUnlessRecent(sightingBroadcastIntervalMs);
}

void VCastorinDeviceProxyManager::VbulkTransferProgress(int64_t deviceID, int32_t flag, bool stepDone,
                                                        const juce::String& text, double fraction)
{
    const juce::ScopedLock scoped(lock);
    if (const auto found = idMap.find(deviceID); found != idMap.end())
        if (auto* family = dynamic_cast<VCastorinDeviceProxy*>(found->second))
            family->VupdateTransferProgress(flag != 0, stepDone, text, fraction);
}

void VCastorinDeviceProxyManager::VdspReportReceived(int64_t deviceID)
{
    // The current-value read is a bulk transfer of 20992 bytes: run on the service's receive thread it would hold
    // back every other device's heartbeats meanwhile, and they would go offline. It goes to a worker, and a
    // device that reports with every datagram still has only one read waiting.
    const juce::ScopedLock scoped(lock);
    if (const auto found = idMap.find(deviceID); found != idMap.end())
        if (auto* processor = dynamic_cast<VCastorinDSPDeviceProxy*>(found->second))
            processor->VpostCurrentValueRead();
}

void VCastorinDeviceProxyManager::VnoticeReceived(int64_t deviceID)
{
    const juce::ScopedLock scoped(lock);
    if (const auto found = idMap.find(deviceID); found != idMap.end())
        if (auto* processor = dynamic_cast<VCastorinDSPDeviceProxy*>(found->second))
            processor->VprocessRemoteCommand(VBaseProxy::pooledMode, VCastorinDeviceProxy::recheckCommand);
}

void VCastorinDeviceProxyManager::VudpTestAnswered(int64_t deviceID)
{
    const juce::ScopedLock scoped(lock);
    if (const auto found = idMap.find(deviceID); found != idMap.end())
        if (auto* family = dynamic_cast<VCastorinDeviceProxy*>(found->second))
            family->VsetUDPTestPassed();
}

// --- removal -----------------------------------------------------------------------------------------------------

bool VCastorinDeviceProxyManager::VremoveOfflineProxy(int64_t deviceID)
{
    {
        const juce::ScopedLock scoped(lock);
        const auto found = idMap.find(deviceID);
        if (found == idMap.end())
        {
            VDEBUG_LOG(warning, "VCastorinDeviceProxyManager::VremoveOfflineProxy: Device Not found! Device ID:"
                                    + juce::String(deviceID));
            return false;
        }
        if (found->second->VisProxyOnline())
        {
            VDEBUG_LOG(warning, "VCastorinDeviceProxyManager::VremoveOfflineProxy: Device is ONLINE! Device ID:"
                                    + juce::String(deviceID));
            return false;
        }
    }
    vremoveDeviceProxy(deviceID);
    return true;
}

void VCastorinDeviceProxyManager::vremoveDeviceProxy(int64_t deviceID)
{
    VDeviceProxy* removed = nullptr;
    {
        const juce::ScopedLock scoped(lock);
        const auto found = idMap.find(deviceID);
        if (found == idMap.end())
            return;
        removed = found->second;
        idMap.erase(found);
        for (auto entry = nameMap.begin(); entry != nameMap.end();)
            entry = entry->second == removed ? nameMap.erase(entry) : std::next(entry);
        sightings.erase(deviceID);
    }
    listeners.VannounceRemoved(removed);
    const juce::ScopedLock scoped(lock);
    std::erase_if(ownedProxies, [removed](const auto& owned) { return owned.get() == removed; });
}

// --- directory -----------------------------------------------------------------------------------------------------

bool VCastorinDeviceProxyManager::VcopyDeviceRecord(int64_t deviceID, VCastorinDeviceID& record) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = idMap.find(deviceID);
    if (found == idMap.end())
        return false;
    if (auto* family = dynamic_cast<VCastorinDeviceProxy*>(found->second))
    {
        const auto copy = family->VcopyDeviceRecord();
        if (copy == nullptr)
            return false;
        record.VcopyFrom(*copy, false);
        return true;
    }
    const auto* identity = dynamic_cast<const VCastorinDeviceID*>(found->second->VgetDeviceIdentity());
    if (identity == nullptr)
        return false;
    record.VcopyFrom(*identity, false);
    return true;
}

bool VCastorinDeviceProxyManager::VisDeviceOnline(int64_t deviceID) const
{
    const juce::ScopedLock scoped(lock);
    const auto found = idMap.find(deviceID);
    return found != idMap.end() && found->second->VisProxyOnline();
}
