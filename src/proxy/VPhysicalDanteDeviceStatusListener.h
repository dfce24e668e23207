#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Told of the Dante state of a discovered device, in eighteen notices. The per-channel notices carry the
    confirmed flag (true when the device confirmed a change the console asked for), the channel number from 0
    and the new value; the two rate notices carry the channel and the value. The configuration notice goes only
    to the members of the device's second Dante list. Every notice arrives on the message thread; the bodies are
    empty. */
class VPhysicalDanteDeviceStatusListener
{
public:
    virtual ~VPhysicalDanteDeviceStatusListener() = default;

    virtual void VdanteDeviceIdentityChanged(const juce::String& danteDeviceName, int64_t value1, int64_t value2)
    {
        juce::ignoreUnused(danteDeviceName, value1, value2);
    }
    virtual void VdanteDeviceOnlineChanged(bool online) { juce::ignoreUnused(online); }
    virtual void VdanteDeviceInterfaceChanged(int interfaceNumber) { juce::ignoreUnused(interfaceNumber); }
    virtual void VdanteDeviceClockChanged() {}
    virtual void VdanteDeviceConfigChanged() {}
    virtual void VdanteChannelCountsChanged(int receiveCount, int transmitCount)
    {
        juce::ignoreUnused(receiveCount, transmitCount);
    }
    virtual void VdanteTransmitChannelNameChanged(bool confirmed, int channel, const juce::String& name)
    {
        juce::ignoreUnused(confirmed, channel, name);
    }
    virtual void VdanteTransmitChannelLabelChanged(bool confirmed, int channel, const juce::String& label)
    {
        juce::ignoreUnused(confirmed, channel, label);
    }
    virtual void VdanteTransmitChannelEnableChanged(bool confirmed, int channel, bool enabled)
    {
        juce::ignoreUnused(confirmed, channel, enabled);
    }
    virtual void VdanteTransmitChannelMuteChanged(bool confirmed, int channel, bool muted)
    {
        juce::ignoreUnused(confirmed, channel, muted);
    }
    virtual void VdanteTransmitChannelRateChanged(int channel, int64_t rate) { juce::ignoreUnused(channel, rate); }
    virtual void VdanteReceiveChannelNameChanged(bool confirmed, int channel, const juce::String& name)
    {
        juce::ignoreUnused(confirmed, channel, name);
    }
    virtual void VdanteReceiveChannelMuteChanged(bool confirmed, int channel, bool muted)
    {
        juce::ignoreUnused(confirmed, channel, muted);
    }
    virtual void VdanteReceiveChannelConnectionChanged(bool confirmed, int channel, const juce::String& connection)
    {
        juce::ignoreUnused(confirmed, channel, connection);
    }
    virtual void VdanteReceiveChannelRateChanged(int channel, int64_t rate) { juce::ignoreUnused(channel, rate); }
    virtual void VdanteDeviceLatencyChanged(int64_t latency) { juce::ignoreUnused(latency); }
    virtual void VdanteDeviceErrorReported(const juce::String& text) { juce::ignoreUnused(text); }
    virtual void VdanteDeviceRemoved() {}
};
