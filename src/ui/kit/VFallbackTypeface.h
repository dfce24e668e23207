#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <mutex>

/** A typeface of two: the Latin, Greek and Cyrillic letters, digits, punctuation and symbols (every character
    before the CJK blocks at U+2E80) from a Latin typeface, every other character from the main one. A CJK
    typeface draws Latin text smaller than a Latin typeface of the same height (its line box is taller) and with
    narrow gaps, so that the short Latin labels of a Chinese user interface, pin names and cable ids, come out
    crowded at label sizes; with this they look as in the Latin languages, and CJK text stays in its own
    typeface.

    A Latin language's typeface has no CJK characters, which channel labels and names may hold: there the Latin
    typeface is the one that counts and the CJK typeface only fills in (Metrics::latin), so that Latin text
    keeps its look and size and CJK text is not drawn as boxes.

    Both typefaces are drawn at one em, the Latin typeface's: at the same font height the main typeface's glyphs
    are scaled by VgetMainGlyphScale, so that a mixed text ("Dante 视图") is of one size and a CJK character
    stands as high beside a Latin one as in a CJK typeface's own mixed text. The em of each is the advance of a
    character one em wide: an ideograph in the main typeface, the em dash in the Latin one. Ascent, descent,
    name and style are the main one's, or with Metrics::latin the Latin one's. Made by the look-and-feel, shared
    through its cache and JUCE's; any thread that draws text. */
class VFallbackTypeface : public juce::Typeface
{
public:
    /** Which of the two typefaces gives the ascent, descent, name and style. */
    enum class Metrics
    {
        main,
        latin
    };

    VFallbackTypeface(juce::Typeface::Ptr mainTypeface, juce::Typeface::Ptr latinTypeface,
                      Metrics metrics = Metrics::main);

    /** A Latin typeface whose main typeface only fills in (Metrics::latin), loaded by loadMain when a character
        drawn from it is first laid out, so that Latin text never pays for it; while loadMain gives none, those
        characters come from the Latin typeface too. loadMain may run on any thread that draws, once. */
    VFallbackTypeface(std::function<juce::Typeface::Ptr()> loadMain, juce::Typeface::Ptr latinTypeface);

    /** Whether the typeface draws the character as it draws a character it has no glyph for (its box). */
    static bool VlacksCharacter(juce::Typeface& typeface, juce::juce_wchar character);

    /** Whether the character is drawn from the Latin typeface. */
    static bool VisLatin(juce::juce_wchar character) noexcept;

    /** The scale of the main typeface's glyphs and advances: the Latin typeface's em over the main one's, at the
        same font height; 1 where either typeface cannot tell its em. */
    float VgetMainGlyphScale() const noexcept { return mainScale; }

    float getAscent() const override;
    float getDescent() const override;
    float getHeightToPointsFactor() const override;
    float getStringWidth(const juce::String& text) override;
    void getGlyphPositions(const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override;
    bool getOutlineForGlyph(int glyphNumber, juce::Path& path) override;
    juce::EdgeTable* getEdgeTableForGlyph(int glyphNumber, const juce::AffineTransform& transform, float fontHeight) override;

private:
    // Glyph numbers of the Latin typeface carry this bit, so that the two sets never meet.
    static constexpr int latinGlyphBit = 0x40000000;

    static bool visLatinGlyph(int glyphNumber) noexcept { return glyphNumber >= 0 && (glyphNumber & latinGlyphBit) != 0; }

    const juce::Typeface& vmetrics() const noexcept { return metricsFromLatin ? *latin : *main; }

    /** The main typeface, loaded on first need where it is loaded lazily; null when none could be loaded. */
    juce::Typeface* vmain();
    void vmeasureMainScale();

    static float vemOf(juce::Typeface& typeface, juce::juce_wchar oneEmCharacter);

    juce::Typeface::Ptr main;
    juce::Typeface::Ptr latin;
    std::function<juce::Typeface::Ptr()> mainLoader;
    std::once_flag mainLoaded;
    bool metricsFromLatin = false;
    float mainScale = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VFallbackTypeface)
};
