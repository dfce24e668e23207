#include "ui/editors/VCastorinSMDeviceGUIComponent.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"

namespace
{
constexpr int32_t vwebInterfaceTextID = 252;
constexpr int32_t vcontrolManagementTextID = 253;
constexpr int32_t vschedulerTextID = 254;
} // namespace

bool VCastorinSMDeviceGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    if (VgetDisplayMode() != 1)
    {
        menu.addItem(webInterfaceItemID, vgetText(vwebInterfaceTextID), false);
        menu.addItem(controlManagementItemID, vgetText(vcontrolManagementTextID), false);
        menu.addItem(schedulerItemID, vgetText(vschedulerTextID), false);
        menu.addSeparator();
    }
    return VCastorinDeviceGUIComponent::VaddPopupItems(menu);
}

void VCastorinSMDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId >= webInterfaceItemID && itemId <= schedulerItemID)
    {
        VDEBUG_LOG(info, "VCastorinSMDeviceGUIComponent->VperformPopupAction ID pressed : " + juce::String(itemId));
        return;
    }
    VCastorinDeviceGUIComponent::VperformPopupAction(itemId);
}
