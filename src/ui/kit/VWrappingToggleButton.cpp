#include "VWrappingToggleButton.h"

#include "ui/kit/VFontHeights.h"

#include <cmath>
#include <set>

namespace
{
// A row of the toggle: one caption line.
constexpr int32_t lineRowHeight = 20;
} // namespace

void VWrappingToggleButton::VsetCaption(const juce::String& caption)
{
    setButtonText(caption);
    setTooltip(caption);
}

juce::Font VWrappingToggleButton::VgetCaptionFont() const
{
    // the labels' height at the font size the user picked; a toggle lower than a row shrinks it in proportion
    const int32_t rowHeight = juce::jmin(getHeight() > 0 ? getHeight() : lineRowHeight, lineRowHeight);
    return juce::Font(VFontHeight15() * static_cast<float>(rowHeight) / static_cast<float>(lineRowHeight));
}

float VWrappingToggleButton::vtickWidth() const
{
    // the look-and-feel's tick beside a 15 px caption, kept inside its row at the larger sizes
    const int32_t firstRow = juce::jmin(getHeight() > 0 ? getHeight() : lineRowHeight, lineRowHeight);
    return juce::jmin(VgetCaptionFont().getHeight() * 1.1f, static_cast<float>(firstRow) - 2.0f);
}

juce::Rectangle<int> VWrappingToggleButton::vcaptionArea(juce::Rectangle<int> bounds) const
{
    return bounds.withTrimmedLeft(juce::roundToInt(vtickWidth()) + 10).withTrimmedRight(2);
}

int32_t VWrappingToggleButton::VgetWidthForOneLine() const
{
    const auto textWidth = VgetCaptionFont().getStringWidthFloat(getButtonText());
    return juce::roundToInt(vtickWidth()) + 10 + static_cast<int32_t>(std::ceil(textWidth)) + 2 + 1;
}

juce::GlyphArrangement VWrappingToggleButton::vwrapCaption(float width) const
{
    juce::GlyphArrangement glyphs;
    glyphs.addJustifiedText(VgetCaptionFont(), getButtonText(), 0.0f, 0.0f, width, juce::Justification::left);
    return glyphs;
}

int32_t VWrappingToggleButton::VgetLinesForWidth(int32_t width) const
{
    const auto area = vcaptionArea({ 0, 0, width, lineRowHeight });
    if (width >= VgetWidthForOneLine() || area.getWidth() <= 0)
        return 1;
    auto glyphs = vwrapCaption(static_cast<float>(area.getWidth()));
    std::set<int> baselines;
    for (int index = 0; index < glyphs.getNumGlyphs(); ++index)
        baselines.insert(juce::roundToInt(glyphs.getGlyph(index).getBaselineY()));
    return juce::jmax(1, static_cast<int32_t>(baselines.size()));
}

void VWrappingToggleButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // the tick box as every toggle of the look-and-feel draws it, in the first line's row; the caption beside it
    const float tickWidth = vtickWidth();
    const int32_t lines = VgetLinesForWidth(getWidth());
    const int32_t firstRow = juce::jmin(getHeight(), lineRowHeight);
    getLookAndFeel().drawTickBox(g, *this, 4.0f, (static_cast<float>(firstRow) - tickWidth) * 0.5f, tickWidth,
                                 tickWidth, getToggleState(), isEnabled(), highlighted, down);
    g.setColour(findColour(juce::ToggleButton::textColourId));
    if (! isEnabled())
        g.setOpacity(0.5f);
    const auto font = VgetCaptionFont();
    g.setFont(font);
    const auto area = vcaptionArea(getLocalBounds());
    if (lines == 1 || lines * lineRowHeight > getHeight())
    {
        // one line, or more than the toggle holds: one line with an ellipsis
        g.drawText(getButtonText(), area.withHeight(firstRow), juce::Justification::centredLeft, true);
        return;
    }
    auto glyphs = vwrapCaption(static_cast<float>(area.getWidth()));
    // each line centred in its own row, as a one-line caption is
    const float firstBaseline = (static_cast<float>(lineRowHeight) - font.getHeight()) * 0.5f + font.getAscent();
    const float lineStep = static_cast<float>(lineRowHeight);
    for (int index = 0; index < glyphs.getNumGlyphs(); ++index)
    {
        auto& glyph = glyphs.getGlyph(index);
        const int line = juce::roundToInt(glyph.getBaselineY() / font.getHeight()); // the first line's baseline at 0
        glyph.moveBy(static_cast<float>(area.getX()),
                     firstBaseline + static_cast<float>(line) * lineStep - glyph.getBaselineY());
    }
    glyphs.draw(g);
}
