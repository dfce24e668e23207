#pragma once

#include "ui/kit/VLookAndFeel.h"

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <optional>

/** A caption in a box, fitted by the look-and-feel's caption rule (VLookAndFeel::VfitCaption: wrapped at word
    boundaries, smaller down to the minimum, cut with an ellipsis only without room), justified, and kept between
    paints. A view that draws many labels keeps one per label:
    laying text out costs more than drawing it, and JUCE's own layout cache holds fewer entries than a large
    schematic has labels, so every label would be laid out again on every paint.

    Owned by the view that draws it; message thread only. */
class VLaidOutText
{
public:
    /** Draws the text in the box with the context's font (the preferred one of the rule) and colour; lays it
        out again only when the text, the box, the justification, the ellipsis, the font or its typeface changed
        since the last draw. The rule ends a cut line with an ellipsis whatever useEllipses says. Text smaller on the screen than VgetTextDetail allows is drawn as a line one screen pixel high across the
        glyphs' width, through their middle. */
    void Vdraw(juce::Graphics& g, const juce::String& text, juce::Rectangle<int32_t> box,
               juce::Justification justification, bool useEllipses);

    /** Lays the text out as Vdraw would, when anything changed, and gives the bounds of its glyphs. */
    juce::Rectangle<float> VgetInkBounds(const juce::Font& font, const juce::String& text, juce::Rectangle<int32_t> box,
                                         juce::Justification justification, bool useEllipses);

private:
    void vlayOut(const juce::Font& font, const juce::String& text, juce::Rectangle<int32_t> box,
                 juce::Justification justification, bool useEllipses);

    juce::String laidOutText;
    juce::Rectangle<int32_t> laidOutBox;
    juce::Justification laidOutJustification { juce::Justification::left };
    bool laidOutWithEllipses = false;
    // The font and the fit are kept from the first lay-out on: a juce::Font made empty takes a font of its own
    // on the heap, and most views that hold a text never draw it.
    std::optional<juce::Font> laidOutFont;
    // Fonts compare by name, style and size: a change of the typeface behind the default font (another font or
    // language chosen) leaves them equal, and the glyphs laid out in the old typeface would be drawn with the
    // new one's glyph images, too wide or too tight. So the typeface is compared too.
    juce::Typeface::Ptr laidOutTypeface;
    // Made at the first lay-out: JUCE's arrangement takes room for 128 glyphs when it is made, and most views
    // that hold a text (the blocks of a large site, most of them out of sight) never draw it.
    std::optional<juce::GlyphArrangement> glyphs;
    std::optional<VLookAndFeel::CaptionFit> fit;
    juce::Rectangle<float> inkBounds; // of the laid-out glyphs
};
