#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <vector>

// The geometry of the Dante connection view: the routing grid's bands of 13 px channels, the header strips, the
// overview column and its tiles, and the panel's frame. Plain functions, so the rules are tried without a window.

/** The distance from one channel to the next, and where the first channel starts inside a device's band. */
constexpr int32_t vdanteChannelPitch = 13;
constexpr int32_t vdanteFirstChannelOffset = 10;
/** The header strips' extent across their channels stays between these. */
constexpr int32_t vdanteMinimumStripExtent = 50;
constexpr int32_t vdanteMaximumStripExtent = 600;
/** The overview's tiles and their spacing. */
constexpr int32_t vdanteTileWidth = 270;
constexpr int32_t vdanteTileHeight = 120;
constexpr int32_t vdanteTileGap = 20;
constexpr int32_t vdanteOverviewWidth = 320;

/** A device's band along one axis for a channel count: max(50, 13n + 23), rounded up to the next multiple of 10. */
int32_t VgetDanteBlockExtent(int32_t channelCount) noexcept;

/** One device's band in the grid: where its first transmit column and first receive row start, and its extent. */
struct VDanteGridBand
{
    juce::Point<int32_t> origin;
    int32_t width = 0;
    int32_t height = 0;
};

/** The grid's bands of the devices in display order, given their (transmit, receive) counts, and the grid's
    size: each device starts where the one before ends, on the diagonal. */
struct VDanteGridLayout
{
    std::vector<VDanteGridBand> bands;
    int32_t width = 0;
    int32_t height = 0;
};
VDanteGridLayout VlayoutDanteGrid(const std::vector<juce::Point<int32_t>>& transmitReceiveCounts);

/** The channel whose 12 px line and the gap after it hold the position, counted from the band's first channel;
    -1 before it or past the last of `count` channels. */
int32_t VgetDanteChannelAtPosition(int32_t position, int32_t firstChannel, int32_t count) noexcept;

/** The band in the layout that holds the position along the axis (x for transmit columns, y for receive rows)
    and the channel there; the band index -1 when no channel of any band is there. The skipped band (the asking
    pin's own device) never answers. */
struct VDanteCrosspoint
{
    int32_t band = -1;
    int32_t channel = -1;
};
VDanteCrosspoint VfindDanteCrosspoint(const VDanteGridLayout& layout,
                                      const std::vector<juce::Point<int32_t>>& transmitReceiveCounts,
                                      bool alongColumns, int32_t position, int32_t skippedBand);

/** The header strips' extent across their channels: the editor's own, kept between 50 and 600. */
int32_t VclampDanteStripExtent(int32_t extent) noexcept;

/** The top of the overview's tile at a display-order index, and the column's height for a count of tiles (never
    below the minimum the panel gives). */
int32_t VgetDanteTileTop(int32_t index) noexcept;
int32_t VgetDanteOverviewHeight(int32_t tileCount, int32_t minimumHeight) noexcept;

/** The display-order index a dragged tile goes to when dropped at y on the tile at `targetOrder` of height h: before
    it over its upper half, after it from the half down. */
int32_t VgetDanteDropIndex(int32_t targetOrder, int32_t dropY, int32_t tileHeight) noexcept;

/** The width of each interface column of a tile of width w with n interfaces (one column when there are none). */
int32_t VgetDanteTileColumnWidth(int32_t tileWidth, int32_t interfaceCount) noexcept;

/** The panel's areas for its size and its layout values; L is 20 while the overview is minimised. */
struct VDanteViewLayout
{
    juce::Rectangle<int32_t> overview;
    juce::Rectangle<int32_t> transmitterTitle;
    juce::Rectangle<int32_t> transmitters;
    juce::Rectangle<int32_t> receiverTitle; // unrotated; turned upwards it covers the strip left of the receivers
    juce::Rectangle<int32_t> receivers;
    juce::Rectangle<int32_t> grid;
    juce::Rectangle<int32_t> corner;
    juce::Rectangle<int32_t> minimizeButton;
    juce::Rectangle<int32_t> resumeButton;
    juce::Rectangle<int32_t> overviewHint;
    juce::Rectangle<int32_t> overviewTitle; // unrotated, like the receivers' title
    juce::Line<float> frame[4];
};
VDanteViewLayout VlayoutDanteView(int32_t width, int32_t height, int32_t overviewWidth, bool minimised,
                                  int32_t transmitterHeight, int32_t receiverWidth) noexcept;
