#include "proxy/VDanteDeviceProxy.h"

#include "core/log/VDebugLog.h"
#include "proxy/VDanteCommandTarget.h"
#include "proxy/VDanteNameTables.h"
#include "proxy/VDeviceActionCodes.h"

#include <cstring>

namespace C = VDeviceActionCode;

namespace
{
VDanteDeviceProxy::VAddressBytes vaddressBytes(uint32_t address)
{
    // The facade's 32-bit value holds the four address bytes in memory order; they are kept as they are.
    VDanteDeviceProxy::VAddressBytes bytes {};
    std::memcpy(bytes.data(), &address, bytes.size());
    return bytes;
}

template <size_t size>
std::array<uint8_t, size> vcopyBytes(const uint8_t* source)
{
    std::array<uint8_t, size> bytes {};
    if (source != nullptr)
        std::memcpy(bytes.data(), source, size);
    return bytes;
}

template <size_t size>
bool vdiffers(const uint8_t* stored, const std::array<uint8_t, size>& incoming)
{
    return stored == nullptr || std::memcmp(stored, incoming.data(), size) != 0;
}

juce::String vinvalidInterfaceText(const char* operationName, int32_t interfaceNumber)
{
    return juce::String("VDanteDeviceProxy->") + operationName + ": Invalid interface Number " + juce::String(interfaceNumber);
}
} // namespace

VDanteDeviceProxy::VDanteDeviceProxy(std::unique_ptr<VDeviceID> identityRecord)
    : VDeviceProxy(std::move(identityRecord))
{
    danteIdentity = dynamic_cast<VDanteDeviceID*>(VgetMutableDeviceIdentity());
}

VDanteDeviceProxy::~VDanteDeviceProxy()
{
    ifstatTimer.stopTimer();
}

bool VDanteDeviceProxy::VsetProxyOnline(bool online)
{
    if (! VBaseProxy::VsetProxyOnline(online))
        return false;
    VsendActionCode(C::danteOnlineChanged);
    if (online)
        ifstatTimer.startTimer(ifstatPollMs);
    else
        ifstatTimer.stopTimer();
    return true;
}

const uint8_t* VDanteDeviceProxy::VgetDeviceMAC() const
{
    if (danteIdentity == nullptr)
        return nullptr;
    macCopy = VgetDanteDeviceMac(0);
    return macCopy.data();
}

const uint8_t* VDanteDeviceProxy::VgetDeviceIP() const
{
    if (danteIdentity == nullptr)
        return nullptr;
    ipCopy = VgetDanteDeviceIp(0);
    return ipCopy.data();
}

bool VDanteDeviceProxy::VisDeviceDHCP() const
{
    return danteIdentity != nullptr && VgetDanteDeviceDHCP(0);
}

void VDanteDeviceProxy::VpollInterfaceStatistics()
{
    if (! VisProxyOnline() || ! ifstatPolling.load() || ! vhasIdentity())
        return;
    if (auto* target = VDanteCommandTarget::VgetRegistered())
        target->VsendDeviceIfstatQuery(vfacadeName());
}

// --- reports ------------------------------------------------------------------------------------------------

void VDanteDeviceProxy::vapplyOnline(bool online)
{
    VsetProxyOnline(online);
    VsetDeviceReady(online);
}

void VDanteDeviceProxy::VdeviceOnlineStatusChanged(const juce::String& name, bool online)
{
    if (danteIdentity == nullptr)
        return;
    bool renamed = false;
    {
        const juce::ScopedLock lock(dataLock);
        if (danteIdentity->VgetName() != name)
        {
            danteIdentity->VsetName(name);
            renamed = true;
        }
    }
    if (renamed)
        VsendActionCode(C::nameChanged);
    vapplyOnline(online);
}

void VDanteDeviceProxy::VrenameDanteDevice(const juce::String& name)
{
    if (! vhasIdentity())
        return;
    {
        const juce::ScopedLock lock(dataLock);
        VgetMutableDeviceIdentity()->VsetName(name);
    }
    VsendActionCode(C::nameChanged);
}

void VDanteDeviceProxy::VsetDanteDeviceID(int64_t deviceID)
{
    const juce::ScopedLock lock(dataLock);
    VsetDeviceID(deviceID);
}

int64_t VDanteDeviceProxy::VgetDanteDeviceID() const
{
    const juce::ScopedLock lock(dataLock);
    return VgetDeviceID();
}

void VDanteDeviceProxy::VdeviceManufacturerVersionsUpdate(const juce::String& name, const juce::String& vendorName,
                                                          int64_t manufacturerID, const juce::String& productType,
                                                          int64_t modelID, const juce::String& productVersion)
{
    if (danteIdentity == nullptr)
        return;
    bool changed = false;
    {
        const juce::ScopedLock lock(dataLock);
        auto& id = *danteIdentity;
        changed = id.VgetName() != name || id.VgetDanteVendorName() != vendorName
                  || id.VgetDanteManufacturerID() != manufacturerID || id.VgetDanteProductType() != productType
                  || id.VgetDanteModelID() != modelID || id.VgetDanteProductVersion() != productVersion;
        if (changed)
        {
            id.VsetName(name);
            id.VsetDanteVendorName(vendorName);
            id.VsetDanteManufacturerID(manufacturerID);
            id.VsetDanteProductType(productType);
            id.VsetDanteModelID(modelID);
            id.VsetDanteProductVersion(productVersion);
        }
    }
    if (changed)
        VsendActionCode(C::danteBaseInformation);
}

void VDanteDeviceProxy::VdeviceInterfaceUpdateHandler(int32_t interfaceCount, int32_t interfaceNumber, const uint8_t* mac,
                                                      uint32_t address)
{
    if (danteIdentity == nullptr)
        return;
    if (interfaceCount > interfaceCapacity)
    {
        VDEBUG_LOG(warning, "VDanteDeviceProxy->VdeviceInterfaceUpdateHandler: max interface too large : "
                                + juce::String(interfaceCount));
        interfaceCount = interfaceCapacity;
    }
    bool changed = false;
    bool validInterface = interfaceNumber >= 0 && interfaceNumber < interfaceCapacity;
    {
        const juce::ScopedLock lock(dataLock);
        auto& id = *danteIdentity;
        if (id.VgetDanteNumInterface() != interfaceCount)
        {
            id.VsetDanteNumInterface(interfaceCount);
            changed = true;
        }
        if (validInterface)
        {
            const auto macBytes = vcopyBytes<6>(mac);
            if (mac != nullptr && vdiffers(id.VgetDanteDeviceMac(interfaceNumber), macBytes))
            {
                id.VsetDanteDeviceMac(interfaceNumber, macBytes.data());
                changed = true;
            }
            const auto ipBytes = vaddressBytes(address);
            if (vdiffers(id.VgetDanteDeviceIP(interfaceNumber), ipBytes))
            {
                id.VsetDanteDeviceIP(interfaceNumber, ipBytes.data());
                changed = true;
            }
        }
    }
    if (! validInterface)
    {
        VDEBUG_LOG(warning, "VDanteDeviceProxy->VdeviceInterfaceUpdateHandler: trying to set interface number : "
                                + juce::String(interfaceNumber) + ". Aborted!");
        return;
    }
    if (changed)
    {
        VsendActionCode(C::danteInterfacesChanged);
        VsendActionCode(C::danteDetailsChanged);
    }
}

bool VDanteDeviceProxy::vcheckReportedInterface(int32_t interfaceNumber, const char* operationName) const
{
    int32_t count = 0;
    {
        const juce::ScopedLock lock(dataLock);
        count = danteIdentity != nullptr ? danteIdentity->VgetDanteNumInterface() : 0;
    }
    if (interfaceNumber >= 0 && interfaceNumber < interfaceCapacity && interfaceNumber < count)
        return true;
    VDEBUG_LOG(warning, juce::String("VDanteDeviceProxy->") + operationName + ": trying to set non-exists interface number : "
                            + juce::String(interfaceNumber) + ". Aborted!");
    return false;
}

void VDanteDeviceProxy::VdeviceInterfaceOnlineStatusUpdateHandler(int32_t interfaceNumber, bool linkUp, int32_t speed)
{
    if (danteIdentity == nullptr || ! vcheckReportedInterface(interfaceNumber, "VdeviceInterfaceOnlineStatusUpdateHandler"))
        return;
    const auto index = (size_t) interfaceNumber;
    const bool linkChanged = interfaceLinkUp[index].exchange(linkUp) != linkUp;
    const bool speedChanged = interfaceSpeed[index].exchange(speed) != speed;
    if (linkChanged || speedChanged)
        VsendActionCode(C::danteLinksChanged);

    const int32_t count = juce::jmin(VgetDanteNumInterface(), interfaceCapacity);
    bool online = false;
    for (int32_t i = 0; i < count; ++i)
        online = online || interfaceLinkUp[(size_t) i].load();
    vapplyOnline(online);
}

void VDanteDeviceProxy::VdeviceInterfaceDetailUpdate(int32_t interfaceNumber, uint32_t subnetMask, uint32_t gateway,
                                                     uint32_t dns, bool dhcp)
{
    if (danteIdentity == nullptr || ! vcheckReportedInterface(interfaceNumber, "VdeviceInterfaceDetailUpdate"))
        return;
    bool changed = false;
    {
        const juce::ScopedLock lock(dataLock);
        auto& id = *danteIdentity;
        const auto maskBytes = vaddressBytes(subnetMask);
        const auto gatewayBytes = vaddressBytes(gateway);
        const auto dnsBytes = vaddressBytes(dns);
        if (vdiffers(id.VgetDanteDeviceSubnetMask(interfaceNumber), maskBytes))
            id.VsetDanteDeviceSubnetMask(interfaceNumber, maskBytes.data()), changed = true;
        if (vdiffers(id.VgetDanteDeviceGateway(interfaceNumber), gatewayBytes))
            id.VsetDanteDeviceGateway(interfaceNumber, gatewayBytes.data()), changed = true;
        if (vdiffers(id.VgetDanteDeviceDNS(interfaceNumber), dnsBytes))
            id.VsetDanteDeviceDNS(interfaceNumber, dnsBytes.data()), changed = true;
        if (id.VgetDanteDeviceDHCP(interfaceNumber) != dhcp)
            id.VsetDanteDeviceDHCP(interfaceNumber, dhcp), changed = true;
    }
    if (changed)
        VsendActionCode(C::danteDetailsChanged);
}

void VDanteDeviceProxy::VdeviceVersionsUpdate(const juce::String& modelName, const juce::String& softwareVersion,
                                              const juce::String& firmwareVersion, uint32_t capabilityMask)
{
    if (danteIdentity == nullptr)
        return;
    bool changed = false;
    {
        const juce::ScopedLock lock(dataLock);
        auto& id = *danteIdentity;
        changed = id.VgetDanteModelName() != modelName || id.VgetDanteSWVersion() != softwareVersion
                  || id.VgetDanteFWVersion() != firmwareVersion || id.VgetDanteCapabilityMask() != capabilityMask;
        if (changed)
        {
            id.VsetDanteModelName(modelName);
            id.VsetDanteSWVersion(softwareVersion);
            id.VsetDanteFWVersion(firmwareVersion);
            id.VsetDanteCapabilityMask(capabilityMask);
        }
    }
    if (changed)
        VsendActionCode(C::danteDetailsChanged);
}

void VDanteDeviceProxy::VdeviceSampleRateUpdate(int64_t sampleRate, const juce::Array<int64_t>& available)
{
    if (danteIdentity == nullptr)
        return;
    bool rateChanged = false;
    {
        const juce::ScopedLock lock(dataLock);
        rateChanged = danteIdentity->VgetDanteSamplingRate() != sampleRate;
        danteIdentity->VsetDanteSamplingRate(sampleRate);
        if (danteIdentity->VgetDanteAvailableSamplingRates() != available)
            danteIdentity->VsetDanteAvailableSamplingRates(available);
    }
    if (rateChanged)
        VsendActionCode(C::danteDetailsChanged);
}

void VDanteDeviceProxy::VdeviceEncodingUpdate(int64_t encoding, const juce::Array<int64_t>& available)
{
    if (danteIdentity == nullptr)
        return;
    bool encodingChanged = false;
    {
        const juce::ScopedLock lock(dataLock);
        encodingChanged = danteIdentity->VgetDanteEncoding() != encoding;
        danteIdentity->VsetDanteEncoding(encoding);
        if (danteIdentity->VgetDanteAvailableEncodings() != available)
            danteIdentity->VsetDanteAvailableEncodings(available);
    }
    if (encodingChanged)
        VsendActionCode(C::danteDetailsChanged);
}

void VDanteDeviceProxy::VdeviceClockingUpdate(int32_t newServoState, bool preferredMaster, int32_t valueA, int32_t valueB,
                                              uint16_t valueC)
{
    if (danteIdentity == nullptr)
        return;
    bool changed = false;
    const auto stateName = VgetClockServoStateName((uint32_t) newServoState);
    {
        const juce::ScopedLock lock(dataLock);
        changed = servoState.load() != newServoState || servoStateName != stateName
                  || danteIdentity->VgetDanteClockPreferredMaster() != preferredMaster || clockingValueA.load() != valueA
                  || clockingValueB.load() != valueB || clockingValueC.load() != valueC;
        servoState.store(newServoState);
        servoStateName = stateName;
        danteIdentity->VsetDanteClockPreferredMaster(preferredMaster);
        clockingValueA.store(valueA);
        clockingValueB.store(valueB);
        clockingValueC.store(valueC);
    }
    if (changed)
        VsendActionCode(C::danteClockingChanged);
}

void VDanteDeviceProxy::VdeviceClockingStateUpdate(int32_t interfaceNumber, int32_t portState)
{
    if (danteIdentity == nullptr || ! vcheckReportedInterface(interfaceNumber, "VdeviceClockingStateUpdate"))
        return;
    const auto index = (size_t) interfaceNumber;
    const auto stateName = VgetClockPortStateName((uint32_t) portState);
    bool changed = false;
    {
        const juce::ScopedLock lock(dataLock);
        changed = clockPortState[index].load() != portState || clockPortStateName[index] != stateName;
        clockPortState[index].store(portState);
        clockPortStateName[index] = stateName;
    }
    if (changed)
        VsendActionCode(C::danteClockingChanged);
}

void VDanteDeviceProxy::VdeviceIfstatUpdate(int32_t interfaceNumber, int32_t txErrors, int32_t txUtil, int32_t rxErrors,
                                            int32_t rxUtil, uint16_t flags)
{
    if (danteIdentity == nullptr || ! vcheckReportedInterface(interfaceNumber, "VdeviceIfstatUpdate"))
        return;
    const auto index = (size_t) interfaceNumber;
    bool changed = txErrorCount[index].exchange(txErrors) != txErrors;
    changed = (txUtilisation[index].exchange(txUtil) != txUtil) || changed;
    changed = (rxErrorCount[index].exchange(rxErrors) != rxErrors) || changed;
    changed = (rxUtilisation[index].exchange(rxUtil) != rxUtil) || changed;
    changed = (ifstatFlags[index].exchange(flags) != flags) || changed;
    if (changed)
        VsendActionCode(C::danteInterfaceStatistics, interfaceNumber);
}

void VDanteDeviceProxy::VdeviceUnicastPerformanceUpdate(int64_t txLatency, int64_t txFramesPerPacket, int64_t rxLatency)
{
    bool changed = transmitLatency.exchange(txLatency) != txLatency;
    changed = (transmitFramesPerPacket.exchange(txFramesPerPacket) != txFramesPerPacket) || changed;
    changed = (receiveLatency.exchange(rxLatency) != rxLatency) || changed;
    if (changed)
        VsendActionCode(C::danteLatencyChanged);
}

void VDanteDeviceProxy::VdeviceNumberOfDanteIOUpdate(int32_t receiveCount, int32_t transmitCount)
{
    if (danteIdentity == nullptr)
        return;
    bool changed = false;
    {
        const juce::ScopedLock lock(dataLock);
        changed = danteIdentity->VgetDanteNumIn() != receiveCount || danteIdentity->VgetDanteNumOut() != transmitCount;
        danteIdentity->VsetDanteNumIn(receiveCount);
        danteIdentity->VsetDanteNumOut(transmitCount);
    }
    if (changed)
        VsendActionCode(C::danteChannelCountsChanged);
}

// --- channel reports ------------------------------------------------------------------------------------------

bool VDanteDeviceProxy::vcheckReportedChannel(int32_t channel, const char* operationName, bool transmit) const
{
    if (VDanteChannelTables::visChannel(channel))
        return true;
    VDEBUG_LOG(warning, juce::String("VDanteDeviceProxy->") + operationName + (transmit ? ": Invalid Out Channel " : ": Invalid In Channel ")
                            + juce::String(channel));
    return false;
}

void VDanteDeviceProxy::vsendCodes(const VDanteChannelTables::VCodes& codes, int32_t channel)
{
    for (const auto code : codes)
        VsendActionCode(code, channel);
}

void VDanteDeviceProxy::VdeviceDanteTransmitChannelNameChanged(int32_t channel, const juce::String& name, const juce::String& label)
{
    if (! vcheckReportedChannel(channel, "VdeviceDanteTransmitChannelNameChanged", true))
        return;
    VDanteChannelTables::VCodes codes;
    {
        const juce::ScopedLock lock(dataLock);
        codes = channels.VapplyTransmitName(channel, name, label);
    }
    vsendCodes(codes, channel);
}

void VDanteDeviceProxy::VdeviceDanteTransmitChannelInfoChanged(int32_t channel, int32_t sampleRate, bool enabled, bool muted)
{
    if (! vcheckReportedChannel(channel, "VdeviceDanteTransmitChannelInfoChanged", true))
        return;
    VDanteChannelTables::VCodes codes;
    {
        const juce::ScopedLock lock(dataLock);
        codes = channels.VapplyTransmitInfo(channel, sampleRate, enabled, muted);
    }
    vsendCodes(codes, channel);
}

void VDanteDeviceProxy::VdeviceDanteReceiveChannelNameChanged(int32_t channel, const juce::String& name)
{
    if (! vcheckReportedChannel(channel, "VdeviceDanteReceiveChannelNameChanged", false))
        return;
    VDanteChannelTables::VCodes codes;
    {
        const juce::ScopedLock lock(dataLock);
        codes = channels.VapplyReceiveName(channel, name);
    }
    vsendCodes(codes, channel);
}

void VDanteDeviceProxy::VdeviceDanteReceiveChannelConnectionChanged(int32_t channel, const juce::String& subscription)
{
    if (! vcheckReportedChannel(channel, "VdeviceDanteReceiveChannelConnectionChanged", false))
        return;
    VDanteChannelTables::VCodes codes;
    {
        const juce::ScopedLock lock(dataLock);
        codes = channels.VapplyReceiveSubscription(channel, subscription);
    }
    vsendCodes(codes, channel);
}

void VDanteDeviceProxy::VdeviceDanteReceiveChannelInfoChanged(int32_t channel, int32_t sampleRate, bool muted)
{
    if (! vcheckReportedChannel(channel, "VdeviceDanteReceiveChannelInfoChanged", false))
        return;
    VDanteChannelTables::VCodes codes;
    {
        const juce::ScopedLock lock(dataLock);
        codes = channels.VapplyReceiveInfo(channel, sampleRate, muted);
    }
    vsendCodes(codes, channel);
}

// --- getters --------------------------------------------------------------------------------------------------

bool VDanteDeviceProxy::vcheckInterface(int32_t interfaceNumber, const char* operationName)
{
    if (interfaceNumber >= 0 && interfaceNumber < interfaceCapacity)
        return true;
    VDEBUG_LOG(warning, vinvalidInterfaceText(operationName, interfaceNumber));
    return false;
}

juce::String VDanteDeviceProxy::VgetDanteDeviceName() const
{
    const juce::ScopedLock lock(dataLock);
    return VgetDeviceIdentity() != nullptr ? VgetDeviceIdentity()->VgetName() : juce::String();
}

juce::String VDanteDeviceProxy::vfacadeName() const { return VgetDanteDeviceName(); }

#define VDANTE_INTERFACE_BYTES(Operation, Getter, Type, size)                                                         \
    VDanteDeviceProxy::Type VDanteDeviceProxy::Operation(int32_t interfaceNumber) const                                \
    {                                                                                                                  \
        if (! vcheckInterface(interfaceNumber, #Operation) || danteIdentity == nullptr)                               \
            return {};                                                                                                 \
        const juce::ScopedLock lock(dataLock);                                                                         \
        return vcopyBytes<size>(danteIdentity->Getter(interfaceNumber));                                               \
    }
VDANTE_INTERFACE_BYTES(VgetDanteDeviceMac, VgetDanteDeviceMac, VMacBytes, 6)
VDANTE_INTERFACE_BYTES(VgetDanteDeviceIp, VgetDanteDeviceIP, VAddressBytes, 4)
VDANTE_INTERFACE_BYTES(VgetDanteDeviceSubnetMask, VgetDanteDeviceSubnetMask, VAddressBytes, 4)
VDANTE_INTERFACE_BYTES(VgetDanteDeviceGateway, VgetDanteDeviceGateway, VAddressBytes, 4)
VDANTE_INTERFACE_BYTES(VgetDanteDeviceDNS, VgetDanteDeviceDNS, VAddressBytes, 4)
#undef VDANTE_INTERFACE_BYTES

bool VDanteDeviceProxy::VgetDanteDeviceDHCP(int32_t interfaceNumber) const
{
    if (! vcheckInterface(interfaceNumber, "VgetDanteDeviceDHCP") || danteIdentity == nullptr)
        return false;
    const juce::ScopedLock lock(dataLock);
    return danteIdentity->VgetDanteDeviceDHCP(interfaceNumber);
}

#define VDANTE_INTERFACE_VALUE(Operation, Type, field)                                                                \
    Type VDanteDeviceProxy::Operation(int32_t interfaceNumber) const                                                   \
    {                                                                                                                  \
        return vcheckInterface(interfaceNumber, #Operation) ? field[(size_t) interfaceNumber].load() : Type {};        \
    }
VDANTE_INTERFACE_VALUE(VgetDanteInterfaceOnline, bool, interfaceLinkUp)
VDANTE_INTERFACE_VALUE(VgetDanteInterfaceSpeed, int32_t, interfaceSpeed)
VDANTE_INTERFACE_VALUE(VgetDanteIfstatFlags, uint16_t, ifstatFlags)
VDANTE_INTERFACE_VALUE(VgetDanteIfstatRxErrorCount, int32_t, rxErrorCount)
VDANTE_INTERFACE_VALUE(VgetDanteIfstatTxErrorCount, int32_t, txErrorCount)
VDANTE_INTERFACE_VALUE(VgetDanteIfstatRxUtilitization, int32_t, rxUtilisation)
VDANTE_INTERFACE_VALUE(VgetDanteIfstatTxUtilitization, int32_t, txUtilisation)
VDANTE_INTERFACE_VALUE(VgetDanteDeviceClockState, int32_t, clockPortState)
#undef VDANTE_INTERFACE_VALUE

juce::String VDanteDeviceProxy::VgetDanteDeviceClockStateName(int32_t interfaceNumber) const
{
    if (! vcheckInterface(interfaceNumber, "VgetDanteDeviceClockStateName"))
        return {};
    const juce::ScopedLock lock(dataLock);
    return clockPortStateName[(size_t) interfaceNumber];
}

juce::String VDanteDeviceProxy::VgetDeviceModelName() const
{
    const juce::ScopedLock lock(dataLock);
    if (danteIdentity == nullptr)
        return VDeviceProxy::VgetDeviceModelName();
    const auto productType = danteIdentity->VgetDanteProductType();
    return productType.isNotEmpty() ? productType : danteIdentity->VgetDanteModelName();
}

juce::String VDanteDeviceProxy::VgetDanteClockServoStateName() const
{
    const juce::ScopedLock lock(dataLock);
    return servoStateName;
}

#define VDANTE_IDENTITY_VALUE(Operation, Type, Getter)                                                                \
    Type VDanteDeviceProxy::Operation() const                                                                          \
    {                                                                                                                  \
        const juce::ScopedLock lock(dataLock);                                                                         \
        return danteIdentity != nullptr ? Type(danteIdentity->Getter()) : Type {};                                     \
    }
VDANTE_IDENTITY_VALUE(VgetDanteClockPreferredMaster, bool, VgetDanteClockPreferredMaster)
VDANTE_IDENTITY_VALUE(VgetDanteCapabilityMask, uint32_t, VgetDanteCapabilityMask)
VDANTE_IDENTITY_VALUE(VgetDanteManufacturerID, int64_t, VgetDanteManufacturerID)
VDANTE_IDENTITY_VALUE(VgetDanteNumInterface, int32_t, VgetDanteNumInterface)
VDANTE_IDENTITY_VALUE(VgetDanteSamplingRate, int64_t, VgetDanteSamplingRate)
VDANTE_IDENTITY_VALUE(VgetDanteEncoding, int64_t, VgetDanteEncoding)
VDANTE_IDENTITY_VALUE(VgetDanteAvailableSamplingRates, juce::Array<int64_t>, VgetDanteAvailableSamplingRates)
VDANTE_IDENTITY_VALUE(VgetDanteAvailableEncodings, juce::Array<int64_t>, VgetDanteAvailableEncodings)
VDANTE_IDENTITY_VALUE(VgetDanteVendorName, juce::String, VgetDanteVendorName)
VDANTE_IDENTITY_VALUE(VgetDanteProductType, juce::String, VgetDanteProductType)
VDANTE_IDENTITY_VALUE(VgetDanteProductVersion, juce::String, VgetDanteProductVersion)
VDANTE_IDENTITY_VALUE(VgetDanteModelName, juce::String, VgetDanteModelName)
VDANTE_IDENTITY_VALUE(VgetDanteSoftwareVersion, juce::String, VgetDanteSWVersion)
VDANTE_IDENTITY_VALUE(VgetDanteFirmwareVersion, juce::String, VgetDanteFWVersion)
VDANTE_IDENTITY_VALUE(VgetDanteNumIn, int32_t, VgetDanteNumIn)
VDANTE_IDENTITY_VALUE(VgetDanteNumOut, int32_t, VgetDanteNumOut)
#undef VDANTE_IDENTITY_VALUE

bool VDanteDeviceProxy::vcheckChannel(int32_t channel, bool transmit, const char* operationName) const
{
    if (channel < 0 || channel >= channelCapacity)
    {
        VDEBUG_LOG(warning, juce::String("VDanteDeviceProxy->") + operationName
                                + (transmit ? ": Invalid Output Channel Number " : ": Invalid Input Channel Number ")
                                + juce::String(channel));
        return false;
    }
    if (danteIdentity == nullptr)
        return true;
    const int32_t count = transmit ? VgetDanteNumOut() : VgetDanteNumIn();
    if (channel < count)
        return true;
    VDEBUG_LOG(warning, juce::String("VDanteDeviceProxy->") + operationName
                            + (transmit ? ": Invalid Output Channel Number " : ": Invalid Input Channel Number ")
                            + juce::String(channel));
    return false;
}

#define VDANTE_CHANNEL_VALUE(Operation, Type, transmit, expression, fallback)                                         \
    Type VDanteDeviceProxy::Operation(int32_t channel) const                                                           \
    {                                                                                                                  \
        if (! vcheckChannel(channel, transmit, #Operation))                                                            \
            return fallback;                                                                                           \
        const auto index = (size_t) channel;                                                                           \
        juce::ignoreUnused(index);                                                                                     \
        const juce::ScopedLock lock(dataLock);                                                                         \
        return expression;                                                                                             \
    }
VDANTE_CHANNEL_VALUE(VgetDanteTransmitChannelName, juce::String, true, channels.transmitChannelNames[channel], {})
VDANTE_CHANNEL_VALUE(VgetDanteTransmitChannelLabel, juce::String, true, channels.transmitChannelLabels[channel], {})
VDANTE_CHANNEL_VALUE(VgetDanteTransmitChannelSamplingRate, int32_t, true, channels.transmitChannelSampleRates[index], 0)
VDANTE_CHANNEL_VALUE(VgetDanteTransmitChannelEnableState, bool, true, channels.transmitChannelEnabled[index], false)
VDANTE_CHANNEL_VALUE(VgetDanteTransmitChannelMuteState, bool, true, channels.transmitChannelMuted[index], true)
VDANTE_CHANNEL_VALUE(VgetDanteReceiveChannelName, juce::String, false, channels.receiveChannelNames[channel], {})
VDANTE_CHANNEL_VALUE(VgetDanteReceiveConnectionName, juce::String, false, channels.receiveChannelSubscriptions[channel], {})
VDANTE_CHANNEL_VALUE(VgetDanteReceiveChannelSamplingRate, int32_t, false, channels.receiveChannelSampleRates[index], 0)
VDANTE_CHANNEL_VALUE(VgetDanteReceiveChannelMuteState, bool, false, channels.receiveChannelMuted[index], true)
#undef VDANTE_CHANNEL_VALUE

uint16_t VDanteDeviceProxy::VgetPendingRequestBits(int32_t channel) const
{
    const juce::ScopedLock lock(dataLock);
    return channels.VgetPendingBits(channel);
}

namespace
{
template <typename Value, size_t size>
juce::Array<Value> vtoArray(const std::array<Value, size>& table)
{
    juce::Array<Value> copy;
    copy.addArray(table.data(), (int) size);
    return copy;
}
} // namespace

#define VDANTE_TABLE_COPY(Operation, Type, expression)                                                                \
    Type VDanteDeviceProxy::Operation() const                                                                          \
    {                                                                                                                  \
        const juce::ScopedLock lock(dataLock);                                                                         \
        return expression;                                                                                             \
    }
VDANTE_TABLE_COPY(VgetDanteTransmitChannelNames, juce::StringArray, channels.transmitChannelNames)
VDANTE_TABLE_COPY(VgetDanteTransmitChannelLabels, juce::StringArray, channels.transmitChannelLabels)
VDANTE_TABLE_COPY(VgetDanteTransmitChannelMuteStates, juce::Array<bool>, vtoArray(channels.transmitChannelMuted))
VDANTE_TABLE_COPY(VgetDanteTransmitChannelEnableStates, juce::Array<bool>, vtoArray(channels.transmitChannelEnabled))
VDANTE_TABLE_COPY(VgetDanteTransmitChannelSamplingRates, juce::Array<int32_t>, vtoArray(channels.transmitChannelSampleRates))
VDANTE_TABLE_COPY(VgetDanteReceiveChannelNames, juce::StringArray, channels.receiveChannelNames)
VDANTE_TABLE_COPY(VgetDanteReceiveConnectionNames, juce::StringArray, channels.receiveChannelSubscriptions)
VDANTE_TABLE_COPY(VgetDanteReceiveChannelMuteStates, juce::Array<bool>, vtoArray(channels.receiveChannelMuted))
VDANTE_TABLE_COPY(VgetDanteReceiveChannelSamplingRates, juce::Array<int32_t>, vtoArray(channels.receiveChannelSampleRates))
#undef VDANTE_TABLE_COPY

// --- requests -------------------------------------------------------------------------------------------------

#define VDANTE_FACADE_CALL(call)                                                                                      \
    if (! vhasIdentity())                                                                                              \
        return;                                                                                                        \
    const auto name = vfacadeName();                                                                                   \
    if (auto* target = VDanteCommandTarget::VgetRegistered())                                                          \
        target->call;

void VDanteDeviceProxy::VconfigSetDeviceName(const juce::String& newName) { VDANTE_FACADE_CALL(VconfigSetDeviceName(name, newName)) }
void VDanteDeviceProxy::VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket)
{
    VDANTE_FACADE_CALL(VconfigDeviceUnicastPerformance(name, (uint64_t) latency, (uint64_t) framesPerPacket))
}
void VDanteDeviceProxy::VconfigDeviceInterfaceStatic(int32_t interfaceNumber, uint32_t address, uint32_t subnet,
                                                     uint32_t gateway, uint32_t dns)
{
    // The console's address values carry the first dotted number in their top byte; the facade takes (and
    // reports) the four bytes in memory order.
    const auto inMemoryOrder = [](uint32_t value) { return juce::ByteOrder::swapIfLittleEndian(value); };
    VDANTE_FACADE_CALL(VconfigDeviceInterfaceStatic(name, interfaceNumber, inMemoryOrder(address), inMemoryOrder(subnet),
                                                    inMemoryOrder(gateway), inMemoryOrder(dns)))
}
void VDanteDeviceProxy::VconfigDeviceInterfaceDynamic(int32_t interfaceNumber)
{
    VDANTE_FACADE_CALL(VconfigDeviceInterfaceDynamic(name, interfaceNumber))
}
void VDanteDeviceProxy::VconfigDeviceEncodingFormat(int64_t encoding) { VDANTE_FACADE_CALL(VconfigEncodingFormat(name, (uint64_t) encoding)) }
void VDanteDeviceProxy::VconfigDeviceSamplingRate(int64_t sampleRate) { VDANTE_FACADE_CALL(VconfigSamplingRate(name, (uint64_t) sampleRate)) }
void VDanteDeviceProxy::VconfigDeviceClockingSlaveOnly(bool flag) { VDANTE_FACADE_CALL(VconfigClockingSlaveOnly(name, flag)) }
void VDanteDeviceProxy::VconfigDeviceClockingPerferredMaster(bool flag) { VDANTE_FACADE_CALL(VconfigClockingPerferredMaster(name, flag)) }
void VDanteDeviceProxy::VsendDeviceIfstatClearError() { VDANTE_FACADE_CALL(VsendDeviceIfstatClearError(name)) }
void VDanteDeviceProxy::VsendDeviceIfstatQuery() { VDANTE_FACADE_CALL(VsendDeviceIfstatQuery(name)) }
void VDanteDeviceProxy::VsendDeviceIdentify() { VDANTE_FACADE_CALL(VsendDeviceIdentify(name)) }
void VDanteDeviceProxy::VsendDeviceSoftReset() { VDANTE_FACADE_CALL(VsendDeviceSoftReset(name)) }
void VDanteDeviceProxy::VcleanupAndDisconnectDevice() { VDANTE_FACADE_CALL(vcheckForRemoveDevice(name)) }

#define VDANTE_CHANNEL_REQUEST(request, call)                                                                         \
    if (! vhasIdentity())                                                                                              \
        return;                                                                                                        \
    bool changed = false;                                                                                              \
    {                                                                                                                  \
        const juce::ScopedLock lock(dataLock);                                                                         \
        changed = channels.request;                                                                                    \
    }                                                                                                                  \
    if (! changed)                                                                                                     \
        return;                                                                                                        \
    const auto name = vfacadeName();                                                                                   \
    if (auto* target = VDanteCommandTarget::VgetRegistered())                                                          \
        target->call;

void VDanteDeviceProxy::VconfigSetDeviceTransmitChannelEnable(int32_t channel, bool enable)
{
    VDANTE_CHANNEL_REQUEST(VrequestTransmitEnable(channel, enable), VconfigSetDeviceTransmitChannelEnable(name, channel, enable))
}
void VDanteDeviceProxy::VconfigSetDeviceTransmitChannelMute(int32_t channel, bool mute)
{
    VDANTE_CHANNEL_REQUEST(VrequestTransmitMute(channel, mute), VconfigSetDeviceTransmitChannelMute(name, channel, mute))
}
void VDanteDeviceProxy::VconfigSetDeviceReceiveChannelMute(int32_t channel, bool mute)
{
    VDANTE_CHANNEL_REQUEST(VrequestReceiveMute(channel, mute), VconfigSetDeviceReceiveChannelMute(name, channel, mute))
}
void VDanteDeviceProxy::VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label)
{
    juce::String oldLabel;
    VDANTE_CHANNEL_REQUEST(VrequestTransmitLabel(channel, label, oldLabel),
                           VconfigSetDeviceTransmitChannelLabel(name, channel, label, oldLabel))
}
void VDanteDeviceProxy::VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& channelName)
{
    VDANTE_CHANNEL_REQUEST(VrequestReceiveName(channel, channelName), VconfigSetDeviceReceiveChannelName(name, channel, channelName))
}
void VDanteDeviceProxy::VconfigClearDeviceReceiveChannel(int32_t channel)
{
    VDANTE_CHANNEL_REQUEST(VrequestClearSubscription(channel), VconfigClearDeviceReceiveChannel(name, channel))
}
void VDanteDeviceProxy::VconfigConnectDeviceReceiveChannel(int32_t channel, const juce::String& transmitDevice,
                                                           const juce::String& transmitChannel)
{
    VDANTE_CHANNEL_REQUEST(VrequestSubscription(channel, transmitDevice, transmitChannel),
                           VconfigConnectDeviceReceiveChannel(name, channel, transmitDevice, transmitChannel))
}
#undef VDANTE_CHANNEL_REQUEST
#undef VDANTE_FACADE_CALL
