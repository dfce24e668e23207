#include "ui/kit/VLaidOutText.h"

void VLaidOutText::Vdraw(juce::Graphics& g, const juce::String& text, juce::Rectangle<int32_t> box,
                         juce::Justification justification, bool useEllipses)
{
    if (text.isEmpty() || ! g.clipRegionIntersects(box))
        return;
    const auto& font = g.getCurrentFont();
    if (text != laidOutText || box != laidOutBox || justification != laidOutJustification
        || useEllipses != laidOutWithEllipses || font != laidOutFont)
    {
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
    }
    glyphs.draw(g);
}
