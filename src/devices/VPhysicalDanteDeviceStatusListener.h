#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDiscoveredDevice;

/** Told of the Dante state of a discovered device (a VDiscoveredDevice, which the proxy layer implements). The
    per-channel notices carry the confirmed flag (true when the device confirmed a change the console asked for),
    the channel number from 0 and the value the Dante proxy holds when the notice is delivered. VdanteDeviceStatusChanged goes only to the device's second Dante
    list. Every notice arrives on the message thread; the bodies are empty. */
class VPhysicalDanteDeviceStatusListener
{
public:
    virtual ~VPhysicalDanteDeviceStatusListener() = default;

    virtual void VdanteDeviceIdentityChanged(const juce::String& name, const juce::String& vendorName,
                                             const juce::String& modelName)
    {
        juce::ignoreUnused(name, vendorName, modelName);
    }
    /** One call per interface; MAC and address are null for an interface the device keeps no record of. */
    virtual void VdanteInterfaceAddressChanged(int32_t interfaceCount, int32_t interfaceNumber, const uint8_t* mac,
                                               const uint8_t* address)
    {
        juce::ignoreUnused(interfaceCount, interfaceNumber, mac, address);
    }
    virtual void VdanteDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
    {
        juce::ignoreUnused(device, online);
    }
    virtual void VdanteInterfaceSpeedChanged(int32_t interfaceNumber, int32_t interfaceCount, int32_t speed)
    {
        juce::ignoreUnused(interfaceNumber, interfaceCount, speed);
    }
    /** Encoding, sample rate, versions, interface details, latency, clocking or statistics changed. */
    virtual void VdanteDeviceStatusChanged() {}
    virtual void VdanteChannelCountChanged(int32_t receiveCount, int32_t transmitCount)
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
    /** Never called. */
    virtual void VdanteReservedA() {}
    virtual void VdanteReservedB() {}
    virtual void VdanteReservedC(int64_t value) { juce::ignoreUnused(value); }
};
