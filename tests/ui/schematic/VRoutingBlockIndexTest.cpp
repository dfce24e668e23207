#include "ui/schematic/VRoutingBlockIndex.h"

#include <gtest/gtest.h>

#include <vector>

TEST(VRoutingBlockIndexTest, AnAreaFindsEveryBlockItMeetsOnceInTheOrderAddedAndNoOtherAndKnowsWhenThatIsAll)
{
    // Blocks on both sides of the origin, on and across bucket edges, one spanning many buckets.
    constexpr int32_t cell = VRoutingBlockIndex::cellSize;
    const std::vector<juce::Rectangle<int32_t>> areas {
        { 10, 10, 100, 50 },                 // 0: inside the first bucket
        { cell - 20, 10, 40, 50 },           // 1: across a bucket edge
        { -300, -300, 100, 100 },            // 2: left of and above the origin
        { 0, 2 * cell, 5 * cell, 30 },       // 3: wide, over five buckets
        { 3 * cell, 3 * cell, 0, 0 },        // 4: of no size, on a bucket corner
        { 10, 10, 100, 50 },                 // 5: the same area as 0
    };
    VRoutingBlockIndex index;
    for (int32_t block = 0; block < static_cast<int32_t>(areas.size()); ++block)
        index.VaddBlock(block, areas[static_cast<size_t>(block)]);
    EXPECT_EQ(index.VgetBlockCount(), 6);

    struct Case
    {
        const char* what;
        juce::Rectangle<int32_t> area;
        std::vector<int32_t> expected;
        bool holdsEvery = false;
    };
    const Case cases[] = {
        { "a run through the first blocks", juce::Rectangle<int32_t>::leftTopRightBottom(0, 30, 2 * cell, 30), { 0, 1, 5 } },
        { "on the right edge's line, short of the top", juce::Rectangle<int32_t>::leftTopRightBottom(110, 0, 110, 9), {} },
        { "along the bottom edges", juce::Rectangle<int32_t>::leftTopRightBottom(110, 60, 300, 60), { 0, 1, 5 } },
        { "left of the origin", juce::Rectangle<int32_t>::leftTopRightBottom(-250, -400, -250, 0), { 2 } },
        { "just beside the block left of the origin", juce::Rectangle<int32_t>::leftTopRightBottom(-199, -400, -199, 0), {} },
        { "the far end of the wide block", juce::Rectangle<int32_t>::leftTopRightBottom(5 * cell, 0, 5 * cell, 3 * cell), { 3 } },
        { "the point of no size", juce::Rectangle<int32_t>::leftTopRightBottom(3 * cell, 3 * cell, 4 * cell, 3 * cell), { 4 } },
        { "everything", juce::Rectangle<int32_t>::leftTopRightBottom(-1000, -1000, 10 * cell, 10 * cell), { 0, 1, 2, 3, 4, 5 }, true },
        { "exactly the extent of them all", juce::Rectangle<int32_t>::leftTopRightBottom(-300, -300, 5 * cell, 3 * cell), { 0, 1, 2, 3, 4, 5 }, true },
        { "short of the wide block's far end", juce::Rectangle<int32_t>::leftTopRightBottom(-300, -300, 5 * cell - 1, 3 * cell), { 0, 1, 2, 3, 4, 5 } },
        { "nothing there", juce::Rectangle<int32_t>::leftTopRightBottom(20 * cell, 20 * cell, 21 * cell, 21 * cell), {} },
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(index.VgetBlocksMeeting(testCase.area), testCase.expected) << testCase.what;
        EXPECT_EQ(index.VholdsEveryBlock(testCase.area), testCase.holdsEvery) << testCase.what;
    }
    // An empty index holds every block of none.
    EXPECT_TRUE(VRoutingBlockIndex().VholdsEveryBlock({ 5, 5, 1, 1 }));
}
