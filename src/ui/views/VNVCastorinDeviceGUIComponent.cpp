#include "ui/views/VNVCastorinDeviceGUIComponent.h"

#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "ui/kit/VFontHeights.h"
#include "ui/schematic/VSharedGUIResources.h"

namespace
{
constexpr int32_t markSize = 30;
constexpr int32_t markMargin = 5;
constexpr int32_t upgradeText = 624;
constexpr int32_t firmwareAccepted = 2;
constexpr int32_t firmwareWarning = 1;
} // namespace

VNVCastorinDeviceGUIComponent::VNVCastorinDeviceGUIComponent(VComponent* modelToShow)
    : VNVDeviceGUIComponent(modelToShow)
{
}

VNVCastorinDeviceGUIComponent::~VNVCastorinDeviceGUIComponent() = default;

void VNVCastorinDeviceGUIComponent::VobtainDataFromModel()
{
    if (auto* device = dynamic_cast<VCastorinPhysicalDevice*>(VgetPhysicalDevice()))
        upgrading = device->VisUpgrading();
    VNVDeviceGUIComponent::VobtainDataFromModel();
}

void VNVCastorinDeviceGUIComponent::VupdateDeviceControls()
{
}

void VNVCastorinDeviceGUIComponent::paint(juce::Graphics& g)
{
    VNVDeviceGUIComponent::paint(g);
    auto* device = dynamic_cast<VCastorinPhysicalDevice*>(VgetPhysicalDevice());
    if (device == nullptr)
        return;
    const int32_t w = getWidth();
    const int32_t h = getHeight();
    const auto& resources = VSharedGUIResources::VgetInstance();

    const int32_t firmware = device->VgetFirmwareState();
    int32_t markHeight = 0;
    if (firmware != firmwareAccepted)
    {
        const auto& mark = resources.VgetImage(firmware == firmwareWarning ? VSharedImageId::warningIcon
                                                                           : VSharedImageId::errorIcon);
        if (mark.image.isValid())
            g.drawImageAt(mark.image, w - markSize - markMargin, h - markSize - markMargin);
        markHeight = markSize;
    }

    if (device->VisPasswordProtected())
    {
        const auto& lock = resources.VgetImage(device->VisLoggedIn() ? VSharedImageId::unlockIcon
                                                                     : VSharedImageId::lockIcon);
        if (lock.image.isValid())
            g.drawImageAt(lock.image, w - markSize - markMargin, h - markMargin - markHeight - lock.height);
    }

    if (upgrading)
    {
        g.setColour(juce::Colours::white.withAlpha(0.7f));
        g.fillRect(0, 0, w, h);
        g.setColour(juce::Colour(0xFFFF0000));
        g.setFont(juce::Font(VFontHeight18()));
        g.drawFittedText(vgetText(upgradeText), 0, 0, w, h, juce::Justification::centred, 4);
    }
}
