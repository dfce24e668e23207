#include "model/VControlPanelPCContainer.h"

#include "model/VControlPanelScreenSizes.h"

VControlPanelPCContainer::VControlPanelPCContainer() : VControlPanelContainer(vbasePanelSizes, 3, true, 800, 600) {}

bool VControlPanelPCContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "PC_PANEL", full, a, b);
}
