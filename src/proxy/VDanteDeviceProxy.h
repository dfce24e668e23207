#pragma once

#include "identities/VDanteDeviceID.h"
#include "proxy/VDanteChannelTables.h"
#include "proxy/VDeviceProxy.h"

#include <juce_events/juce_events.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

/** The live mirror of one Dante audio-network device: its Dante identity, its two interfaces (addresses, link
    state, speed, statistics), its clocking, its latency settings and its 128 receive and 128 transmit channels.
    The Dante device proxy manager creates it, feeds it the facade's reports and deletes it; every report that
    changes something is announced as an action code (VDeviceActionCodes.h). The console's Dante requests go
    through it, with the device's name, to the Dante facade.

    It has no keep-alive count-down: it is online while one of its interfaces reports its link up; its 1000 ms
    timer only polls the interface statistics while online and asked to.

    Reports arrive on the Dante processor threads (and the offline report after a removal on the message
    thread); getters and requests run on the message thread. The identity's Dante fields, the texts and the
    channel tables are written and read under the proxy's data lock, and getters hand out copies; flags and
    single numbers are atomic. The lock is never held while a code is sent or the facade is called. */
class VDanteDeviceProxy : public VDeviceProxy
{
public:
    static constexpr int32_t interfaceCapacity = VDanteDeviceID::interfaceCapacity;
    static constexpr int32_t channelCapacity = VDanteChannelTables::channelCapacity;
    static constexpr int32_t danteNetworkViewCardID = 410007;
    static constexpr int32_t ifstatPollMs = 1000;
    static constexpr int32_t initialServoState = 6;

    explicit VDanteDeviceProxy(std::unique_ptr<VDeviceID> identity);
    ~VDanteDeviceProxy() override;

    // --- VBaseProxy / VDeviceProxy ---
    /** A change of the flag sends "l" and starts (online) or stops the statistics timer; false when unchanged. */
    bool VsetProxyOnline(bool online) override;
    const uint8_t* VgetDeviceMAC() const override;
    const uint8_t* VgetDeviceIP() const override;
    bool VisDeviceDHCP() const override;
    /** The model the device reports: its manufacturer's model name, else the model text of its versions (the
        identity's own model name stays empty for a Dante device). */
    juce::String VgetDeviceModelName() const override;
    int32_t VgetNetworkViewCardID() const override { return danteNetworkViewCardID; }
    juce::String VgetDeviceIconName() const override { return "device_dante_png"; }
    int32_t VgetNumberOfNetworkInputs() const override { return 0; }
    int32_t VgetNumberOfNetworkOutputs() const override { return 0; }

    /** One tick of the statistics poll: asks the facade for interface statistics while online and polling. */
    void VpollInterfaceStatistics();
    bool VisIfstatTimerRunning() const { return ifstatTimer.isTimerRunning(); }

    // --- reports (Dante processor threads) ---
    void VdeviceOnlineStatusChanged(const juce::String& name, bool online);
    void VdeviceManufacturerVersionsUpdate(const juce::String& name, const juce::String& vendorName, int64_t manufacturerID,
                                           const juce::String& productType, int64_t modelID,
                                           const juce::String& productVersion);
    void VdeviceInterfaceUpdateHandler(int32_t interfaceCount, int32_t interfaceNumber, const uint8_t* mac, uint32_t address);
    void VdeviceInterfaceOnlineStatusUpdateHandler(int32_t interfaceNumber, bool linkUp, int32_t speed);
    void VdeviceInterfaceDetailUpdate(int32_t interfaceNumber, uint32_t subnetMask, uint32_t gateway, uint32_t dns, bool dhcp);
    void VdeviceVersionsUpdate(const juce::String& modelName, const juce::String& softwareVersion,
                               const juce::String& firmwareVersion, uint32_t capabilityMask);
    void VdeviceSampleRateUpdate(int64_t sampleRate, const juce::Array<int64_t>& available);
    void VdeviceEncodingUpdate(int64_t encoding, const juce::Array<int64_t>& available);
    void VdeviceClockingUpdate(int32_t servoState, bool preferredMaster, int32_t valueA, int32_t valueB, uint16_t valueC);
    void VdeviceClockingStateUpdate(int32_t interfaceNumber, int32_t portState);
    void VdeviceIfstatUpdate(int32_t interfaceNumber, int32_t txErrors, int32_t txUtilisation, int32_t rxErrors,
                             int32_t rxUtilisation, uint16_t flags);
    void VdeviceUnicastPerformanceUpdate(int64_t txLatency, int64_t txFramesPerPacket, int64_t rxLatency);
    void VdeviceNumberOfDanteIOUpdate(int32_t receiveCount, int32_t transmitCount);

    void VdeviceDanteTransmitChannelNameChanged(int32_t channel, const juce::String& name, const juce::String& label);
    void VdeviceDanteTransmitChannelInfoChanged(int32_t channel, int32_t sampleRate, bool enabled, bool muted);
    void VdeviceDanteReceiveChannelNameChanged(int32_t channel, const juce::String& name);
    void VdeviceDanteReceiveChannelConnectionChanged(int32_t channel, const juce::String& subscription);
    void VdeviceDanteReceiveChannelInfoChanged(int32_t channel, int32_t sampleRate, bool muted);

    /** The manager's rename: NAME under the data lock, then "d". */
    void VrenameDanteDevice(const juce::String& name);
    /** The manager's id change (placeholder to real id) and its reading, under the data lock. */
    void VsetDanteDeviceID(int64_t deviceID);
    int64_t VgetDanteDeviceID() const;

    // --- flags ---
    void VsetAnnounced(bool flag) noexcept { announced.store(flag); }
    bool VisAnnounced() const noexcept { return announced.load(); }
    void VsetChannelCountsKnown(bool flag) noexcept { channelCountsKnown.store(flag); }
    bool VisChannelCountsKnown() const noexcept { return channelCountsKnown.load(); }
    void VsetIfstatPolling(bool flag) noexcept { ifstatPolling.store(flag); }
    bool VisIfstatPolling() const noexcept { return ifstatPolling.load(); }
    /** Whether the identity is a Dante identity (the updates and most getters need one). */
    bool VhasDanteIdentity() const noexcept { return danteIdentity != nullptr; }

    // --- getters (message thread); per-interface ones take 0 or 1 ---
    using VMacBytes = std::array<uint8_t, 6>;
    using VAddressBytes = std::array<uint8_t, 4>;

    /** NAME, read under the data lock. */
    juce::String VgetDanteDeviceName() const;
    VMacBytes VgetDanteDeviceMac(int32_t interfaceNumber) const;
    VAddressBytes VgetDanteDeviceIp(int32_t interfaceNumber) const;
    VAddressBytes VgetDanteDeviceSubnetMask(int32_t interfaceNumber) const;
    VAddressBytes VgetDanteDeviceGateway(int32_t interfaceNumber) const;
    VAddressBytes VgetDanteDeviceDNS(int32_t interfaceNumber) const;
    bool VgetDanteDeviceDHCP(int32_t interfaceNumber) const;
    bool VgetDanteInterfaceOnline(int32_t interfaceNumber) const;
    int32_t VgetDanteInterfaceSpeed(int32_t interfaceNumber) const;
    uint16_t VgetDanteIfstatFlags(int32_t interfaceNumber) const;
    int32_t VgetDanteIfstatRxErrorCount(int32_t interfaceNumber) const;
    int32_t VgetDanteIfstatTxErrorCount(int32_t interfaceNumber) const;
    int32_t VgetDanteIfstatRxUtilitization(int32_t interfaceNumber) const;
    int32_t VgetDanteIfstatTxUtilitization(int32_t interfaceNumber) const;
    int32_t VgetDanteDeviceClockState(int32_t interfaceNumber) const;
    juce::String VgetDanteDeviceClockStateName(int32_t interfaceNumber) const;

    int32_t VgetDanteClockServoState() const noexcept { return servoState.load(); }
    juce::String VgetDanteClockServoStateName() const;
    int32_t VgetDanteClockingValueA() const noexcept { return clockingValueA.load(); }
    int32_t VgetDanteClockingValueB() const noexcept { return clockingValueB.load(); }
    uint16_t VgetDanteClockingValueC() const noexcept { return clockingValueC.load(); }
    int64_t VgetDanteTransmitLatency() const noexcept { return transmitLatency.load(); }
    int64_t VgetDanteTransmitFramesPerPacket() const noexcept { return transmitFramesPerPacket.load(); }
    int64_t VgetDanteReceiveLatency() const noexcept { return receiveLatency.load(); }
    bool VgetDanteClockPreferredMaster() const;
    uint32_t VgetDanteCapabilityMask() const;
    int64_t VgetDanteManufacturerID() const;
    int32_t VgetDanteNumInterface() const;
    int64_t VgetDanteSamplingRate() const;
    int64_t VgetDanteEncoding() const;
    juce::Array<int64_t> VgetDanteAvailableSamplingRates() const;
    juce::Array<int64_t> VgetDanteAvailableEncodings() const;
    juce::String VgetDanteVendorName() const;
    juce::String VgetDanteProductType() const;
    juce::String VgetDanteProductVersion() const;
    juce::String VgetDanteModelName() const;
    juce::String VgetDanteSoftwareVersion() const;
    juce::String VgetDanteFirmwareVersion() const;
    int32_t VgetDanteNumIn() const;
    int32_t VgetDanteNumOut() const;

    /** Channel getters, checked against DANTE_NUM_OUT (transmit) and DANTE_NUM_IN (receive); defaults: empty
        text, rate 0, enabled false, muted true. */
    juce::String VgetDanteTransmitChannelName(int32_t channel) const;
    juce::String VgetDanteTransmitChannelLabel(int32_t channel) const;
    int32_t VgetDanteTransmitChannelSamplingRate(int32_t channel) const;
    bool VgetDanteTransmitChannelEnableState(int32_t channel) const;
    bool VgetDanteTransmitChannelMuteState(int32_t channel) const;
    juce::String VgetDanteReceiveChannelName(int32_t channel) const;
    juce::String VgetDanteReceiveConnectionName(int32_t channel) const;
    int32_t VgetDanteReceiveChannelSamplingRate(int32_t channel) const;
    bool VgetDanteReceiveChannelMuteState(int32_t channel) const;
    uint16_t VgetPendingRequestBits(int32_t channel) const;

    /** Copies of the whole 128-entry tables, taken under the data lock. */
    juce::StringArray VgetDanteTransmitChannelNames() const;
    juce::StringArray VgetDanteTransmitChannelLabels() const;
    juce::Array<bool> VgetDanteTransmitChannelMuteStates() const;
    juce::Array<bool> VgetDanteTransmitChannelEnableStates() const;
    juce::Array<int32_t> VgetDanteTransmitChannelSamplingRates() const;
    juce::StringArray VgetDanteReceiveChannelNames() const;
    juce::StringArray VgetDanteReceiveConnectionNames() const;
    juce::Array<bool> VgetDanteReceiveChannelMuteStates() const;
    juce::Array<int32_t> VgetDanteReceiveChannelSamplingRates() const;

    // --- requests (message thread): to the facade with the device's name; nothing without an identity ---
    void VconfigSetDeviceName(const juce::String& newName);
    void VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket);
    /** The addresses as values whose most significant byte is the first dotted number (vaddressValue). */
    void VconfigDeviceInterfaceStatic(int32_t interfaceNumber, uint32_t address, uint32_t subnet, uint32_t gateway, uint32_t dns);
    void VconfigDeviceInterfaceDynamic(int32_t interfaceNumber);
    void VconfigDeviceEncodingFormat(int64_t encoding);
    void VconfigDeviceSamplingRate(int64_t sampleRate);
    void VconfigDeviceClockingSlaveOnly(bool flag);
    void VconfigDeviceClockingPerferredMaster(bool flag);
    void VsendDeviceIfstatClearError();
    void VsendDeviceIfstatQuery();
    void VsendDeviceIdentify();
    void VsendDeviceSoftReset();
    void VcleanupAndDisconnectDevice();

    /** Channel requests: the local value and its pending bit at once, then the facade; nothing at all when the
        value is already the stored one. */
    void VconfigSetDeviceTransmitChannelEnable(int32_t channel, bool enable);
    void VconfigSetDeviceTransmitChannelMute(int32_t channel, bool mute);
    void VconfigSetDeviceReceiveChannelMute(int32_t channel, bool mute);
    void VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label);
    void VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& name);
    void VconfigClearDeviceReceiveChannel(int32_t channel);
    void VconfigConnectDeviceReceiveChannel(int32_t channel, const juce::String& transmitDevice,
                                            const juce::String& transmitChannel);

private:
    class VIfstatTimer : public juce::Timer
    {
    public:
        explicit VIfstatTimer(VDanteDeviceProxy& proxyToPoll) : proxy(proxyToPoll) {}
        void timerCallback() override { proxy.VpollInterfaceStatistics(); }

    private:
        VDanteDeviceProxy& proxy;
    };

    /** The per-interface check of the getters: true for 0 and 1, else the diagnostic of the operation. */
    static bool vcheckInterface(int32_t interfaceNumber, const char* operationName);
    /** The per-interface check of the updates: 0 or 1 and below DANTE_NUM_INTERFACE (under the data lock). */
    bool vcheckReportedInterface(int32_t interfaceNumber, const char* operationName) const;
    /** The channel check of a getter against a count (skipped without a Dante identity). */
    bool vcheckChannel(int32_t channel, bool transmit, const char* operationName) const;
    bool vcheckReportedChannel(int32_t channel, const char* operationName, bool transmit) const;
    void vsendCodes(const VDanteChannelTables::VCodes& codes, int32_t channel);
    /** Online from the link states, then ready following it. */
    void vapplyOnline(bool online);
    /** NAME under the data lock, for the facade calls; empty without an identity. */
    juce::String vfacadeName() const;
    bool vhasIdentity() const noexcept { return VgetDeviceIdentity() != nullptr; }

    VDanteDeviceID* danteIdentity = nullptr; // the identity VDeviceProxy owns, when it is a Dante one
    mutable juce::CriticalSection dataLock;

    std::atomic<bool> channelCountsKnown { false };
    std::atomic<bool> announced { false };
    std::atomic<bool> ifstatPolling { false };
    std::array<std::atomic<bool>, interfaceCapacity> interfaceLinkUp {};
    std::atomic<int64_t> transmitLatency { 0 };
    std::atomic<int64_t> transmitFramesPerPacket { 0 };
    std::atomic<int64_t> receiveLatency { 0 };
    std::array<std::atomic<int32_t>, interfaceCapacity> clockPortState {};
    std::array<juce::String, interfaceCapacity> clockPortStateName; // data lock
    std::atomic<int32_t> servoState { initialServoState };
    juce::String servoStateName; // data lock
    std::atomic<int32_t> clockingValueA { 0 };
    std::atomic<int32_t> clockingValueB { 0 };
    std::atomic<uint16_t> clockingValueC { 0 };
    std::array<std::atomic<int32_t>, interfaceCapacity> txUtilisation {};
    std::array<std::atomic<int32_t>, interfaceCapacity> rxUtilisation {};
    std::array<std::atomic<int32_t>, interfaceCapacity> txErrorCount {};
    std::array<std::atomic<int32_t>, interfaceCapacity> rxErrorCount {};
    std::array<std::atomic<uint16_t>, interfaceCapacity> ifstatFlags {};
    std::array<std::atomic<int32_t>, interfaceCapacity> interfaceSpeed {};
    VDanteChannelTables channels; // data lock

    // Copies of interface 0's MAC and IP handed out through the base getters' pointers (message thread).
    mutable VMacBytes macCopy {};
    mutable VAddressBytes ipCopy {};

    VIfstatTimer ifstatTimer { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceProxy)
};
