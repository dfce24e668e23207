#include "ui/kit/VFallbackTypeface.h"

VFallbackTypeface::VFallbackTypeface(juce::Typeface::Ptr mainTypeface, juce::Typeface::Ptr latinTypeface)
    : juce::Typeface(mainTypeface->getName(), mainTypeface->getStyle()), main(std::move(mainTypeface)),
      latin(std::move(latinTypeface))
{
}

bool VFallbackTypeface::VisLatin(juce::juce_wchar character) noexcept
{
    constexpr juce::juce_wchar firstCjkBlock = 0x2E80;
    return character < firstCjkBlock;
}

float VFallbackTypeface::getAscent() const
{
    return main->getAscent();
}

float VFallbackTypeface::getDescent() const
{
    return main->getDescent();
}

float VFallbackTypeface::getHeightToPointsFactor() const
{
    return main->getHeightToPointsFactor();
}

float VFallbackTypeface::getStringWidth(const juce::String& text)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    getGlyphPositions(text, glyphs, offsets);
    return offsets.getLast();
}

void VFallbackTypeface::getGlyphPositions(const juce::String& text, juce::Array<int>& glyphs,
                                          juce::Array<float>& xOffsets)
{
    // Each run of characters of one typeface is laid out by that typeface (with its kerning inside the run) and
    // placed after the runs before it.
    float runStart = 0.0f;
    xOffsets.add(0.0f);
    auto position = text.getCharPointer();
    while (! position.isEmpty())
    {
        const bool runIsLatin = VisLatin(*position);
        auto end = position;
        while (! end.isEmpty() && VisLatin(*end) == runIsLatin)
            ++end;
        juce::Array<int> runGlyphs;
        juce::Array<float> runOffsets;
        (runIsLatin ? latin : main)->getGlyphPositions(juce::String(position, end), runGlyphs, runOffsets);
        for (int index = 0; index < runGlyphs.size(); ++index)
        {
            const auto glyph = runGlyphs[index];
            glyphs.add(runIsLatin && glyph >= 0 ? (glyph | latinGlyphBit) : glyph);
            xOffsets.add(runStart + runOffsets[index + 1]);
        }
        if (! runOffsets.isEmpty())
            runStart += runOffsets.getLast();
        position = end;
    }
}

bool VFallbackTypeface::getOutlineForGlyph(int glyphNumber, juce::Path& path)
{
    if (visLatinGlyph(glyphNumber))
        return latin->getOutlineForGlyph(glyphNumber & ~latinGlyphBit, path);
    return main->getOutlineForGlyph(glyphNumber, path);
}

juce::EdgeTable* VFallbackTypeface::getEdgeTableForGlyph(int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    if (visLatinGlyph(glyphNumber))
        return latin->getEdgeTableForGlyph(glyphNumber & ~latinGlyphBit, transform, fontHeight);
    return main->getEdgeTableForGlyph(glyphNumber, transform, fontHeight);
}
