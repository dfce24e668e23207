#pragma once

#include "dante/lib/routing/dr_routing.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** The Dante control's record of one Dante device, as far as routing uses it: its name, its routing device,
    the ping state, the two routing request ids under the device lock, the channel counts and arrays that the
    routing device returns, and the per-channel values and unicast performance that the routing processor
    stores. The routing thread writes the channel fields; the facade reads them in the listener call that
    follows. The identity, interface, clocking and statistics fields of the monitoring side join it with the
    monitoring processor. */
class VDanteProcessDevice
{
public:
    static constexpr int channelCapacity = 128;

    explicit VDanteProcessDevice(const juce::String& name);

    const juce::String& getName() const noexcept { return name; }

    dr_device* routingDevice = nullptr;
    bool online = false;
    bool routingOpen = false;
    bool pingPending = false;
    int32_t pingRetryBudget = -1;

    // request slots, each under the device lock
    void VsetPendingRoutingRequest(uintptr_t id);
    void VclearPendingRoutingRequest(uintptr_t id);
    bool VhasPendingRoutingRequest() const;
    void VsetPendingRoutingUpdateRequest(uintptr_t id);
    void VclearPendingRoutingUpdateRequest(uintptr_t id);
    bool VhasPendingRoutingUpdateRequest() const;
    /** Waits until no routing critical request is outstanding, at most timeoutMs (the processors clear it on
        the answer or the time-out of the request; once their loop has ended nothing would). */
    void VwaitForRoutingCriticalRequest(int timeoutMs = 60000) const;

    // routing side
    uint16_t txChannelCount = 0, rxChannelCount = 0;
    dr_txchannel** txChannels = nullptr;
    dr_rxchannel** rxChannels = nullptr;

    bool VupdateTransmitChannelName(int channel, const juce::String& channelName, const juce::String& label);
    bool VupdateTransmitChannelInfo(int channel, uint32_t sampleRate, bool enabled, bool muted);
    bool VupdateReceiveChannelName(int channel, const juce::String& channelName);
    bool VupdateReceiveChannelConnectionName(int channel, const juce::String& subscription);
    bool VudpateReceiveChannelInfo(int channel, uint32_t sampleRate, bool muted);
    bool VsetTxLatency(uint64_t value);
    bool VsetTxFramesPerPacket(uint64_t value);
    bool VsetRxLatency(uint64_t value);

    juce::String getTransmitChannelName(int channel) const;
    juce::String getTransmitChannelLabel(int channel) const;
    juce::String getReceiveChannelName(int channel) const;
    juce::String getReceiveSubscription(int channel) const;
    uint32_t getTransmitSampleRate(int channel) const;
    uint64_t getTxLatency() const noexcept { return txLatency; }
    uint64_t getTxFramesPerPacket() const noexcept { return txFramesPerPacket; }
    uint64_t getRxLatency() const noexcept { return rxLatency; }

private:
    static bool isChannel(int channel) { return channel >= 0 && channel < channelCapacity; }

    juce::String name;
    juce::CriticalSection lock;
    uintptr_t routingCriticalRequest = 0, routingUpdateRequest = 0;

    std::array<juce::String, channelCapacity> txName, txLabel, rxName, rxSubscription;
    std::array<uint32_t, channelCapacity> txRate {}, rxRate {};
    std::array<uint8_t, channelCapacity> txEnabled {}, txMuted {}, rxMuted {};
    uint64_t txLatency = 0, txFramesPerPacket = 0, rxLatency = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteProcessDevice)
};
