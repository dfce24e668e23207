#include "model/VControlPanelWebContainer.h"

#include "model/VControlPanelScreenSizes.h"

VControlPanelWebContainer::VControlPanelWebContainer() : VControlPanelContainer(vbasePanelSizes, 3, true, 800, 600) {}

bool VControlPanelWebContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "WEB_PANEL", full, a, b);
}
