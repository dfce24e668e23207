#include "ui/panels/VDrawingGeometry.h"

#include <gtest/gtest.h>

using namespace VDrawingGeometry;

TEST(DrawingGeometry, AnUnfilledRectangleTakesOnlyItsOutlineBand)
{
    // 60 x 60, thickness 1: the band is 4 pixels deep on every side.
    const struct
    {
        int32_t x, y;
        bool hit;
    } points[] = { { 0, 30, true }, { 4, 30, true }, { 5, 30, false }, { 30, 30, false }, { 55, 30, false },
                   { 56, 30, true }, { 30, 4, true }, { 30, 5, false }, { 30, 56, true }, { 59, 59, true } };
    for (const auto& point : points)
        EXPECT_EQ(VrectangleHit(point.x, point.y, 60, 60, 1, false), point.hit) << point.x << "," << point.y;
    EXPECT_TRUE(VrectangleHit(30, 30, 60, 60, 1, true));
    // A thicker outline widens the band by its thickness.
    EXPECT_TRUE(VrectangleHit(9, 30, 60, 60, 6, false));
    EXPECT_FALSE(VrectangleHit(10, 30, 60, 60, 6, false));
}

TEST(DrawingGeometry, AnUnfilledEllipseTakesOnlyItsOutlineBand)
{
    EXPECT_TRUE(VellipseHit(50, 2, 100, 50, 2, false));
    EXPECT_FALSE(VellipseHit(50, 25, 100, 50, 2, false));
    EXPECT_TRUE(VellipseHit(50, 25, 100, 50, 2, true));
    // Outside the ellipse's corner: beyond the radius.
    EXPECT_FALSE(VellipseHit(1, 1, 100, 50, 2, false));
    // A tall ellipse is scaled along its height.
    EXPECT_TRUE(VellipseHit(2, 50, 50, 100, 2, false));
    EXPECT_FALSE(VellipseHit(25, 50, 50, 100, 2, false));
    // A very large view: the scaled coordinates stay exact.
    EXPECT_TRUE(VellipseHit(1000000, 2, 2000000, 1000000, 2, false));
}

TEST(DrawingGeometry, ALineTakesPointsNearItByType)
{
    const struct
    {
        int32_t type, x, y;
        bool hit;
    } points[] = {
        // horizontal at H/2 = 20 in 100 x 41, band 4: 17 to 23
        { 1, 50, 20, true }, { 2, 50, 17, true }, { 3, 50, 16, false }, { 4, 50, 23, true }, { 4, 50, 24, false },
        // vertical at W/2 = 50
        { 5, 53, 0, true }, { 6, 54, 0, false }, { 7, 47, 40, true }, { 8, 46, 40, false },
        // rising from the lower left: at x = 50 the line is at 41 - 41 x 50 / 100 = 21
        { 9, 50, 21, true }, { 10, 50, 24, true }, { 11, 50, 25, false }, { 12, 50, 17, false },
        // falling from the upper left: at x = 75 the line is at 41 x 75 / 100 = 30
        { 13, 75, 30, true }, { 14, 75, 33, true }, { 15, 75, 34, false }, { 16, 75, 26, false },
        // unknown types take every point
        { 0, 0, 0, true }, { 17, 99, 0, true },
    };
    for (const auto& point : points)
        EXPECT_EQ(VlineHit(point.x, point.y, 100, 41, point.type, 1), point.hit)
            << "type " << point.type << " at " << point.x << "," << point.y;
}

TEST(DrawingGeometry, LineStrokesRunByTypeWithHalvesCut)
{
    // 101 x 41: the halves are 50 and 20; the two-arrow types start at the exact middle of the run.
    using P = juce::Point<float>;
    const struct
    {
        int32_t type;
        P start, end;
        bool arrow;
        P secondStart, secondEnd;
    } cases[] = {
        { 1, { 0, 20 }, { 101, 20 }, false, {}, {} },   { 2, { 0, 20 }, { 101, 20 }, true, {}, {} },
        { 3, { 101, 20 }, { 0, 20 }, true, {}, {} },    { 4, { 50.5f, 20 }, { 101, 20 }, true, { 50.5f, 20 }, { 0, 20 } },
        { 5, { 50, 0 }, { 50, 41 }, false, {}, {} },    { 6, { 50, 41 }, { 50, 0 }, true, {}, {} },
        { 7, { 50, 0 }, { 50, 41 }, true, {}, {} },     { 8, { 50, 20.5f }, { 50, 0 }, true, { 50, 20.5f }, { 50, 41 } },
        { 9, { 0, 41 }, { 101, 0 }, false, {}, {} },    { 10, { 0, 41 }, { 101, 0 }, true, {}, {} },
        { 11, { 101, 0 }, { 0, 41 }, true, {}, {} },
        { 12, { 50.5f, 20.5f }, { 101, 0 }, true, { 50.5f, 20.5f }, { 0, 41 } },
        { 13, { 0, 0 }, { 101, 41 }, false, {}, {} },   { 14, { 0, 0 }, { 101, 41 }, true, {}, {} },
        { 15, { 101, 41 }, { 0, 0 }, true, {}, {} },
        { 16, { 50.5f, 20.5f }, { 101, 41 }, true, { 50.5f, 20.5f }, { 0, 0 } },
    };
    for (const auto& expected : cases)
    {
        const auto strokes = VgetLineStrokes(expected.type, 101, 41);
        const bool twoArrows = expected.type % 4 == 0;
        ASSERT_EQ(strokes.count, twoArrows ? 2 : 1) << expected.type;
        EXPECT_EQ(strokes.strokes[0].start, expected.start) << expected.type;
        EXPECT_EQ(strokes.strokes[0].end, expected.end) << expected.type;
        EXPECT_EQ(strokes.strokes[0].arrow, expected.arrow) << expected.type;
        if (twoArrows)
        {
            EXPECT_EQ(strokes.strokes[1].start, expected.secondStart) << expected.type;
            EXPECT_EQ(strokes.strokes[1].end, expected.secondEnd) << expected.type;
            EXPECT_TRUE(strokes.strokes[1].arrow) << expected.type;
        }
    }
    EXPECT_EQ(VgetLineStrokes(0, 101, 41).count, 0);
    EXPECT_EQ(VgetLineStrokes(17, 101, 41).count, 0);
}

TEST(DrawingGeometry, ArrowHeadsGrowWithTheThicknessPastTheirMinimum)
{
    const auto strokes = VgetLineStrokes(4, 100, 40);
    ASSERT_EQ(strokes.count, 2);
    EXPECT_EQ(strokes.strokes[0].start, juce::Point<float>(50.0f, 20.0f));
    EXPECT_EQ(strokes.strokes[1].start, juce::Point<float>(50.0f, 20.0f));
    EXPECT_EQ(VarrowHeadWidth(1), 10);
    EXPECT_EQ(VarrowHeadLength(1), 20);
    EXPECT_EQ(VarrowHeadWidth(5), 10);
    EXPECT_EQ(VarrowHeadLength(5), 20);
    EXPECT_EQ(VarrowHeadWidth(6), 12);
    EXPECT_EQ(VarrowHeadLength(6), 24);
}

TEST(DrawingGeometry, ARepaintWhollyInsideARectangleLeavesItsOutline)
{
    EXPECT_TRUE(VclipInsideOutline({ 2, 2, 56, 56 }, 60, 60, 2));
    EXPECT_FALSE(VclipInsideOutline({ 1, 2, 56, 56 }, 60, 60, 2));
    EXPECT_FALSE(VclipInsideOutline({ 2, 2, 57, 56 }, 60, 60, 2));
    EXPECT_FALSE(VclipInsideOutline({ 0, 0, 60, 60 }, 60, 60, 1));
}

TEST(DrawingGeometry, WebButtonsAreCentredWhenTheyFitAndSqueezedWhenNot)
{
    const struct
    {
        int32_t width, buttons, start, gap;
    } rows[] = {
        { 200, 4, 18, 20 }, // 196 - 100 - 60 = 36
        { 120, 4, 0, 5 },   // (116 - 100) / 3
        { 100, 4, 0, 0 },   // less room than the buttons themselves: no gap below 0
        { 40, 1, 5, 20 },   // 36 - 25 = 11
        { 20, 1, 0, 0 },
        { 200, 0, 0, 0 },
    };
    for (const auto& row : rows)
    {
        const auto layout = VgetWebButtonRow(row.width, row.buttons);
        EXPECT_EQ(layout.start, row.start) << row.width << " wide, " << row.buttons << " buttons";
        EXPECT_EQ(layout.gap, row.gap) << row.width << " wide, " << row.buttons << " buttons";
    }
    EXPECT_EQ(VgetWebButtonRowTop(200), 171);
}
