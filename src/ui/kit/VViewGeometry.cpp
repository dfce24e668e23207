#include "ui/kit/VViewGeometry.h"

#include <algorithm>

juce::Point<int32_t> vdragOffset(juce::Point<float> position, juce::Point<float> mouseDownPosition) noexcept
{
    return { juce::roundToInt(position.x - mouseDownPosition.x), juce::roundToInt(position.y - mouseDownPosition.y) };
}

std::optional<VMoveOffsets> vthumbMoveOffsets(int32_t thumbType, double dx, double dy) noexcept
{
    const auto x = static_cast<int32_t>(dx);
    const auto y = static_cast<int32_t>(dy);
    switch (thumbType)
    {
        case 0: return VMoveOffsets { x, y, -x, -y };
        case 1: return VMoveOffsets { 0, y, x, -y };
        case 2: return VMoveOffsets { x, 0, -x, y };
        case 3: return VMoveOffsets { 0, 0, x, y };
        default: return std::nullopt;
    }
}

std::array<juce::Point<int32_t>, 4> vthumbPositions(juce::Rectangle<int32_t> bounds) noexcept
{
    const auto left = bounds.getX();
    const auto top = bounds.getY();
    const auto right = bounds.getRight() - vthumbSize;
    const auto bottom = bounds.getBottom() - vthumbSize;
    return { { { left, top }, { right, top }, { left, bottom }, { right, bottom } } };
}

juce::MouseCursor::StandardCursorType vthumbCursor(int32_t thumbType) noexcept
{
    using Cursor = juce::MouseCursor;
    switch (thumbType)
    {
        case 0: return Cursor::TopLeftCornerResizeCursor;
        case 1: return Cursor::TopRightCornerResizeCursor;
        case 2: return Cursor::BottomLeftCornerResizeCursor;
        case 3: return Cursor::BottomRightCornerResizeCursor;
        case 4: return Cursor::LeftRightResizeCursor;
        case 5: return Cursor::UpDownResizeCursor;
        case 6: return Cursor::UpDownLeftRightResizeCursor;
        case 17: return Cursor::PointingHandCursor;
        default: return Cursor::ParentCursor;
    }
}

void vwidenSelectionBounds(VSelectionBounds& limits, juce::Rectangle<int32_t> bounds, int32_t minWidth,
                           int32_t minHeight, int32_t maxWidth, int32_t maxHeight) noexcept
{
    limits.minX = std::min(limits.minX, bounds.getX());
    limits.minY = std::min(limits.minY, bounds.getY());
    limits.maxRight = std::max(limits.maxRight, bounds.getRight());
    limits.maxBottom = std::max(limits.maxBottom, bounds.getBottom());
    limits.maxGrowWidth = std::max(limits.maxGrowWidth, maxWidth - bounds.getWidth());
    limits.maxGrowHeight = std::max(limits.maxGrowHeight, maxHeight - bounds.getHeight());
    limits.minGrowWidth = std::max(limits.minGrowWidth, minWidth - bounds.getWidth());
    limits.minGrowHeight = std::max(limits.minGrowHeight, minHeight - bounds.getHeight());
}

bool vrubberBandSelects(int32_t x1, int32_t y1, int32_t x2, int32_t y2, juce::Rectangle<int32_t> bounds,
                        bool whollyInside) noexcept
{
    const auto left = bounds.getX();
    const auto top = bounds.getY();
    const auto right = bounds.getRight();
    const auto bottom = bounds.getBottom();
    if (x1 <= left && x2 >= right && y1 <= top && y2 >= bottom)
        return true;
    if (whollyInside)
        return false;

    const auto within = [](int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; };
    // A vertical edge of the band crosses the view's columns while the band spans some of its rows.
    if ((within(x1, left, right) || within(x2, left, right)) && y1 <= bottom && y2 >= top)
        return true;
    if (! within(y1, top, bottom) && ! within(y2, top, bottom))
        return false;
    return x1 <= right && x2 >= left;
}

bool vclipMeetsBorderBand(juce::Rectangle<int32_t> clip, int32_t width, int32_t height) noexcept
{
    return clip.getX() < vborderBandWidth || clip.getRight() > width - vborderBandWidth
           || clip.getY() < vborderBandWidth || clip.getBottom() > height - vborderBandWidth;
}

juce::Rectangle<int32_t> vcaptionIconBounds(int32_t viewWidth, int32_t iconWidth, int32_t iconHeight,
                                            int32_t y) noexcept
{
    if (iconWidth + 4 < viewWidth)
        return { (viewWidth - iconWidth) / 2, y, iconWidth, iconHeight };
    const auto width = viewWidth - 4;
    const auto height = iconWidth > 0 ? iconHeight * width / iconWidth : 0;
    return { 2, y, width, height };
}
