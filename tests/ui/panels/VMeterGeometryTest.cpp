#include "ui/panels/VMeterGeometry.h"

#include <gtest/gtest.h>

#include <limits>

// The meter's segment rule, its level arithmetic over wide and empty ranges, and the rectangles a segment, a
// change of level and a released peak repaint.

TEST(VMeterGeometryTest, SegmentsShrinkToTwoPixelsAndTheCountFollowsTheSpace)
{
    const struct
    {
        int32_t type, leds, width, height, textHeight;
        int32_t segmentWidth, segmentHeight, count;
    } cases[] = {
        { 1, 16, 50, 100, 15, 40, 2, 16 },  // (75 - 32 + 2) / 16 = 2
        { 1, 32, 50, 100, 15, 40, 2, 18 },  // 0 becomes 2; 75 / 4 = 18
        { 3, 8, 50, 100, 15, 40, 7, 8 },    // (75 - 16 + 2) / 8 = 7
        { 1, 0, 50, 100, 15, 40, 2, 16 },   // no LED count counts as 16
        { 2, 16, 100, 50, 15, 3, 25, 16 },  // (90 - 32 + 2) / 16 = 3
        { 4, 32, 100, 50, 15, 2, 25, 22 },  // 90 / 4 = 22
        { 1, 16, 20, 40, 30, 10, 2, 0 },    // no room at all: no segments
        { 0, 16, 50, 100, 15, 0, 0, 0 },    // a type the meter does not know draws none
    };
    for (const auto& c : cases)
    {
        const auto layout = vlayoutMeter(c.type, c.leds, c.width, c.height, c.textHeight);
        EXPECT_EQ(layout.segmentWidth, c.segmentWidth) << c.type << " " << c.leds;
        EXPECT_EQ(layout.segmentHeight, c.segmentHeight) << c.type << " " << c.leds;
        EXPECT_EQ(layout.segmentCount, c.count) << c.type << " " << c.leds;
    }
}

TEST(VMeterGeometryTest, LevelsAreLimitedAndAnEmptyRangeLightsNothing)
{
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    constexpr int32_t bottom = -2147483647;
    const struct
    {
        int64_t value;
        int32_t minimum, maximum, count, level;
    } cases[] = {
        { 40, 0, 80, 16, 8 },      { 79, 0, 80, 16, 15 },   { 80, 0, 80, 16, 16 },
        { 500, 0, 80, 16, 16 },    { -5, 0, 80, 16, 0 },    { -60, -100, 0, 10, 4 },
        { 5, 5, 5, 16, 0 },        { 5, 9, 3, 16, 0 },      { top, bottom, top, 32, 32 },
        { 0, bottom, top, 32, 16 }, { 40, 0, 80, 0, 0 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vmeterLevel(c.value, c.minimum, c.maximum, c.count), c.level)
            << c.value << " in " << c.minimum << ".." << c.maximum;
}

TEST(VMeterGeometryTest, SegmentsAndRepaintAreasStackFromTheBottomOrTheLeft)
{
    const auto vertical = vlayoutMeter(1, 16, 50, 100, 15);
    EXPECT_EQ(vmeterSegmentBounds(vertical, 1, 100, 15), juce::Rectangle<int32_t>(5, 78, 40, 2));
    EXPECT_EQ(vmeterSegmentBounds(vertical, 16, 100, 15), juce::Rectangle<int32_t>(5, 18, 40, 2));
    // A rise from 4 to 12 repaints segments 4 to 12 with their gaps, and nothing of the text strip.
    const auto rise = vmeterChangeBounds(vertical, 12, 4, 100, 15);
    EXPECT_EQ(rise, juce::Rectangle<int32_t>(5, 34, 40, 36));
    EXPECT_EQ(vmeterChangeBounds(vertical, 4, 12, 100, 15), rise);
    for (const int32_t segment : { 4, 8, 12 })
        EXPECT_TRUE(rise.contains(vmeterSegmentBounds(vertical, segment, 100, 15))) << segment;
    EXPECT_FALSE(rise.intersects(vmeterSegmentBounds(vertical, 13, 100, 15)));
    EXPECT_FALSE(rise.intersects(vmeterTextBounds(50, 100, 15)));
    EXPECT_TRUE(vmeterPeakBounds(vertical, 12, 100, 15).contains(vmeterSegmentBounds(vertical, 12, 100, 15)));

    const auto horizontal = vlayoutMeter(2, 16, 100, 50, 15);
    EXPECT_EQ(vmeterSegmentBounds(horizontal, 1, 50, 15), juce::Rectangle<int32_t>(5, 10, 3, 25));
    EXPECT_EQ(vmeterSegmentBounds(horizontal, 16, 50, 15), juce::Rectangle<int32_t>(80, 10, 3, 25));
    const auto fall = vmeterChangeBounds(horizontal, 2, 6, 50, 15);
    for (const int32_t segment : { 2, 6 })
        EXPECT_TRUE(fall.contains(vmeterSegmentBounds(horizontal, segment, 50, 15))) << segment;
    EXPECT_TRUE(vmeterPeakBounds(horizontal, 6, 50, 15).contains(vmeterSegmentBounds(horizontal, 6, 50, 15)));
    EXPECT_EQ(vmeterTextBounds(100, 50, 15), juce::Rectangle<int32_t>(5, 33, 90, 15));
}
