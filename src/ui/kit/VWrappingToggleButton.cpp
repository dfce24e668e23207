#include "VWrappingToggleButton.h"

#include "ui/kit/VFontHeights.h"

#include <cmath>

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

VLookAndFeel::CaptionFit VWrappingToggleButton::vwrapCaption(int32_t width, int32_t rows) const
{
    // The caption rule over rows of one line each: a row holds one line at the caption's font.
    const auto font = VgetCaptionFont();
    const auto rowHeight = static_cast<int32_t>(std::ceil(juce::jmax(font.getHeight(), VLookAndFeel::minimumCaptionHeight)));
    const auto rowsHeight = rowHeight * rows;
    return VLookAndFeel::VfitCaption(getButtonText(), font, { 0, 0, width, rowsHeight });
}

int32_t VWrappingToggleButton::VgetLinesForWidth(int32_t width) const
{
    const auto area = vcaptionArea({ 0, 0, width, lineRowHeight });
    if (width >= VgetWidthForOneLine() || area.getWidth() <= 0)
        return 1;
    constexpr int32_t anyNumberOfRows = 64;
    return juce::jmax(1, vwrapCaption(area.getWidth(), anyNumberOfRows).lines.size());
}

void VWrappingToggleButton::paintButton(juce::Graphics& g, bool highlighted, bool down)
{
    // the tick box as every toggle of the look-and-feel draws it, in the first line's row; the caption beside it
    const float tickWidth = vtickWidth();
    const int32_t firstRow = juce::jmin(getHeight(), lineRowHeight);
    getLookAndFeel().drawTickBox(g, *this, 4.0f, (static_cast<float>(firstRow) - tickWidth) * 0.5f, tickWidth,
                                 tickWidth, getToggleState(), isEnabled(), highlighted, down);
    auto colour = findColour(juce::ToggleButton::textColourId);
    if (! isEnabled())
        colour = colour.withMultipliedAlpha(0.5f);
    const auto area = vcaptionArea(getLocalBounds());
    // As many rows as the toggle holds (at least the first); what does not fit there is cut by the rule.
    const int32_t rows = juce::jmax(1, getHeight() / lineRowHeight);
    const auto fit = vwrapCaption(area.getWidth(), rows);
    VLookAndFeel::VreportCaption(getButtonText(), area.withHeight(rows * firstRow), fit, colour,
                                 juce::Colours::transparentBlack);
    g.setColour(colour);
    g.setFont(fit.font);
    // each line centred in its own row, as a one-line caption is
    for (int line = 0; line < fit.lines.size(); ++line)
        g.drawText(fit.lines[line], area.getX(), line * lineRowHeight, area.getWidth(), firstRow,
                   juce::Justification::centredLeft, false);
}
