#include "ui/views/VNetworkViewGeometry.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr int32_t leftMargin = 20;
constexpr int32_t firstRowTop = 30;
constexpr int32_t cardGap = 15;
constexpr int32_t rowGap = 10;
// Room kept at the right for the scroll window's vertical bar.
constexpr int32_t scrollBarRoom = 25;
constexpr int32_t edgeRoom = 5;

constexpr int32_t iconSize = 30;
constexpr int32_t iconMargin = 3;
constexpr int32_t iconBottomRoom = 7;
} // namespace

VNetworkViewArrangement varrangeNetworkViewCards(const std::vector<juce::Point<int32_t>>& cardSizes,
                                                 int32_t visibleWidth, int32_t visibleHeight)
{
    VNetworkViewArrangement arrangement;
    arrangement.positions.reserve(cardSizes.size());
    int32_t x = leftMargin;
    int32_t rowTop = firstRowTop;
    int32_t bottom = 20;
    for (const auto& size : cardSizes)
    {
        if (x + leftMargin + size.x > visibleWidth - scrollBarRoom)
        {
            rowTop = bottom;
            x = leftMargin;
            bottom = 0;
        }
        arrangement.positions.emplace_back(x, rowTop);
        x += cardGap + size.x;
        bottom = std::max(bottom, rowTop + rowGap + size.y);
    }
    arrangement.bottom = bottom;
    arrangement.displayBounds = bottom > visibleHeight
                                    ? juce::Rectangle<int32_t>(0, 0, visibleWidth - scrollBarRoom, bottom)
                                    : juce::Rectangle<int32_t>(0, 0, visibleWidth - edgeRoom, visibleHeight - edgeRoom);
    return arrangement;
}

VNVCardOverlayBounds vnetworkViewCardOverlays(int32_t width, int32_t height, bool muteShown, float fontHeight)
{
    // Every overlay sits in the status row below the identity lines (the name above them stays too): the mute
    // and overheat icons at the left, then the wait spinner, then the progress bar up to the firmware and lock
    // marks, which keep the right end.
    VNVCardOverlayBounds bounds;
    const int32_t rowTop = height - iconSize - iconBottomRoom;
    bounds.mute = { iconMargin, rowTop, iconSize, iconSize };
    bounds.overheat = { muteShown ? iconSize + iconMargin : iconMargin, rowTop, iconSize, iconSize };
    bounds.busy = { iconMargin + 2 * iconSize + iconMargin, rowTop, iconSize, iconSize };
    const int32_t barLeft = bounds.busy.getRight() + iconMargin;
    const int32_t barHeight = std::min(iconSize, static_cast<int32_t>(std::ceil(fontHeight)) + 6);
    bounds.progress = { barLeft, rowTop + (iconSize - barHeight) / 2,
                        std::max(0, width - barLeft - vnetworkViewMarksWidth), barHeight };
    // The flashing note across the row, as high as the bar, at its bottom.
    bounds.flashing = { iconMargin, rowTop + iconSize - barHeight, width - 2 * iconMargin, barHeight };
    return bounds;
}

VNVIdentityLines vnetworkViewIdentityLines(float fontHeight, int32_t top, int32_t bottom)
{
    constexpr int32_t basePitch = 15;
    constexpr int32_t lineCount = 5;
    VNVIdentityLines lines;
    const int32_t room = std::max(basePitch, (bottom - top) / lineCount);
    lines.pitch = std::min(room, std::max(basePitch, static_cast<int32_t>(std::ceil(fontHeight))));
    lines.fontHeight = std::min(fontHeight, static_cast<float>(lines.pitch));
    return lines;
}

int32_t vnetworkViewLabelColumnWidth(float widestLabelWidth, int32_t cardWidth)
{
    constexpr int32_t narrowest = 90;
    const auto needed = static_cast<int32_t>(std::ceil(widestLabelWidth)) + 2;
    return std::max(narrowest, std::min(needed, cardWidth / 2));
}

int32_t vnetworkViewBadgeWidth(float textWidth, int32_t minimumWidth)
{
    constexpr int32_t margin = 3;
    return std::max(minimumWidth, static_cast<int32_t>(std::ceil(textWidth)) + 2 * margin);
}
