#include "ui/views/VNVFamilyDeviceGUIComponents.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VIP232PhysicalDevice.h"
#include "proxy/VTenoroControlPhysicalDevice.h"
#include "ui/dialogs/setup/VIP232DeviceSetupDialog.h"
#include "ui/kit/VModalDialog.h"

namespace
{
constexpr int32_t deviceSetupTitle = 216;
constexpr int32_t noResultDialogId = 0;
} // namespace

void VNVDanteDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId != deviceSetupItem)
    {
        VNVSetupFirstDeviceGUIComponent::VperformPopupAction(itemId);
        return;
    }
    if (dynamic_cast<VDantePhysicalDevice*>(VgetPhysicalDevice()) != nullptr)
        VopenSetup(SetupKind::dante);
}

void VNVIP232DeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId != deviceSetupItem)
    {
        VNVSetupFirstDeviceGUIComponent::VperformPopupAction(itemId);
        return;
    }
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (bridge == nullptr)
        return; // an empty setup dialog would be all there is to show
    auto* dialog = VIP232DeviceSetupDialog::getInstance();
    dialog->VsetDevice(bridge);
    dialog->VattachDeviceToCurrentScreen();
    vshowModalDialog(dialog, vgetText(deviceSetupTitle), false, true, noResultDialogId);
}

VNetworkCardMenuKind VNVTenoroControlDeviceGUIComponent::VgetMenuKind() const
{
    return dynamic_cast<VTenoroControlPhysicalDevice*>(VgetPhysicalDevice()) != nullptr
               ? VNetworkCardMenuKind::controlDevice
               : VNetworkCardMenuKind::removalOnly;
}

void VNVTenoroControlDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    constexpr const char* className = "VNVTenoroControlDeviceGUIComponent";
    const bool controlDevice = dynamic_cast<VTenoroControlPhysicalDevice*>(VgetPhysicalDevice()) != nullptr;
    switch (itemId)
    {
        case firmwareUpgradeItem:
            // Listed, never enabled: a control device's firmware is not upgraded from the network view.
            VDEBUG_LOG(info, juce::String(className) + "->VperformPopupAction ID pressed : " + juce::String(itemId));
            return;
        // Login, logout and mute act as on the processor family's cards rather than being listed to do nothing.
        case loginItem:
            VNVCastorinDeviceGUIComponent::VloginDevice(*this);
            return;
        case logoutItem:
            VNVCastorinDeviceGUIComponent::VlogoutDevice(*this);
            return;
        case muteDeviceItem:
        case unmuteDeviceItem:
            if (controlDevice)
                VNVCastorinDeviceGUIComponent::VconfirmDeviceMute(*this, itemId == muteDeviceItem);
            return;
        case deviceSetupItem:
            if (controlDevice)
                VopenSetup(SetupKind::plain);
            return;
        case flashFrontPanelItem:
        case stopFlashingItem:
            if (controlDevice)
                VNVCastorinDeviceGUIComponent::VconfirmFrontPanelFlashing(*this, itemId == flashFrontPanelItem);
            return;
        case clearUserDataItem:
            if (controlDevice)
                VNVCastorinDeviceGUIComponent::VconfirmClearAllUserData(*this);
            return;
        case remoteResetItem:
            if (controlDevice)
                VNVCastorinDeviceGUIComponent::VconfirmRemoteReset(*this, className);
            return;
        default:
            VNVDeviceGUIComponent::VperformPopupAction(itemId);
            return;
    }
}
