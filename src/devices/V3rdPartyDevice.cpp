#include "devices/V3rdPartyDevice.h"

V3rdPartyDevice::V3rdPartyDevice(VDiscoveredDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{
    VsetDefaultSize(250, 120);
}

bool V3rdPartyDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "THIRD_PARTY_DEVICE", full, a, b);
}
