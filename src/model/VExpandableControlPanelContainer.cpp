#include "model/VExpandableControlPanelContainer.h"

#include "model/VControlPanelScreenSizes.h"

VExpandableControlPanelContainer::VExpandableControlPanelContainer()
    : VControlPanelContainer(vbasePanelSizes, 3, true, 800, 600)
{
}

bool VExpandableControlPanelContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "EXPANABLE_PANEL", full, a, b);
}

bool VExpandableControlPanelContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    return VloadPageFromResource(resourceName, "EXPANABLE_PANEL", "VExpandableControlPanelContainer");
}
