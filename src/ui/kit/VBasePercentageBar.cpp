#include "ui/kit/VBasePercentageBar.h"

#include "core/util/VNumberText.h"

VBasePercentageBar::VBasePercentageBar()
{
    bar.setColour(juce::ProgressBar::foregroundColourId, juce::Colour(normalColour));
}

VBasePercentageBar::~VBasePercentageBar() = default;

void VBasePercentageBar::VsetEnabled(bool shouldBeEnabled)
{
    bar.setEnabled(shouldBeEnabled);
}

void VBasePercentageBar::VshowMixedValues()
{
    progress = 0.0;
    bar.repaint();
}

void VBasePercentageBar::VsetLevels(double newLowLevel, double newHighLevel) noexcept
{
    lowLevel = newLowLevel;
    highLevel = newHighLevel;
}

void VBasePercentageBar::VsetValue(double percent)
{
    // Two decimals are never narrower than "%4.2f"'s four characters, so no padding is lost.
    text = vformatFixed(percent, 2) + "%";
    bar.setTextToDisplay(text);
    progress = percent / 100.0;
    if (progress >= 1.0)
        progress = 0.9999;
    auto colour = normalColour;
    if (highLevel > 0.0 && progress >= highLevel)
        colour = highLevelColour;
    else if (lowLevel > 0.0 && progress >= lowLevel)
        colour = lowLevelColour;
    bar.setColour(juce::ProgressBar::foregroundColourId, juce::Colour(colour));
    bar.repaint();
}
