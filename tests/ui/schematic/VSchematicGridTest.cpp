#include "ui/schematic/VSchematicGrid.h"

#include <gtest/gtest.h>

TEST(VSchematicGrid, TruncationCutsTowardZero)
{
    const std::pair<int32_t, int32_t> cases[] = { { 19, 10 }, { -19, -10 }, { 10, 10 }, { -10, -10 }, { 9, 0 },
                                                  { -9, 0 },  { 0, 0 },     { 1234, 1230 }, { -1234, -1230 } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vgridTruncate(value), expected) << value;
}

TEST(VSchematicGrid, RoundingAddsHalfAStepAndCutsTowardZero)
{
    // Halves go up from zero on; below zero the same formula leans toward zero, which is not the nearest line.
    const std::pair<int32_t, int32_t> cases[] = { { 4, 0 },    { 5, 10 },   { 14, 10 },  { 15, 20 },
                                                  { 19, 20 },  { -4, 0 },   { -14, 0 },  { -15, -10 },
                                                  { -16, -10 }, { -25, -20 }, { -26, -20 } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vgridRound(value), expected) << value;
}

TEST(VSchematicGrid, MinimumSizesRoundUpToTheGrid)
{
    const std::pair<int32_t, int32_t> cases[] = { { 125, 130 }, { 85, 90 }, { 130, 130 }, { 0, 0 }, { 1, 10 } };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(vgridRoundUp(value), expected) << value;
}
