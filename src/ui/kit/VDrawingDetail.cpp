#include "ui/kit/VDrawingDetail.h"

VTextDetail VgetTextDetail(float fontHeight, float pixelScale) noexcept
{
    return fontHeight * pixelScale >= VlegibleTextHeight ? VTextDetail::glyphs : VTextDetail::line;
}

VStrokeDetail VgetStrokeDetail(float pixelScale) noexcept
{
    // A little below 1 still counts as 1: a scale read back from a transform is seldom exact.
    return pixelScale >= 0.999f ? VStrokeDetail::exact : VStrokeDetail::hairline;
}

VCornerDetail VgetCornerDetail(float cornerRadius, float pixelScale) noexcept
{
    return cornerRadius * pixelScale >= VroundedCornerRadius ? VCornerDetail::rounded : VCornerDetail::square;
}

namespace
{
bool vsquareCorners(juce::Graphics& g, float cornerRadius)
{
    return VgetCornerDetail(cornerRadius, g.getInternalContext().getPhysicalPixelScaleFactor()) == VCornerDetail::square;
}
} // namespace

void VfillRoundedBox(juce::Graphics& g, juce::Rectangle<float> box, float cornerRadius)
{
    if (vsquareCorners(g, cornerRadius))
        g.fillRect(box);
    else
        g.fillRoundedRectangle(box, cornerRadius);
}

void VdrawRoundedBox(juce::Graphics& g, juce::Rectangle<float> box, float cornerRadius, float thickness)
{
    if (vsquareCorners(g, cornerRadius))
    {
        // Four plain fills: drawRect hands its sides to the renderer as one shape, rasterised as a whole.
        auto outline = box.expanded(thickness / 2.0f);
        g.fillRect(outline.removeFromTop(thickness));
        g.fillRect(outline.removeFromBottom(thickness));
        g.fillRect(outline.removeFromLeft(thickness));
        g.fillRect(outline.removeFromRight(thickness));
    }
    else
        g.drawRoundedRectangle(box, cornerRadius, thickness);
}
