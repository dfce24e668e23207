#include "ui/kit/VFallbackTypeface.h"

VFallbackTypeface::VFallbackTypeface(juce::Typeface::Ptr mainTypeface, juce::Typeface::Ptr latinTypeface,
                                     Metrics metrics)
    : juce::Typeface(metrics == Metrics::latin ? latinTypeface->getName() : mainTypeface->getName(),
                     metrics == Metrics::latin ? latinTypeface->getStyle() : mainTypeface->getStyle()),
      main(std::move(mainTypeface)), latin(std::move(latinTypeface)), metricsFromLatin(metrics == Metrics::latin)
{
    vmeasureMainScale();
}

VFallbackTypeface::VFallbackTypeface(std::function<juce::Typeface::Ptr()> loadMain, juce::Typeface::Ptr latinTypeface)
    : juce::Typeface(latinTypeface->getName(), latinTypeface->getStyle()),
      latin(std::move(latinTypeface)), mainLoader(std::move(loadMain)), metricsFromLatin(true)
{
}

juce::Typeface* VFallbackTypeface::vmain()
{
    if (mainLoader != nullptr)
        std::call_once(mainLoaded, [this] {
            main = mainLoader();
            if (main != nullptr)
                vmeasureMainScale();
        });
    return main.get();
}

void VFallbackTypeface::vmeasureMainScale()
{
    constexpr juce::juce_wchar ideograph = 0x56FD; // a full-width ideograph, one em wide in every CJK typeface
    constexpr juce::juce_wchar emDash = 0x2014;
    const auto mainEm = VlacksCharacter(*main, ideograph) ? 0.0f : vemOf(*main, ideograph);
    const auto latinEm = VlacksCharacter(*latin, emDash) ? 0.0f : vemOf(*latin, emDash);
    // A scale far from the usual (CJK line boxes are 1.2 to 1.5 em, Latin ones 1.1 to 1.3) means an em that is
    // not one: the sizes stay as the typefaces give them.
    if (mainEm > 0.0f && latinEm > 0.0f && latinEm / mainEm > 0.5f && latinEm / mainEm < 2.0f)
        mainScale = latinEm / mainEm;
}

float VFallbackTypeface::vemOf(juce::Typeface& typeface, juce::juce_wchar oneEmCharacter)
{
    juce::Array<int> glyphs;
    juce::Array<float> offsets;
    typeface.getGlyphPositions(juce::String::charToString(oneEmCharacter), glyphs, offsets);
    return offsets.size() == 2 ? offsets[1] - offsets[0] : 0.0f;
}

bool VFallbackTypeface::VlacksCharacter(juce::Typeface& typeface, juce::juce_wchar character)
{
    // A character the typeface has no glyph for comes out as its "missing" glyph, the same shape for all of
    // them: the shape of a noncharacter, which no typeface has.
    const auto shapeOf = [&typeface](juce::juce_wchar probe) {
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        typeface.getGlyphPositions(juce::String::charToString(probe), glyphs, offsets);
        juce::Path shape;
        if (glyphs.isEmpty() || glyphs.getFirst() < 0 || ! typeface.getOutlineForGlyph(glyphs.getFirst(), shape))
            return juce::String();
        return shape.toString();
    };
    return shapeOf(character) == shapeOf(0xFFFF);
}

bool VFallbackTypeface::VisLatin(juce::juce_wchar character) noexcept
{
    constexpr juce::juce_wchar firstCjkBlock = 0x2E80;
    return character < firstCjkBlock;
}

float VFallbackTypeface::getAscent() const
{
    return vmetrics().getAscent();
}

float VFallbackTypeface::getDescent() const
{
    return vmetrics().getDescent();
}

float VFallbackTypeface::getHeightToPointsFactor() const
{
    return vmetrics().getHeightToPointsFactor();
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
        auto* mainTypeface = runIsLatin ? nullptr : vmain();
        // Without a main typeface the run is the Latin typeface's, its glyphs marked as such.
        const bool fromLatin = runIsLatin || mainTypeface == nullptr;
        (fromLatin ? latin.get() : mainTypeface)->getGlyphPositions(juce::String(position, end), runGlyphs, runOffsets);
        const auto scale = fromLatin ? 1.0f : mainScale;
        for (int index = 0; index < runGlyphs.size(); ++index)
        {
            const auto glyph = runGlyphs[index];
            glyphs.add(fromLatin && glyph >= 0 ? (glyph | latinGlyphBit) : glyph);
            xOffsets.add(runStart + runOffsets[index + 1] * scale);
        }
        if (! runOffsets.isEmpty())
            runStart += runOffsets.getLast() * scale;
        position = end;
    }
}

bool VFallbackTypeface::getOutlineForGlyph(int glyphNumber, juce::Path& path)
{
    if (visLatinGlyph(glyphNumber))
        return latin->getOutlineForGlyph(glyphNumber & ~latinGlyphBit, path);
    auto* mainTypeface = vmain();
    if (mainTypeface == nullptr || ! mainTypeface->getOutlineForGlyph(glyphNumber, path))
        return false;
    path.applyTransform(juce::AffineTransform::scale(mainScale));
    return true;
}

juce::EdgeTable* VFallbackTypeface::getEdgeTableForGlyph(int glyphNumber, const juce::AffineTransform& transform,
                                                         float fontHeight)
{
    if (visLatinGlyph(glyphNumber))
        return latin->getEdgeTableForGlyph(glyphNumber & ~latinGlyphBit, transform, fontHeight);
    auto* mainTypeface = vmain();
    if (mainTypeface == nullptr)
        return nullptr;
    // Hinted for the height the glyph is drawn at.
    return mainTypeface->getEdgeTableForGlyph(glyphNumber, juce::AffineTransform::scale(mainScale).followedBy(transform),
                                      fontHeight * mainScale);
}
