#include "devices/VCastorinDSPDevice.h"

VCastorinDSPDevice::VCastorinDSPDevice(VPhysicalDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ "SCHEMATIC" });
}

bool VCastorinDSPDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASTORIN_DEVICE", full, a, b);
}
