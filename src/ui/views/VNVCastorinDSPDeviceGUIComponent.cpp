#include "ui/views/VNVCastorinDSPDeviceGUIComponent.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"

namespace
{
constexpr int32_t openDeviceText = 570;
enum OpenDeviceTooltip : int32_t
{
    notOnlineTip = 0,
    notReadyTip = 1,
    unsupportedFirmwareTip = 2,
    notLoggedInTip = 3,
    openDeviceTip = 4
};
constexpr int32_t firmwareRefused = 0;
constexpr int32_t selectDesignFileMessage = 135;
constexpr int32_t exportFailedMessage = 136;
constexpr int32_t exportedMessage = 137;
} // namespace

VNVCastorinDSPDeviceGUIComponent::VNVCastorinDSPDeviceGUIComponent(VComponent* modelToShow)
    : VNVCastorinDeviceGUIComponent(modelToShow)
{
    openDeviceButton.setButtonText(vgetText(openDeviceText));
    openDeviceButton.setEnabled(false);
    openDeviceButton.addListener(this);
    addAndMakeVisible(openDeviceButton);
    VupdateDeviceControls();
}

VNVCastorinDSPDeviceGUIComponent::~VNVCastorinDSPDeviceGUIComponent()
{
    openDeviceButton.removeListener(this);
}

void VNVCastorinDSPDeviceGUIComponent::VupdateDeviceControls()
{
    auto* device = dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice());
    if (device == nullptr)
        return;
    const bool hasProxy = device->VgetPrimaryProxy() != nullptr;
    const bool isOnline = hasProxy && device->VisProxyOnline();
    const bool isReady = hasProxy && device->VisDeviceReady();
    const bool firmware = hasProxy && device->VgetFirmwareState() != firmwareRefused;
    const bool logged = hasProxy && device->VisLoggedIn();

    openDeviceButton.setEnabled(isOnline && isReady && firmware && logged);
    const int32_t tip = ! isOnline     ? notOnlineTip
                        : ! isReady    ? notReadyTip
                        : ! firmware ? unsupportedFirmwareTip
                        : ! logged   ? notLoggedInTip
                                     : openDeviceTip;
    openDeviceButton.setTooltip(vgetTooltip(tip));
}

VNetworkCardMenuKind VNVCastorinDSPDeviceGUIComponent::VgetMenuKind() const
{
    return dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice()) != nullptr
               ? VNetworkCardMenuKind::dspProcessor
               : VNVCastorinDeviceGUIComponent::VgetMenuKind();
}

void VNVCastorinDSPDeviceGUIComponent::VperformPopupAction(int32_t itemId)
{
    if (itemId != exportDesignItem)
    {
        VNVCastorinDeviceGUIComponent::VperformPopupAction(itemId);
        return;
    }
    if (dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice()) == nullptr)
        return;
    VchooseFile(vgetMessage(selectDesignFileMessage), "*.sxml", true,
                [this](const juce::File& file) { vexportDesignTo(file); });
}

void VNVCastorinDSPDeviceGUIComponent::vexportDesignTo(const juce::File& file)
{
    auto* device = dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice());
    if (device == nullptr)
        return;
    // a name typed without its extension would not be offered by the import's "*.sxml" chooser
    const auto target = file.hasFileExtension("sxml") ? file : file.withFileExtension("sxml");
    if (device->VexportDeviceSchamaticAndPresetToFile(target.getFullPathName()))
        vshowInformationMessage(vgetMessage(exportedMessage));
    else
        vshowWarningBox(vgetMessage(exportFailedMessage));
}

void VNVCastorinDSPDeviceGUIComponent::VsetSelected(bool shouldBeSelected)
{
    VNVCastorinDeviceGUIComponent::VsetSelected(shouldBeSelected);
    VupdateDeviceControls();
}

void VNVCastorinDSPDeviceGUIComponent::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool isOnline)
{
    VNVCastorinDeviceGUIComponent::VphysicalDeviceOnlineStatusChanged(device, isOnline);
    VupdateDeviceControls();
}

void VNVCastorinDSPDeviceGUIComponent::VphysicalDeviceReadyStatusChanged(VDiscoveredDevice* device, bool isReady)
{
    VNVCastorinDeviceGUIComponent::VphysicalDeviceReadyStatusChanged(device, isReady);
    VupdateDeviceControls();
}

void VNVCastorinDSPDeviceGUIComponent::buttonClicked(juce::Button* button)
{
    if (button != &openDeviceButton)
        return;
    auto* device = dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice());
    if (device == nullptr)
        return;
    const int32_t cardX = getX();
    const int32_t cardY = getY();
    VcallCardListeners([device, cardX, cardY](VNVDeviceGUIComponentListener& l) { l.VopenDeviceDesign(device, cardX, cardY); });
}

void VNVCastorinDSPDeviceGUIComponent::resized()
{
    VNVCastorinDeviceGUIComponent::resized();
    if (dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice()) != nullptr)
        openDeviceButton.setBounds(50, getHeight() - 30, getWidth() - 100, 20);
}
