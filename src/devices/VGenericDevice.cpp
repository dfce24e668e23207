#include "devices/VGenericDevice.h"

#include "core/definitions/VTenoroDeviceDefinition.h"
#include "devices/VPanelDeviceSupport.h"

VGenericDevice::VGenericDevice(VDiscoveredDevice* mappedDevice) : VTenoroBaseDevice(mappedDevice)
{
    VsetDefaultSize(250, 120);
}

bool VGenericDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "GENERIC_DEVICE", full, a, b);
}

bool VGenericDevice::VcreateObjectControlPanel(VBaseObject* displayOwner, juce::Array<VBaseObject*>& displays,
                                               juce::StringArray& names)
{
    juce::ignoreUnused(displayOwner, displays, names);
    return true;
}

VBaseObject* VGenericDevice::VcreateDefaultChild()
{
    const auto* definition = VgetTenoroDeviceDefinition();
    if (definition == nullptr || definition->VgetChildContainerTemplate().isEmpty())
        return nullptr;
    return vaddPagesFromTemplate(*this, this, definition->VgetChildContainerTemplate(), vgetPanelTemplateFolder(), false);
}
