#include "ui/views/VDanteViewGeometry.h"

#include <algorithm>

int32_t VgetDanteBlockExtent(int32_t channelCount) noexcept
{
    const int32_t extent = std::max(50, vdanteChannelPitch * std::max(channelCount, 0) + 23);
    return (extent + 9) / 10 * 10;
}

VDanteGridLayout VlayoutDanteGrid(const std::vector<juce::Point<int32_t>>& transmitReceiveCounts)
{
    VDanteGridLayout layout;
    layout.bands.reserve(transmitReceiveCounts.size());
    for (const auto& counts : transmitReceiveCounts)
    {
        VDanteGridBand band;
        band.origin = { vdanteFirstChannelOffset + layout.width, vdanteFirstChannelOffset + layout.height };
        band.width = VgetDanteBlockExtent(counts.x);
        band.height = VgetDanteBlockExtent(counts.y);
        layout.width += band.width;
        layout.height += band.height;
        layout.bands.push_back(band);
    }
    return layout;
}

int32_t VgetDanteChannelAtPosition(int32_t position, int32_t firstChannel, int32_t count) noexcept
{
    if (position < firstChannel)
        return -1;
    const int32_t channel = (position - firstChannel) / vdanteChannelPitch;
    return channel < count ? channel : -1;
}

VDanteCrosspoint VfindDanteCrosspoint(const VDanteGridLayout& layout,
                                      const std::vector<juce::Point<int32_t>>& transmitReceiveCounts,
                                      bool alongColumns, int32_t position, int32_t skippedBand)
{
    // The bands follow each other along both axes, so the first one ending after the position is the only one
    // that can hold it.
    const auto& bands = layout.bands;
    const auto count = static_cast<int32_t>(std::min(bands.size(), transmitReceiveCounts.size()));
    int32_t low = 0;
    int32_t high = count;
    while (low < high)
    {
        const int32_t middle = (low + high) / 2;
        const auto& band = bands[static_cast<size_t>(middle)];
        const int32_t end = alongColumns ? band.origin.x - vdanteFirstChannelOffset + band.width
                                         : band.origin.y - vdanteFirstChannelOffset + band.height;
        if (end <= position)
            low = middle + 1;
        else
            high = middle;
    }
    if (low >= count || low == skippedBand)
        return {};
    const auto& band = bands[static_cast<size_t>(low)];
    const auto& counts = transmitReceiveCounts[static_cast<size_t>(low)];
    const int32_t channel = alongColumns ? VgetDanteChannelAtPosition(position, band.origin.x, counts.x)
                                         : VgetDanteChannelAtPosition(position, band.origin.y, counts.y);
    if (channel < 0)
        return {};
    return { low, channel };
}

int32_t VclampDanteStripExtent(int32_t extent) noexcept
{
    return std::clamp(extent, vdanteMinimumStripExtent, vdanteMaximumStripExtent);
}

int32_t VgetDanteTileTop(int32_t index) noexcept
{
    return 10 + index * (vdanteTileHeight + vdanteTileGap);
}

int32_t VgetDanteOverviewHeight(int32_t tileCount, int32_t minimumHeight) noexcept
{
    return std::max(minimumHeight, VgetDanteTileTop(std::max(tileCount, 0)));
}

int32_t VgetDanteDropIndex(int32_t targetOrder, int32_t dropY, int32_t tileHeight) noexcept
{
    return targetOrder + (dropY * 2 >= tileHeight ? 1 : 0);
}

int32_t VgetDanteTileColumnWidth(int32_t tileWidth, int32_t interfaceCount) noexcept
{
    return (tileWidth - 71) / std::max(interfaceCount, 1);
}

VDanteViewLayout VlayoutDanteView(int32_t width, int32_t height, int32_t overviewWidth, bool minimised,
                                  int32_t transmitterHeight, int32_t receiverWidth) noexcept
{
    VDanteViewLayout layout;
    const int32_t left = minimised ? 20 : overviewWidth;
    const int32_t contentHeight = height - 20;
    const int32_t gridWidth = width - receiverWidth - left - 15;
    const int32_t gridHeight = contentHeight - transmitterHeight - 15;
    const int32_t gridX = left + receiverWidth + 15;
    const int32_t gridY = transmitterHeight + 35;

    const auto f = [](int32_t value) { return static_cast<float>(value); };
    layout.frame[0] = { f(left), 0.0f, f(left), f(contentHeight + 20) };
    layout.frame[1] = { f(left), 20.0f, f(width), 20.0f };
    layout.frame[2] = { f(left), f(gridY), f(gridX), f(gridY) };
    layout.frame[3] = { f(gridX), 20.0f, f(gridX), f(gridY) };

    layout.overview = { 0, 20, left, contentHeight };
    layout.transmitterTitle = { gridX, 20, gridWidth, 15 };
    layout.transmitters = { gridX, 35, gridWidth, transmitterHeight };
    layout.receiverTitle = { -(transmitterHeight + 35), left, gridHeight, 15 };
    layout.receivers = { left + 15, gridY, receiverWidth, gridHeight };
    layout.grid = { gridX, gridY, gridWidth, gridHeight };
    layout.corner = { left, 20, receiverWidth + 15, transmitterHeight + 15 };
    layout.minimizeButton = { left - 20, 0, 20, 20 };
    layout.resumeButton = { 0, 0, 20, 20 };
    layout.overviewHint = { 10, 2, overviewWidth - 10, 30 };
    layout.overviewTitle = { -20, 0, contentHeight, 20 };
    return layout;
}
