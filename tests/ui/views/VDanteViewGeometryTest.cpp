// The Dante view's geometry without a window: device bands on the grid's diagonal, the channel under a position,
// the header strips' limits, the overview's tiles and drop places, and the panel's areas.

#include "ui/views/VDanteViewGeometry.h"

#include <gtest/gtest.h>

TEST(VDanteViewGeometry, ABandIsThirteenPixelsAChannelPlusItsMarginsRoundedUpToTen)
{
    const std::pair<int32_t, int32_t> cases[] { { 64, 860 }, { 3, 70 }, { 0, 50 }, { 128, 1690 }, { 1, 50 },
                                                { 2, 50 },   { 8, 130 }, { 4, 80 }, { -1, 50 } };
    for (const auto& [channels, extent] : cases)
        EXPECT_EQ(VgetDanteBlockExtent(channels), extent) << channels << " channels";
}

TEST(VDanteViewGeometry, DevicesFollowEachOtherOnTheDiagonal)
{
    // A with 4 transmit and 2 receive channels before B with 2 and 8.
    const auto layout = VlayoutDanteGrid({ { 4, 2 }, { 2, 8 } });
    ASSERT_EQ(layout.bands.size(), 2u);
    EXPECT_EQ(layout.bands[0].origin, juce::Point<int32_t>(10, 10));
    EXPECT_EQ(layout.bands[0].width, 80);
    EXPECT_EQ(layout.bands[0].height, 50);
    EXPECT_EQ(layout.bands[1].origin, juce::Point<int32_t>(90, 60));
    EXPECT_EQ(layout.bands[1].width, 50);
    EXPECT_EQ(layout.bands[1].height, 130);
    EXPECT_EQ(layout.width, 130);
    EXPECT_EQ(layout.height, 180);
    EXPECT_EQ(VlayoutDanteGrid({}).width, 0);
}

TEST(VDanteViewGeometry, TheCrosspointUnderThePointerComesFromThePitch)
{
    const std::vector<juce::Point<int32_t>> counts { { 4, 2 }, { 2, 8 } };
    const auto layout = VlayoutDanteGrid(counts);
    struct Case
    {
        bool alongColumns;
        int32_t position, skipped, band, channel;
    };
    const Case cases[] {
        { true, 10, 1, 0, 0 },  { true, 22, 1, 0, 0 },  { true, 23, 1, 0, 1 },   { true, 49, 1, 0, 3 },
        { true, 61, 1, 0, 3 },  { true, 62, 1, -1, -1 }, { true, 9, 1, -1, -1 },  { true, 90, 0, 1, 0 },
        { true, 103, 0, 1, 1 }, { true, 116, 0, -1, -1 }, { true, 500, 0, -1, -1 }, { true, -5, 1, -1, -1 },
        // A device's own columns never answer its own rows.
        { true, 10, 0, -1, -1 }, { false, 60, 1, -1, -1 }, { false, 60, 0, 1, 0 }, { false, 151, 0, 1, 7 },
        { false, 164, 0, -1, -1 }, { false, 23, 1, 0, 1 },
    };
    for (const auto& row : cases)
    {
        const auto found = VfindDanteCrosspoint(layout, counts, row.alongColumns, row.position, row.skipped);
        EXPECT_EQ(found.band, row.band) << (row.alongColumns ? "x " : "y ") << row.position;
        EXPECT_EQ(found.channel, row.channel) << (row.alongColumns ? "x " : "y ") << row.position;
    }
}

TEST(VDanteViewGeometry, StripsTilesDropsAndColumns)
{
    EXPECT_EQ(VclampDanteStripExtent(700), 600);
    EXPECT_EQ(VclampDanteStripExtent(30), 50);
    EXPECT_EQ(VclampDanteStripExtent(150), 150);

    EXPECT_EQ(VgetDanteTileTop(0), 10);
    EXPECT_EQ(VgetDanteTileTop(1), 150);
    EXPECT_EQ(VgetDanteTileTop(2), 290);
    EXPECT_EQ(VgetDanteOverviewHeight(3, 580), 580);
    EXPECT_EQ(VgetDanteOverviewHeight(5, 580), 710);

    // Over the upper half a dropped tile goes before the target, from the half down after it.
    EXPECT_EQ(VgetDanteDropIndex(2, 0, 120), 2);
    EXPECT_EQ(VgetDanteDropIndex(2, 59, 120), 2);
    EXPECT_EQ(VgetDanteDropIndex(2, 60, 120), 3);
    EXPECT_EQ(VgetDanteDropIndex(0, 119, 120), 1);

    EXPECT_EQ(VgetDanteTileColumnWidth(270, 2), 99);
    EXPECT_EQ(VgetDanteTileColumnWidth(270, 1), 199);
    EXPECT_EQ(VgetDanteTileColumnWidth(270, 0), 199);
}

TEST(VDanteViewGeometry, ThePanelsAreasAtItsFirstValuesAndMinimised)
{
    const auto layout = VlayoutDanteView(800, 600, 320, false, 150, 150);
    EXPECT_EQ(layout.overview, juce::Rectangle<int32_t>(0, 20, 320, 580));
    EXPECT_EQ(layout.grid, juce::Rectangle<int32_t>(485, 185, 315, 415));
    EXPECT_EQ(layout.transmitters, juce::Rectangle<int32_t>(485, 35, 315, 150));
    EXPECT_EQ(layout.receivers, juce::Rectangle<int32_t>(335, 185, 150, 415));
    EXPECT_EQ(layout.corner, juce::Rectangle<int32_t>(320, 20, 165, 165));
    EXPECT_EQ(layout.minimizeButton, juce::Rectangle<int32_t>(300, 0, 20, 20));

    const auto minimised = VlayoutDanteView(800, 600, 320, true, 150, 150);
    EXPECT_EQ(minimised.overview, juce::Rectangle<int32_t>(0, 20, 20, 580));
    EXPECT_EQ(minimised.grid.getWidth(), layout.grid.getWidth() + 300);
    EXPECT_EQ(minimised.transmitters.getWidth(), layout.transmitters.getWidth() + 300);
    EXPECT_EQ(minimised.resumeButton, juce::Rectangle<int32_t>(0, 0, 20, 20));
    // The hint keeps the stored width while hidden.
    EXPECT_EQ(minimised.overviewHint, juce::Rectangle<int32_t>(10, 2, 310, 30));
}
