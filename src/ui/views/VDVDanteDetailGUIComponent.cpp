#include "ui/views/VDVDanteDetailGUIComponent.h"

#include "core/text/VLocalisedText.h"
#include "ui/kit/VFontHeights.h"
#include "ui/schematic/VBlockPinLayout.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/views/VDanteViewGeometry.h"

namespace
{
constexpr int32_t vunlimitedExtent = 99999999;

/** The note over a device's own crosspoints. A block of a device with fewer transmit channels than receive
    channels is a narrow column: there the note reads upwards along it, so that it gets the long side. */
class VSameDeviceLabel : public juce::Label
{
public:
    void paint(juce::Graphics& g) override
    {
        const auto background = findColour(backgroundColourId);
        g.fillAll(background);
        auto box = getLocalBounds().reduced(2);
        if (box.getWidth() < box.getHeight())
        {
            g.addTransform(juce::AffineTransform::rotation(-juce::MathConstants<float>::halfPi)
                               .translated(0.0f, static_cast<float>(getHeight())));
            box = { box.getY(), box.getX(), box.getHeight(), box.getWidth() };
        }
        VLookAndFeel::VdrawCaption(g, getText(), box, getJustificationType(), juce::Font(VFontHeight10()),
                                   findColour(textColourId), background);
    }
};
} // namespace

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
        sameDeviceLabel = std::make_unique<VSameDeviceLabel>();
        sameDeviceLabel->setColour(juce::Label::backgroundColourId, juce::Colour(0xFF555555));
        sameDeviceLabel->setColour(juce::Label::textColourId, juce::Colour(0xFF808080));
        sameDeviceLabel->setJustificationType(juce::Justification::centred);
        sameDeviceLabel->setText(vgetText(sameDeviceTextID), juce::dontSendNotification);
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
