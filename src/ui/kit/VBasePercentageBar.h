#pragma once

#include "ui/kit/VPropertyInputBox.h"

/** A row that only shows a percentage (a processor's load): a bar with the percent as its text, grey, yellow
    from the low level and red from the high level. It reports nothing. */
class VBasePercentageBar : public VPropertyInputBox
{
public:
    static constexpr uint32_t normalColour = 0xFF808080u;
    static constexpr uint32_t lowLevelColour = 0xFFFFFF00u;
    static constexpr uint32_t highLevelColour = 0xFFFF0000u;

    VBasePercentageBar();
    ~VBasePercentageBar() override;

    void VsetEnabled(bool shouldBeEnabled) override;
    juce::Component* VgetComponent() override { return &bar; }
    /** Shows no progress. */
    void VshowMixedValues() override;

    /** The fractions of 1 at which the bar turns yellow and red; a level of 0 or less is never reached. */
    void VsetLevels(double newLowLevel, double newHighLevel) noexcept;
    /** Shows the percent ("45.50%") and fills the bar to it, just short of full at 100 and above. */
    void VsetValue(double percent);

    double VgetProgress() const noexcept { return progress; }
    /** The text the bar shows. */
    const juce::String& VgetText() const noexcept { return text; }
    juce::ProgressBar& VgetBar() noexcept { return bar; }

private:
    double progress = 0.0;
    double lowLevel = 0.0;
    double highLevel = 0.0;
    juce::String text;
    juce::ProgressBar bar { progress };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBasePercentageBar)
};
