#include "model/VControlPanelMiniContainer.h"

#include "model/VControlPanelScreenSizes.h"
#include "model/VPropertySet.h"

VControlPanelMiniContainer::VControlPanelMiniContainer() : VControlPanelContainer(vbasePanelSizes, 3, true, 800, 600) {}

bool VControlPanelMiniContainer::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwritePageElement(stream, "MINI_PANEL", full, a, b);
}

bool VControlPanelMiniContainer::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VControlPanelContainer::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set != nullptr)
        set->VresetEntry(vrowPassword);
    return true;
}

bool VControlPanelMiniContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    return VloadPageFromResource(resourceName, "MINI_PANEL", "VControlPanelMiniContainer");
}
