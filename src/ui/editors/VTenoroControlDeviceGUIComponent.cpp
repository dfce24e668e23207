#include "ui/editors/VTenoroControlDeviceGUIComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "devices/VTenoroControlDevice.h"

namespace
{
constexpr int32_t vsaveDesignTitleID = 135;
constexpr int32_t vsaveFailedMessageID = 136;
constexpr int32_t vsavedMessageID = 137;
} // namespace

VTenoroControlDeviceGUIComponent::VTenoroControlDeviceGUIComponent(VComponent* modelToShow)
    : VDeviceGUIComponent(modelToShow)
{
}

VTenoroControlDeviceGUIComponent::~VTenoroControlDeviceGUIComponent() = default;

bool VTenoroControlDeviceGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    if (VgetDisplayMode() != 1)
    {
        VaddModelNameMappingMenu(menu);
        if (VSystemSettings::getInstance().VisSuperUser())
        {
            menu.addItem(exportPanelItemID, vgetText(786), true); // "Export Universal Control Panel"
            menu.addSeparator();
        }
    }
    return VDeviceGUIComponent::VaddPopupItems(menu);
}

void VTenoroControlDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId >= noDeviceItemID)
    {
        VperformMappingAction(itemId, "VTenoroControlDeviceGUIComponent");
        return;
    }
    if (itemId != exportPanelItemID)
    {
        VDeviceGUIComponent::VperformPopupAction(itemId);
        return;
    }
    if (dynamic_cast<VTenoroControlDevice*>(VgetDataModel()) == nullptr)
        return;
    VchooseFile(vgetMessage(vsaveDesignTitleID), "*.xml", true,
                [this](const juce::File& chosen) { VexportPanelToFile(chosen); });
}

void VTenoroControlDeviceGUIComponent::VexportPanelToFile(const juce::File& target)
{
    const auto* device = dynamic_cast<VTenoroControlDevice*>(VgetDataModel());
    if (device == nullptr)
        return;
    if (device->VexportUniversalControlDesign(target))
        vshowInformationMessage(vgetMessage(vsavedMessageID));
    else
        vshowWarningBox(vgetMessage(vsaveFailedMessageID));
}
