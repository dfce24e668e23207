#include "ui/views/VDVDanteDetailGUIComponent.h"

#include "core/text/VLocalisedText.h"
#include "ui/schematic/VBlockPinLayout.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/views/VDanteViewGeometry.h"

namespace
{
constexpr int32_t vunlimitedExtent = 99999999;
}

VDVDanteDetailGUIComponent::VDVDanteDetailGUIComponent(VComponent* modelToShow)
    : VDanteConnectionDetailDeviceGUIComponent(modelToShow)
{
    VsetIOPlacement(VBlockPinLayout::stretched, VBlockPinLayout::stretched);
    VsetIOOffsets(vdanteFirstChannelOffset, vdanteFirstChannelOffset);
    VsetIOOrientation(VGUISystemDanteConnectionDetailIO::rowOrientation);
    VsetSizeHint(50, 50);
    VsetMinimumSize(50, 50);
    // The block passes every click through to the grid and its pins.
    setInterceptsMouseClicks(false, true);
    // It paints nothing and covers the grid: clipping to it would only cost a pass over the grid's other
    // children for every block at every repaint.
    setPaintingIsUnclipped(true);
}

VDVDanteDetailGUIComponent::~VDVDanteDetailGUIComponent()
{
    sameDeviceLabel.reset();
}

void VDVDanteDetailGUIComponent::VobjectInitialize()
{
    VDanteConnectionDetailDeviceGUIComponent::VobjectInitialize();
    VsetMaximumSize(vunlimitedExtent, vunlimitedExtent);
    VsetFillColour(juce::Colours::transparentBlack);
    VsetBorderColour(juce::Colours::transparentBlack);
}

void VDVDanteDetailGUIComponent::VobtainDataFromModel()
{
    if (sameDeviceLabel == nullptr)
    {
        sameDeviceLabel = std::make_unique<juce::Label>(juce::String(), juce::String());
        sameDeviceLabel->setColour(juce::Label::backgroundColourId, juce::Colour(0xFF555555));
        sameDeviceLabel->setColour(juce::Label::textColourId, juce::Colour(0xFF808080));
        sameDeviceLabel->setFont(juce::Font(10.0f));
        sameDeviceLabel->setJustificationType(juce::Justification::centred);
        sameDeviceLabel->setText(vgetText(sameDeviceTextID), juce::dontSendNotification);
        sameDeviceLabel->setMinimumHorizontalScale(0.5f);
        addAndMakeVisible(*sameDeviceLabel);
    }
    VDanteConnectionDetailDeviceGUIComponent::VobtainDataFromModel();
    vplaceSameDeviceLabel();
    sameDeviceLabel->toFront(false);
}

void VDVDanteDetailGUIComponent::VsetPinOrigin(juce::Point<int32_t> origin)
{
    VsetIOOffsets(origin.x, origin.y);
    vplaceSameDeviceLabel();
}

juce::Point<int32_t> VDVDanteDetailGUIComponent::VgetPinOrigin() const noexcept
{
    return { VgetPinLayout().horizontalOffset, VgetPinLayout().verticalOffset };
}

void VDVDanteDetailGUIComponent::vplaceSameDeviceLabel()
{
    // Placed with the pins rather than while painting, so that a paint changes nothing.
    if (sameDeviceLabel == nullptr)
        return;
    if (VgetDanteSide() == nullptr)
    {
        sameDeviceLabel->setBounds({});
        return;
    }
    const auto origin = VgetPinOrigin();
    sameDeviceLabel->setBounds(origin.x, origin.y, vdanteChannelPitch * VgetTransmitChannelCount(),
                               vdanteChannelPitch * VgetReceiveChannelCount());
}

void VDVDanteDetailGUIComponent::paint(juce::Graphics&)
{
}

void VDVDanteDetailGUIComponent::resized()
{
    VDanteConnectionDetailDeviceGUIComponent::resized();
    vplaceSameDeviceLabel();
}

void VDVDanteDetailGUIComponent::mouseDrag(const juce::MouseEvent&)
{
}
