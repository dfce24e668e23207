#include "devices/VTenoroDSPDevice.h"

#include "proxy/VTenoroDSPPhysicalDevice.h"

VTenoroDSPDevice::VTenoroDSPDevice(VPhysicalDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{

}

bool VTenoroDSPDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "TENORO_DSP_DEVICE", full, a, b);
}

bool VTenoroDSPDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    if (onDevice)
    {
        auto* device = dynamic_cast<VTenoroDSPPhysicalDevice*>(VgetPhysicalDevice());
        return device != nullptr && device->VrecallDevicePreset(static_cast<uint16_t>(presetID));
    }
    return true;
}

bool VTenoroDSPDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    juce::ignoreUnused(fromPresetID, toPresetID);
    return true;
}
