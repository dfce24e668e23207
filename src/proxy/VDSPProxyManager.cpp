#include "proxy/VDSPProxyManager.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/settings/VSystemSettings.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "proxy/VDSP3rdPartyProxy.h"

namespace
{
std::atomic<bool> purgeRequested { false };

VSingletonHolder<VDSPProxyManager>& vholder()
{
    static VSingletonHolder<VDSPProxyManager> holder("VDSPProxyManager", VShutdownRank::dspProxyManager);
    return holder;
}
} // namespace

VDSPProxyManager& VDSPProxyManager::VgetInstance()
{
    return vholder().VgetOrCreate([] {
        return std::make_unique<VDSPProxyManager>(VDSPProxyServices::VgetNetworkServices(),
                                                  VClock::VgetSystemClock());
    });
}

void VDSPProxyManager::VdeleteInstance() { vholder().VdeleteInstance(); }

bool VDSPProxyManager::VhasInstance() { return vholder().VgetWithoutCreating() != nullptr; }

void VDSPProxyManager::VrequestPurge() noexcept
{
    purgeRequested.store(true);
}

bool VDSPProxyManager::VisPurgeRequested() noexcept
{
    return purgeRequested.load();
}

VDSPProxyManager::VDSPProxyManager(VDSPProxyServices& proxyServices, VClock& proxyClock)
    : services(proxyServices), clock(proxyClock)
{
    pollCountDown.store(vpollPeriodMs());
}

VDSPProxyManager::~VDSPProxyManager()
{
    stopTimer();
    // Out of the services' lists first, so that no report arrives for a proxy being deleted.
    if (registeredWithServices)
        services.VunregisterDSPListeners(*this);
    // At shutdown the worker pool has gone first and waited for every command; a manager that goes while a
    // command of one of its proxies still runs waits for it.
    for (;;)
    {
        bool running = false;
        {
            const auto lock = vlockTables();
            for (const auto& device : deviceTable)
                for (const auto& parameter : device.second)
                    running = running || parameter.second->VhasCommandsInFlight();
        }
        if (!running)
            break;
        juce::Thread::sleep(5);
    }
    std::map<int64_t, ParameterTable> doomed;
    {
        const auto lock = vlockTables();
        doomed.swap(deviceTable);
    }
}

int32_t VDSPProxyManager::vpollPeriodMs() const
{
    const int32_t seconds = VSystemSettings::getInstance().VgetDSP3rdPartyPeriodicRead();
    return seconds >= 1 ? seconds * 1000 : 5000;
}

void VDSPProxyManager::VinitialiseManager()
{
    periodicReadFlag.store(false);
    pollCountDown.store(vpollPeriodMs());
    if (!registeredWithServices)
        services.VregisterDSPListeners(*this);
    registeredWithServices = true;
    startTimer(tickPeriodMs);
}

void VDSPProxyManager::VsetPeriodicRead(bool periodicRead)
{
    periodicReadFlag.store(periodicRead);
    pollCountDown.store(vpollPeriodMs());
}

VDSPProxy* VDSPProxyManager::vfind(int64_t deviceKey, int64_t parameterKey) const
{
    const auto device = deviceTable.find(deviceKey);
    if (device == deviceTable.end())
        return nullptr;
    const auto parameter = device->second.find(parameterKey);
    return parameter != device->second.end() ? parameter->second.get() : nullptr;
}

std::unique_ptr<VDSPProxy> VDSPProxyManager::vmakeProxy(int64_t deviceKey, const VDSPParameterID& identity,
                                                        bool online)
{
    int32_t definitionID = 0;
    if (dynamic_cast<const VDSPCastorinParameterID*>(&identity) != nullptr)
        definitionID = castorinProxyDefinitionID;
    else if (dynamic_cast<const VDSP3rdPartyParameterID*>(&identity) != nullptr)
        definitionID = thirdPartyProxyDefinitionID;
    else if (dynamic_cast<const VDSPGenericParameterID*>(&identity) != nullptr)
        definitionID = genericProxyDefinitionID;
    else
        return nullptr;

    auto proxy = vcreateObjectAs<VDSPProxy>(definitionID, nullptr);
    if (proxy == nullptr)
        return nullptr;
    proxy->VattachServices(services, clock, this);
    if (definitionID == castorinProxyDefinitionID)
        online = services.VisCastorinDeviceOnline(deviceKey);
    if (online)
        proxy->VsetProxyOnline(true);
    proxy->VinitializeDSPProxyObject(identity);
    return proxy;
}

VDSPProxy* VDSPProxyManager::venter(int64_t deviceKey, int64_t parameterKey, std::unique_ptr<VDSPProxy> proxy)
{
    std::unique_ptr<VDSPProxy> latecomer;
    const auto lock = vlockTables();
    if (deviceTable.find(deviceKey) == deviceTable.end())
        services.VaddMessageFilterDevice(deviceKey); // a purge took the device's table meanwhile
    auto& table = deviceTable[deviceKey];
    auto& slot = table[parameterKey];
    if (slot != nullptr)
    {
        latecomer = std::move(proxy); // another thread made the same proxy first: the first one stays
        return slot.get();
    }
    slot = std::move(proxy);
    // Handed out from here on; only the message thread deletes it now (the purge, the manager's end).
    slot->VsetChangeDelivery(&changeDelivery);
    return slot.get();
}

VDSPProxy* VDSPProxyManager::VgetDSPProxy(int64_t deviceKey, const VDSPParameterID& identity)
{
    const int64_t parameterKey = identity.VgetKey64();
    {
        const auto lock = vlockTables();
        const auto device = deviceTable.find(deviceKey);
        if (device == deviceTable.end())
        {
            deviceTable[deviceKey];
            services.VaddMessageFilterDevice(deviceKey);
        }
        else if (auto* found = vfind(deviceKey, parameterKey))
            return found;
    }
    auto proxy = vmakeProxy(deviceKey, identity, true);
    if (proxy == nullptr)
        return nullptr;
    return venter(deviceKey, parameterKey, std::move(proxy));
}

bool VDSPProxyManager::VhasDSPProxy(int64_t deviceKey, const VDSPParameterID& identity) const
{
    const int64_t parameterKey = identity.VgetKey64();
    const auto lock = vlockTables();
    return vfind(deviceKey, parameterKey) != nullptr;
}

namespace
{
/** A device value into a proxy, called under the manager lock so that the purge cannot delete the proxy
    meanwhile (the manager's lock comes before a proxy's state lock). */
void vdeliverDeviceValue(VDSPProxy& proxy, const juce::var& value)
{
    proxy.VvalueFromDevice(value);
    proxy.VsetValueInitialised();
}
} // namespace

bool VDSPProxyManager::vapplyDeviceValue(int64_t deviceKey, int64_t parameterKey, const juce::var& value)
{
    const auto lock = vlockTables();
    auto* proxy = vfind(deviceKey, parameterKey);
    if (proxy == nullptr)
        return false;
    vdeliverDeviceValue(*proxy, value);
    return true;
}

void VDSPProxyManager::VapplyDeviceValues(int64_t deviceKey, const VCurrentValueImage::VEntries& values,
                                          juce::Array<VDSPProxy*>& made)
{
    std::vector<const VCurrentValueImage::VEntry*> missing;
    {
        const auto lock = vlockTables();
        auto device = deviceTable.find(deviceKey);
        if (device == deviceTable.end())
        {
            device = deviceTable.emplace(deviceKey, ParameterTable()).first;
            services.VaddMessageFilterDevice(deviceKey);
        }
        auto& table = device->second;
        for (const auto& entry : values)
        {
            const auto found = table.find(entry.parameter.VgetKey64());
            if (found != table.end())
                vdeliverDeviceValue(*found->second, juce::var(entry.value));
            else
                missing.push_back(&entry);
        }
    }
    if (missing.empty())
        return;

    // Proxies are made outside the lock (the factory and the services' online check); another thread may
    // enter one for the same key meanwhile, and then its proxy stays and ours goes, after the lock is left.
    std::vector<std::unique_ptr<VDSPProxy>> fresh;
    fresh.reserve(missing.size());
    for (const auto* entry : missing)
        fresh.push_back(vmakeProxy(deviceKey, entry->parameter, true));
    std::vector<std::unique_ptr<VDSPProxy>> latecomers;
    const auto lock = vlockTables();
    if (deviceTable.find(deviceKey) == deviceTable.end())
        services.VaddMessageFilterDevice(deviceKey); // a purge took the device's table meanwhile
    auto& table = deviceTable[deviceKey];
    for (size_t index = 0; index < missing.size(); ++index)
    {
        if (fresh[index] == nullptr)
            continue;
        auto& slot = table[missing[index]->parameter.VgetKey64()];
        if (slot == nullptr)
        {
            slot = std::move(fresh[index]);
            slot->VaddProxyUser();
            made.add(slot.get());
        }
        else
            latecomers.push_back(std::move(fresh[index]));
        vdeliverDeviceValue(*slot, juce::var(missing[index]->value));
    }
}

void VDSPProxyManager::VsetProxyValueFromDevice(const VDSPParameterID& identity, int32_t value)
{
    const int64_t parameterKey = identity.VgetKey64(); // the 3rd-party device key is computed with the key
    const int64_t deviceKey = identity.VgetDevicePhysicalID();
    if (VgetDSPProxy(deviceKey, identity) != nullptr)
        vapplyDeviceValue(deviceKey, parameterKey, juce::var(value));
}

bool VDSPProxyManager::VgetDSPProxyValue(int64_t deviceKey, const VDSPParameterID& identity, juce::var& value)
{
    if (VgetDSPProxy(deviceKey, identity) == nullptr)
        return false;
    const int64_t parameterKey = identity.VgetKey64();
    const auto lock = vlockTables();
    const auto* proxy = vfind(deviceKey, parameterKey);
    if (proxy == nullptr)
        return false;
    value = proxy->VgetProxyValue();
    return true;
}

void VDSPProxyManager::VsetDeviceProxiesOnline(int64_t deviceKey, bool online)
{
    const auto lock = vlockTables();
    const auto device = deviceTable.find(deviceKey);
    if (device == deviceTable.end())
        return;
    for (auto& parameter : device->second)
        parameter.second->VsetProxyOnline(online);
}

void VDSPProxyManager::VgetDeviceParameterIDs(int64_t deviceKey, juce::OwnedArray<VDSPParameterID>& identities) const
{
    const auto lock = vlockTables();
    const auto device = deviceTable.find(deviceKey);
    if (device == deviceTable.end())
        return;
    for (const auto& parameter : device->second)
    {
        const auto* identity = parameter.second->VgetParameterID();
        if (identity != nullptr && !identity->VisModuleTypeOne())
            identities.add(vduplicateParameterID(*identity).release());
    }
}

int32_t VDSPProxyManager::VgetProxyCount() const
{
    const auto lock = vlockTables();
    int32_t count = 0;
    for (const auto& device : deviceTable)
        count += static_cast<int32_t>(device.second.size());
    return count;
}

void VDSPProxyManager::VDSPDataUpdated(int64_t deviceKey, const VDSPParameterID& parameter, uint32_t value)
{
    vapplyDeviceValue(deviceKey, parameter.VgetKey64(), juce::var(static_cast<int>(value)));
}

void VDSPProxyManager::VisDSPDeviceSubscribed(int64_t deviceKey, bool& subscribed)
{
    const auto lock = vlockTables();
    const auto device = deviceTable.find(deviceKey);
    if (device != deviceTable.end() && !device->second.empty())
        subscribed = true;
}

void VDSPProxyManager::VDSPDataUpdated(const VDSPParameterID& parameter, int32_t)
{
    const int64_t parameterKey = parameter.VgetKey64();
    const auto lock = vlockTables();
    if (auto* proxy = vfind(parameter.VgetDevicePhysicalID(), parameterKey))
        proxy->VsetValueInitialised();
}

void VDSPProxyManager::VDSPGenericDataUpdated(const VDSPGenericParameterID& parameter, const juce::var& value,
                                              bool create)
{
    const int64_t parameterKey = parameter.VgetKey64();
    const int64_t deviceKey = parameter.VgetDevicePhysicalID();
    if (vapplyDeviceValue(deviceKey, parameterKey, value) || !create)
        return;
    auto made = vmakeProxy(deviceKey, parameter, true);
    if (made == nullptr)
        return;
    // The reported value itself is not applied: the new proxy holds the integer 0 until the next report.
    const auto* entered = venter(deviceKey, parameterKey, std::move(made));
    const auto lock = vlockTables();
    if (auto* proxy = vfind(deviceKey, parameterKey); proxy == entered)
        proxy->VsetValueInitialised();
}

void VDSPProxyManager::VpollThirdPartyParameters()
{
    const auto lock = vlockTables();
    for (auto& device : deviceTable)
        for (auto& parameter : device.second)
            if (auto* thirdParty = dynamic_cast<VDSP3rdPartyProxy*>(parameter.second.get()))
                thirdParty->VreadProxyDSPValueFromNetwork();
}

void VDSPProxyManager::vpurge()
{
    std::vector<std::unique_ptr<VDSPProxy>> doomed; // deleted outside the lock
    bool keptBusy = false;
    {
        const auto lock = vlockTables();
        purgeRequested.store(false);
        for (auto device = deviceTable.begin(); device != deviceTable.end();)
        {
            auto& table = device->second;
            for (auto parameter = table.begin(); parameter != table.end();)
            {
                auto& proxy = parameter->second;
                if (proxy->VgetProxyUserCount() > 0)
                    ++parameter;
                else if (proxy->VhasCommandsInFlight())
                {
                    keptBusy = true; // its worker still uses it: deleted at a later tick
                    ++parameter;
                }
                else
                {
                    doomed.push_back(std::move(proxy));
                    parameter = table.erase(parameter);
                }
            }
            if (table.empty())
            {
                services.VremoveMessageFilterDevice(device->first);
                device = deviceTable.erase(device);
            }
            else
            {
                services.VaddMessageFilterDevice(device->first);
                ++device;
            }
        }
    }
    if (keptBusy)
        purgeRequested.store(true);
}

void VDSPProxyManager::VtimerTick()
{
    if (purgeRequested.load())
        vpurge();

    const int32_t seconds = VSystemSettings::getInstance().VgetDSP3rdPartyPeriodicRead();
    if (!periodicReadFlag.load() || seconds <= 0)
        return;
    if (pollCountDown.fetch_sub(tickPeriodMs) - tickPeriodMs < 1)
    {
        VpollThirdPartyParameters();
        pollCountDown.store(seconds * 1000);
    }
}
