#pragma once

#include "dante/lib/routing/dr_routing.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>

/** The Dante control's record of one Dante device: its name and id, its two network interfaces, its clocking,
    formats and statistics, its channels, its routing device, its flags and the request ids that keep at most one
    critical request per device in flight. The monitoring thread writes the identity, interface, clocking, format
    and statistics fields, the routing thread the channel fields; the facade reads them in the listener call that
    follows the write. The device lock guards only the three request ids.

    Reference counted: the process device list owns it, and a processor or a queued command that works with it
    holds a reference, so a device dropped from the list meanwhile stays alive until they are done. */
class VDanteProcessDevice : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VDanteProcessDevice>;

    static constexpr int channelCapacity = 128;
    static constexpr int interfaceCapacity = 2;
    static constexpr uint64_t noDeviceID = ~uint64_t { 0 };

    explicit VDanteProcessDevice(const juce::String& name);

    const juce::String& getName() const noexcept { return name; }
    uint64_t getDeviceID() const noexcept { return deviceID; }
    void VsetDeviceID(uint64_t id) noexcept { deviceID = id; }
    /** True while the id is one handed out by the list (2^48 and above), not yet the device's own. */
    bool VhasPlaceholderID() const noexcept { return static_cast<int64_t>(deviceID >> 32) >= 0x10000; }

    // The flags are written on whichever processor thread handles the facade's callback, and read by others.
    dr_device* routingDevice = nullptr;
    std::atomic<bool> online { false };
    std::atomic<bool> keepAliveSubscribed { false };
    std::atomic<bool> routingOpen { false };
    std::atomic<bool> pingPending { false };
    std::atomic<int32_t> pingRetryBudget { -1 };

    // request slots, each under the device lock
    void VsetPendingConMonRequest(uintptr_t id);
    void VclearPendingConMonRequest(uintptr_t id);
    bool VhasPendingConMonRequest() const;
    void VsetPendingRoutingRequest(uintptr_t id);
    void VclearPendingRoutingRequest(uintptr_t id);
    bool VhasPendingRoutingRequest() const;
    void VsetPendingRoutingUpdateRequest(uintptr_t id);
    void VclearPendingRoutingUpdateRequest(uintptr_t id);
    bool VhasPendingRoutingUpdateRequest() const;
    /** Wait until no critical request of that side is outstanding, at most timeoutMs (the processors clear it on
        the answer or on the time-out of the request, about 10.5 s; once their loop has ended nothing would). */
    static constexpr int waitBoundMs = 11000;
    void VwaitForConMonCriticalRequest(int timeoutMs = waitBoundMs) const;
    void VwaitForRoutingCriticalRequest(int timeoutMs = waitBoundMs) const;

    // --- interfaces (index 0 or 1; any other changes nothing) ---
    void VsetDanteDeviceInterfaceDHCP(int index, bool dhcp);
    void VsetDanteDeviceInterfaceDNS(int index, uint32_t address);
    void VsetDanteDeviceInterfaceGateway(int index, uint32_t address);
    void VsetDanteDeviceInterfaceSubnet(int index, uint32_t address);
    void VsetDanteDeviceInterfaceIP(int index, uint32_t address);
    void VsetDanteDeviceInterfaceMac(int index, const uint8_t mac[6]);
    void VsetDanteDevieIfFlags(int index, uint16_t flags);
    void VsetDanteDevieIfRxError(int index, uint32_t count);
    void VsetDanteDevieIfTxError(int index, uint32_t count);
    void VsetDanteDevieIfRxUtil(int index, uint32_t value);
    void VsetDanteDevieIfTxUtil(int index, uint32_t value);
    void VsetDanteDeviceClockState(int index, uint32_t state);

    // --- device values: true when something was written ---
    bool VsetNumberOfInterfaces(uint32_t count);
    bool VsetCapabilityFlags(uint32_t flags);
    bool VsetClockServoState(uint32_t state);
    bool VsetClockingField2(uint8_t preferredMaster);
    bool VsetClockingField3(uint32_t value);
    bool VsetClockingField4(uint32_t value);
    bool VsetClockingField5(uint16_t value);
    bool VsetSampleRate(uint64_t rate);
    bool VsetAvailableSampleRates(const juce::Array<uint64_t>& rates);
    bool VsetEncoding(uint64_t encoding);
    bool VsetAvailableEncodings(const juce::Array<uint64_t>& encodings);
    bool VsetManufacturerId(uint64_t id);
    bool VsetModelId(uint64_t id);
    bool VsetVendorName(const juce::String& text);
    bool VsetModelName(const juce::String& text);
    bool VsetProductVersion(const juce::String& text);
    bool VsetVersionModelName(const juce::String& text);
    bool VsetSoftwareVersion(const juce::String& text);
    bool VsetFirmwareVersion(const juce::String& text);
    bool VsetTxLatency(uint64_t value);
    bool VsetTxFramesPerPacket(uint64_t value);
    bool VsetRxLatency(uint64_t value);

    // --- routing side ---
    uint16_t txChannelCount = 0, rxChannelCount = 0;
    dr_txchannel** txChannels = nullptr;
    dr_rxchannel** rxChannels = nullptr;

    bool VupdateTransmitChannelName(int channel, const juce::String& channelName, const juce::String& label);
    bool VupdateTransmitChannelInfo(int channel, uint32_t sampleRate, bool enabled, bool muted);
    bool VupdateReceiveChannelName(int channel, const juce::String& channelName);
    bool VupdateReceiveChannelConnectionName(int channel, const juce::String& subscription);
    bool VudpateReceiveChannelInfo(int channel, uint32_t sampleRate, bool muted);

    // --- readers ---
    juce::String getTransmitChannelName(int channel) const;
    juce::String getTransmitChannelLabel(int channel) const;
    juce::String getReceiveChannelName(int channel) const;
    juce::String getReceiveSubscription(int channel) const;
    uint32_t getTransmitSampleRate(int channel) const;
    bool getTransmitEnabled(int channel) const;
    bool getTransmitMuted(int channel) const;
    uint32_t getReceiveSampleRate(int channel) const;
    bool getReceiveMuted(int channel) const;
    uint64_t getTxLatency() const noexcept { return txLatency; }
    uint64_t getTxFramesPerPacket() const noexcept { return txFramesPerPacket; }
    uint64_t getRxLatency() const noexcept { return rxLatency; }

    struct Interface
    {
        uint8_t mac[6] {};
        uint32_t address = 0, subnet = 0, gateway = 0, dns = 0; // network order, as the status carries them
        uint8_t dhcp = 0;
        uint32_t clockPortState = 0;
        uint32_t txUtilisation = 0, rxUtilisation = 0, txErrors = 0, rxErrors = 0;
        uint16_t statisticsFlags = 0;
    };
    /** Interface 0 or 1; any other index gives an empty record. */
    const Interface& getInterface(int index) const;
    uint32_t getNumberOfInterfaces() const noexcept { return numberOfInterfaces; }
    uint32_t getCapabilityFlags() const noexcept { return capabilityFlags; }
    uint32_t getClockServoState() const noexcept { return clockServoState; }
    uint8_t getPreferredMaster() const noexcept { return preferredMaster; }
    uint32_t getClockingValue3() const noexcept { return clockingValue3; }
    uint32_t getClockingValue4() const noexcept { return clockingValue4; }
    uint16_t getClockingWord() const noexcept { return clockingWord; }
    uint64_t getSampleRate() const noexcept { return sampleRate; }
    const juce::Array<uint64_t>& getAvailableSampleRates() const noexcept { return availableSampleRates; }
    uint64_t getEncoding() const noexcept { return encoding; }
    const juce::Array<uint64_t>& getAvailableEncodings() const noexcept { return availableEncodings; }
    uint64_t getManufacturerId() const noexcept { return manufacturerId; }
    uint64_t getModelId() const noexcept { return modelId; }
    const juce::String& getVendorName() const noexcept { return vendorName; }
    const juce::String& getModelName() const noexcept { return modelName; }
    const juce::String& getProductVersion() const noexcept { return productVersion; }
    const juce::String& getVersionModelName() const noexcept { return versionModelName; }
    const juce::String& getSoftwareVersion() const noexcept { return softwareVersion; }
    const juce::String& getFirmwareVersion() const noexcept { return firmwareVersion; }

private:
    static bool isChannel(int channel) { return channel >= 0 && channel < channelCapacity; }
    Interface* interfaceFor(int index, const char* setter);

    juce::String name;
    uint64_t deviceID = noDeviceID;
    juce::CriticalSection lock;
    uintptr_t routingCriticalRequest = 0, routingUpdateRequest = 0, conmonCriticalRequest = 0;

    std::array<Interface, interfaceCapacity> interfaces {};
    uint32_t numberOfInterfaces = 0, capabilityFlags = 0, clockServoState = 6;
    uint8_t preferredMaster = 0;
    uint32_t clockingValue3 = 0, clockingValue4 = 0;
    uint16_t clockingWord = 0;
    uint64_t sampleRate = 0, encoding = 0;
    juce::Array<uint64_t> availableSampleRates, availableEncodings;
    uint64_t manufacturerId = 0, modelId = 0;
    juce::String vendorName, modelName, productVersion, versionModelName, softwareVersion, firmwareVersion;

    std::array<juce::String, channelCapacity> txName, txLabel, rxName, rxSubscription;
    std::array<uint32_t, channelCapacity> txRate {}, rxRate {};
    std::array<uint8_t, channelCapacity> txEnabled {}, txMuted {}, rxMuted {};
    uint64_t txLatency = 0, txFramesPerPacket = 0, rxLatency = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteProcessDevice)
};
