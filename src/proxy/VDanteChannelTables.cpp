#include "proxy/VDanteChannelTables.h"

#include "proxy/VDeviceActionCodes.h"

namespace C = VDeviceActionCode;

VDanteChannelTables::VDanteChannelTables()
{
    for (auto* table : { &transmitChannelNames, &transmitChannelLabels, &receiveChannelNames, &receiveChannelSubscriptions })
        for (int32_t channel = 0; channel < channelCapacity; ++channel)
            table->add({});
    transmitChannelMuted.fill(true);
    receiveChannelMuted.fill(true);
}

template <typename Value>
void VDanteChannelTables::vapply(VCodes& codes, Value& stored, const Value& incoming, int32_t channel, uint16_t bit,
                                 int32_t changedCode, int32_t confirmedCode)
{
    auto& bits = pendingRequestBits[(size_t) channel];
    if (! (stored == incoming))
    {
        stored = incoming;
        codes.push_back(changedCode);
    }
    else if (bit != 0 && (bits & bit) != 0)
    {
        bits = static_cast<uint16_t>(bits & ~bit);
        codes.push_back(confirmedCode);
    }
}

void VDanteChannelTables::vapplyText(VCodes& codes, juce::StringArray& table, const juce::String& incoming, int32_t channel,
                                     uint16_t bit, int32_t changedCode, int32_t confirmedCode)
{
    vapply(codes, table.getReference(channel), incoming, channel, bit, changedCode, confirmedCode);
}

VDanteChannelTables::VCodes VDanteChannelTables::VapplyTransmitName(int32_t channel, const juce::String& name,
                                                                   const juce::String& label)
{
    VCodes codes;
    if (! visChannel(channel))
        return codes;
    vapplyText(codes, transmitChannelNames, name, channel, transmitNamePending, C::transmitNameChanged, C::transmitNameConfirmed);
    vapplyText(codes, transmitChannelLabels, label, channel, transmitLabelPending, C::transmitLabelChanged,
               C::transmitLabelConfirmed);
    return codes;
}

VDanteChannelTables::VCodes VDanteChannelTables::VapplyTransmitInfo(int32_t channel, int32_t sampleRate, bool enabled, bool muted)
{
    VCodes codes;
    if (! visChannel(channel))
        return codes;
    const auto index = (size_t) channel;
    vapply(codes, transmitChannelSampleRates[index], sampleRate, channel, 0, C::transmitSampleRateChanged, 0);
    vapply(codes, transmitChannelEnabled[index], enabled, channel, transmitEnablePending, C::transmitEnableChanged,
           C::transmitEnableConfirmed);
    vapply(codes, transmitChannelMuted[index], muted, channel, transmitMutePending, C::transmitMuteChanged,
           C::transmitMuteConfirmed);
    return codes;
}

VDanteChannelTables::VCodes VDanteChannelTables::VapplyReceiveName(int32_t channel, const juce::String& name)
{
    VCodes codes;
    if (visChannel(channel))
        vapplyText(codes, receiveChannelNames, name, channel, receiveNamePending, C::receiveNameChanged, C::receiveNameConfirmed);
    return codes;
}

VDanteChannelTables::VCodes VDanteChannelTables::VapplyReceiveSubscription(int32_t channel, const juce::String& subscription)
{
    VCodes codes;
    if (visChannel(channel))
        vapplyText(codes, receiveChannelSubscriptions, subscription, channel, receiveSubscriptionPending,
                   C::receiveSubscriptionChanged, C::receiveSubscriptionConfirmed);
    return codes;
}

VDanteChannelTables::VCodes VDanteChannelTables::VapplyReceiveInfo(int32_t channel, int32_t sampleRate, bool muted)
{
    VCodes codes;
    if (! visChannel(channel))
        return codes;
    const auto index = (size_t) channel;
    vapply(codes, receiveChannelSampleRates[index], sampleRate, channel, 0, C::receiveSampleRateChanged, 0);
    vapply(codes, receiveChannelMuted[index], muted, channel, receiveMutePending, C::receiveMuteChanged, C::receiveMuteConfirmed);
    return codes;
}

template <typename Value>
bool VDanteChannelTables::vrequest(Value& stored, const Value& requested, int32_t channel, uint16_t bit)
{
    if (stored == requested)
        return false;
    stored = requested;
    pendingRequestBits[(size_t) channel] = static_cast<uint16_t>(pendingRequestBits[(size_t) channel] | bit);
    return true;
}

bool VDanteChannelTables::VrequestTransmitEnable(int32_t channel, bool enable)
{
    return visChannel(channel) && vrequest(transmitChannelEnabled[(size_t) channel], enable, channel, transmitEnablePending);
}

bool VDanteChannelTables::VrequestTransmitMute(int32_t channel, bool mute)
{
    return visChannel(channel) && vrequest(transmitChannelMuted[(size_t) channel], mute, channel, transmitMutePending);
}

bool VDanteChannelTables::VrequestReceiveMute(int32_t channel, bool mute)
{
    return visChannel(channel) && vrequest(receiveChannelMuted[(size_t) channel], mute, channel, receiveMutePending);
}

bool VDanteChannelTables::VrequestTransmitLabel(int32_t channel, const juce::String& label, juce::String& oldLabel)
{
    if (! visChannel(channel))
        return false;
    const juce::String previous = transmitChannelLabels[channel];
    if (! vrequest(transmitChannelLabels.getReference(channel), label, channel, transmitLabelPending))
        return false;
    oldLabel = previous;
    return true;
}

bool VDanteChannelTables::VrequestReceiveName(int32_t channel, const juce::String& name)
{
    return visChannel(channel) && vrequest(receiveChannelNames.getReference(channel), name, channel, receiveNamePending);
}

bool VDanteChannelTables::VrequestClearSubscription(int32_t channel)
{
    return visChannel(channel)
           && vrequest(receiveChannelSubscriptions.getReference(channel), juce::String(), channel, receiveSubscriptionPending);
}

bool VDanteChannelTables::VrequestSubscription(int32_t channel, const juce::String& transmitDevice,
                                               const juce::String& transmitChannel)
{
    return visChannel(channel)
           && vrequest(receiveChannelSubscriptions.getReference(channel), vmakeSubscription(transmitDevice, transmitChannel),
                       channel, receiveSubscriptionPending);
}
