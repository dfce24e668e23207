#include "proxy/VDantePhysicalDevice.h"

#include "core/log/VDebugLog.h"
#include "proxy/VDanteDeviceProxy.h"

VDantePhysicalDevice::VDantePhysicalDevice(VDanteDeviceProxy* proxy)
{
    VsetPrimaryProxy(proxy);
}

VDanteDeviceProxy* VDantePhysicalDevice::VgetDanteProxy() const noexcept
{
    return dynamic_cast<VDanteDeviceProxy*>(VgetPrimaryProxy());
}

void VDantePhysicalDevice::VdetachProxy(const VBaseProxy* proxy)
{
    if (proxy != nullptr && static_cast<const VBaseProxy*>(VgetPrimaryProxy()) == proxy)
        VsetPrimaryProxy(nullptr);
}

bool VDantePhysicalDevice::vcheckInterface(int interfaceNumber, const char* operationName, const char* prefix)
{
    if (interfaceNumber >= 0 && interfaceNumber < VDanteDeviceProxy::interfaceCapacity)
        return true;
    VDEBUG_LOG(warning, juce::String(prefix) + operationName + ": Invalid interface Number " + juce::String(interfaceNumber));
    return false;
}

const VDeviceID* VDantePhysicalDevice::VgetDeviceID() const
{
    auto* proxy = VgetDanteProxy();
    return proxy != nullptr ? proxy->VgetDeviceIdentity() : nullptr;
}

bool VDantePhysicalDevice::VisOnline() const
{
    auto* proxy = VgetDanteProxy();
    return proxy != nullptr ? proxy->VisProxyOnline() : VPhysicalDevice::VisOnline();
}

juce::String VDantePhysicalDevice::VgetManufacturerName() const
{
    auto* proxy = VgetDanteProxy();
    return proxy != nullptr && proxy->VhasDanteIdentity() ? proxy->VgetDanteVendorName() : juce::String("Unknown");
}

juce::String VDantePhysicalDevice::VgetDeviceIconName() const
{
    // No manufacturer icon table is kept yet: every Dante device shows its proxy's icon.
    auto* proxy = VgetDanteProxy();
    return proxy != nullptr ? proxy->VgetDeviceIconName() : juce::String("device_default_png");
}

#define VDANTE_ASK(expression, fallback)                                                                              \
    {                                                                                                                  \
        auto* proxy = VgetDanteProxy();                                                                                \
        if (proxy == nullptr)                                                                                          \
            return fallback;                                                                                           \
        return expression;                                                                                             \
    }
#define VDANTE_TELL(statement)                                                                                        \
    {                                                                                                                  \
        if (auto* proxy = VgetDanteProxy())                                                                            \
            proxy->statement;                                                                                          \
    }

juce::String VDantePhysicalDevice::VgetDanteDeviceName() const VDANTE_ASK(proxy->VgetDanteDeviceName(), {})
juce::String VDantePhysicalDevice::VgetDanteVendorName() const VDANTE_ASK(proxy->VgetDanteVendorName(), {})
juce::String VDantePhysicalDevice::VgetDanteProductType() const VDANTE_ASK(proxy->VgetDanteProductType(), {})
juce::String VDantePhysicalDevice::VgetDanteProductVersion() const VDANTE_ASK(proxy->VgetDanteProductVersion(), {})
juce::String VDantePhysicalDevice::VgetDanteModelName() const VDANTE_ASK(proxy->VgetDanteModelName(), {})
juce::String VDantePhysicalDevice::VgetDanteSoftwareVersion() const VDANTE_ASK(proxy->VgetDanteSoftwareVersion(), {})
juce::String VDantePhysicalDevice::VgetDanteFirmwareVersion() const VDANTE_ASK(proxy->VgetDanteFirmwareVersion(), {})
int64_t VDantePhysicalDevice::VgetDanteSamplingRate() const VDANTE_ASK(proxy->VgetDanteSamplingRate(), 0)
int64_t VDantePhysicalDevice::VgetDanteEncoding() const VDANTE_ASK(proxy->VgetDanteEncoding(), 0)

const juce::Array<int64_t>& VDantePhysicalDevice::VgetDanteAvailableSamplingRates() const
{
    auto* proxy = VgetDanteProxy();
    rateCopy = proxy != nullptr ? proxy->VgetDanteAvailableSamplingRates() : juce::Array<int64_t>();
    return rateCopy;
}

const juce::Array<int64_t>& VDantePhysicalDevice::VgetDanteAvailableEncodings() const
{
    auto* proxy = VgetDanteProxy();
    encodingCopy = proxy != nullptr ? proxy->VgetDanteAvailableEncodings() : juce::Array<int64_t>();
    return encodingCopy;
}

int64_t VDantePhysicalDevice::VgetDanteUnicastLatency() const VDANTE_ASK(proxy->VgetDanteTransmitLatency(), 0)
int64_t VDantePhysicalDevice::VgetDanteUnicastFramesPerPacket() const VDANTE_ASK(proxy->VgetDanteTransmitFramesPerPacket(), 0)
int64_t VDantePhysicalDevice::VgetDanteDeviceLatency() const VDANTE_ASK(proxy->VgetDanteReceiveLatency(), 0)
int VDantePhysicalDevice::VgetDanteCapabilityMask() const VDANTE_ASK((int) proxy->VgetDanteCapabilityMask(), 0)
int VDantePhysicalDevice::VgetDanteClockServoState() const VDANTE_ASK(proxy->VgetDanteClockServoState(), 6)
juce::String VDantePhysicalDevice::VgetDanteClockServoStateName() const VDANTE_ASK(proxy->VgetDanteClockServoStateName(), {})
bool VDantePhysicalDevice::VgetDanteClockPreferredMaster() const VDANTE_ASK(proxy->VgetDanteClockPreferredMaster(), false)
int VDantePhysicalDevice::VgetDanteClockingValueA() const VDANTE_ASK(proxy->VgetDanteClockingValueA(), 0)
int VDantePhysicalDevice::VgetDanteClockingValueB() const VDANTE_ASK(proxy->VgetDanteClockingValueB(), 0)
uint16_t VDantePhysicalDevice::VgetDanteClockingWord() const VDANTE_ASK(proxy->VgetDanteClockingValueC(), 0)
int VDantePhysicalDevice::VgetDanteNumInterfaces() const VDANTE_ASK(proxy->VgetDanteNumInterface(), 0)
int VDantePhysicalDevice::VgetDanteReceiveChannelCount() const VDANTE_ASK(proxy->VgetDanteNumIn(), 0)
int VDantePhysicalDevice::VgetDanteTransmitChannelCount() const VDANTE_ASK(proxy->VgetDanteNumOut(), 0)

int VDantePhysicalDevice::VgetDanteDeviceClockState(int i) const
{
    if (! vcheckInterface(i, "VgetDanteDeviceClockState", "VPhysicalDevice->"))
        return 0;
    VDANTE_ASK(proxy->VgetDanteDeviceClockState(i), 0)
}

juce::String VDantePhysicalDevice::VgetDanteDeviceClockStateName(int i) const
{
    if (! vcheckInterface(i, "VgetDanteDeviceClockStateName", "VPhysicalDevice->"))
        return {};
    VDANTE_ASK(proxy->VgetDanteDeviceClockStateName(i), {})
}

#define VDANTE_INTERFACE(Type, Operation, expression, fallback)                                                       \
    Type VDantePhysicalDevice::Operation(int i) const                                                                  \
    {                                                                                                                  \
        if (! vcheckInterface(i, #Operation))                                                                          \
            return fallback;                                                                                           \
        VDANTE_ASK(expression, fallback)                                                                               \
    }
VDANTE_INTERFACE(bool, VgetDanteInterfaceOnline, proxy->VgetDanteInterfaceOnline(i), false)
VDANTE_INTERFACE(bool, VgetDanteDeviceDHCP, proxy->VgetDanteDeviceDHCP(i), false)
VDANTE_INTERFACE(int, VgetDanteInterfaceSpeed, proxy->VgetDanteInterfaceSpeed(i), 0)
VDANTE_INTERFACE(int, VgetDanteInterfaceTxUtil, proxy->VgetDanteIfstatTxUtilitization(i), 0)
VDANTE_INTERFACE(int, VgetDanteInterfaceTxError, proxy->VgetDanteIfstatTxErrorCount(i), 0)
VDANTE_INTERFACE(int, VgetDanteInterfaceRxUtil, proxy->VgetDanteIfstatRxUtilitization(i), 0)
VDANTE_INTERFACE(int, VgetDanteInterfaceRxError, proxy->VgetDanteIfstatRxErrorCount(i), 0)
VDANTE_INTERFACE(uint16_t, VgetDanteInterfaceFlags, proxy->VgetDanteIfstatFlags(i), 0)
VDANTE_INTERFACE(const uint8_t*, VgetDanteDeviceMac, (macCopies[(size_t) i] = proxy->VgetDanteDeviceMac(i)).data(), nullptr)
VDANTE_INTERFACE(const uint8_t*, VgetDanteDeviceIp, (addressCopies[(size_t) i * 4] = proxy->VgetDanteDeviceIp(i)).data(), nullptr)
VDANTE_INTERFACE(const uint8_t*, VgetDanteDeviceSubnetMask,
                 (addressCopies[(size_t) i * 4 + 1] = proxy->VgetDanteDeviceSubnetMask(i)).data(), nullptr)
VDANTE_INTERFACE(const uint8_t*, VgetDanteDeviceGateway,
                 (addressCopies[(size_t) i * 4 + 2] = proxy->VgetDanteDeviceGateway(i)).data(), nullptr)
VDANTE_INTERFACE(const uint8_t*, VgetDanteDeviceDNS, (addressCopies[(size_t) i * 4 + 3] = proxy->VgetDanteDeviceDNS(i)).data(),
                 nullptr)
#undef VDANTE_INTERFACE

#define VDANTE_TABLE(Type, Operation, copy, ProxyOperation)                                                           \
    const Type* VDantePhysicalDevice::Operation() const                                                                \
    {                                                                                                                  \
        auto* proxy = VgetDanteProxy();                                                                                \
        if (proxy == nullptr)                                                                                          \
            return nullptr;                                                                                            \
        copy = proxy->ProxyOperation();                                                                                \
        return &copy;                                                                                                  \
    }
VDANTE_TABLE(juce::StringArray, VgetDanteTransmitChannelNames, transmitNamesCopy, VgetDanteTransmitChannelNames)
VDANTE_TABLE(juce::StringArray, VgetDanteTransmitChannelLabels, transmitLabelsCopy, VgetDanteTransmitChannelLabels)
VDANTE_TABLE(juce::Array<bool>, VgetDanteTransmitChannelMuteFlags, transmitMuteCopy, VgetDanteTransmitChannelMuteStates)
VDANTE_TABLE(juce::StringArray, VgetDanteReceiveChannelNames, receiveNamesCopy, VgetDanteReceiveChannelNames)
VDANTE_TABLE(juce::StringArray, VgetDanteReceiveConnectionNames, connectionNamesCopy, VgetDanteReceiveConnectionNames)
#undef VDANTE_TABLE

void VDantePhysicalDevice::VsetDanteIfstatPolling(bool polling) VDANTE_TELL(VsetIfstatPolling(polling))
void VDantePhysicalDevice::VcleanupAndDisconnectDevice() VDANTE_TELL(VcleanupAndDisconnectDevice())
void VDantePhysicalDevice::VsendDeviceSoftReset() VDANTE_TELL(VsendDeviceSoftReset())
void VDantePhysicalDevice::VsendDeviceIdentify() VDANTE_TELL(VsendDeviceIdentify())
void VDantePhysicalDevice::VsendDeviceIfstatQuery() VDANTE_TELL(VsendDeviceIfstatQuery())
void VDantePhysicalDevice::VsendDeviceIfstatClearError() VDANTE_TELL(VsendDeviceIfstatClearError())
void VDantePhysicalDevice::VconfigClockingPerferredMaster(bool flag) VDANTE_TELL(VconfigDeviceClockingPerferredMaster(flag))
void VDantePhysicalDevice::VconfigClockingSlaveOnly(bool flag) VDANTE_TELL(VconfigDeviceClockingSlaveOnly(flag))
void VDantePhysicalDevice::VconfigSamplingRate(int64_t rate) VDANTE_TELL(VconfigDeviceSamplingRate(rate))
void VDantePhysicalDevice::VconfigEncodingFormat(int64_t encoding) VDANTE_TELL(VconfigDeviceEncodingFormat(encoding))
void VDantePhysicalDevice::VconfigDeviceInterfaceDynamic(int i) VDANTE_TELL(VconfigDeviceInterfaceDynamic(i))
void VDantePhysicalDevice::VconfigDeviceInterfaceStatic(int i, uint32_t address, uint32_t subnet, uint32_t gateway, uint32_t dns)
    VDANTE_TELL(VconfigDeviceInterfaceStatic(i, address, subnet, gateway, dns))
void VDantePhysicalDevice::VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket)
    VDANTE_TELL(VconfigDeviceUnicastPerformance(latency, framesPerPacket))
void VDantePhysicalDevice::VconfigConnectDeviceReceiveChannel(int r, const juce::String& device, const juce::String& channel)
    VDANTE_TELL(VconfigConnectDeviceReceiveChannel(r, device, channel))
void VDantePhysicalDevice::VconfigClearDeviceReceiveChannel(int r) VDANTE_TELL(VconfigClearDeviceReceiveChannel(r))
void VDantePhysicalDevice::VconfigSetDeviceReceiveChannelName(int channel, const juce::String& name)
    VDANTE_TELL(VconfigSetDeviceReceiveChannelName(channel, name))
void VDantePhysicalDevice::VconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label)
    VDANTE_TELL(VconfigSetDeviceTransmitChannelLabel(channel, label))
void VDantePhysicalDevice::VconfigSetDeviceReceiveChannelMute(int channel, bool mute)
    VDANTE_TELL(VconfigSetDeviceReceiveChannelMute(channel, mute))
void VDantePhysicalDevice::VconfigSetDeviceTransmitChannelMute(int channel, int flag)
    VDANTE_TELL(VconfigSetDeviceTransmitChannelMute(channel, flag != 0))
void VDantePhysicalDevice::VconfigSetDeviceTransmitChannelEnable(int channel, bool enable)
    VDANTE_TELL(VconfigSetDeviceTransmitChannelEnable(channel, enable))
void VDantePhysicalDevice::VconfigSetDeviceName(const juce::String& name) VDANTE_TELL(VconfigSetDeviceName(name))
#undef VDANTE_ASK
#undef VDANTE_TELL
