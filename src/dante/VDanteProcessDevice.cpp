#include "VDanteProcessDevice.h"

#include "core/log/VDebugLog.h"

namespace
{
    template <typename T>
    bool vstore(T& field, const T& value)
    {
        if (field == value)
            return false;
        field = value;
        return true;
    }

    bool waitUntilClear(const std::function<bool()>& pending, const std::function<void()>& note, int timeoutMs)
    {
        const auto start = juce::Time::getMillisecondCounter();
        while (pending())
        {
            if (static_cast<int>(juce::Time::getMillisecondCounter() - start) >= timeoutMs)
                return false;
            note();
            juce::Thread::sleep(50);
        }
        return true;
    }
}

VDanteProcessDevice::VDanteProcessDevice(const juce::String& deviceName) : name(deviceName) {}

// --- request ids ------------------------------------------------------------------------------------------------

void VDanteProcessDevice::VsetPendingConMonRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    conmonCriticalRequest = id;
}

void VDanteProcessDevice::VclearPendingConMonRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    if (conmonCriticalRequest == id)
        conmonCriticalRequest = 0;
}

bool VDanteProcessDevice::VhasPendingConMonRequest() const
{
    const juce::ScopedLock scope(lock);
    return conmonCriticalRequest != 0;
}

void VDanteProcessDevice::VsetPendingRoutingRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    routingCriticalRequest = id;
}

void VDanteProcessDevice::VclearPendingRoutingRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    if (routingCriticalRequest == id)
        routingCriticalRequest = 0;
}

bool VDanteProcessDevice::VhasPendingRoutingRequest() const
{
    const juce::ScopedLock scope(lock);
    return routingCriticalRequest != 0;
}

void VDanteProcessDevice::VsetPendingRoutingUpdateRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    routingUpdateRequest = id;
}

void VDanteProcessDevice::VclearPendingRoutingUpdateRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    if (routingUpdateRequest == id)
        routingUpdateRequest = 0;
}

bool VDanteProcessDevice::VhasPendingRoutingUpdateRequest() const
{
    const juce::ScopedLock scope(lock);
    return routingUpdateRequest != 0;
}

void VDanteProcessDevice::VwaitForConMonCriticalRequest(int timeoutMs) const
{
    if (!waitUntilClear([this] { return VhasPendingConMonRequest(); },
                        [this] { VDEBUG_LOG(tuning, "VDanteProcessDevice->VwaitForConMonCriticalRequest for Device:" + name); },
                        timeoutMs))
        VDEBUG_LOG(warning, "VDanteProcessDevice->VwaitForConMonCriticalRequest: gave up waiting for Device:" + name);
}

void VDanteProcessDevice::VwaitForRoutingCriticalRequest(int timeoutMs) const
{
    if (!waitUntilClear([this] { return VhasPendingRoutingRequest(); },
                        [this] {
                            VDEBUG_LOG(tuning, "VDanteProcessDevice->VwaitForRoutingCriticalRequest for Device:" + name
                                                   + " Critical request ID:"
                                                   + juce::String(static_cast<juce::int64>(routingCriticalRequest)));
                        },
                        timeoutMs))
        VDEBUG_LOG(warning, "VDanteProcessDevice->VwaitForRoutingCriticalRequest: gave up waiting for Device:" + name);
}

// --- interfaces -------------------------------------------------------------------------------------------------

VDanteProcessDevice::Interface* VDanteProcessDevice::interfaceFor(int index, const char* setter)
{
    if (index < 0 || index >= interfaceCapacity)
    {
        VDEBUG_LOG(debug, "VDanteProcessDevice->" + juce::String(setter) + ": Invalid interface Number " + juce::String(index));
        return nullptr;
    }
    return &interfaces[static_cast<size_t>(index)];
}

const VDanteProcessDevice::Interface& VDanteProcessDevice::getInterface(int index) const
{
    static const Interface none;
    return index >= 0 && index < interfaceCapacity ? interfaces[static_cast<size_t>(index)] : none;
}

#define V_INTERFACE_SETTER(setter, field, type, expression)                 \
    void VDanteProcessDevice::setter(int index, type value)                 \
    {                                                                       \
        if (auto* entry = interfaceFor(index, #setter))                     \
            entry->field = (expression);                                    \
    }

V_INTERFACE_SETTER(VsetDanteDeviceInterfaceDHCP, dhcp, bool, static_cast<uint8_t>(value ? 1 : 0))
V_INTERFACE_SETTER(VsetDanteDeviceInterfaceDNS, dns, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDeviceInterfaceGateway, gateway, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDeviceInterfaceSubnet, subnet, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDeviceInterfaceIP, address, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDevieIfFlags, statisticsFlags, uint16_t, value)
V_INTERFACE_SETTER(VsetDanteDevieIfRxError, rxErrors, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDevieIfTxError, txErrors, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDevieIfRxUtil, rxUtilisation, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDevieIfTxUtil, txUtilisation, uint32_t, value)
V_INTERFACE_SETTER(VsetDanteDeviceClockState, clockPortState, uint32_t, value)
#undef V_INTERFACE_SETTER

void VDanteProcessDevice::VsetDanteDeviceInterfaceMac(int index, const uint8_t mac[6])
{
    if (auto* entry = interfaceFor(index, "VsetDanteDeviceInterfaceMac"))
        std::memcpy(entry->mac, mac, 6);
}

// --- device values ----------------------------------------------------------------------------------------------

bool VDanteProcessDevice::VsetNumberOfInterfaces(uint32_t v) { return vstore(numberOfInterfaces, v); }
bool VDanteProcessDevice::VsetCapabilityFlags(uint32_t v) { return vstore(capabilityFlags, v); }
bool VDanteProcessDevice::VsetClockServoState(uint32_t v) { return vstore(clockServoState, v); }
bool VDanteProcessDevice::VsetClockingField2(uint8_t v) { return vstore(preferredMaster, v); }
bool VDanteProcessDevice::VsetClockingField3(uint32_t v) { return vstore(clockingValue3, v); }
bool VDanteProcessDevice::VsetClockingField4(uint32_t v) { return vstore(clockingValue4, v); }
bool VDanteProcessDevice::VsetClockingField5(uint16_t v) { return vstore(clockingWord, v); }
bool VDanteProcessDevice::VsetSampleRate(uint64_t v) { return vstore(sampleRate, v); }
bool VDanteProcessDevice::VsetAvailableSampleRates(const juce::Array<uint64_t>& v) { return vstore(availableSampleRates, v); }
bool VDanteProcessDevice::VsetEncoding(uint64_t v) { return vstore(encoding, v); }
bool VDanteProcessDevice::VsetAvailableEncodings(const juce::Array<uint64_t>& v) { return vstore(availableEncodings, v); }
bool VDanteProcessDevice::VsetManufacturerId(uint64_t v) { return vstore(manufacturerId, v); }
bool VDanteProcessDevice::VsetModelId(uint64_t v) { return vstore(modelId, v); }
bool VDanteProcessDevice::VsetVendorName(const juce::String& v) { return vstore(vendorName, v); }
bool VDanteProcessDevice::VsetModelName(const juce::String& v) { return vstore(modelName, v); }
bool VDanteProcessDevice::VsetProductVersion(const juce::String& v) { return vstore(productVersion, v); }
bool VDanteProcessDevice::VsetVersionModelName(const juce::String& v) { return vstore(versionModelName, v); }
bool VDanteProcessDevice::VsetSoftwareVersion(const juce::String& v) { return vstore(softwareVersion, v); }
bool VDanteProcessDevice::VsetFirmwareVersion(const juce::String& v) { return vstore(firmwareVersion, v); }
bool VDanteProcessDevice::VsetTxLatency(uint64_t v) { return vstore(txLatency, v); }
bool VDanteProcessDevice::VsetTxFramesPerPacket(uint64_t v) { return vstore(txFramesPerPacket, v); }
bool VDanteProcessDevice::VsetRxLatency(uint64_t v) { return vstore(rxLatency, v); }

// --- channels ---------------------------------------------------------------------------------------------------

bool VDanteProcessDevice::VupdateTransmitChannelName(int channel, const juce::String& channelName, const juce::String& label)
{
    if (!isChannel(channel))
    {
        VDEBUG_LOG(debug, "VDanteProcessDevice->VupdateTransmitChannelName: Invalid Out Channel " + juce::String(channel));
        return false;
    }
    const auto i = static_cast<size_t>(channel);
    if (txName[i] == channelName && txLabel[i] == label)
        return false;
    txName[i] = channelName;
    txLabel[i] = label;
    return true;
}

bool VDanteProcessDevice::VupdateTransmitChannelInfo(int channel, uint32_t rate, bool enabled, bool muted)
{
    if (!isChannel(channel))
    {
        VDEBUG_LOG(debug, "VDanteProcessDevice->VupdateTransmitChannelInfo: Invalid Out Channel " + juce::String(channel));
        return false;
    }
    const auto i = static_cast<size_t>(channel);
    if (txRate[i] == rate && txEnabled[i] == enabled && txMuted[i] == muted)
        return false;
    txRate[i] = rate;
    txEnabled[i] = enabled;
    txMuted[i] = muted;
    return true;
}

bool VDanteProcessDevice::VupdateReceiveChannelName(int channel, const juce::String& channelName)
{
    if (!isChannel(channel))
    {
        VDEBUG_LOG(debug, "VDanteProcessDevice->VupdateReceiveChannelName: Invalid Input Channel " + juce::String(channel));
        return false;
    }
    return vstore(rxName[static_cast<size_t>(channel)], channelName);
}

bool VDanteProcessDevice::VupdateReceiveChannelConnectionName(int channel, const juce::String& subscription)
{
    if (!isChannel(channel))
    {
        VDEBUG_LOG(debug, "VDanteProcessDevice->VupdateReceiveChannelConnectionName: Invalid Input Channel " + juce::String(channel));
        return false;
    }
    return vstore(rxSubscription[static_cast<size_t>(channel)], subscription);
}

bool VDanteProcessDevice::VudpateReceiveChannelInfo(int channel, uint32_t rate, bool muted)
{
    if (!isChannel(channel))
    {
        VDEBUG_LOG(debug, "VDanteProcessDevice->VudpateReceiveChannelInfo: Invalid Input Channel " + juce::String(channel));
        return false;
    }
    const auto i = static_cast<size_t>(channel);
    if (rxRate[i] == rate && rxMuted[i] == muted)
        return false;
    rxRate[i] = rate;
    rxMuted[i] = muted;
    return true;
}

juce::String VDanteProcessDevice::getTransmitChannelName(int channel) const { return isChannel(channel) ? txName[static_cast<size_t>(channel)] : juce::String(); }
juce::String VDanteProcessDevice::getTransmitChannelLabel(int channel) const { return isChannel(channel) ? txLabel[static_cast<size_t>(channel)] : juce::String(); }
juce::String VDanteProcessDevice::getReceiveChannelName(int channel) const { return isChannel(channel) ? rxName[static_cast<size_t>(channel)] : juce::String(); }
juce::String VDanteProcessDevice::getReceiveSubscription(int channel) const { return isChannel(channel) ? rxSubscription[static_cast<size_t>(channel)] : juce::String(); }
uint32_t VDanteProcessDevice::getTransmitSampleRate(int channel) const { return isChannel(channel) ? txRate[static_cast<size_t>(channel)] : 0; }
bool VDanteProcessDevice::getTransmitEnabled(int channel) const { return isChannel(channel) && txEnabled[static_cast<size_t>(channel)] != 0; }
bool VDanteProcessDevice::getTransmitMuted(int channel) const { return isChannel(channel) && txMuted[static_cast<size_t>(channel)] != 0; }
uint32_t VDanteProcessDevice::getReceiveSampleRate(int channel) const { return isChannel(channel) ? rxRate[static_cast<size_t>(channel)] : 0; }
bool VDanteProcessDevice::getReceiveMuted(int channel) const { return isChannel(channel) && rxMuted[static_cast<size_t>(channel)] != 0; }
