#pragma once

#include "ui/kit/VLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** A toggle whose caption wraps onto as many lines as the toggle's height holds, one line per row, by the
    look-and-feel's caption rule (the look-and-feel's toggle would squeeze a long caption into shrinking text
    instead). Its owner makes it as tall as VgetLinesForWidth says; a caption that still does not fit is made
    smaller and then cut by the rule. The whole caption is the tooltip. The caption
    follows the look-and-feel's font size; its owner lays it out again when the size changes
    (VLookAndFeel::FontListener). Message thread only. */
class VWrappingToggleButton : public juce::ToggleButton
{
public:
    VWrappingToggleButton() = default;

    /** The caption and its tooltip. */
    void VsetCaption(const juce::String& caption);

    /** The caption's font: the labels' 15 times the font scale, smaller only in a toggle lower than 20 px. */
    juce::Font VgetCaptionFont() const;

    /** The width a toggle needs to hold its caption on one line. */
    int32_t VgetWidthForOneLine() const;

    /** How many lines the caption takes in a toggle this wide (at least one). */
    int32_t VgetLinesForWidth(int32_t width) const;

    void paintButton(juce::Graphics& g, bool highlighted, bool down) override;

private:
    float vtickWidth() const;
    juce::Rectangle<int> vcaptionArea(juce::Rectangle<int> bounds) const;
    VLookAndFeel::CaptionFit vwrapCaption(int32_t width, int32_t rows) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VWrappingToggleButton)
};
