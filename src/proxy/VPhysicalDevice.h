#pragma once

#include "devices/VDiscoveredDevice.h"
#include "devices/VPhysicalDanteDeviceStatusListener.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "model/VNamedComponent.h"
#include "proxy/VBaseProxy.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

class VBaseProxy;
class VDanteDeviceProxy;
class VDeviceID;
class VDeviceProxy;

/** The console's model object for one device found on the network or remembered from the known-devices file:
    what the network-view cards, the setup screens, the Dante views and the mapped project devices read and
    drive. It wraps the device's primary proxy and, for a device of the console's own families with a Dante
    module, the module's Dante device proxy, which the physical-device manager attaches. It turns the proxies'
    action codes (VDeviceActionCodes.h) into calls on its status and Dante listener lists, forwards identity and
    Dante questions to the proxies and sends Dante requests for the attached module.

    Created by VPhysicalDeviceManager through the object factory (the primary proxy as owner and subject) and
    owned by it; the proxies are observed, never owned, and the device unregisters from both when it is
    destroyed or a proxy is detached. Message thread only (or a thread holding the message-manager lock);
    the getters read single proxy fields that other threads write. */
class VPhysicalDevice : public VNamedComponent, public VDiscoveredDevice
{
public:
    static constexpr int32_t defaultWidth = 200;
    static constexpr int32_t defaultHeight = 300;
    /** The card size of the processor-family, serial-bridge, current-line control and Dante devices. */
    static constexpr int32_t cardWidth = 250;
    static constexpr int32_t cardHeight = 120;

    /** Listens to the proxy (change and action messages) and takes its online and ready flags; without one
        both are false. */
    explicit VPhysicalDevice(VDeviceProxy* primaryProxy = nullptr);
    /** VphysicalDeviceDeleted to every status listener (last first), then unregisters from both proxies. */
    ~VPhysicalDevice() override;

    /** Other: the kinds of the console's own families and the Dante devices answer their own. */
    Kind VgetDiscoveredKind() const override { return Kind::other; }

    /** NAME "Name", the component initialisation (keeping the card size), then the identity's NAME. */
    void VobjectInitialize() override;
    /** A physical device is never copied: nothing happens. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    // --- the network-view card -------------------------------------------------------------------------------
    /** The proxy's card; the generic card (VDeviceProxy::genericNetworkViewCardID) without one. */
    virtual int32_t VgetNetworkViewCardID() const;
    /** The manufacturer's name; unknownManufacturer where the device does not tell it (the card shows that in the
        chosen language). */
    virtual juce::String VgetManufacturerName() const;
    static constexpr const char* unknownManufacturer = "Unknown";
    juce::String VgetDeviceIconName() const override;
    virtual juce::String VgetDeviceVersionText() const;
    virtual juce::String VgetDeviceDescription() const;

    // --- the Dante state (of the attached Dante proxy; defaults without one) -------------------------------------
    // Interface numbers 0 and 1; another forms "VPhysicalDevice-><operation>: Invalid interface Number <n>" and
    // answers the default. Channel getters answer the proxy's defaults for a channel outside its counts.
    juce::String VgetDanteDeviceName() const override;
    juce::String VgetDanteVendorName() const override;
    juce::String VgetDanteProductType() const override;
    juce::String VgetDanteProductVersion() const override;
    juce::String VgetDanteModelName() const override;
    juce::String VgetDanteSoftwareVersion() const override;
    juce::String VgetDanteFirmwareVersion() const override;
    int64_t VgetDanteSamplingRate() const override;
    const juce::Array<int64_t>& VgetDanteAvailableSamplingRates() const override;
    int64_t VgetDanteEncoding() const override;
    const juce::Array<int64_t>& VgetDanteAvailableEncodings() const override;
    int64_t VgetDanteTransmitLatency() const override;
    int64_t VgetDanteTransmitFramesPerPacket() const override;
    int64_t VgetDanteReceiveLatency() const override;
    uint32_t VgetDanteCapabilityMask() const override;
    int32_t VgetDanteDeviceClockState(int32_t interfaceNumber) const override;
    int32_t VgetDanteClockServoState() const override;
    juce::String VgetDanteDeviceClockStateName(int32_t interfaceNumber) const override;
    juce::String VgetDanteClockServoStateName() const override;
    bool VisDanteClockPreferredMaster() const override;
    virtual int32_t VgetDanteClockingValueA() const;
    virtual int32_t VgetDanteClockingValueB() const;
    uint16_t VgetDanteClockingValueC() const override;
    int32_t VgetDanteNumberOfInterfaces() const override;
    /** The Dante interfaces the screens and tiles lay out: the reported count held to the two the console has
        widgets and stored values for (0 without a Dante side). */
    int32_t VgetDanteInterfaceCount() const;
    /** Whether the Dante side is its network's preferred clock master (false without one). */
    bool VgetDantePreferredMaster() const;
    bool VgetDanteInterfaceOnline(int32_t interfaceNumber) const override;
    /** Four address bytes (six for the MAC) valid until the next call of the same getter; null without. */
    const uint8_t* VgetDanteDeviceIp(int32_t interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceGateway(int32_t interfaceNumber) const override;
    virtual const uint8_t* VgetDanteDeviceDNS(int32_t interfaceNumber) const;
    bool VgetDanteDeviceDHCP(int32_t interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceMac(int32_t interfaceNumber) const override;
    int32_t VgetDanteInterfaceSpeed(int32_t interfaceNumber) const override;
    int32_t VgetDanteInterfaceTxUtil(int32_t interfaceNumber) const override;
    int32_t VgetDanteInterfaceTxError(int32_t interfaceNumber) const override;
    int32_t VgetDanteInterfaceRxUtil(int32_t interfaceNumber) const override;
    int32_t VgetDanteInterfaceRxError(int32_t interfaceNumber) const override;
    virtual uint16_t VgetDanteInterfaceFlags(int32_t interfaceNumber) const;
    int32_t VgetDanteNumberOfReceiveChannels() const override;
    int32_t VgetDanteNumberOfTransmitChannels() const override;

    /** The whole 128-entry tables, valid until the next call of the same getter; null without a Dante proxy. */
    const juce::StringArray* VgetDanteTransmitChannelNames() const override;
    const juce::StringArray* VgetDanteTransmitChannelLabels() const override;
    const juce::Array<bool>* VgetDanteTransmitChannelMuteStates() const override;
    virtual const juce::Array<bool>* VgetDanteTransmitChannelEnableStates() const;
    virtual const juce::Array<int32_t>* VgetDanteTransmitChannelSamplingRates() const;
    const juce::StringArray* VgetDanteReceiveChannelNames() const override;
    const juce::StringArray* VgetDanteReceiveConnectionNames() const override;
    virtual const juce::Array<bool>* VgetDanteReceiveChannelMuteStates() const;
    virtual const juce::Array<int32_t>* VgetDanteReceiveChannelSamplingRates() const;

    /** One channel: empty text, muted true, enabled false, rate 0 by default. */
    juce::String VgetDanteTransmitChannelName(int32_t channel) const override;
    juce::String VgetDanteTransmitChannelLabel(int32_t channel) const override;
    bool VgetDanteTransmitChannelMuteState(int32_t channel) const override;
    virtual bool VgetDanteTransmitChannelEnableState(int32_t channel) const;
    virtual int32_t VgetDanteTransmitChannelSamplingRate(int32_t channel) const;
    juce::String VgetDanteReceiveChannelName(int32_t channel) const override;
    juce::String VgetDanteReceiveConnectionName(int32_t channel) const override;
    virtual bool VgetDanteReceiveChannelMuteState(int32_t channel) const;
    virtual int32_t VgetDanteReceiveChannelSamplingRate(int32_t channel) const;

    // --- the primary proxy's point counts; 0 without one ------------------------------------------------------
    int32_t VgetNumberOfInputs() const override;
    int32_t VgetNumberOfOutputs() const override;
    int32_t VgetNumberOfNetworkInputs() const override;
    int32_t VgetNumberOfNetworkOutputs() const override;
    int32_t VgetNumberOfLogicInputs() const override;
    int32_t VgetNumberOfLogicOutputs() const override;
    int32_t VgetAdditionalCount1() const override;
    int32_t VgetAdditionalCount2() const override;
    int32_t VgetAdditionalCount3() const override;
    int32_t VgetAdditionalCount4() const override;
    int32_t VgetAdditionalCount5() const override;
    int32_t VgetAdditionalCount6() const override;

    // --- Dante requests for the attached Dante proxy; nothing without one or without its identity ---------------
    virtual void VsetDanteIfstatPolling(bool polling);
    /** The Dante control drops the module: its pending requests are cancelled, its subscriptions left, it is
        reported offline and forgotten until it is browsed again. Nothing without a Dante proxy. */
    virtual void VcheckForRemoveDanteDevice();
    void VsendDeviceSoftReset() override;
    void VsendDeviceIdentify() override;
    virtual void VsendDeviceIfstatQuery();
    virtual void VsendDeviceIfstatClearError();
    void VconfigDeviceClockingPerferredMaster(bool flag) override;
    virtual void VconfigDeviceClockingSlaveOnly(bool flag);
    void VconfigDeviceSamplingRate(int64_t sampleRate) override;
    void VconfigDeviceEncodingFormat(int64_t encoding) override;
    virtual void VconfigDeviceInterfaceDynamic(int32_t interfaceNumber);
    virtual void VconfigDeviceInterfaceStatic(int32_t interfaceNumber, uint32_t address, uint32_t subnet,
                                              uint32_t gateway, uint32_t dns);
    void VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket) override;
    /** Channel requests: the value and its pending bit are stored at once, then the facade is asked; nothing
        when the value is already the stored one, and nothing at all for a channel outside 0 to 127. */
    void VconfigConnectDeviceReceiveChannel(int32_t channel, const juce::String& transmitDevice,
                                                    const juce::String& transmitChannel) override;
    void VconfigClearDeviceReceiveChannel(int32_t channel) override;
    void VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& name) override;
    void VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label) override;
    virtual void VconfigSetDeviceReceiveChannelMute(int32_t channel, bool mute);
    void VconfigSetDeviceTransmitChannelMute(int32_t channel, bool mute) override;
    virtual void VconfigSetDeviceTransmitChannelEnable(int32_t channel, bool enable);
    void VconfigSetDeviceName(const juce::String& newName) override;

    // --- proxies ------------------------------------------------------------------------------------------------
    VDeviceProxy* VgetPrimaryProxy() const noexcept { return primaryProxy; }
    VDanteDeviceProxy* VgetDanteProxy() const noexcept { return danteProxy; }
    /** Detaches from the current Dante proxy, attaches to the new one (or none), then VphysicalDeviceDanteProxyChanged
        to every status listener. */
    void VsetDanteProxy(VDanteDeviceProxy* proxy);
    /** Forgets the proxy when it is the primary or the Dante proxy, unregistering from it first: called before
        the proxy is deleted. */
    void VdetachProxy(const VBaseProxy* proxy);
    bool VhasDanteProxy() const override { return danteProxy != nullptr; }

    // --- identity and state of the primary proxy; defaults without one ----------------------------------------------
    int64_t VgetDeviceID() const;
    juce::String VgetDeviceName() const override;
    juce::String VgetIdentityModelName() const;
    /** The proxy's identity record, or null. */
    const VDeviceID* VgetDeviceIDRecord() const override;
    /** The proxy's online flag; the cached flag without a proxy. */
    bool VisOnline() const override;
    bool VisProxyOnline() const;
    bool VisDeviceReady() const override;
    bool VisOperationInProgress() const;
    uint16_t VgetDeviceStatusFlags() const;
    bool VgetStatusFlag1() const;
    bool VgetStatusFlag2() const;
    bool VisProgressActive() const;
    juce::String VgetDeviceModelName() const;
    const uint8_t* VgetDeviceMAC() const override;
    const uint8_t* VgetDeviceIP() const;
    const uint8_t* VgetDeviceSubnetMask() const;
    const uint8_t* VgetDeviceGateway() const;
    bool VisDeviceDHCP() const;

    /** The cached ready flag goes false; when the proxy's flag is set it is cleared and the proxy sends "b". */
    void VclearDeviceReady();

    // --- listeners: appended once (null and duplicates ignored), the first equal entry removed ----------------------
    void VaddPhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* listener) override;
    void VremovePhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* listener) override;
    void VaddPhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* listener) override;
    void VremovePhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* listener) override;
    void VaddPhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* listener) override;
    void VremovePhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* listener) override;
    int32_t VgetStatusListenerCount() const noexcept { return statusListeners.size(); }
    int32_t VgetDanteListenerCount() const noexcept { return danteListeners.size(); }
    int32_t VgetDanteConfigListenerCount() const noexcept { return danteConfigListeners.size(); }

    /** Calls every Dante listener, the last registered first; a listener may remove itself meanwhile. */
    template <typename Call>
    void VsendDanteNotice(Call&& call)
    {
        danteListeners.call(std::forward<Call>(call));
    }
    /** The configuration-changed notice to every member of the configuration list, the last registered first. */
    void VsendDanteStatusChanged()
    {
        danteConfigListeners.call([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteDeviceStatusChanged(); });
    }

    /** The action codes of both proxies (VDeviceActionCodes.h). A change broadcast of either proxy reaches the
        component's own changeListenerCallback, which marks the device modified. */
    void actionListenerCallback(const juce::String& message) override;

protected:
    /** The Dante proxy the Dante slots read: the attached one here, the primary proxy for a Dante device. */
    virtual VDanteDeviceProxy* VgetDanteSource() const { return danteProxy; }
    /** The class part of the per-interface diagnostic ("VPhysicalDevice->"). */
    virtual const char* VgetInterfaceDiagnosticPrefix() const { return "VPhysicalDevice->"; }
    /** True for interfaces 0 and 1; otherwise the diagnostic "<prefix><operation>: Invalid interface Number <n>". */
    static bool vcheckInterface(int32_t interfaceNumber, const char* prefix, const char* operationName);
    /** The size the class gives its card, kept across the initialisation. */
    void VsetCardSize(int32_t width, int32_t height);
    /** Posts the remote command with its arguments to a pooled worker of the proxy; false without a proxy or
        when no worker took it. */
    template <typename... Args>
    static bool vpost(VBaseProxy* proxy, int32_t command, const Args&... args)
    {
        return proxy != nullptr && proxy->VprocessRemoteCommand(VBaseProxy::pooledMode, command, juce::var(args)...);
    }
    /** A posted download: when a worker took it, the ready flag is cleared and true. */
    template <typename... Args>
    bool vpostDownload(VBaseProxy* proxy, int32_t command, const Args&... args)
    {
        if (! vpost(proxy, command, args...))
            return false;
        VclearDeviceReady();
        return true;
    }

private:
    void vattach(VBaseProxy* proxy);
    void vdetach(VBaseProxy* proxy);
    /** A decoded code (VDeviceActionCodes.h): a device code, or a Dante code with its channel or interface. */
    void vhandleDeviceCode(int32_t code);
    void vhandleDanteCode(int32_t code, int32_t channel, VDanteDeviceProxy& source);

    VDeviceProxy* primaryProxy = nullptr;     // not owned
    VDanteDeviceProxy* danteProxy = nullptr;  // not owned
    bool cachedOnline = false;
    bool cachedReady = false;
    // Message thread (or under the message-manager lock): the lists need no lock of their own.
    juce::ListenerList<VPhysicalDeviceStatusListener> statusListeners;
    juce::ListenerList<VPhysicalDanteDeviceStatusListener> danteListeners;
    juce::ListenerList<VPhysicalDanteDeviceStatusListener> danteConfigListeners;
    int32_t widthOfCard = defaultWidth;
    int32_t heightOfCard = defaultHeight;

    // Copies handed out through the pointer and reference getters (message thread).
    mutable std::array<std::array<uint8_t, 6>, 2> macCopies {};
    mutable std::array<std::array<uint8_t, 4>, 8> addressCopies {}; // address, mask, gateway, DNS per interface
    mutable juce::Array<int64_t> rateCopy, encodingCopy;
    mutable juce::StringArray transmitNamesCopy, transmitLabelsCopy, receiveNamesCopy, connectionNamesCopy;
    mutable juce::Array<bool> transmitMuteCopy, transmitEnableCopy, receiveMuteCopy;
    mutable juce::Array<int32_t> transmitRateCopy, receiveRateCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPhysicalDevice)
};
