#include "model/VControlPanelTouchContainer.h"

#include "model/VControlPanelScreenSizes.h"

VControlPanelTouchContainer::VControlPanelTouchContainer() : VControlPanelContainer(vtouchPanelSizes, 1, false, 800, 430)
{
}

bool VControlPanelTouchContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "TOUCH_PANEL", full, a, b);
}
