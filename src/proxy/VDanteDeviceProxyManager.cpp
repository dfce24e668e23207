#include "proxy/VDanteDeviceProxyManager.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"

#include <juce_events/juce_events.h>

#include <cstring>
#include <memory>
#include <set>

namespace
{
VSingletonHolder<VDanteDeviceProxyManager>& vholder()
{
    // The Dante control's connection, which hands the facade's reports on, goes earlier in the shutdown.
    static VSingletonHolder<VDanteDeviceProxyManager> holder("VDanteDeviceProxyManager",
                                                             VShutdownRank::deviceProxyManagers);
    return holder;
}

juce::String vquoted(const juce::String& text) { return "\"" + text + "\""; }
} // namespace

VDanteDeviceProxyManager* VDanteDeviceProxyManager::VgetInstance()
{
    return &vholder().VgetOrCreate([] {
        return std::unique_ptr<VDanteDeviceProxyManager>(new VDanteDeviceProxyManager());
    });
}

VDanteDeviceProxyManager* VDanteDeviceProxyManager::VgetInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VDanteDeviceProxyManager::VdeleteInstance() { vholder().VdeleteInstance(); }

VDanteDeviceProxyManager::~VDanteDeviceProxyManager()
{
    const juce::ScopedWriteLock noReports(reportLock);
    const juce::ScopedLock guard(lock);
    idMap.clear();
    nameMap.clear();
    ownedProxies.clear();
}

// --- listeners ------------------------------------------------------------------------------------------------

void VDanteDeviceProxyManager::VcloseAnnouncements() { listeners.VcloseAnnouncements(); }
void VDanteDeviceProxyManager::VopenAnnouncements() { listeners.VopenAnnouncements(); }

void VDanteDeviceProxyManager::VaddProxyAddedListener(VProxyListener* listener) { listeners.VaddAddedListener(listener); }
void VDanteDeviceProxyManager::VaddProxyRemovedListener(VProxyListener* listener) { listeners.VaddRemovedListener(listener); }
void VDanteDeviceProxyManager::VremoveProxyAddedListener(VProxyListener* listener) { listeners.VremoveAddedListener(listener); }
void VDanteDeviceProxyManager::VremoveProxyRemovedListener(VProxyListener* listener) { listeners.VremoveRemovedListener(listener); }

// --- maps -----------------------------------------------------------------------------------------------------

VDanteDeviceProxy* VDanteDeviceProxyManager::vfindByName(const juce::String& name) const
{
    if (name.isEmpty())
        return nullptr;
    const juce::ScopedLock guard(lock);
    return nameMap[vnameKey(name)];
}

VDanteDeviceProxy* VDanteDeviceProxyManager::vfindByID(int64_t deviceID) const
{
    const juce::ScopedLock guard(lock);
    return idMap[deviceID];
}

VDanteDeviceProxy* VDanteDeviceProxyManager::VgetDeviceProxyByName(const juce::String& name) const { return vfindByName(name); }
VDanteDeviceProxy* VDanteDeviceProxyManager::VgetDeviceProxyByID(int64_t deviceID) const { return vfindByID(deviceID); }

int VDanteDeviceProxyManager::VgetProxyCount() const
{
    const juce::ScopedLock guard(lock);
    std::set<VDanteDeviceProxy*> proxies;
    for (juce::HashMap<juce::int64, VDanteDeviceProxy*>::Iterator entry(nameMap); entry.next();)
        proxies.insert(entry.getValue());
    for (juce::HashMap<juce::int64, VDanteDeviceProxy*>::Iterator entry(idMap); entry.next();)
        proxies.insert(entry.getValue());
    return (int) proxies.size();
}

int64_t VDanteDeviceProxyManager::vallocatePlaceholder()
{
    const juce::ScopedLock guard(lock);
    return placeholderIDBase - 1 + (int64_t) idAllocator.VgetNewID();
}

void VDanteDeviceProxyManager::vreleasePlaceholder(int64_t deviceID)
{
    const juce::ScopedLock guard(lock);
    if (visPlaceholderID(deviceID))
        idAllocator.VreleaseID((uint64_t) (deviceID - placeholderIDBase + 1));
}

VDanteDeviceProxy* VDanteDeviceProxyManager::vcreateProxy(const juce::String& name)
{
    // Held across the look-up and the entry, so that two reporting threads never make two proxies for one
    // name; a new proxy has a placeholder id, so nothing is announced under it.
    const juce::ScopedLock guard(lock);
    if (auto* existing = vfindByName(name))
        return existing;
    const int64_t placeholder = vallocatePlaceholder();
    auto identity = std::make_unique<VDanteDeviceID>();
    identity->VsetID(placeholder);
    identity->VsetName(name);
    // The factory's creator takes the identity over.
    auto created = vcreateObjectAs<VDanteDeviceProxy>(danteProxyTypeID, nullptr, identity);
    if (created == nullptr)
    {
        VDEBUG_LOG(error, "VDanteDeviceProxyManager->vcreateProxy: Cannot create device Proxy: " + name);
        vreleasePlaceholder(placeholder);
        return nullptr;
    }
    auto* proxy = ownedProxies.add(std::move(created));
    venterDeviceProxy(placeholder, name, proxy); // a placeholder id: never announced
    return proxy;
}

VDanteDeviceProxy* VDanteDeviceProxyManager::vensureByName(const juce::String& name)
{
    if (auto* proxy = vfindByName(name))
        return proxy;
    return vcreateProxy(name);
}

VDanteDeviceProxy* VDanteDeviceProxyManager::vfindReported(const juce::String& name, const char* operationName) const
{
    auto* proxy = vfindByName(name);
    if (proxy == nullptr)
        VDEBUG_LOG(warning, juce::String("VDanteDeviceProxyManager->") + operationName + ": Cannot find device Proxy: " + name);
    return proxy;
}

void VDanteDeviceProxyManager::vaddDeviceProxy(int64_t deviceID, const juce::String& name, VDanteDeviceProxy* proxy)
{
    if (venterDeviceProxy(deviceID, name, proxy))
        vannounce(proxy);
}

bool VDanteDeviceProxyManager::venterDeviceProxy(int64_t deviceID, const juce::String& name, VDanteDeviceProxy* proxy)
{
    if (proxy == nullptr)
        return false;
    bool announce = false;
    {
        const juce::ScopedLock guard(lock);
        const auto describe = [&] { return vquoted(juce::String(deviceID)) + " device Name " + vquoted(name); };
        if (! visPlaceholderID(deviceID))
        {
            bool announceTest = false;
            if (! idMap.contains(deviceID))
            {
                VDEBUG_LOG(debug, "VDanteDeviceProxyManager->vaddDeviceProxy: Add in ID list device ID " + describe());
                idMap.set(deviceID, proxy);
                announceTest = true;
            }
            else if (idMap[deviceID] == proxy)
            {
                announceTest = ! proxy->VisAnnounced();
            }
            else
            {
                VDEBUG_LOG(warning, "VDanteDeviceProxyManager->vaddDeviceProxy: try to add in duplicate device ID " + describe());
                idMap.set(deviceID, proxy);
            }
            // The flag is set under the lock, so that two reporting threads never both announce.
            if (announceTest && proxy->VisChannelCountsKnown() && ! proxy->VisAnnounced())
            {
                proxy->VsetAnnounced(true);
                announce = true;
            }
        }
        if (name.isNotEmpty())
        {
            const auto key = vnameKey(name);
            if (! nameMap.contains(key))
            {
                VDEBUG_LOG(debug, "VDanteDeviceProxyManager->vaddDeviceProxy: Add in Name list device ID " + describe());
                nameMap.set(key, proxy);
            }
            else if (nameMap[key] != proxy)
            {
                VDEBUG_LOG(warning, "VDanteDeviceProxyManager->vaddDeviceProxy: try to add in duplicate device Name " + describe());
                nameMap.set(key, proxy);
            }
        }
    }
    return announce;
}

void VDanteDeviceProxyManager::vannounce(VDanteDeviceProxy* proxy)
{
    if (proxy == nullptr)
        return;
    // Removals run on the message thread, which waits while the lock is held: a proxy still in a map then stays
    // until the announcement ends.
    listeners.VannounceAdded(proxy, [this, proxy] {
        const juce::ScopedLock guard(lock);
        return idMap.containsValue(proxy) || nameMap.containsValue(proxy);
    });
}

bool VDanteDeviceProxyManager::VrenameDeviceProxy(VDanteDeviceProxy* proxy, const juce::String& oldName,
                                                  const juce::String& newName)
{
    {
        const juce::ScopedLock guard(lock);
        if (proxy == nullptr || oldName.isEmpty() || newName.isEmpty())
            return false;
        const auto oldKey = vnameKey(oldName);
        const auto newKey = vnameKey(newName);
        if (! nameMap.contains(oldKey) || nameMap[oldKey] != proxy || nameMap.contains(newKey))
            return false;
        nameMap.remove(oldKey);
        nameMap.set(newKey, proxy);
    }
    proxy->VrenameDanteDevice(newName);
    return true;
}

std::unique_ptr<VDanteDeviceProxy> VDanteDeviceProxyManager::vtakeOutDeviceProxy(int64_t deviceID, bool onlyOffline)
{
    // No report runs meanwhile: one that found the proxy could otherwise enter it in the maps again, or bring
    // it online after the check. Once out of the maps no report finds it any more.
    const juce::ScopedWriteLock noReports(reportLock);
    const juce::ScopedLock guard(lock);
    auto* proxy = idMap[deviceID];
    if (proxy == nullptr)
    {
        if (onlyOffline)
            VDEBUG_LOG(warning, "VDanteDeviceProxyManager::VremoveOfflineProxy: Device Not found! Device ID:" + juce::String(deviceID));
        return nullptr;
    }
    if (onlyOffline && proxy->VisProxyOnline())
    {
        VDEBUG_LOG(warning, "VDanteDeviceProxyManager::VremoveOfflineProxy: Device is ONLINE! Device ID:" + juce::String(deviceID));
        return nullptr;
    }
    idMap.remove(deviceID);
    nameMap.removeValue(proxy);
    return std::unique_ptr<VDanteDeviceProxy>(ownedProxies.removeAndReturn(ownedProxies.indexOf(proxy)));
}

void VDanteDeviceProxyManager::vdeleteTakenOut(std::unique_ptr<VDanteDeviceProxy> proxy)
{
    listeners.VannounceRemoved(proxy.get());
}

void VDanteDeviceProxyManager::vremoveDeviceProxy(int64_t deviceID)
{
    if (auto proxy = vtakeOutDeviceProxy(deviceID, false))
        vdeleteTakenOut(std::move(proxy));
}

bool VDanteDeviceProxyManager::VremoveOfflineProxy(int64_t deviceID)
{
    auto proxy = vtakeOutDeviceProxy(deviceID, true);
    if (proxy == nullptr)
        return false;
    vdeleteTakenOut(std::move(proxy));
    return true;
}

void VDanteDeviceProxyManager::VaddOfflineDeviceProxy(int64_t deviceID, const VDanteDeviceID& record)
{
    const auto& name = record.VgetName();
    VdeviceManufacturerVersionsUpdateHandler(name, record.VgetDanteVendorName(), (uint64_t) record.VgetDanteManufacturerID(),
                                             record.VgetDanteProductType(), (uint64_t) record.VgetDanteModelID(),
                                             record.VgetDanteProductVersion());
    VdeviceNumberOfDanteIOUpdateHandler(name, record.VgetDanteNumIn(), record.VgetDanteNumOut());
    const int32_t count = record.VgetDanteNumInterface();
    for (int32_t index = 0; index < count; ++index)
    {
        uint8_t mac[6] {};
        uint32_t address = 0;
        if (index < VDanteDeviceID::interfaceCapacity)
        {
            std::memcpy(mac, record.VgetDanteDeviceMac(index), sizeof(mac));
            // The record holds the bytes first octet first; the facade's value holds them in memory order.
            std::memcpy(&address, record.VgetDanteDeviceIP(index), sizeof(address));
        }
        VdeviceInterfaceUpdateHandler(name, (uint64_t) deviceID, (uint32_t) count, index, mac, address);
        VdeviceInterfaceOnlineStatusUpdateHandler(name, (uint64_t) deviceID, index, false, 0);
    }
}

// --- the network listener -------------------------------------------------------------------------------------

void VDanteDeviceProxyManager::VdeviceOnlineStatusChangedHandler(const juce::String& name, bool online)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vensureByName(name))
        proxy->VdeviceOnlineStatusChanged(name, online);
}

void VDanteDeviceProxyManager::VdeviceManufacturerVersionsUpdateHandler(const juce::String& name, const juce::String& vendorName,
                                                                        uint64_t manufacturerId, const juce::String& modelName,
                                                                        uint64_t modelId, const juce::String& productVersion)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vensureByName(name))
        proxy->VdeviceManufacturerVersionsUpdate(name, vendorName, (int64_t) manufacturerId, modelName, (int64_t) modelId,
                                                 productVersion);
}

void VDanteDeviceProxyManager::VdeviceInterfaceUpdateHandler(const juce::String& name, uint64_t deviceId,
                                                             uint32_t numberOfInterfaces, int interfaceIndex,
                                                             const uint8_t* mac6, uint32_t address)
{
    VDanteDeviceProxy* complete = nullptr;
    {
        const juce::ScopedReadLock reporting(reportLock);
        const auto reportedID = (int64_t) deviceId;
        auto* byName = vfindByName(name);
        auto* byID = visPlaceholderID(reportedID) ? nullptr : vfindByID(reportedID);
        VDanteDeviceProxy* proxy = nullptr;
        if (byName == nullptr && byID == nullptr)
        {
            proxy = vcreateProxy(name);
        }
        else if (byName == nullptr)
        {
            VrenameDeviceProxy(byID, byID->VgetDanteDeviceName(), name);
            proxy = byID;
        }
        else
        {
            proxy = byName;
            if (byID == nullptr && ! visPlaceholderID(reportedID))
            {
                const int64_t previous = byName->VgetDanteDeviceID();
                byName->VsetDanteDeviceID(reportedID);
                vreleasePlaceholder(previous);
                if (venterDeviceProxy(reportedID, name, byName))
                    complete = byName;
            }
        }
        if (proxy != nullptr)
            proxy->VdeviceInterfaceUpdateHandler((int32_t) numberOfInterfaces, interfaceIndex, mac6, address);
    }
    vannounce(complete);
}

void VDanteDeviceProxyManager::VdeviceInterfaceOnlineStatusUpdateHandler(const juce::String& name, uint64_t deviceId,
                                                                         int interfaceIndex, bool linkUp, uint32_t linkSpeed)
{
    VDanteDeviceProxy* complete = nullptr;
    {
        const juce::ScopedReadLock reporting(reportLock);
        const auto reportedID = (int64_t) deviceId;
        auto* proxy = vfindByName(name);
        if (proxy == nullptr)
        {
            proxy = vcreateProxy(name);
        }
        else if (! visPlaceholderID(reportedID) && vfindByID(reportedID) == nullptr)
        {
            const int64_t previous = proxy->VgetDanteDeviceID();
            proxy->VsetDanteDeviceID(reportedID);
            vreleasePlaceholder(previous);
            if (venterDeviceProxy(reportedID, name, proxy))
                complete = proxy;
        }
        if (proxy != nullptr)
            proxy->VdeviceInterfaceOnlineStatusUpdateHandler(interfaceIndex, linkUp, (int32_t) linkSpeed);
    }
    vannounce(complete);
}

void VDanteDeviceProxyManager::VdeviceInterfaceDetailUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t subnet,
                                                                   uint32_t gateway, uint32_t dns, bool dhcp)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceInterfaceDetailUpdate(interfaceIndex, subnet, gateway, dns, dhcp);
}

void VDanteDeviceProxyManager::VdeviceVersionsUpdateHandler(const juce::String& name, const juce::String& model,
                                                            const juce::String& software, const juce::String& firmware,
                                                            uint32_t capabilityFlags)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceVersionsUpdate(model, software, firmware, capabilityFlags);
}

namespace
{
juce::Array<int64_t> vsignedList(const juce::Array<uint64_t>& values)
{
    juce::Array<int64_t> list;
    for (const auto value : values)
        list.add((int64_t) value);
    return list;
}
} // namespace

void VDanteDeviceProxyManager::VdeviceSampleRateUpdateHandler(const juce::String& name, uint64_t rate,
                                                              const juce::Array<uint64_t>& available)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceSampleRateUpdate((int64_t) rate, vsignedList(available));
}

void VDanteDeviceProxyManager::VdeviceEncodingUpdateHandler(const juce::String& name, uint64_t encoding,
                                                            const juce::Array<uint64_t>& available)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceEncodingUpdate((int64_t) encoding, vsignedList(available));
}

void VDanteDeviceProxyManager::VdeviceClockingUpdateHandler(const juce::String& name, uint32_t servoState, bool preferredMaster,
                                                            uint32_t value3, uint32_t value4, uint16_t word)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceClockingUpdate((int32_t) servoState, preferredMaster, (int32_t) value3, (int32_t) value4, word);
}

void VDanteDeviceProxyManager::VdeviceClockingStateUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t portState)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceClockingStateUpdate(interfaceIndex, (int32_t) portState);
}

void VDanteDeviceProxyManager::VdeviceIfstatUpdateHandler(const juce::String& name, int interfaceIndex, uint32_t txErrors,
                                                          uint32_t txUtilisation, uint32_t rxErrors, uint32_t rxUtilisation,
                                                          uint16_t flags)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceIfstatUpdate(interfaceIndex, (int32_t) txErrors, (int32_t) txUtilisation, (int32_t) rxErrors,
                                   (int32_t) rxUtilisation, flags);
}

void VDanteDeviceProxyManager::VdeviceUnicastPerformanceUpdateHandler(const juce::String& name, uint64_t txLatency,
                                                                      uint64_t txFramesPerPacket, uint64_t rxLatency)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindByName(name))
        proxy->VdeviceUnicastPerformanceUpdate((int64_t) txLatency, (int64_t) txFramesPerPacket, (int64_t) rxLatency);
}

void VDanteDeviceProxyManager::VdeviceNumberOfDanteIOUpdateHandler(const juce::String& name, int rxCount, int txCount)
{
    VDanteDeviceProxy* complete = nullptr;
    {
        const juce::ScopedReadLock reporting(reportLock);
        auto* proxy = vfindReported(name, "VdeviceNumberOfDanteIOUpdateHandler");
        if (proxy == nullptr)
            return;
        proxy->VdeviceNumberOfDanteIOUpdate(rxCount, txCount);
        proxy->VsetChannelCountsKnown(true);
        if (venterDeviceProxy(proxy->VgetDanteDeviceID(), name, proxy))
            complete = proxy;
    }
    vannounce(complete);
}

void VDanteDeviceProxyManager::VdeviceDanteTransmitChannelNameChangedHandler(const juce::String& name, int channel,
                                                                             const juce::String& channelName,
                                                                             const juce::String& label)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindReported(name, "VdeviceDanteTransmitChannelNameChangedHandler"))
        proxy->VdeviceDanteTransmitChannelNameChanged(channel, channelName, label);
}

void VDanteDeviceProxyManager::VdeviceDanteTransmitChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                             uint32_t sampleRate, bool enabled, bool muted)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindReported(name, "VdeviceDanteTransmitChannelInfoChangedHandler"))
        proxy->VdeviceDanteTransmitChannelInfoChanged(channel, (int32_t) sampleRate, enabled, muted);
}

void VDanteDeviceProxyManager::VdeviceDanteReceiveChannelNameChangedHandler(const juce::String& name, int channel,
                                                                            const juce::String& channelName)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindReported(name, "VdeviceDanteReceiveChannelNameChangedHandler"))
        proxy->VdeviceDanteReceiveChannelNameChanged(channel, channelName);
}

void VDanteDeviceProxyManager::VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String& name, int channel,
                                                                                  const juce::String& subscription)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindReported(name, "VdeviceDanteReceiveChannelConnectionChangedHandler"))
        proxy->VdeviceDanteReceiveChannelConnectionChanged(channel, subscription);
}

void VDanteDeviceProxyManager::VdeviceDanteReceiveChannelInfoChangedHandler(const juce::String& name, int channel,
                                                                            uint32_t sampleRate, bool muted)
{
    const juce::ScopedReadLock reporting(reportLock);
    if (auto* proxy = vfindReported(name, "VdeviceDanteReceiveChannelInfoChangedHandler"))
        proxy->VdeviceDanteReceiveChannelInfoChanged(channel, (int32_t) sampleRate, muted);
}
