#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A toggle whose caption stays on one line: a caption longer than the row is shortened with an ellipsis (the
    look-and-feel's toggle would squeeze it onto several lines of shrinking text), and the whole caption is the
    tooltip. Message thread only. */
class VOneLineToggleButton : public juce::ToggleButton
{
public:
    VOneLineToggleButton() = default;

    /** The caption and its tooltip. */
    void VsetCaption(const juce::String& caption);

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VOneLineToggleButton)
};
