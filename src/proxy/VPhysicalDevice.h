#pragma once

#include "devices/VDeviceID.h"
#include "proxy/VPhysicalDanteDeviceStatusListener.h"
#include "proxy/VPhysicalDeviceStatusListener.h"

#include <juce_core/juce_core.h>

#include <cstdint>

class VBaseProxy;
class VDeviceProxy;

/** A device found on the network. Its proxy (the live mirror of the device, attached by the proxy layer) carries
    the online flag, the identity record and the point counts; without a proxy every question has its default
    answer. Project devices mapped to it listen to it through three lists: the status list and the two Dante
    lists (the Dante status list, which gets every Dante notice but the configuration notice, and the Dante
    configuration list, which gets that one).

    Owned by VPhysicalDeviceManager. Tells its status listeners that it is going away as its destruction
    begins, so that no listener keeps a pointer to it. Message thread only, like its listeners.

    The proxy side is not built yet: this class gives the answers of a device without proxy, and the kinds of
    the proxy layer (and the fakes of the tests) answer the rest by overriding. */
class VPhysicalDevice
{
public:
    VPhysicalDevice() = default;

    virtual ~VPhysicalDevice()
    {
        statusListeners.call([this](VPhysicalDeviceStatusListener& listener) { listener.VphysicalDeviceGoingAway(this); });
    }

    // --- the proxy's answers ------------------------------------------------------------------------------------

    /** The identity record of the proxy; none without proxy. */
    virtual const VDeviceID* VgetDeviceID() const { return nullptr; }

    /** The proxy's online flag, or the cached flag without proxy. */
    virtual bool VisOnline() const { return cachedOnline; }

    /** NAME of the identity; empty without proxy. */
    juce::String VgetDeviceName() const
    {
        const auto* identity = VgetDeviceID();
        return identity != nullptr ? identity->VgetName() : juce::String();
    }

    /** The icon resource of the proxy's kind. */
    virtual juce::String getIconName() const { return "device_default_png"; }

    /** NUM_IN, NUM_OUT, NUM_NET_IN, NUM_NET_OUT, NUM_LOG_IN, NUM_LOG_OUT of the proxy, and six further counts that
        every proxy answers with 0; all 0 without proxy. */
    virtual int VgetNumInputs() const { return 0; }
    virtual int VgetNumOutputs() const { return 0; }
    virtual int VgetNumNetworkInputs() const { return 0; }
    virtual int VgetNumNetworkOutputs() const { return 0; }
    virtual int VgetNumLogicInputs() const { return 0; }
    virtual int VgetNumLogicOutputs() const { return 0; }
    int VgetNumReservedIO(int which) const { return juce::ignoreUnused(which), 0; }

    /** A Dante proxy is attached. */
    virtual bool VhasDanteProxy() const { return false; }

    // --- the primary proxy (observed, never owned: its manager deletes it and detaches it first) ------------

    VDeviceProxy* VgetPrimaryProxy() const noexcept { return primaryProxy; }
    void VsetPrimaryProxy(VDeviceProxy* proxy) noexcept { primaryProxy = proxy; }
    /** Forgets the proxy when the device holds it: called before the proxy's manager deletes it. The kinds
        with a proxy side override it. */
    virtual void VdetachProxy(const VBaseProxy* proxy) { juce::ignoreUnused(proxy); }

    /** The network-view card, maker, icon, version and description of the device's kind. */
    virtual int32_t VgetNetworkViewCardID() const { return 410000; }
    virtual juce::String VgetManufacturerName() const { return "Unknown"; }
    virtual juce::String VgetDeviceIconName() const { return "device_default_png"; }
    virtual juce::String VgetDeviceVersionText() const { return {}; }
    virtual juce::String VgetDeviceDescription() const { return {}; }

    // --- listeners ----------------------------------------------------------------------------------------------

    /** Each adds a listener once (a second add of the same listener changes nothing) or removes it. */
    void VaddPhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* listener) { statusListeners.add(listener); }
    void VremovePhysicalDeviceStatusListener(VPhysicalDeviceStatusListener* listener) { statusListeners.remove(listener); }
    void VaddPhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* listener) { danteListeners.add(listener); }
    void VremovePhysicalDanteDeviceStatusListener(VPhysicalDanteDeviceStatusListener* listener)
    {
        danteListeners.remove(listener);
    }
    void VaddPhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* listener) { danteConfigListeners.add(listener); }
    void VremovePhysicalDanteConfigListener(VPhysicalDanteDeviceStatusListener* listener)
    {
        danteConfigListeners.remove(listener);
    }

    int VgetStatusListenerCount() const { return statusListeners.size(); }
    int VgetDanteListenerCount() const { return danteListeners.size(); }
    int VgetDanteConfigListenerCount() const { return danteConfigListeners.size(); }

    /** Delivers a Dante notice to the Dante status list (the configuration notice: to the configuration list). */
    template <typename Call>
    void VsendDanteNotice(Call&& call)
    {
        danteListeners.call(std::forward<Call>(call));
    }
    void VsendDanteConfigChanged()
    {
        danteConfigListeners.call([](VPhysicalDanteDeviceStatusListener& listener) { listener.VdanteDeviceConfigChanged(); });
    }

    // --- Dante getters (defaults without a Dante proxy) ---------------------------------------------------------
    // Interface numbers: 0 and 1 only. Channel numbers from 0, below the channel count of their direction.

    virtual juce::String VgetDanteDeviceName() const { return {}; }
    virtual juce::String VgetDanteVendorName() const { return {}; }
    virtual juce::String VgetDanteProductType() const { return {}; }
    virtual juce::String VgetDanteProductVersion() const { return {}; }
    virtual juce::String VgetDanteModelName() const { return {}; }
    virtual juce::String VgetDanteSoftwareVersion() const { return {}; }
    virtual juce::String VgetDanteFirmwareVersion() const { return {}; }
    virtual int64_t VgetDanteSamplingRate() const { return 0; }
    virtual int64_t VgetDanteEncoding() const { return 0; }
    virtual const juce::Array<int64_t>& VgetDanteAvailableSamplingRates() const { return vemptyList(); }
    virtual const juce::Array<int64_t>& VgetDanteAvailableEncodings() const { return vemptyList(); }
    virtual int64_t VgetDanteUnicastLatency() const { return 0; }
    virtual int64_t VgetDanteUnicastFramesPerPacket() const { return 0; }
    virtual int64_t VgetDanteDeviceLatency() const { return 0; }
    virtual int VgetDanteCapabilityMask() const { return 0; }
    virtual int VgetDanteDeviceClockState(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual int VgetDanteClockServoState() const { return 6; }
    virtual juce::String VgetDanteDeviceClockStateName(int interfaceNumber) const
    {
        return juce::ignoreUnused(interfaceNumber), juce::String();
    }
    virtual juce::String VgetDanteClockServoStateName() const { return {}; }
    virtual bool VgetDanteClockPreferredMaster() const { return false; }
    virtual int VgetDanteClockingValueA() const { return 0; }
    virtual int VgetDanteClockingValueB() const { return 0; }
    virtual uint16_t VgetDanteClockingWord() const { return 0; }
    virtual int VgetDanteNumInterfaces() const { return 0; }
    virtual bool VgetDanteInterfaceOnline(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), false; }
    virtual const uint8_t* VgetDanteDeviceIp(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), nullptr; }
    virtual const uint8_t* VgetDanteDeviceSubnetMask(int interfaceNumber) const
    {
        return juce::ignoreUnused(interfaceNumber), nullptr;
    }
    virtual const uint8_t* VgetDanteDeviceGateway(int interfaceNumber) const
    {
        return juce::ignoreUnused(interfaceNumber), nullptr;
    }
    virtual const uint8_t* VgetDanteDeviceDNS(int interfaceNumber) const
    {
        return juce::ignoreUnused(interfaceNumber), nullptr;
    }
    virtual uint16_t VgetDanteInterfaceFlags(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual bool VgetDanteDeviceDHCP(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), false; }
    virtual const uint8_t* VgetDanteDeviceMac(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), nullptr; }
    virtual int VgetDanteInterfaceSpeed(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual int VgetDanteInterfaceTxUtil(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual int VgetDanteInterfaceTxError(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual int VgetDanteInterfaceRxUtil(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual int VgetDanteInterfaceRxError(int interfaceNumber) const { return juce::ignoreUnused(interfaceNumber), 0; }
    virtual int VgetDanteReceiveChannelCount() const { return 0; }
    virtual int VgetDanteTransmitChannelCount() const { return 0; }

    /** Arrays of 128 entries indexed by channel number; none without a Dante proxy. */
    virtual const juce::StringArray* VgetDanteTransmitChannelNames() const { return nullptr; }
    virtual const juce::StringArray* VgetDanteTransmitChannelLabels() const { return nullptr; }
    virtual const juce::Array<bool>* VgetDanteTransmitChannelMuteFlags() const { return nullptr; }
    virtual const juce::StringArray* VgetDanteReceiveChannelNames() const { return nullptr; }
    virtual const juce::StringArray* VgetDanteReceiveConnectionNames() const { return nullptr; }

    juce::String VgetDanteTransmitChannelName(int channel) const
    {
        return vchannelEntry(VgetDanteTransmitChannelNames(), channel, VgetDanteTransmitChannelCount());
    }
    juce::String VgetDanteTransmitChannelLabel(int channel) const
    {
        return vchannelEntry(VgetDanteTransmitChannelLabels(), channel, VgetDanteTransmitChannelCount());
    }
    juce::String VgetDanteReceiveChannelName(int channel) const
    {
        return vchannelEntry(VgetDanteReceiveChannelNames(), channel, VgetDanteReceiveChannelCount());
    }
    juce::String VgetDanteReceiveConnectionName(int channel) const
    {
        return vchannelEntry(VgetDanteReceiveConnectionNames(), channel, VgetDanteReceiveChannelCount());
    }
    bool VgetDanteTransmitChannelMuteState(int channel) const
    {
        const auto* flags = VgetDanteTransmitChannelMuteFlags();
        if (flags == nullptr || channel < 0 || channel >= VgetDanteTransmitChannelCount() || channel >= flags->size())
            return true;
        return (*flags)[channel];
    }

    // --- Dante requests: queued for the Dante control; nothing happens without a Dante proxy --------------------

    virtual void VconfigSetDeviceTransmitChannelMute(int channel, int flag) { juce::ignoreUnused(channel, flag); }
    virtual void VconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label)
    {
        juce::ignoreUnused(channel, label);
    }
    virtual void VconfigSetDeviceReceiveChannelName(int channel, const juce::String& name)
    {
        juce::ignoreUnused(channel, name);
    }
    virtual void VconfigConnectDeviceReceiveChannel(int receiveChannel, const juce::String& transmitterDeviceName,
                                                    const juce::String& transmitterChannelLabel)
    {
        juce::ignoreUnused(receiveChannel, transmitterDeviceName, transmitterChannelLabel);
    }
    virtual void VconfigClearDeviceReceiveChannel(int receiveChannel) { juce::ignoreUnused(receiveChannel); }
    virtual void VconfigSetDeviceName(const juce::String& name) { juce::ignoreUnused(name); }
    virtual void VsendDeviceIdentify() {}
    virtual void VsendDeviceSoftReset() {}
    virtual void VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket)
    {
        juce::ignoreUnused(latency, framesPerPacket);
    }
    virtual void VconfigEncodingFormat(int64_t encoding) { juce::ignoreUnused(encoding); }
    virtual void VconfigSamplingRate(int64_t rate) { juce::ignoreUnused(rate); }
    virtual void VconfigClockingPerferredMaster(bool flag) { juce::ignoreUnused(flag); }
    virtual void VconfigClockingSlaveOnly(bool flag) { juce::ignoreUnused(flag); }
    virtual void VconfigSetDeviceTransmitChannelEnable(int channel, bool enable) { juce::ignoreUnused(channel, enable); }
    virtual void VconfigSetDeviceReceiveChannelMute(int channel, bool mute) { juce::ignoreUnused(channel, mute); }
    virtual void VconfigDeviceInterfaceDynamic(int interfaceNumber) { juce::ignoreUnused(interfaceNumber); }
    virtual void VconfigDeviceInterfaceStatic(int interfaceNumber, uint32_t address, uint32_t subnet, uint32_t gateway,
                                              uint32_t dns)
    {
        juce::ignoreUnused(interfaceNumber, address, subnet, gateway, dns);
    }
    virtual void VsendDeviceIfstatQuery() {}
    virtual void VsendDeviceIfstatClearError() {}
    virtual void VcleanupAndDisconnectDevice() {}
    virtual void VsetDanteIfstatPolling(bool polling) { juce::ignoreUnused(polling); }

protected:
    void VsetCachedOnline(bool online) noexcept { cachedOnline = online; }

private:
    static const juce::Array<int64_t>& vemptyList()
    {
        static const juce::Array<int64_t> empty;
        return empty;
    }
    static juce::String vchannelEntry(const juce::StringArray* entries, int channel, int count)
    {
        if (entries == nullptr || channel < 0 || channel >= count)
            return {};
        return (*entries)[channel];
    }

    bool cachedOnline = false;
    VDeviceProxy* primaryProxy = nullptr;        // not owned
    juce::ListenerList<VPhysicalDeviceStatusListener> statusListeners;
    juce::ListenerList<VPhysicalDanteDeviceStatusListener> danteListeners;
    juce::ListenerList<VPhysicalDanteDeviceStatusListener> danteConfigListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPhysicalDevice)
};
