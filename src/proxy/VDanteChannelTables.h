#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <vector>

/** The mirror of a Dante device's 128 transmit and 128 receive channels: names, labels, sample rates, enable
    and mute states, each receive channel's subscription ("channel@device", empty when unsubscribed), and one
    mask of requests awaiting the device's confirmation per channel index (shared by the transmit and the
    receive channel of that index).

    A report (VapplyReport...) stores what differs and answers the action codes to send: the lower-case code of
    a value the device changed on its own, or the upper-case code of a request it confirmed (whose bit is then
    cleared). A request (VapplyRequest...) stores the requested value at once and sets its bit; it answers false,
    changing nothing, when the value is the stored one, so that nothing is sent to the device.

    A plain value with no lock: its owner, the Dante device proxy, guards it. Channel indexes outside 0 to 127
    are refused by every operation. */
class VDanteChannelTables
{
public:
    static constexpr int32_t channelCapacity = 128;

    /** The request bits of one channel index. */
    enum VPendingBit : uint16_t
    {
        transmitNamePending = 0x01, // never set: the console does not rename transmit channels
        transmitLabelPending = 0x02,
        transmitEnablePending = 0x04,
        transmitMutePending = 0x08,
        receiveNamePending = 0x20,
        receiveMutePending = 0x40,
        receiveSubscriptionPending = 0x80
    };

    /** Action code indexes (VDeviceActionCodes.h) in the order the values were compared. */
    using VCodes = std::vector<int32_t>;

    VDanteChannelTables();

    static constexpr bool visChannel(int32_t channel) noexcept { return channel >= 0 && channel < channelCapacity; }

    // --- reports of the device ---
    VCodes VapplyTransmitName(int32_t channel, const juce::String& name, const juce::String& label);
    VCodes VapplyTransmitInfo(int32_t channel, int32_t sampleRate, bool enabled, bool muted);
    VCodes VapplyReceiveName(int32_t channel, const juce::String& name);
    VCodes VapplyReceiveSubscription(int32_t channel, const juce::String& subscription);
    VCodes VapplyReceiveInfo(int32_t channel, int32_t sampleRate, bool muted);

    // --- requests of the console: true when the value was new (stored, bit set) ---
    bool VrequestTransmitEnable(int32_t channel, bool enable);
    bool VrequestTransmitMute(int32_t channel, bool mute);
    bool VrequestReceiveMute(int32_t channel, bool mute);
    /** On success oldLabel holds the label before the request. */
    bool VrequestTransmitLabel(int32_t channel, const juce::String& label, juce::String& oldLabel);
    bool VrequestReceiveName(int32_t channel, const juce::String& name);
    bool VrequestClearSubscription(int32_t channel);
    bool VrequestSubscription(int32_t channel, const juce::String& transmitDevice, const juce::String& transmitChannel);

    /** The subscription text of a transmit channel of a device: "channel@device". */
    static juce::String vmakeSubscription(const juce::String& transmitDevice, const juce::String& transmitChannel)
    {
        return transmitChannel + "@" + transmitDevice;
    }

    uint16_t VgetPendingBits(int32_t channel) const noexcept { return visChannel(channel) ? pendingRequestBits[(size_t) channel] : 0; }

    juce::StringArray transmitChannelNames;
    juce::StringArray transmitChannelLabels;
    std::array<int32_t, channelCapacity> transmitChannelSampleRates {};
    std::array<bool, channelCapacity> transmitChannelEnabled {};
    std::array<bool, channelCapacity> transmitChannelMuted {};
    juce::StringArray receiveChannelNames;
    juce::StringArray receiveChannelSubscriptions;
    std::array<int32_t, channelCapacity> receiveChannelSampleRates {};
    std::array<bool, channelCapacity> receiveChannelMuted {};
    std::array<uint16_t, channelCapacity> pendingRequestBits {};

private:
    /** One reported value: stored with the changed code when it differs, else its set bit (0: none) is cleared
        with the confirmed code. */
    template <typename Value>
    void vapply(VCodes& codes, Value& stored, const Value& incoming, int32_t channel, uint16_t bit, int32_t changedCode,
                int32_t confirmedCode);
    void vapplyText(VCodes& codes, juce::StringArray& table, const juce::String& incoming, int32_t channel, uint16_t bit,
                    int32_t changedCode, int32_t confirmedCode);
    template <typename Value>
    bool vrequest(Value& stored, const Value& requested, int32_t channel, uint16_t bit);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteChannelTables)
};
