#include "ui/editors/VDanteDeviceGUIComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VProjectContainer.h"
#include "net/VGenericProtocolDefinition.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"
#include "ui/kit/VModalDialog.h"

namespace
{
constexpr int32_t vdanteMappingTextID = 637;
constexpr int32_t vcontrolIPSettingTextID = 638;
constexpr int32_t vsetupIPTextID = 639;
constexpr int32_t vdialogTitleTextID = 640;
constexpr int32_t vmapPhysicalDeviceTextID = 246;
constexpr int32_t vinvalidIPMessageID = 53;

constexpr int32_t vemptyDialogHeight = 130;
constexpr int32_t vdialogBaseHeight = 180;
} // namespace

VDanteDeviceGUIComponent::VDanteDeviceGUIComponent(VComponent* modelToShow) : VDeviceGUIComponent(modelToShow) {}

VDanteDeviceGUIComponent::~VDanteDeviceGUIComponent() = default;

int32_t VDanteDeviceGUIComponent::VgetDialogHeight(int32_t parameterCount) noexcept
{
    return parameterCount > 0 ? vdialogBaseHeight + VConsoleDeviceIPMappingScreen::rowHeight * parameterCount
                              : vemptyDialogHeight;
}

bool VDanteDeviceGUIComponent::VaddPopupItems(juce::PopupMenu& menu)
{
    auto* device = VgetDevice();
    if (VgetDisplayMode() == 1 || device == nullptr)
        return VDeviceGUIComponent::VaddPopupItems(menu);
    const bool configMapping = device->VsupportConfigMapping();
    const bool controlMapping = device->VsupportControlMapping();
    juce::PopupMenu mapping;
    if (configMapping)
    {
        candidates.clear();
        VPhysicalDeviceManager::VgetInstance().VfindDanteDevicesByChannelCount(
            device->VgetNumNetworkInputs(), device->VgetNumNetworkOutputs(), candidates);
        juce::PopupMenu dante;
        VaddCandidateItems(dante);
        mapping.addSubMenu(vgetText(vdanteMappingTextID), dante);
    }
    if (controlMapping)
    {
        juce::PopupMenu controlIP;
        if (device->VhasMappedControlIP())
            controlIP.addItem(controlIPItemID, "(" + device->VgetMappedControlIP() + ") - Change IP setting ...", true,
                              true);
        else
            controlIP.addItem(controlIPItemID, vgetText(vsetupIPTextID), true, false);
        mapping.addSubMenu(vgetText(vcontrolIPSettingTextID), controlIP);
    }
    if (configMapping || controlMapping)
    {
        menu.addSubMenu(vgetText(vmapPhysicalDeviceTextID), mapping);
        menu.addSeparator();
    }
    return VDeviceGUIComponent::VaddPopupItems(menu);
}

void VDanteDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId >= noDeviceItemID)
    {
        VperformMappingAction(itemId, "VDanteDeviceGUIComponent");
        return;
    }
    if (itemId == controlIPItemID)
    {
        if (VgetDevice() != nullptr)
            vshowControlIPDialog();
        return;
    }
    VDeviceGUIComponent::VperformPopupAction(itemId);
}

void VDanteDeviceGUIComponent::vshowControlIPDialog()
{
    auto* device = VgetDevice();
    if (device == nullptr)
        return;
    const auto* protocol = device->VgetGenericProtocolDefinition();
    const auto* parameters = protocol != nullptr ? &protocol->VgetDeviceParameters() : nullptr;
    vexpectModalDialogResult(this, controlIPDialogID);
    auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
    dialog.VsetMappingData(device->VgetMappedControlIP(), device->VgetDeviceGenericParameterID(), parameters,
                           VgetDataModel());
    dialog.setSize(dialogWidth,
                   VgetDialogHeight(parameters != nullptr ? static_cast<int32_t>(parameters->size()) : 0));
    vshowModalDialog(&dialog, vgetText(vdialogTitleTextID), false, true, controlIPDialogID,
                     VConsoleDeviceIPMappingDialog::cancelResult);
}

void VDanteDeviceGUIComponent::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    vunregisterModalDialogResultListener(this);
    if (dialogId != controlIPDialogID || result == VConsoleDeviceIPMappingDialog::cancelResult)
        return;
    const auto entered = VConsoleDeviceIPMappingDialog::getInstance().VgetControlIP();
    auto* device = dynamic_cast<VTenoroBaseDevice*>(VgetDataModel());
    // The warnings below run their own message loops, in which the device and this block may be deleted: the
    // dialog is asked again only by a block that is still there.
    const juce::Component::SafePointer<VDanteDeviceGUIComponent> self(this);
    const auto warnAndAskAgain = [&self](const juce::String& warning) {
        vshowWarningBox(warning);
        if (self != nullptr)
            self->vshowControlIPDialog();
    };
    if (device != nullptr)
    {
        uint8_t address[4] {};
        juce::String usedBy;
        if (entered.isEmpty())
        {
            device->VclearMappedControlIP();
            device->VsetModified(true);
        }
        else if (entered == device->VgetMappedControlIP())
        {
            device->VsetModified(true);
        }
        else if (! vtextToIP(entered, address))
        {
            warnAndAskAgain(vgetMessage(vinvalidIPMessageID));
        }
        else if (auto* project = dynamic_cast<VProjectContainer*>(device->VgetProjectContainer());
                 project != nullptr && project->VisConfigIPUsed(entered, usedBy))
        {
            warnAndAskAgain(usedBy);
        }
        else
        {
            device->VsetMappedControlIP(entered);
            device->VsetModified(true);
        }
    }
    if (self != nullptr)
        repaint();
}
