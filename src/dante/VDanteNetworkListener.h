#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** How the Dante facade reports Dante devices to the console (the Dante device proxy manager). The first argument
    is always the device name. Calls arrive on the Dante processor threads; a receiver hands the result to the
    message thread itself. Texts and lists are the process device's own copies, valid during the call. */
class VDanteNetworkListener
{
public:
    virtual ~VDanteNetworkListener() = default;

    virtual void VdeviceOnlineStatusChangedHandler(const juce::String& name, bool online) = 0;
    virtual void VdeviceManufacturerVersionsUpdateHandler(const juce::String&, const juce::String& /*vendorName*/,
                                                          uint64_t /*manufacturerId*/, const juce::String& /*modelName*/,
                                                          uint64_t /*modelId*/, const juce::String& /*productVersion*/) {}
    virtual void VdeviceInterfaceUpdateHandler(const juce::String&, uint64_t /*deviceId*/, uint32_t /*numberOfInterfaces*/,
                                               int /*interfaceIndex*/, const uint8_t* /*mac6*/, uint32_t /*address*/) {}
    virtual void VdeviceInterfaceOnlineStatusUpdateHandler(const juce::String&, uint64_t /*deviceId*/, int /*interfaceIndex*/,
                                                           bool /*linkUp*/, uint32_t /*linkSpeed*/) {}
    virtual void VdeviceInterfaceDetailUpdateHandler(const juce::String&, int /*interfaceIndex*/, uint32_t /*subnet*/,
                                                     uint32_t /*gateway*/, uint32_t /*dns*/, bool /*dhcp*/) {}
    virtual void VdeviceVersionsUpdateHandler(const juce::String&, const juce::String& /*model*/, const juce::String& /*software*/,
                                              const juce::String& /*firmware*/, uint32_t /*capabilityFlags*/) {}
    virtual void VdeviceSampleRateUpdateHandler(const juce::String&, uint64_t /*rate*/, const juce::Array<uint64_t>& /*available*/) {}
    virtual void VdeviceEncodingUpdateHandler(const juce::String&, uint64_t /*encoding*/, const juce::Array<uint64_t>& /*available*/) {}
    virtual void VdeviceClockingUpdateHandler(const juce::String&, uint32_t /*servoState*/, bool /*preferredMaster*/,
                                              uint32_t /*value3*/, uint32_t /*value4*/, uint16_t /*word*/) {}
    virtual void VdeviceClockingStateUpdateHandler(const juce::String&, int /*interfaceIndex*/, uint32_t /*portState*/) {}
    virtual void VdeviceIfstatUpdateHandler(const juce::String&, int /*interfaceIndex*/, uint32_t /*txErrors*/,
                                            uint32_t /*txUtilisation*/, uint32_t /*rxErrors*/, uint32_t /*rxUtilisation*/,
                                            uint16_t /*flags*/) {}
    virtual void VdeviceUnicastPerformanceUpdateHandler(const juce::String&, uint64_t /*txLatency*/, uint64_t /*txFramesPerPacket*/,
                                                        uint64_t /*rxLatency*/) {}
    virtual void VdeviceNumberOfDanteIOUpdateHandler(const juce::String&, int /*rxCount*/, int /*txCount*/) {}
    virtual void VdeviceDanteTransmitChannelNameChangedHandler(const juce::String&, int /*channel*/, const juce::String& /*name*/,
                                                               const juce::String& /*label*/) {}
    virtual void VdeviceDanteTransmitChannelInfoChangedHandler(const juce::String&, int /*channel*/, uint32_t /*sampleRate*/,
                                                               bool /*enabled*/, bool /*muted*/) {}
    virtual void VdeviceDanteReceiveChannelNameChangedHandler(const juce::String&, int /*channel*/, const juce::String& /*name*/) {}
    virtual void VdeviceDanteReceiveChannelConnectionChangedHandler(const juce::String&, int /*channel*/,
                                                                    const juce::String& /*subscription*/) {}
    virtual void VdeviceDanteReceiveChannelInfoChangedHandler(const juce::String&, int /*channel*/, uint32_t /*sampleRate*/,
                                                              bool /*muted*/) {}
};
