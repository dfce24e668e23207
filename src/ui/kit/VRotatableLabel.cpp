#include "ui/kit/VRotatableLabel.h"

#include "ui/kit/VLookAndFeel.h"

VRotatableLabel::VRotatableLabel() = default;
VRotatableLabel::VRotatableLabel(juce::Colour background, juce::Colour textInk)
    : textColour(textInk), backgroundColour(background)
{
}

VRotatableLabel::~VRotatableLabel() = default;

void VRotatableLabel::VsetOrientation(int32_t newOrientation, int32_t newJustification)
{
    orientation = newOrientation;
    justificationCode = newJustification;
    resized();
    repaint();
}

void VRotatableLabel::VsetColours(juce::Colour newBackground, juce::Colour newText)
{
    backgroundColour = newBackground;
    textColour = newText;
    repaint();
}

void VRotatableLabel::VsetItemSize(int32_t newItemSize)
{
    itemSize = newItemSize;
    repaint();
}

void VRotatableLabel::VsetText(const juce::String& newText)
{
    text = newText;
    repaint();
}

void VRotatableLabel::VsetFontHeight(float newFontHeight)
{
    fontHeight = newFontHeight;
    repaint();
}

juce::Justification VRotatableLabel::VjustificationOf(int32_t code) noexcept
{
    if (code == 1)
        return juce::Justification::left;
    if (code == 0)
        return juce::Justification::horizontallyCentred;
    return juce::Justification::right;
}

std::optional<juce::AffineTransform> VRotatableLabel::VtransformFor(int32_t turns, float width, float height) noexcept
{
    // x' = a x + b y + c, y' = d x + e y + f
    switch (turns)
    {
        case 1: return juce::AffineTransform(0.0f, 1.0f, 0.0f, -1.0f, 0.0f, width);
        case 2: return juce::AffineTransform(-1.0f, 0.0f, width, 0.0f, -1.0f, height);
        case 3: return juce::AffineTransform(0.0f, -1.0f, width, 1.0f, 0.0f, 0.0f);
        default: return std::nullopt;
    }
}

void VRotatableLabel::paint(juce::Graphics& g)
{
    g.setColour(backgroundColour);
    g.fillRect(g.getClipBounds());
    VLookAndFeel::VdrawCaption(g, text, getLocalBounds(), VjustificationOf(justificationCode),
                               juce::Font(fontHeight), textColour, backgroundColour);
}

void VRotatableLabel::resized()
{
    if (const auto transform = VtransformFor(orientation, static_cast<float>(getWidth()), static_cast<float>(getHeight())))
        setTransform(*transform);
}
