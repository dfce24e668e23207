#pragma once

#include "proxy/VDantePhysicalDevice.h"

#include <juce_core/juce_core.h>

#include <cstdint>

/** A discovered Dante device whose tables and sample rate the test writes, and which records the subscription
    requests it is given ("connect r name@device", "clear r"). Its transmit and receive channels are named "01",
    "02", ..., as a device reports its channels' names. */
class VFakeDanteSide : public VDantePhysicalDevice
{
public:
    VFakeDanteSide(const juce::String& deviceName, int receive, int transmit)
        : name(deviceName), numIn(receive), numOut(transmit)
    {
        for (auto* table : { &transmitNames, &transmitLabels, &subscriptions })
            for (int i = 0; i < 128; ++i)
                table->add({});
        for (int t = 0; t < 128; ++t)
            transmitNames.set(t, juce::String(t + 1).paddedLeft('0', 2));
        receiveNames = transmitNames;
    }
    juce::String VgetDanteDeviceName() const override { return name; }
    int64_t VgetDanteSamplingRate() const override { return sampleRate; }
    int VgetDanteNumberOfReceiveChannels() const override { return numIn; }
    int VgetDanteNumberOfTransmitChannels() const override { return numOut; }
    const juce::StringArray* VgetDanteTransmitChannelNames() const override { return &transmitNames; }
    const juce::StringArray* VgetDanteTransmitChannelLabels() const override { return &transmitLabels; }
    const juce::StringArray* VgetDanteReceiveConnectionNames() const override { return &subscriptions; }
    const juce::StringArray* VgetDanteReceiveChannelNames() const override { return &receiveNames; }
    juce::String VgetDanteReceiveChannelName(int32_t channel) const override { return receiveNames[channel]; }
    juce::String VgetDanteTransmitChannelName(int32_t channel) const override { return transmitNames[channel]; }
    bool VhasDanteProxy() const override { return true; }
    void VconfigConnectDeviceReceiveChannel(int32_t channel, const juce::String& transmitDevice,
                                            const juce::String& transmitChannel) override
    {
        requests.add("connect " + juce::String(channel) + " " + transmitChannel + "@" + transmitDevice);
    }
    void VconfigClearDeviceReceiveChannel(int32_t channel) override { requests.add("clear " + juce::String(channel)); }

    /** The device reports the receive channel's subscription ("01@B"; empty: none), as the network would. */
    void vreportSubscription(int receiveChannel, const juce::String& subscription, bool confirmed = false)
    {
        subscriptions.set(receiveChannel, subscription);
        VsendDanteNotice([&](VPhysicalDanteDeviceStatusListener& l) {
            l.VdanteReceiveChannelConnectionChanged(confirmed, receiveChannel, subscription);
        });
    }

    juce::String name;
    int numIn, numOut;
    int64_t sampleRate = 48000;
    juce::StringArray transmitNames, receiveNames, transmitLabels, subscriptions;
    juce::StringArray requests;
};
