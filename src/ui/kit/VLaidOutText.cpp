#include "ui/kit/VLaidOutText.h"

#include "ui/kit/VDrawingDetail.h"
#include "ui/kit/VLookAndFeel.h"

void VLaidOutText::Vdraw(juce::Graphics& g, const juce::String& text, juce::Rectangle<int32_t> box,
                         juce::Justification justification, bool useEllipses)
{
    if (text.isEmpty() || ! g.clipRegionIntersects(box))
        return;
    const auto& font = g.getCurrentFont();
    vlayOut(font, text, box, justification, useEllipses);
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (VgetTextDetail(fit->font.getHeight(), scale) == VTextDetail::glyphs)
    {
        // The context does not tell its colour: reported as transparent, as the background is.
        VLookAndFeel::VreportCaption(text, box, *fit, juce::Colours::transparentBlack, juce::Colours::transparentBlack);
        if (glyphs.has_value())
            glyphs->draw(g);
        return;
    }
    // One screen pixel high, through the middle of the glyphs.
    const float thickness = 1.0f / scale;
    g.fillRect(inkBounds.withSizeKeepingCentre(inkBounds.getWidth(), thickness));
}

juce::Rectangle<float> VLaidOutText::VgetInkBounds(const juce::Font& font, const juce::String& text,
                                                   juce::Rectangle<int32_t> box, juce::Justification justification,
                                                   bool useEllipses)
{
    vlayOut(font, text, box, justification, useEllipses);
    return inkBounds;
}

void VLaidOutText::vlayOut(const juce::Font& font, const juce::String& text, juce::Rectangle<int32_t> box,
                           juce::Justification justification, bool useEllipses)
{
    auto typeface = font.getTypefacePtr();
    if (text == laidOutText && box == laidOutBox && justification == laidOutJustification
        && useEllipses == laidOutWithEllipses && laidOutFont.has_value() && font == *laidOutFont && typeface == laidOutTypeface)
        return;
    const auto area = box.toFloat();
    fit = VLookAndFeel::VfitCaption(text, font, box);
    if (glyphs.has_value())
        glyphs->clear();
    else
        glyphs.emplace();
    // Each line justified across the box's width, the block of lines placed in its height.
    const float lineHeight = fit->font.getHeight();
    const auto lineJustification = juce::Justification(justification.getOnlyHorizontalFlags());
    for (int line = 0; line < fit->lines.size(); ++line)
    {
        const int firstGlyph = glyphs->getNumGlyphs();
        glyphs->addCurtailedLineOfText(fit->font, fit->lines[line], 0.0f, lineHeight * static_cast<float>(line),
                                      area.getWidth(), useEllipses);
        glyphs->justifyGlyphs(firstGlyph, glyphs->getNumGlyphs() - firstGlyph, 0.0f,
                             lineHeight * static_cast<float>(line), area.getWidth(), lineHeight, lineJustification);
    }
    const float blockHeight = lineHeight * static_cast<float>(fit->lines.size());
    float top = area.getY();
    if (justification.testFlags(juce::Justification::verticallyCentred))
        top += (area.getHeight() - blockHeight) / 2.0f;
    else if (justification.testFlags(juce::Justification::bottom))
        top += area.getHeight() - blockHeight;
    glyphs->moveRangeOfGlyphs(0, -1, area.getX(), top);
    laidOutText = text;
    laidOutBox = box;
    laidOutJustification = justification;
    laidOutWithEllipses = useEllipses;
    laidOutFont = font;
    laidOutTypeface = std::move(typeface);
    inkBounds = glyphs->getBoundingBox(0, -1, true);
}
