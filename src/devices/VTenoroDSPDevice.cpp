#include "devices/VTenoroDSPDevice.h"

VTenoroDSPDevice::VTenoroDSPDevice(VPhysicalDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{

}

bool VTenoroDSPDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "TENORO_DSP_DEVICE", full, a, b);
}
