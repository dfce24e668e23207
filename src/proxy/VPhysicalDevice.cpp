#include "proxy/VPhysicalDevice.h"

#include "core/log/VDebugLog.h"
#include "core/util/VTextHelpers.h"
#include "identities/VDeviceID.h"
#include "proxy/VDanteChannelTables.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDeviceActionCodes.h"
#include "proxy/VDeviceProxy.h"

namespace
{
const juce::Array<int64_t>& vemptyList()
{
    static const juce::Array<int64_t> empty;
    return empty;
}

bool visChannelIndex(int32_t channel) noexcept
{
    return channel >= 0 && channel < VDanteChannelTables::channelCapacity;
}

template <typename Listener>
void vappendOnce(juce::ListenerList<Listener>& listeners, Listener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

template <typename Listener>
void vremoveFrom(juce::ListenerList<Listener>& listeners, Listener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}
} // namespace

VPhysicalDevice::VPhysicalDevice(VDeviceProxy* proxy) : primaryProxy(proxy)
{
    VsetSize(defaultWidth, defaultHeight);
    if (primaryProxy != nullptr)
    {
        vattach(primaryProxy);
        cachedOnline = primaryProxy->VisProxyOnline();
        cachedReady = primaryProxy->VisDeviceReady();
    }
}

VPhysicalDevice::~VPhysicalDevice()
{
    statusListeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceDeleted(this); });
    statusListeners.clear();
    danteListeners.clear();
    danteConfigListeners.clear();
    // A proxy may outlive its physical device (at shutdown, and between the removal notice and its deletion).
    if (danteProxy != nullptr)
        vdetach(danteProxy);
    if (primaryProxy != nullptr)
        vdetach(primaryProxy);
}

void VPhysicalDevice::VsetCardSize(int32_t width, int32_t height)
{
    widthOfCard = width;
    heightOfCard = height;
    VsetSize(width, height);
}

void VPhysicalDevice::VobjectInitialize()
{
    VsetName("Name");
    VNamedComponent::VobjectInitialize();
    VsetSize(widthOfCard, heightOfCard);
    if (primaryProxy != nullptr)
        VsetName(primaryProxy->VgetDeviceName());
}

void VPhysicalDevice::VobjectClone(VBaseObject* target, bool deep) const
{
    juce::ignoreUnused(target, deep);
}

void VPhysicalDevice::vattach(VBaseProxy* proxy)
{
    proxy->addChangeListener(this);
    proxy->addActionListener(this); // the broadcaster's own lock guards its listener set
}

void VPhysicalDevice::vdetach(VBaseProxy* proxy)
{
    proxy->removeChangeListener(this);
    proxy->removeActionListener(this);
}

void VPhysicalDevice::VsetDanteProxy(VDanteDeviceProxy* proxy)
{
    if (danteProxy != nullptr)
        vdetach(danteProxy);
    danteProxy = proxy;
    if (danteProxy != nullptr)
        vattach(danteProxy);
    statusListeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceDanteProxyChanged(this); });
}

void VPhysicalDevice::VdetachProxy(const VBaseProxy* proxy)
{
    if (proxy == nullptr)
        return;
    if (danteProxy != nullptr && static_cast<const VBaseProxy*>(danteProxy) == proxy)
        VsetDanteProxy(nullptr);
    if (primaryProxy != nullptr && static_cast<const VBaseProxy*>(primaryProxy) == proxy)
    {
        vdetach(primaryProxy);
        primaryProxy = nullptr;
    }
}

// --- listeners ---------------------------------------------------------------------------------------------------

void VPhysicalDevice::VaddPhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* l) { vappendOnce(statusListeners, l); }
void VPhysicalDevice::VremovePhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* l) { vremoveFrom(statusListeners, l); }
void VPhysicalDevice::VaddPhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* l) { vappendOnce(danteListeners, l); }
void VPhysicalDevice::VremovePhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* l) { vremoveFrom(danteListeners, l); }
void VPhysicalDevice::VaddPhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* l) { vappendOnce(danteConfigListeners, l); }
void VPhysicalDevice::VremovePhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* l) { vremoveFrom(danteConfigListeners, l); }

void VPhysicalDevice::actionListenerCallback(const juce::String& message)
{
    if (primaryProxy == nullptr)
        return;
    int32_t code = 0, number = 0;
    if (! vdecodeActionMessage(message, code, number))
    {
        VComponent::actionListenerCallback(message);
        return;
    }
    if (! visDanteActionCode(code))
        vhandleDeviceCode(code);
    else if (auto* source = VgetDanteSource())
        vhandleDanteCode(code, number, *source);
}

void VPhysicalDevice::vhandleDeviceCode(int32_t code)
{
    using namespace VDeviceActionCode;
    switch (code)
    {
        case identityChanged:
        case firmwareUpgradeStarted:
            sendChangeMessage();
            break;
        case readyChanged:
        {
            const bool ready = primaryProxy->VisDeviceReady();
            if (ready != cachedReady)
            {
                cachedReady = ready;
                statusListeners.call([this, ready](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceReadyStatusChanged(this, ready); });
            }
            break;
        }
        case onlineChanged:
        case bridgeOnlineChanged:
        {
            const bool online = primaryProxy->VisProxyOnline();
            if (online != cachedOnline)
            {
                cachedOnline = online;
                statusListeners.call([this, online](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceOnlineStatusChanged(this, online); });
            }
            break;
        }
        case nameChanged:
        {
            const auto proxyName = primaryProxy->VgetDeviceName();
            if (proxyName != VgetName())
                VsetName(proxyName);
            sendChangeMessage();
            break;
        }
        case statusFlagsChanged:
            statusListeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceStatusFlagsChanged(this); });
            break;
        case progressReported:
            statusListeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceProgressChanged(this); });
            break;
        case tcpTestChanged:
        case udpTestChanged:
            statusListeners.call([this](VPhysicalDeviceStatusListener& l) { l.VphysicalDeviceNetworkTestChanged(this); });
            break;
        default: // "i": only the manager acts on it
            break;
    }
}

void VPhysicalDevice::vhandleDanteCode(int32_t code, int32_t channel, VDanteDeviceProxy& source)
{
    using namespace VDeviceActionCode;
    const int c = channel;
    switch (code)
    {
        case danteBaseInformation:
        {
            const auto danteName = source.VgetDanteDeviceName(), vendor = source.VgetDanteVendorName(),
                       model = source.VgetDanteModelName();
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceIdentityChanged(danteName, vendor, model); });
            sendChangeMessage(); // the card's model, manufacturer and version lines come from this record
            break;
        }
        case danteOnlineChanged:
        {
            const bool online = source.VisProxyOnline();
            VsendDanteNotice([this, online](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceOnlineStatusChanged(this, online); });
            break;
        }
        case danteInterfacesChanged:
        {
            const int32_t interfaceCount = source.VgetDanteNumInterface();
            for (int32_t i = 0; i < interfaceCount; ++i)
            {
                const bool known = i < VDanteDeviceProxy::interfaceCapacity;
                const auto mac = known ? source.VgetDanteDeviceMac(i) : VDanteDeviceProxy::VMacBytes {};
                const auto address = known ? source.VgetDanteDeviceIp(i) : VDanteDeviceProxy::VAddressBytes {};
                VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) {
                    l.VdanteInterfaceAddressChanged(interfaceCount, i, known ? mac.data() : nullptr, known ? address.data() : nullptr);
                });
            }
            break;
        }
        case danteLinksChanged:
        {
            const int32_t interfaceCount = source.VgetDanteNumInterface();
            for (int32_t i = 0; i < interfaceCount; ++i)
            {
                const int32_t speed = i < VDanteDeviceProxy::interfaceCapacity ? source.VgetDanteInterfaceSpeed(i) : 0;
                VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteInterfaceSpeedChanged(i, interfaceCount, speed); });
            }
            sendChangeMessage();
            break;
        }
        case danteDetailsChanged:
        case danteLatencyChanged:
        case danteClockingChanged:
        case danteInterfaceStatistics: // its interface number is not used
            VsendDanteStatusChanged();
            break;
        case danteChannelCountsChanged:
        {
            const int32_t receiveCount = source.VgetDanteNumIn(), transmitCount = source.VgetDanteNumOut();
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteChannelCountChanged(receiveCount, transmitCount); });
            break;
        }
        case transmitNameChanged:
        case transmitNameConfirmed:
        {
            const bool confirmed = code == transmitNameConfirmed;
            const auto value = source.VgetDanteTransmitChannelName(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelNameChanged(confirmed, c, value); });
            break;
        }
        case transmitLabelChanged:
        case transmitLabelConfirmed:
        {
            const bool confirmed = code == transmitLabelConfirmed;
            const auto value = source.VgetDanteTransmitChannelLabel(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelLabelChanged(confirmed, c, value); });
            break;
        }
        case transmitSampleRateChanged:
        {
            const int64_t value = source.VgetDanteTransmitChannelSamplingRate(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelRateChanged(c, value); });
            break;
        }
        case transmitMuteChanged:
        case transmitMuteConfirmed:
        {
            const bool confirmed = code == transmitMuteConfirmed;
            const bool value = source.VgetDanteTransmitChannelMuteState(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelMuteChanged(confirmed, c, value); });
            break;
        }
        case transmitEnableChanged:
        case transmitEnableConfirmed:
        {
            const bool confirmed = code == transmitEnableConfirmed;
            const bool value = source.VgetDanteTransmitChannelEnableState(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteTransmitChannelEnableChanged(confirmed, c, value); });
            break;
        }
        case receiveNameChanged:
        case receiveNameConfirmed:
        {
            const bool confirmed = code == receiveNameConfirmed;
            const auto value = source.VgetDanteReceiveChannelName(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteReceiveChannelNameChanged(confirmed, c, value); });
            break;
        }
        case receiveSampleRateChanged:
        {
            const int64_t value = source.VgetDanteReceiveChannelSamplingRate(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteReceiveChannelRateChanged(c, value); });
            break;
        }
        case receiveMuteChanged:
        case receiveMuteConfirmed:
        {
            const bool confirmed = code == receiveMuteConfirmed;
            const bool value = source.VgetDanteReceiveChannelMuteState(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteReceiveChannelMuteChanged(confirmed, c, value); });
            break;
        }
        case receiveSubscriptionChanged:
        case receiveSubscriptionConfirmed:
        {
            const bool confirmed = code == receiveSubscriptionConfirmed;
            const auto value = source.VgetDanteReceiveConnectionName(c);
            VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) { l.VdanteReceiveChannelConnectionChanged(confirmed, c, value); });
            break;
        }
        default:
            break;
    }
}

// --- card --------------------------------------------------------------------------------------------------------

int32_t VPhysicalDevice::VgetNetworkViewCardID() const
{
    return primaryProxy != nullptr ? primaryProxy->VgetNetworkViewCardID() : VDeviceProxy::genericNetworkViewCardID;
}
juce::String VPhysicalDevice::VgetManufacturerName() const { return unknownManufacturer; }
juce::String VPhysicalDevice::VgetDeviceIconName() const
{
    return primaryProxy != nullptr ? primaryProxy->VgetDeviceIconName() : juce::String("device_default_png");
}
juce::String VPhysicalDevice::VgetDeviceVersionText() const
{
    return primaryProxy != nullptr ? primaryProxy->VgetDeviceVersionText() : juce::String();
}
juce::String VPhysicalDevice::VgetDeviceDescription() const
{
    return primaryProxy != nullptr ? primaryProxy->VgetDeviceDescription() : juce::String();
}

// --- Dante state -------------------------------------------------------------------------------------------------

bool VPhysicalDevice::vcheckInterface(int32_t interfaceNumber, const char* prefix, const char* operationName)
{
    if (interfaceNumber >= 0 && interfaceNumber < VDanteDeviceProxy::interfaceCapacity)
        return true;
    VDEBUG_LOG(warning, juce::String(prefix) + operationName + ": Invalid interface Number " + juce::String(interfaceNumber));
    return false;
}

#define VDANTE_ASK(expression, fallback)                                                                              \
    {                                                                                                                  \
        auto* proxy = VgetDanteSource();                                                                               \
        if (proxy == nullptr)                                                                                          \
            return fallback;                                                                                           \
        return expression;                                                                                             \
    }
#define VDANTE_TELL(statement)                                                                                        \
    {                                                                                                                  \
        if (auto* proxy = VgetDanteSource())                                                                           \
            proxy->statement;                                                                                          \
    }

juce::String VPhysicalDevice::VgetDanteDeviceName() const VDANTE_ASK(proxy->VgetDanteDeviceName(), {})
juce::String VPhysicalDevice::VgetDanteVendorName() const VDANTE_ASK(proxy->VgetDanteVendorName(), {})
juce::String VPhysicalDevice::VgetDanteProductType() const VDANTE_ASK(proxy->VgetDanteProductType(), {})
juce::String VPhysicalDevice::VgetDanteProductVersion() const VDANTE_ASK(proxy->VgetDanteProductVersion(), {})
juce::String VPhysicalDevice::VgetDanteModelName() const VDANTE_ASK(proxy->VgetDanteModelName(), {})
juce::String VPhysicalDevice::VgetDanteSoftwareVersion() const VDANTE_ASK(proxy->VgetDanteSoftwareVersion(), {})
juce::String VPhysicalDevice::VgetDanteFirmwareVersion() const VDANTE_ASK(proxy->VgetDanteFirmwareVersion(), {})
int64_t VPhysicalDevice::VgetDanteSamplingRate() const VDANTE_ASK(proxy->VgetDanteSamplingRate(), 0)
int64_t VPhysicalDevice::VgetDanteEncoding() const VDANTE_ASK(proxy->VgetDanteEncoding(), 0)

const juce::Array<int64_t>& VPhysicalDevice::VgetDanteAvailableSamplingRates() const
{
    auto* proxy = VgetDanteSource();
    if (proxy == nullptr || ! proxy->VhasDanteIdentity())
        return vemptyList();
    rateCopy = proxy->VgetDanteAvailableSamplingRates();
    return rateCopy;
}

const juce::Array<int64_t>& VPhysicalDevice::VgetDanteAvailableEncodings() const
{
    auto* proxy = VgetDanteSource();
    if (proxy == nullptr || ! proxy->VhasDanteIdentity())
        return vemptyList();
    encodingCopy = proxy->VgetDanteAvailableEncodings();
    return encodingCopy;
}

int64_t VPhysicalDevice::VgetDanteTransmitLatency() const VDANTE_ASK(proxy->VgetDanteTransmitLatency(), 0)
int64_t VPhysicalDevice::VgetDanteTransmitFramesPerPacket() const VDANTE_ASK(proxy->VgetDanteTransmitFramesPerPacket(), 0)
int64_t VPhysicalDevice::VgetDanteReceiveLatency() const VDANTE_ASK(proxy->VgetDanteReceiveLatency(), 0)
uint32_t VPhysicalDevice::VgetDanteCapabilityMask() const VDANTE_ASK(proxy->VgetDanteCapabilityMask(), 0)
int32_t VPhysicalDevice::VgetDanteClockServoState() const VDANTE_ASK(proxy->VgetDanteClockServoState(), VDanteDeviceProxy::initialServoState)
juce::String VPhysicalDevice::VgetDanteClockServoStateName() const VDANTE_ASK(proxy->VgetDanteClockServoStateName(), {})
bool VPhysicalDevice::VisDanteClockPreferredMaster() const VDANTE_ASK(proxy->VgetDanteClockPreferredMaster(), false)
int32_t VPhysicalDevice::VgetDanteClockingValueA() const VDANTE_ASK(proxy->VgetDanteClockingValueA(), 0)
int32_t VPhysicalDevice::VgetDanteClockingValueB() const VDANTE_ASK(proxy->VgetDanteClockingValueB(), 0)
uint16_t VPhysicalDevice::VgetDanteClockingValueC() const VDANTE_ASK(proxy->VgetDanteClockingValueC(), 0)
int32_t VPhysicalDevice::VgetDanteNumberOfInterfaces() const VDANTE_ASK(proxy->VgetDanteNumInterface(), 0)

// Read through the virtual slots, so that a kind answering from elsewhere is held to the same bounds.
int32_t VPhysicalDevice::VgetDanteInterfaceCount() const
{
    return juce::jlimit(0, VDanteDeviceProxy::interfaceCapacity, VgetDanteNumberOfInterfaces());
}

bool VPhysicalDevice::VgetDantePreferredMaster() const
{
    return VisDanteClockPreferredMaster();
}
int32_t VPhysicalDevice::VgetDanteNumberOfReceiveChannels() const VDANTE_ASK(proxy->VgetDanteNumIn(), 0)
int32_t VPhysicalDevice::VgetDanteNumberOfTransmitChannels() const VDANTE_ASK(proxy->VgetDanteNumOut(), 0)

// The clock-state getters keep the base's name in their diagnostic in every kind.
int32_t VPhysicalDevice::VgetDanteDeviceClockState(int32_t i) const
{
    if (! vcheckInterface(i, "VPhysicalDevice->", "VgetDanteDeviceClockState"))
        return 0;
    VDANTE_ASK(proxy->VgetDanteDeviceClockState(i), 0)
}

juce::String VPhysicalDevice::VgetDanteDeviceClockStateName(int32_t i) const
{
    if (! vcheckInterface(i, "VPhysicalDevice->", "VgetDanteDeviceClockStateName"))
        return {};
    VDANTE_ASK(proxy->VgetDanteDeviceClockStateName(i), {})
}

#define VDANTE_INTERFACE(Type, Operation, expression, fallback)                                                       \
    Type VPhysicalDevice::Operation(int32_t i) const                                                                   \
    {                                                                                                                  \
        if (! vcheckInterface(i, VgetInterfaceDiagnosticPrefix(), #Operation))                                        \
            return fallback;                                                                                           \
        VDANTE_ASK(expression, fallback)                                                                               \
    }
VDANTE_INTERFACE(bool, VgetDanteInterfaceOnline, proxy->VgetDanteInterfaceOnline(i), false)
VDANTE_INTERFACE(bool, VgetDanteDeviceDHCP, proxy->VgetDanteDeviceDHCP(i), false)
VDANTE_INTERFACE(int32_t, VgetDanteInterfaceSpeed, proxy->VgetDanteInterfaceSpeed(i), 0)
VDANTE_INTERFACE(int32_t, VgetDanteInterfaceTxUtil, proxy->VgetDanteIfstatTxUtilitization(i), 0)
VDANTE_INTERFACE(int32_t, VgetDanteInterfaceTxError, proxy->VgetDanteIfstatTxErrorCount(i), 0)
VDANTE_INTERFACE(int32_t, VgetDanteInterfaceRxUtil, proxy->VgetDanteIfstatRxUtilitization(i), 0)
VDANTE_INTERFACE(int32_t, VgetDanteInterfaceRxError, proxy->VgetDanteIfstatRxErrorCount(i), 0)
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

#define VDANTE_TABLE(Type, Operation, copy)                                                                           \
    const Type* VPhysicalDevice::Operation() const                                                                     \
    {                                                                                                                  \
        auto* proxy = VgetDanteSource();                                                                               \
        if (proxy == nullptr)                                                                                          \
            return nullptr;                                                                                            \
        copy = proxy->Operation();                                                                                     \
        return &copy;                                                                                                  \
    }
VDANTE_TABLE(juce::StringArray, VgetDanteTransmitChannelNames, transmitNamesCopy)
VDANTE_TABLE(juce::StringArray, VgetDanteTransmitChannelLabels, transmitLabelsCopy)
VDANTE_TABLE(juce::Array<bool>, VgetDanteTransmitChannelMuteStates, transmitMuteCopy)
VDANTE_TABLE(juce::Array<bool>, VgetDanteTransmitChannelEnableStates, transmitEnableCopy)
VDANTE_TABLE(juce::Array<int32_t>, VgetDanteTransmitChannelSamplingRates, transmitRateCopy)
VDANTE_TABLE(juce::StringArray, VgetDanteReceiveChannelNames, receiveNamesCopy)
VDANTE_TABLE(juce::StringArray, VgetDanteReceiveConnectionNames, connectionNamesCopy)
VDANTE_TABLE(juce::Array<bool>, VgetDanteReceiveChannelMuteStates, receiveMuteCopy)
VDANTE_TABLE(juce::Array<int32_t>, VgetDanteReceiveChannelSamplingRates, receiveRateCopy)
#undef VDANTE_TABLE

// One channel of a table, checked against its direction's channel count: the same answers as the Dante proxy's
// getters, read through the table slots so that every kind answers alike.
namespace
{
template <typename Table, typename Value>
Value vchannelEntry(const Table* table, int32_t channel, int32_t count, Value fallback, const char* operationName)
{
    if (table == nullptr)
        return fallback;
    if (channel < 0 || channel >= count || channel >= table->size())
    {
        VDEBUG_LOG(warning, juce::String("VPhysicalDevice->") + operationName + ": Invalid channel Number " + juce::String(channel));
        return fallback;
    }
    return static_cast<Value>((*table)[channel]);
}
} // namespace

juce::String VPhysicalDevice::VgetDanteTransmitChannelName(int32_t c) const
{
    return vchannelEntry(VgetDanteTransmitChannelNames(), c, VgetDanteNumberOfTransmitChannels(), juce::String(), "VgetDanteTransmitChannelName");
}
juce::String VPhysicalDevice::VgetDanteTransmitChannelLabel(int32_t c) const
{
    return vchannelEntry(VgetDanteTransmitChannelLabels(), c, VgetDanteNumberOfTransmitChannels(), juce::String(), "VgetDanteTransmitChannelLabel");
}
bool VPhysicalDevice::VgetDanteTransmitChannelMuteState(int32_t c) const
{
    return vchannelEntry(VgetDanteTransmitChannelMuteStates(), c, VgetDanteNumberOfTransmitChannels(), true, "VgetDanteTransmitChannelMuteState");
}
bool VPhysicalDevice::VgetDanteTransmitChannelEnableState(int32_t c) const
{
    return vchannelEntry(VgetDanteTransmitChannelEnableStates(), c, VgetDanteNumberOfTransmitChannels(), false, "VgetDanteTransmitChannelEnableState");
}
int32_t VPhysicalDevice::VgetDanteTransmitChannelSamplingRate(int32_t c) const
{
    return vchannelEntry(VgetDanteTransmitChannelSamplingRates(), c, VgetDanteNumberOfTransmitChannels(), 0, "VgetDanteTransmitChannelSamplingRate");
}
juce::String VPhysicalDevice::VgetDanteReceiveChannelName(int32_t c) const
{
    return vchannelEntry(VgetDanteReceiveChannelNames(), c, VgetDanteNumberOfReceiveChannels(), juce::String(), "VgetDanteReceiveChannelName");
}
juce::String VPhysicalDevice::VgetDanteReceiveConnectionName(int32_t c) const
{
    return vchannelEntry(VgetDanteReceiveConnectionNames(), c, VgetDanteNumberOfReceiveChannels(), juce::String(), "VgetDanteReceiveConnectionName");
}
bool VPhysicalDevice::VgetDanteReceiveChannelMuteState(int32_t c) const
{
    return vchannelEntry(VgetDanteReceiveChannelMuteStates(), c, VgetDanteNumberOfReceiveChannels(), true, "VgetDanteReceiveChannelMuteState");
}
int32_t VPhysicalDevice::VgetDanteReceiveChannelSamplingRate(int32_t c) const
{
    return vchannelEntry(VgetDanteReceiveChannelSamplingRates(), c, VgetDanteNumberOfReceiveChannels(), 0, "VgetDanteReceiveChannelSamplingRate");
}

// --- point counts -------------------------------------------------------------------------------------------------

#define VPROXY_ASK(expression, fallback) { return primaryProxy != nullptr ? primaryProxy->expression : fallback; }
int32_t VPhysicalDevice::VgetNumberOfInputs() const VPROXY_ASK(VgetNumberOfInputs(), 0)
int32_t VPhysicalDevice::VgetNumberOfOutputs() const VPROXY_ASK(VgetNumberOfOutputs(), 0)
int32_t VPhysicalDevice::VgetNumberOfNetworkInputs() const VPROXY_ASK(VgetNumberOfNetworkInputs(), 0)
int32_t VPhysicalDevice::VgetNumberOfNetworkOutputs() const VPROXY_ASK(VgetNumberOfNetworkOutputs(), 0)
int32_t VPhysicalDevice::VgetNumberOfLogicInputs() const VPROXY_ASK(VgetNumberOfLogicInputs(), 0)
int32_t VPhysicalDevice::VgetNumberOfLogicOutputs() const VPROXY_ASK(VgetNumberOfLogicOutputs(), 0)
int32_t VPhysicalDevice::VgetAdditionalCount1() const VPROXY_ASK(VgetNumberOfReservedIO(0), 0)
int32_t VPhysicalDevice::VgetAdditionalCount2() const VPROXY_ASK(VgetNumberOfReservedIO(1), 0)
int32_t VPhysicalDevice::VgetAdditionalCount3() const VPROXY_ASK(VgetNumberOfReservedIO(2), 0)
int32_t VPhysicalDevice::VgetAdditionalCount4() const VPROXY_ASK(VgetNumberOfReservedIO(3), 0)
int32_t VPhysicalDevice::VgetAdditionalCount5() const VPROXY_ASK(VgetNumberOfReservedIO(4), 0)
int32_t VPhysicalDevice::VgetAdditionalCount6() const VPROXY_ASK(VgetNumberOfReservedIO(5), 0)

// --- identity and state -------------------------------------------------------------------------------------------

const VDeviceID* VPhysicalDevice::VgetDeviceIDRecord() const
{
    return primaryProxy != nullptr ? primaryProxy->VgetDeviceIdentity() : nullptr;
}
int64_t VPhysicalDevice::VgetDeviceID() const
{
    const auto* record = VgetDeviceIDRecord();
    return record != nullptr ? record->VgetID() : 0;
}
juce::String VPhysicalDevice::VgetDeviceName() const
{
    const auto* record = VgetDeviceIDRecord();
    return record != nullptr ? record->VgetName() : juce::String();
}
juce::String VPhysicalDevice::VgetIdentityModelName() const
{
    const auto* record = VgetDeviceIDRecord();
    return record != nullptr ? record->VgetModelName() : juce::String();
}
bool VPhysicalDevice::VisOnline() const { return primaryProxy != nullptr ? primaryProxy->VisProxyOnline() : cachedOnline; }
bool VPhysicalDevice::VisProxyOnline() const VPROXY_ASK(VisProxyOnline(), false)
bool VPhysicalDevice::VisDeviceReady() const VPROXY_ASK(VisDeviceReady(), false)
bool VPhysicalDevice::VisOperationInProgress() const VPROXY_ASK(VisOperationInProgress(), false)
uint16_t VPhysicalDevice::VgetDeviceStatusFlags() const VPROXY_ASK(VgetDeviceStatusFlags(), 0)
bool VPhysicalDevice::VgetStatusFlag1() const VPROXY_ASK(VgetDeviceStatusFlag1(), false)
bool VPhysicalDevice::VgetStatusFlag2() const VPROXY_ASK(VgetDeviceStatusFlag2(), false)
bool VPhysicalDevice::VisProgressActive() const VPROXY_ASK(VisDeviceProgressValid(), false)
juce::String VPhysicalDevice::VgetDeviceModelName() const VPROXY_ASK(VgetDeviceModelName(), juce::String())
const uint8_t* VPhysicalDevice::VgetDeviceMAC() const VPROXY_ASK(VgetDeviceMAC(), nullptr)
const uint8_t* VPhysicalDevice::VgetDeviceIP() const VPROXY_ASK(VgetDeviceIP(), nullptr)
const uint8_t* VPhysicalDevice::VgetDeviceSubnetMask() const VPROXY_ASK(VgetDeviceSubnetMask(), nullptr)
const uint8_t* VPhysicalDevice::VgetDeviceGateway() const VPROXY_ASK(VgetDeviceGateway(), nullptr)
bool VPhysicalDevice::VisDeviceDHCP() const VPROXY_ASK(VisDeviceDHCP(), false)
#undef VPROXY_ASK

void VPhysicalDevice::VclearDeviceReady()
{
    cachedReady = false;
    if (primaryProxy != nullptr && primaryProxy->VisDeviceReady())
        primaryProxy->VsetDeviceReady(false); // clears the flag and sends "b"
}

// --- Dante requests -----------------------------------------------------------------------------------------------

void VPhysicalDevice::VsetDanteIfstatPolling(bool polling) VDANTE_TELL(VsetIfstatPolling(polling))
void VPhysicalDevice::VcheckForRemoveDanteDevice() VDANTE_TELL(VcleanupAndDisconnectDevice())
void VPhysicalDevice::VsendDeviceSoftReset() VDANTE_TELL(VsendDeviceSoftReset())
void VPhysicalDevice::VsendDeviceIdentify() VDANTE_TELL(VsendDeviceIdentify())
void VPhysicalDevice::VsendDeviceIfstatQuery() VDANTE_TELL(VsendDeviceIfstatQuery())
void VPhysicalDevice::VsendDeviceIfstatClearError() VDANTE_TELL(VsendDeviceIfstatClearError())
void VPhysicalDevice::VconfigDeviceClockingPerferredMaster(bool flag) VDANTE_TELL(VconfigDeviceClockingPerferredMaster(flag))
void VPhysicalDevice::VconfigDeviceClockingSlaveOnly(bool flag) VDANTE_TELL(VconfigDeviceClockingSlaveOnly(flag))
void VPhysicalDevice::VconfigDeviceSamplingRate(int64_t rate) VDANTE_TELL(VconfigDeviceSamplingRate(rate))
void VPhysicalDevice::VconfigDeviceEncodingFormat(int64_t encoding) VDANTE_TELL(VconfigDeviceEncodingFormat(encoding))
void VPhysicalDevice::VconfigDeviceInterfaceDynamic(int32_t i) VDANTE_TELL(VconfigDeviceInterfaceDynamic(i))
void VPhysicalDevice::VconfigDeviceInterfaceStatic(int32_t i, uint32_t address, uint32_t subnet, uint32_t gateway, uint32_t dns)
    VDANTE_TELL(VconfigDeviceInterfaceStatic(i, address, subnet, gateway, dns))
void VPhysicalDevice::VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket)
    VDANTE_TELL(VconfigDeviceUnicastPerformance(latency, framesPerPacket))
void VPhysicalDevice::VconfigSetDeviceName(const juce::String& newName) VDANTE_TELL(VconfigSetDeviceName(newName))

#define VDANTE_CHANNEL_TELL(channel, statement)                                                                      \
    {                                                                                                                  \
        if (! visChannelIndex(channel))                                                                                \
            return;                                                                                                    \
        VDANTE_TELL(statement)                                                                                         \
    }
void VPhysicalDevice::VconfigConnectDeviceReceiveChannel(int32_t c, const juce::String& device, const juce::String& channel)
    VDANTE_CHANNEL_TELL(c, VconfigConnectDeviceReceiveChannel(c, device, channel))
void VPhysicalDevice::VconfigClearDeviceReceiveChannel(int32_t c) VDANTE_CHANNEL_TELL(c, VconfigClearDeviceReceiveChannel(c))
void VPhysicalDevice::VconfigSetDeviceReceiveChannelName(int32_t c, const juce::String& newName)
    VDANTE_CHANNEL_TELL(c, VconfigSetDeviceReceiveChannelName(c, newName))
void VPhysicalDevice::VconfigSetDeviceTransmitChannelLabel(int32_t c, const juce::String& label)
    VDANTE_CHANNEL_TELL(c, VconfigSetDeviceTransmitChannelLabel(c, label))
void VPhysicalDevice::VconfigSetDeviceReceiveChannelMute(int32_t c, bool mute) VDANTE_CHANNEL_TELL(c, VconfigSetDeviceReceiveChannelMute(c, mute))
void VPhysicalDevice::VconfigSetDeviceTransmitChannelMute(int32_t c, bool mute)
    VDANTE_CHANNEL_TELL(c, VconfigSetDeviceTransmitChannelMute(c, mute))
void VPhysicalDevice::VconfigSetDeviceTransmitChannelEnable(int32_t c, bool enable)
    VDANTE_CHANNEL_TELL(c, VconfigSetDeviceTransmitChannelEnable(c, enable))
#undef VDANTE_CHANNEL_TELL
#undef VDANTE_ASK
#undef VDANTE_TELL
