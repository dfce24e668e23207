#include "VOneLineToggleButton.h"

void VOneLineToggleButton::VsetCaption(const juce::String& caption)
{
    setButtonText(caption);
    setTooltip(caption);
}

void VOneLineToggleButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // the tick box as every toggle of the look-and-feel draws it, the caption on one line beside it
    const float fontSize = juce::jmin(15.0f, static_cast<float>(getHeight()) * 0.75f);
    const float tickWidth = fontSize * 1.1f;
    getLookAndFeel().drawTickBox(g, *this, 4.0f, (static_cast<float>(getHeight()) - tickWidth) * 0.5f, tickWidth,
                                 tickWidth, getToggleState(), isEnabled(), highlighted, down);
    g.setColour(findColour(juce::ToggleButton::textColourId));
    g.setFont(fontSize);
    if (! isEnabled())
        g.setOpacity(0.5f);
    g.drawText(getButtonText(), getLocalBounds().withTrimmedLeft(juce::roundToInt(tickWidth) + 10).withTrimmedRight(2),
               juce::Justification::centredLeft, true);
}
