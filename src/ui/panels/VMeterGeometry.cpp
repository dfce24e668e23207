#include "ui/panels/VMeterGeometry.h"

#include "panels/VControlMeterComponent.h"

#include <algorithm>
#include <cstdlib>

namespace
{
using Meter = VControlMeterComponent;

constexpr int32_t segmentGap = 2;
constexpr int32_t smallestSegment = 2;
constexpr int32_t pixelsPerSmallSegment = 4;
} // namespace

bool vmeterIsVertical(int32_t meterType) noexcept
{
    return meterType == Meter::vmeterVertical || meterType == Meter::vmeterVerticalPeak;
}

bool vmeterHoldsPeak(int32_t meterType) noexcept
{
    return meterType == Meter::vmeterVerticalPeak || meterType == Meter::vmeterHorizontalPeak;
}

bool vmeterTypeIsKnown(int32_t meterType) noexcept
{
    return meterType >= Meter::vmeterVertical && meterType <= Meter::vmeterHorizontalPeak;
}

VMeterLayout vlayoutMeter(int32_t meterType, int32_t ledCount, int32_t width, int32_t height, int32_t textHeight)
{
    VMeterLayout layout;
    layout.vertical = vmeterIsVertical(meterType);
    layout.usableWidth = width - 10;
    layout.usableHeight = height - textHeight - 10;
    if (! vmeterTypeIsKnown(meterType))
        return layout;

    const int32_t n = ledCount < 1 ? Meter::defaultLedCount : ledCount;
    const int32_t length = layout.vertical ? layout.usableHeight : layout.usableWidth;
    int32_t segmentLength = (length - segmentGap * n + segmentGap) / n;
    int32_t count = n;
    if (segmentLength < smallestSegment)
    {
        segmentLength = smallestSegment;
        count = std::max(0, length / pixelsPerSmallSegment);
    }
    layout.segmentCount = count;
    if (layout.vertical)
    {
        layout.segmentWidth = layout.usableWidth;
        layout.segmentHeight = segmentLength;
    }
    else
    {
        layout.segmentHeight = layout.usableHeight;
        layout.segmentWidth = segmentLength;
    }
    return layout;
}

int32_t vmeterLevel(int64_t value, int32_t minimum, int32_t maximum, int32_t count) noexcept
{
    if (maximum <= minimum || count <= 0)
        return 0;
    const int64_t range = static_cast<int64_t>(maximum) - minimum;
    const int64_t level = ((value - minimum) * count) / range;
    return static_cast<int32_t>(std::clamp<int64_t>(level, 0, count));
}

juce::Rectangle<int32_t> vmeterSegmentBounds(const VMeterLayout& layout, int32_t segment, int32_t height,
                                             int32_t textHeight) noexcept
{
    if (layout.vertical)
        return { 5, height - (layout.segmentHeight + segmentGap) * (segment - 1) - textHeight - layout.segmentHeight - 5,
                 layout.segmentWidth, layout.segmentHeight };
    return { (layout.segmentWidth + segmentGap) * (segment - 1) + 5, height - textHeight - layout.segmentHeight,
             layout.segmentWidth, layout.segmentHeight };
}

juce::Rectangle<int32_t> vmeterChangeBounds(const VMeterLayout& layout, int32_t level, int32_t drawnLevel,
                                            int32_t height, int32_t textHeight) noexcept
{
    const int32_t spanned = std::abs(level - drawnLevel) + 1;
    if (layout.vertical)
        return { 5, height - (layout.segmentHeight + segmentGap) * std::max(level, drawnLevel) - textHeight - 3,
                 layout.segmentWidth, spanned * (layout.segmentHeight + segmentGap) };
    return { (std::min(level, drawnLevel) - 1) * (layout.segmentWidth + segmentGap) + 5,
             height - textHeight - layout.segmentHeight, spanned * (layout.segmentWidth + segmentGap),
             layout.segmentHeight };
}

juce::Rectangle<int32_t> vmeterPeakBounds(const VMeterLayout& layout, int32_t peak, int32_t height,
                                          int32_t textHeight) noexcept
{
    if (layout.vertical)
        return { 5, height - (layout.segmentHeight + segmentGap) * peak - textHeight - 5, layout.segmentWidth,
                 layout.segmentHeight + segmentGap };
    return { (peak - 1) * (layout.segmentWidth + segmentGap) + 5, height - textHeight - layout.segmentHeight,
             layout.segmentWidth + segmentGap, layout.segmentHeight };
}

juce::Rectangle<int32_t> vmeterTextBounds(int32_t width, int32_t height, int32_t textHeight) noexcept
{
    return { 5, height - textHeight - 2, width - 10, textHeight };
}
