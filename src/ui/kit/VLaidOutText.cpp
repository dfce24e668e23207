#include "ui/kit/VLaidOutText.h"

#include "ui/kit/VDrawingDetail.h"

void VLaidOutText::Vdraw(juce::Graphics& g, const juce::String& text, juce::Rectangle<int32_t> box,
                         juce::Justification justification, bool useEllipses)
{
    if (text.isEmpty() || ! g.clipRegionIntersects(box))
        return;
    const auto& font = g.getCurrentFont();
    vlayOut(font, text, box, justification, useEllipses);
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (VgetTextDetail(font.getHeight(), scale) == VTextDetail::glyphs)
    {
        glyphs.draw(g);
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
        && useEllipses == laidOutWithEllipses && font == laidOutFont && typeface == laidOutTypeface)
        return;
    const auto area = box.toFloat();
    glyphs.clear();
    glyphs.addCurtailedLineOfText(font, text, 0.0f, 0.0f, area.getWidth(), useEllipses);
    glyphs.justifyGlyphs(0, glyphs.getNumGlyphs(), area.getX(), area.getY(), area.getWidth(), area.getHeight(),
                         justification);
    laidOutText = text;
    laidOutBox = box;
    laidOutJustification = justification;
    laidOutWithEllipses = useEllipses;
    laidOutFont = font;
    laidOutTypeface = std::move(typeface);
    inkBounds = glyphs.getBoundingBox(0, -1, true);
}
