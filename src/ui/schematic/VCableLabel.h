#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** The small text beside a system wire's source end that names its cable: one line in a given font, drawn by
    the look-and-feel's caption rule on its background colour after a border on the left, as a label of the
    look-and-feel draws its text. It only shows its text: it cannot be edited, shows no tooltip and does
    nothing with the mouse, which it keeps from the views beneath it as such a label does.

    Lighter than a juce::Label, which a large site makes tens of thousands of: no editor, no value to listen
    to and no colours of its own. Owned by its wire view; message thread only. */
class VCableLabel : public juce::Component
{
public:
    VCableLabel(juce::Colour background, const juce::Font& font, int32_t leftBorder);

    /** Repaints when the text changes. */
    void VsetText(const juce::String& newText);
    const juce::String& VgetText() const noexcept { return text; }
    const juce::Font& VgetFont() const noexcept { return font; }

    void paint(juce::Graphics& g) override;

private:
    const juce::Colour background;
    const juce::Font font;
    const int32_t leftBorder;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCableLabel)
};
