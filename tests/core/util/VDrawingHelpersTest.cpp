#include "core/util/VConstants.h"
#include "core/util/VDrawingHelpers.h"

#include <gtest/gtest.h>

#include <limits>

TEST(VDrawingHelpers, GridSnapping)
{
    const struct
    {
        int32_t value;
        int32_t nearest;  // vsnapToGrid
        int32_t up;       // vsnapRectUpToGrid
        int32_t down;     // vsnapRectToGrid and vsnapPointToGrid
    } cases[] = {
        { 0, 0, 0, 0 },     { 14, 10, 20, 10 },  { 15, 20, 20, 10 },  { 1, 0, 10, 0 },
        { 10, 10, 10, 10 }, { 19, 20, 20, 10 },  { -7, 0, 0, 0 },     { -11, 0, 0, -10 },
        { -19, -10, -10, -10 }, { -15, -10, 0, -10 },
    };
    for (const auto& testCase : cases)
    {
        int32_t x = testCase.value, y = testCase.value;
        vsnapToGrid(x, y);
        EXPECT_EQ(x, testCase.nearest) << testCase.value;
        EXPECT_EQ(y, testCase.nearest) << testCase.value;

        int32_t a = testCase.value, b = testCase.value, c = testCase.value, d = testCase.value;
        vsnapRectUpToGrid(a, b, c, d);
        EXPECT_TRUE(a == testCase.up && b == testCase.up && c == testCase.up && d == testCase.up) << testCase.value;

        a = b = c = d = testCase.value;
        vsnapRectToGrid(a, b, c, d);
        EXPECT_TRUE(a == testCase.down && b == testCase.down && c == testCase.down && d == testCase.down)
            << testCase.value;

        x = y = testCase.value;
        vsnapPointToGrid(x, y);
        EXPECT_EQ(x, testCase.down) << testCase.value;
        EXPECT_EQ(y, testCase.down) << testCase.value;
    }
}

TEST(VDrawingHelpers, SnappingAtTheLimitsDoesNotOverflow)
{
    int32_t x = std::numeric_limits<int32_t>::max(), y = std::numeric_limits<int32_t>::min();
    vsnapToGrid(x, y);
    EXPECT_EQ(x, 2147483640);
    EXPECT_EQ(y, -2147483640);
}

TEST(VDrawingHelpers, NamedColoursAreFoundWithoutRegardToCase)
{
    for (const auto& colour : VColourNameTable)
    {
        const juce::String name(colour.name.data(), colour.name.size());
        EXPECT_EQ(vgetNamedColour(name), colour.argb) << name;
        EXPECT_EQ(vgetNamedColour(name.toLowerCase()), colour.argb) << name;
        EXPECT_EQ(vgetNamedColour(name.toUpperCase()), colour.argb) << name;
    }
    EXPECT_EQ(vgetNamedColour("lightblue"), 0xFFADD8E6u);
    EXPECT_EQ(vgetNamedColour("TransparentBlack"), 0xFFFFFFFFu);
    EXPECT_EQ(vgetNamedColour("Magenta"), 0xFFFFFFFFu);
    EXPECT_EQ(vgetNamedColour(""), 0xFFFFFFFFu);
    EXPECT_EQ(vgetNamedColour("Light Blue"), 0xFFFFFFFFu);
}
