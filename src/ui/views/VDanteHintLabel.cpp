#include "ui/views/VDanteHintLabel.h"

juce::Rectangle<int> VDanteHintLabel::vtextArea() const
{
    return getBorderSize().subtractedFrom(getLocalBounds());
}

juce::TextLayout VDanteHintLabel::VlayoutText(float fontHeight) const
{
    juce::AttributedString text;
    text.setJustification(getJustificationType());
    text.setWordWrap(juce::AttributedString::byWord);
    text.append(getText(), getFont().withHeight(fontHeight), findColour(textColourId));
    juce::TextLayout layout;
    layout.createLayout(text, static_cast<float>(juce::jmax(1, vtextArea().getWidth())));
    return layout;
}

float VDanteHintLabel::VgetFittedFontHeight() const
{
    const auto area = vtextArea();
    if (fitted.valid && fitted.text == getText() && fitted.area == area && fitted.font == getFont())
        return fitted.height;
    const auto available = static_cast<float>(area.getHeight());
    float height = getFont().getHeight();
    // half a pixel at a time: the hints are short, and a box rarely needs more than a few steps
    while (height > minimumFontHeight && VlayoutText(height).getHeight() > available)
        height = juce::jmax(minimumFontHeight, height - 0.5f);
    fitted = { getText(), area, getFont(), height, true };
    return height;
}

void VDanteHintLabel::paint(juce::Graphics& g)
{
    g.fillAll(findColour(backgroundColourId));
    if (isBeingEdited())
        return;
    const auto area = vtextArea().toFloat();
    // what still does not fit at the minimum is cut at the box rather than drawn over its neighbours
    const juce::Graphics::ScopedSaveState saved(g);
    g.reduceClipRegion(vtextArea());
    VlayoutText(VgetFittedFontHeight()).draw(g, area);
}
