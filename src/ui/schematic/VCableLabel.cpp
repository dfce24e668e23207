#include "ui/schematic/VCableLabel.h"

#include "ui/kit/VLookAndFeel.h"

VCableLabel::VCableLabel(juce::Colour backgroundColour, const juce::Font& textFont, int32_t border)
    : background(backgroundColour), font(textFont), leftBorder(border)
{
}

void VCableLabel::VsetText(const juce::String& newText)
{
    if (newText == text)
        return;
    text = newText;
    repaint();
}

void VCableLabel::paint(juce::Graphics& g)
{
    // As the look-and-feel draws a label: its background, the text by the caption rule in the label text
    // colour (dimmed when disabled), then the label outline colour round the edge.
    g.fillAll(background);
    const float alpha = isEnabled() ? 1.0f : 0.5f;
    auto& looks = getLookAndFeel();
    const auto textArea = getLocalBounds().withTrimmedLeft(leftBorder);
    VLookAndFeel::VdrawCaption(g, text, textArea, juce::Justification::left, font,
                               looks.findColour(juce::Label::textColourId).withMultipliedAlpha(alpha),
                               background);
    g.setColour(looks.findColour(juce::Label::outlineColourId).withMultipliedAlpha(alpha));
    g.drawRect(getLocalBounds());
}
