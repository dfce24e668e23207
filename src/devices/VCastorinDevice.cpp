#include "devices/VCastorinDevice.h"

#include "core/definitions/VTenoroDeviceDefinition.h"

VCastorinDevice::VCastorinDevice(VDiscoveredDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{
    VsetDefaultSize(250, 120);
}

juce::String VCastorinDevice::VgetManufacturerName() const
{
    if (const auto* definition = VgetTenoroDeviceDefinition())
        return definition->VgetManufacturer();
    return "Vorlan";
}
