#pragma once

#include "proxy/VPhysicalDevice.h"

#include <array>

class VDanteDeviceProxy;

/** The physical device of a stand-alone Dante device: its primary proxy is a Dante device proxy, from which it
    answers the Dante questions of the network view, the Dante views and the setup dialogs, and to which it
    passes their Dante requests (the proxy adds the device's name and calls the Dante facade). Without a Dante
    proxy every answer is the default and every request does nothing.

    Owned by VPhysicalDeviceManager; observes its proxy, which the Dante device proxy manager owns and detaches
    (VdetachProxy) before deleting it. Message thread only: the addresses and tables it hands out are its own
    copies, refreshed from the proxy at each question. */
class VDantePhysicalDevice : public VPhysicalDevice
{
public:
    static constexpr int32_t cardWidth = 250;
    static constexpr int32_t cardHeight = 120;

    explicit VDantePhysicalDevice(VDanteDeviceProxy* proxy = nullptr);

    void VdetachProxy(const VBaseProxy* proxy) override;
    VDanteDeviceProxy* VgetDanteProxy() const noexcept;
    int32_t VgetCardWidth() const noexcept { return cardWidth; }
    int32_t VgetCardHeight() const noexcept { return cardHeight; }

    const VDeviceID* VgetDeviceID() const override;
    bool VisOnline() const override;
    bool VhasDanteProxy() const override { return VgetDanteProxy() != nullptr; }

    int32_t VgetNetworkViewCardID() const override { return 410007; }
    juce::String VgetManufacturerName() const override;
    juce::String VgetDeviceIconName() const override;
    juce::String VgetDeviceVersionText() const override { return VgetDanteProductVersion(); }
    juce::String VgetDeviceDescription() const override { return VgetDanteProductVersion(); }

    juce::String VgetDanteDeviceName() const override;
    juce::String VgetDanteVendorName() const override;
    juce::String VgetDanteProductType() const override;
    juce::String VgetDanteProductVersion() const override;
    juce::String VgetDanteModelName() const override;
    juce::String VgetDanteSoftwareVersion() const override;
    juce::String VgetDanteFirmwareVersion() const override;
    int64_t VgetDanteSamplingRate() const override;
    int64_t VgetDanteEncoding() const override;
    const juce::Array<int64_t>& VgetDanteAvailableSamplingRates() const override;
    const juce::Array<int64_t>& VgetDanteAvailableEncodings() const override;
    /** Transmit latency, transmit frames per packet and receive latency of the proxy. */
    int64_t VgetDanteUnicastLatency() const override;
    int64_t VgetDanteUnicastFramesPerPacket() const override;
    int64_t VgetDanteDeviceLatency() const override;
    int VgetDanteCapabilityMask() const override;
    int VgetDanteDeviceClockState(int interfaceNumber) const override;
    int VgetDanteClockServoState() const override;
    juce::String VgetDanteDeviceClockStateName(int interfaceNumber) const override;
    juce::String VgetDanteClockServoStateName() const override;
    bool VgetDanteClockPreferredMaster() const override;
    int VgetDanteClockingValueA() const override;
    int VgetDanteClockingValueB() const override;
    uint16_t VgetDanteClockingWord() const override;
    int VgetDanteNumInterfaces() const override;
    bool VgetDanteInterfaceOnline(int interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceIp(int interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceSubnetMask(int interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceGateway(int interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceDNS(int interfaceNumber) const override;
    bool VgetDanteDeviceDHCP(int interfaceNumber) const override;
    const uint8_t* VgetDanteDeviceMac(int interfaceNumber) const override;
    int VgetDanteInterfaceSpeed(int interfaceNumber) const override;
    int VgetDanteInterfaceTxUtil(int interfaceNumber) const override;
    int VgetDanteInterfaceTxError(int interfaceNumber) const override;
    int VgetDanteInterfaceRxUtil(int interfaceNumber) const override;
    int VgetDanteInterfaceRxError(int interfaceNumber) const override;
    uint16_t VgetDanteInterfaceFlags(int interfaceNumber) const override;
    int VgetDanteReceiveChannelCount() const override;
    int VgetDanteTransmitChannelCount() const override;
    const juce::StringArray* VgetDanteTransmitChannelNames() const override;
    const juce::StringArray* VgetDanteTransmitChannelLabels() const override;
    const juce::Array<bool>* VgetDanteTransmitChannelMuteFlags() const override;
    const juce::StringArray* VgetDanteReceiveChannelNames() const override;
    const juce::StringArray* VgetDanteReceiveConnectionNames() const override;

    void VsetDanteIfstatPolling(bool polling) override;
    void VcleanupAndDisconnectDevice() override;
    void VsendDeviceSoftReset() override;
    void VsendDeviceIdentify() override;
    void VsendDeviceIfstatQuery() override;
    void VsendDeviceIfstatClearError() override;
    void VconfigClockingPerferredMaster(bool flag) override;
    void VconfigClockingSlaveOnly(bool flag) override;
    void VconfigSamplingRate(int64_t rate) override;
    void VconfigEncodingFormat(int64_t encoding) override;
    void VconfigDeviceInterfaceDynamic(int interfaceNumber) override;
    void VconfigDeviceInterfaceStatic(int interfaceNumber, uint32_t address, uint32_t subnet, uint32_t gateway,
                                      uint32_t dns) override;
    void VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket) override;
    void VconfigConnectDeviceReceiveChannel(int receiveChannel, const juce::String& transmitterDeviceName,
                                            const juce::String& transmitterChannelLabel) override;
    void VconfigClearDeviceReceiveChannel(int receiveChannel) override;
    void VconfigSetDeviceReceiveChannelName(int channel, const juce::String& name) override;
    void VconfigSetDeviceTransmitChannelLabel(int channel, const juce::String& label) override;
    void VconfigSetDeviceReceiveChannelMute(int channel, bool mute) override;
    void VconfigSetDeviceTransmitChannelMute(int channel, int flag) override;
    void VconfigSetDeviceTransmitChannelEnable(int channel, bool enable) override;
    void VconfigSetDeviceName(const juce::String& name) override;

private:
    /** The physical device's diagnostic for a per-interface question outside 0 and 1; false then. */
    static bool vcheckInterface(int interfaceNumber, const char* operationName, const char* prefix = "VDanteDevice->");

    mutable std::array<std::array<uint8_t, 6>, 2> macCopies {};
    mutable std::array<std::array<uint8_t, 4>, 8> addressCopies {}; // ip, mask, gateway, dns per interface
    mutable juce::Array<int64_t> rateCopy, encodingCopy;
    mutable juce::StringArray transmitNamesCopy, transmitLabelsCopy, receiveNamesCopy, connectionNamesCopy;
    mutable juce::Array<bool> transmitMuteCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDantePhysicalDevice)
};
