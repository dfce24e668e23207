#include "ui/kit/VViewGeometry.h"

#include <gtest/gtest.h>

#include <optional>

TEST(VViewGeometry, DragOffsetsRoundHalvesToTheEvenNeighbour)
{
    struct Case
    {
        float offset;
        int32_t expected;
    };
    const Case cases[] = { { 2.5f, 2 }, { 3.5f, 4 }, { 0.5f, 0 }, { 1.5f, 2 }, { -2.5f, -2 }, { -3.5f, -4 },
                           { 13.7f, 14 }, { -4.2f, -4 }, { 0.49f, 0 }, { 19.0f, 19 } };
    for (const auto& c : cases)
    {
        // Measured from a press that is not at the origin, as on a real view.
        const juce::Point<float> down(100.0f, 40.0f);
        const auto offset = vdragOffset(down + juce::Point<float>(c.offset, -c.offset), down);
        EXPECT_EQ(offset.x, c.expected) << c.offset;
        EXPECT_EQ(offset.y, -c.expected) << c.offset;
    }
}

TEST(VViewGeometry, CornerHandlesMoveAndResizeByTheThumbTableCutTowardZero)
{
    struct Case
    {
        int32_t thumbType;
        double dx, dy;
        std::optional<VMoveOffsets> expected;
    };
    const Case cases[] = {
        { 0, 13.7, -4.2, VMoveOffsets { 13, -4, -13, 4 } },
        { 0, 14.0, -4.0, VMoveOffsets { 14, -4, -14, 4 } },
        { 1, 13.7, -4.2, VMoveOffsets { 0, -4, 13, 4 } },
        { 2, -13.7, 4.2, VMoveOffsets { -13, 0, 13, 4 } },
        { 3, 19.9, -19.9, VMoveOffsets { 0, 0, 19, -19 } },
        { 3, -0.9, 0.9, VMoveOffsets { 0, 0, 0, 0 } },
        { 4, 10.0, 10.0, std::nullopt }, // bend handles are the wires' business
        { -1, 10.0, 10.0, std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vthumbMoveOffsets(c.thumbType, c.dx, c.dy), c.expected) << "type " << c.thumbType << " by " << c.dx;
}

TEST(VViewGeometry, HandlesSitInsideTheCornersOfTheView)
{
    const auto positions = vthumbPositions({ 100, 50, 80, 40 });
    EXPECT_EQ(positions[0], juce::Point<int32_t>(100, 50));
    EXPECT_EQ(positions[1], juce::Point<int32_t>(172, 50));
    EXPECT_EQ(positions[2], juce::Point<int32_t>(100, 82));
    EXPECT_EQ(positions[3], juce::Point<int32_t>(172, 82));
}

TEST(VViewGeometry, EachHandleTypeShowsItsCursor)
{
    using Cursor = juce::MouseCursor;
    const std::pair<int32_t, Cursor::StandardCursorType> cases[] = {
        { 0, Cursor::TopLeftCornerResizeCursor }, { 1, Cursor::TopRightCornerResizeCursor },
        { 2, Cursor::BottomLeftCornerResizeCursor }, { 3, Cursor::BottomRightCornerResizeCursor },
        { 4, Cursor::LeftRightResizeCursor }, { 5, Cursor::UpDownResizeCursor },
        { 6, Cursor::UpDownLeftRightResizeCursor }, { 7, Cursor::ParentCursor }, { 16, Cursor::ParentCursor },
        { 17, Cursor::PointingHandCursor }, { 18, Cursor::ParentCursor },
    };
    for (const auto& [type, cursor] : cases)
        EXPECT_EQ(vthumbCursor(type), cursor) << type;
}

TEST(VViewGeometry, SelectionLimitsGrowOverEveryView)
{
    VSelectionBounds limits { 10000, 10000, 0, 0, -10000, -10000, -10000, -10000 };
    vwidenSelectionBounds(limits, { 100, 50, 80, 40 }, 10, 10, 3000, 3000);
    EXPECT_EQ(limits, (VSelectionBounds { 100, 50, 180, 90, 2920, 2960, -70, -30 }));

    // A second view widens only the limits it exceeds.
    vwidenSelectionBounds(limits, { 20, 300, 200, 10 }, 10, 10, 3000, 3000);
    EXPECT_EQ(limits, (VSelectionBounds { 20, 50, 220, 310, 2920, 2990, -70, 0 }));
}

TEST(VViewGeometry, RubberBandSelectsWhatItEnclosesOrTouches)
{
    const juce::Rectangle<int32_t> view(100, 100, 50, 30); // right 150, bottom 130
    struct Case
    {
        const char* what;
        int32_t x1, y1, x2, y2;
        bool whollyInside;
        bool expected;
    };
    const Case cases[] = {
        { "enclosed", 90, 90, 160, 140, true, true },
        { "enclosed, touching allowed", 90, 90, 160, 140, false, true },
        { "exactly its bounds", 100, 100, 150, 130, true, true },
        { "overlapping, enclosure asked", 120, 90, 160, 140, true, false },
        { "left edge of the band across it", 120, 90, 200, 140, false, true },
        { "band inside it", 110, 105, 140, 125, false, true },
        { "band across its rows only", 50, 110, 200, 120, false, true },
        { "band above it", 90, 10, 160, 90, false, false },
        { "band to its left", 10, 90, 90, 140, false, false },
        { "band below, edges in its columns", 110, 140, 140, 200, false, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vrubberBandSelects(c.x1, c.y1, c.x2, c.y2, view, c.whollyInside), c.expected) << c.what;
}

TEST(VViewGeometry, ARepaintMeetingTheEdgeBandRedrawsTheBorder)
{
    // A 100 x 60 view: the band is the 5 px along each edge, not only the corners.
    struct Case
    {
        const char* what;
        juce::Rectangle<int32_t> clip;
        bool expected;
    };
    const Case cases[] = {
        { "whole view", { 0, 0, 100, 60 }, true },
        { "top-left corner", { 0, 0, 5, 5 }, true },
        { "middle of the top edge", { 40, 0, 20, 10 }, true },
        { "middle of the bottom edge", { 40, 56, 20, 4 }, true },
        { "middle of the left edge", { 2, 20, 10, 20 }, true },
        { "middle of the right edge", { 90, 20, 10, 20 }, true },
        { "inside the band", { 5, 5, 90, 50 }, false },
        { "small, in the middle", { 40, 20, 20, 20 }, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vclipMeetsBorderBand(c.clip, 100, 60), c.expected) << c.what;
}

TEST(VViewGeometry, CaptionIconsAreCentredOrScaledToTheWidth)
{
    struct Case
    {
        int32_t viewWidth, iconWidth, iconHeight, y;
        juce::Rectangle<int32_t> expected;
    };
    const Case cases[] = {
        { 40, 48, 12, 3, { 2, 3, 36, 9 } },     // too wide: 2 px in, 12 * 36 / 48 high
        { 100, 20, 20, 18, { 40, 18, 20, 20 } }, // fits: centred
        { 24, 20, 10, 3, { 2, 3, 20, 10 } },     // 20 + 4 is not less than 24: scaled to 20, the same
        { 25, 20, 10, 3, { 2, 3, 20, 10 } },     // fits, centred at (25 - 20) / 2 = 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(vcaptionIconBounds(c.viewWidth, c.iconWidth, c.iconHeight, c.y), c.expected)
            << c.viewWidth << " wide, icon " << c.iconWidth << " x " << c.iconHeight;
}
