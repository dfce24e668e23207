#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A hint of the Dante view: a label whose text wraps at word breaks (and at its own line breaks) inside its box,
    drawn at the label's font unless the wrapped text would run out of the box; then at the largest smaller
    height at which all of it fits, never below a readable minimum. So a long translation or the largest font
    size keeps to the box the view gives the hint. Message thread only. */
class VDanteHintLabel : public juce::Label
{
public:
    static constexpr float minimumFontHeight = 7.0f;

    VDanteHintLabel() = default;

    /** The height the text is drawn at in the label's present box (worked out again only when the text, the box
        or the font changed). */
    float VgetFittedFontHeight() const;
    /** The text laid out at a font height across the label's text area. */
    juce::TextLayout VlayoutText(float fontHeight) const;

    void paint(juce::Graphics& g) override;

private:
    juce::Rectangle<int> vtextArea() const;

    /** The last height worked out and what it was worked out for. */
    struct VFitted
    {
        juce::String text;
        juce::Rectangle<int> area;
        juce::Font font;
        float height = 0.0f;
        bool valid = false;
    };
    mutable VFitted fitted;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteHintLabel)
};
