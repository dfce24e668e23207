#include "ui/panels/VDialGeometry.h"

#include <gtest/gtest.h>

// The dial views' geometry and value arithmetic, without a window.

TEST(VDialGeometry, AFaderOfTrackHundredAndThumbTwentyMapsItsRangeOntoTheTrack)
{
    // 55 x 118 with a text height of 15: track 49 x 100, thumb 29 x 20.
    const auto layout = vlayoutDial(2, 55, 118, 15);
    EXPECT_EQ(layout.track, juce::Rectangle<int32_t>(3, 3, 49, 100));
    EXPECT_EQ(layout.thumb.getHeight(), 20);
    EXPECT_EQ(layout.valueLabel, juce::Rectangle<int32_t>(0, 103, 55, 15));
    EXPECT_EQ(vverticalFaderThumbY(80, 0, 80, 100, 20), 3);
    EXPECT_EQ(vverticalFaderThumbY(0, 0, 80, 100, 20), 83);
    EXPECT_EQ(vverticalFaderThumbY(200, 0, 80, 100, 20), 3); // shown clamped

    int32_t written = 0;
    ASSERT_TRUE(vdialDragValue(7, 43, -20.0, 80, 0, 80, written));
    EXPECT_EQ(written, 60);
}

TEST(VDialGeometry, AKnobSweepsItsRangeOverOneTrackLengthAndClampsBeyond)
{
    const int32_t start = vdialDragStart(9, 0, -10, 10, 60, 0);
    EXPECT_EQ(start, 33);
    const struct
    {
        double dy;
        int32_t value;
    } cases[] = { { -30.0, 10 }, { 30.0, -10 }, { -100.0, 10 }, { 100.0, -10 }, { 0.0, 0 } };
    for (const auto& c : cases)
    {
        int32_t written = 99;
        ASSERT_TRUE(vdialDragValue(9, start, c.dy, 60, -10, 10, written)) << c.dy;
        EXPECT_EQ(written, c.value) << c.dy;
    }
}

TEST(VDialGeometry, AnEmptyRangeSitsAtPositionZeroAndGivesNothingToWrite)
{
    int32_t written = 7;
    for (const int32_t kind : { 7, 8, 9, 10, 11 })
    {
        EXPECT_FALSE(vdialDragValue(kind, 10, 5.0, 80, 4, 4, written)) << kind;
        EXPECT_FALSE(vdialDragValue(kind, 10, 5.0, 80, 9, 4, written)) << kind;
    }
    EXPECT_FALSE(vdialDragValue(7, 10, 5.0, 0, 0, 80, written)); // no track
    EXPECT_EQ(written, 7);
    EXPECT_EQ(vdialFraction(4, 4, 4), 0.0);
    EXPECT_EQ(vverticalFaderThumbY(4, 4, 4, 100, 20), 3);
    EXPECT_EQ(vdialDragStart(9, 4, 4, 4, 60, 0), 3);
    EXPECT_EQ(vdialDragStart(11, 4, 4, 4, 60, 0), 0);
}

TEST(VDialGeometry, TheWidestRangesAreWorkedWithoutOverflow)
{
    constexpr int32_t low = -2147483647;
    constexpr int32_t high = 2147483647;
    EXPECT_EQ(vverticalFaderThumbY(high, low, high, 100, 20), 3);
    EXPECT_EQ(vverticalFaderThumbY(low, low, high, 100, 20), 83);
    EXPECT_EQ(vdialDragStart(9, low, low, high, 60, 0), 63);
    int32_t written = 0;
    ASSERT_TRUE(vdialDragValue(7, 3, 0.0, 80, low, high, written));
    EXPECT_EQ(written, high);
}

TEST(VDialGeometry, AnOptionListRunsFromTheTopDownAndStopsAtFiveHundredSteps)
{
    bool tooMany = false;
    auto options = vdialOptions(0, 1000, 1, tooMany);
    EXPECT_TRUE(tooMany);
    ASSERT_EQ(options.size(), 501u);
    EXPECT_EQ(options.front().value, 500);
    EXPECT_EQ(options.front().id, 501);
    EXPECT_EQ(options.back().value, 0);
    EXPECT_EQ(options.back().id, 1);

    options = vdialOptions(-4, 4, 0, tooMany); // a step of 0 counts as 1
    EXPECT_FALSE(tooMany);
    ASSERT_EQ(options.size(), 9u);
    EXPECT_EQ(options.front().value, 4);

    options = vdialOptions(0, 10, 4, tooMany);
    ASSERT_EQ(options.size(), 3u);
    EXPECT_EQ(options[0].value, 8);
    EXPECT_EQ(options[0].id, 9);

    options = vdialOptions(5, 5, 1, tooMany); // one value only
    ASSERT_EQ(options.size(), 1u);
    EXPECT_EQ(options[0].value, 5);
}

TEST(VDialGeometry, OnlyPlainNumbersAreTaken)
{
    const struct
    {
        const char* text;
        bool taken;
    } cases[] = { { "-3.5", true }, { "12", true }, { ".5", true }, { "3-5", false }, { "1.2.3", false },
                  { "", false },    { "abc", false }, { "--1", false }, { "1e3", false } };
    for (const auto& c : cases)
        EXPECT_EQ(visTypedDialNumber(c.text), c.taken) << c.text;
}

TEST(VDialGeometry, EachTypeLaysOutItsWidgets)
{
    auto layout = vlayoutDial(1, 60, 80, 15);
    EXPECT_EQ(layout.thumb, juce::Rectangle<int32_t>(3, 3, 54, 54));
    layout = vlayoutDial(3, 100, 40, 15);
    EXPECT_EQ(layout.thumb, juce::Rectangle<int32_t>(3, 6, 15, 16));
    layout = vlayoutDial(4, 60, 30, 15);
    EXPECT_EQ(layout.thumb, juce::Rectangle<int32_t>(47, 3, 10, 24));
    EXPECT_EQ(layout.textHeight, 24);
    layout = vlayoutDial(6, 106, 56, 15);
    EXPECT_EQ(layout.track, juce::Rectangle<int32_t>(3, 3, 100, 35));
    EXPECT_EQ(layout.upButton, juce::Rectangle<int32_t>(3, 3, 20, 35));
    EXPECT_EQ(layout.downButton, juce::Rectangle<int32_t>(83, 3, 20, 35));
    EXPECT_EQ(layout.scaleButtons[2], juce::Rectangle<int32_t>(69, 38, 33, 15));
    EXPECT_EQ(layout.valueLabel, juce::Rectangle<int32_t>(23, 3, 60, 35));
    layout = vlayoutDial(9, 60, 30, 15); // no such type: nothing
    EXPECT_TRUE(layout.thumb.isEmpty());
}
