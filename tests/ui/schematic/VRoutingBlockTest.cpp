#include "ui/schematic/VRoutingBlock.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
/** A block whose used lanes are given as sets, and that counts the lane tests. */
class VLaneSetBlock : public VRoutingBlock
{
public:
    VLaneSetBlock(juce::Rectangle<int32_t> blockBounds, int32_t inputPins, int32_t outputPins)
        : bounds(blockBounds), inputs(inputPins), outputs(outputPins)
    {
    }

    juce::Rectangle<int32_t> VgetRoutingBounds() const override { return bounds; }
    int32_t VgetInputPinCount() const override { return inputs; }
    int32_t VgetOutputPinCount() const override { return outputs; }
    bool VgetInputPointContainerPosition(int32_t, int32_t&, int32_t&) const override { return false; }
    bool VgetOutputPointContainerPosition(int32_t, int32_t&, int32_t&) const override { return false; }
    bool VisOutputRowUsed(int32_t y) const override { return vtest(outputRows, y); }
    bool VisOutputColumnUsed(int32_t x) const override { return vtest(outputColumns, x); }
    bool VisInputRowUsed(int32_t y) const override { return vtest(inputRows, y); }
    bool VisInputColumnUsed(int32_t x) const override { return vtest(inputColumns, x); }

    std::set<int32_t> outputRows, outputColumns, inputRows, inputColumns;
    mutable int32_t tests = 0;

private:
    bool vtest(const std::set<int32_t>& lanes, int32_t lane) const
    {
        ++tests;
        return lanes.count(lane) != 0;
    }

    juce::Rectangle<int32_t> bounds;
    int32_t inputs;
    int32_t outputs;
};

std::set<int32_t> vlanes(int32_t from, int32_t to, int32_t step = 10)
{
    std::set<int32_t> lanes;
    for (int32_t lane = from; step > 0 ? lane <= to : lane >= to; lane += step)
        lanes.insert(lane);
    return lanes;
}
} // namespace

TEST(VRoutingBlock, EachSearchStartsWhereItsLaneBegins)
{
    // A block at (100, 100), 100 x 80, two pins a side, no lane used.
    const VLaneSetBlock block({ 100, 100, 100, 80 }, 2, 2);
    struct Case
    {
        const char* what;
        int32_t found;
        int32_t expected;
    };
    const Case cases[] = {
        { "row below the block", block.VgetFreeOutputRowBelow(-1), 190 },
        { "row below 190", block.VgetFreeOutputRowBelow(190), 200 },
        { "row below 185", block.VgetFreeOutputRowBelow(185), 190 },
        { "row above the block", block.VgetFreeOutputRowAbove(-1), 90 },
        { "row above 90: 20 px up", block.VgetFreeOutputRowAbove(90), 70 },
        { "bounded column right of the block", block.VgetFreeOutputColumnBounded(-1), 210 },
        { "column from a source at 200", block.VgetFreeOutputColumn(200 + 20), 230 },
        { "input column ascending", block.VgetFreeInputColumnAscending(), 80 },
        { "input column descending", block.VgetFreeInputColumnDescending(), 90 },
        { "input column left of the block", block.VgetFreeInputColumn(-1), 80 },
        { "input column from 80: 20 px left", block.VgetFreeInputColumn(80), 60 },
    };
    for (const auto& item : cases)
        EXPECT_EQ(item.found, item.expected) << item.what;
}

TEST(VRoutingBlock, UsedLanesArePassedInTheDirectionOfTheSearch)
{
    VLaneSetBlock block({ 100, 100, 100, 80 }, 2, 2);
    block.outputRows = { 190, 200, 90, 80 };
    block.outputColumns = { 230, 240 };
    block.inputColumns = { 60, 90 };
    EXPECT_EQ(block.VgetFreeOutputRowBelow(-1), 210);
    EXPECT_EQ(block.VgetFreeOutputRowAbove(-1), 70);
    EXPECT_EQ(block.VgetFreeOutputColumn(220), 250);
    EXPECT_EQ(block.VgetFreeInputColumn(80), 70) << "input columns are searched rightward";
    EXPECT_EQ(block.VgetFreeInputColumnDescending(), 80);
}

TEST(VRoutingBlock, TheEleventhLaneIsTakenUntested)
{
    VLaneSetBlock block({ 100, 100, 100, 80 }, 2, 2);
    block.outputColumns = vlanes(230, 400); // the 11th candidate, 330, is used too
    EXPECT_EQ(block.VgetFreeOutputColumn(220), 330);
    EXPECT_EQ(block.tests, VRoutingBlock::laneTries);

    block.outputRows = vlanes(190, 400);
    EXPECT_EQ(block.VgetFreeOutputRowBelow(-1), 290);
}

TEST(VRoutingBlock, BoundedSearchesStopAtTheirLimit)
{
    VLaneSetBlock block({ 100, 100, 100, 80 }, 2, 2);
    block.outputColumns = vlanes(210, 400);
    block.inputColumns = vlanes(0, 100);
    EXPECT_EQ(block.VgetFreeOutputColumnBounded(-1), 230) << "one lane per output pin past the block: T(200 + 30)";
    EXPECT_EQ(block.VgetFreeInputColumnAscending(), 90) << "up to T(x - 10)";
    EXPECT_EQ(block.VgetFreeInputColumnDescending(), 70) << "down to T(x - 30)";
}

TEST(VRoutingBlock, InputColumnsNeverComeOutNegative)
{
    VLaneSetBlock block({ 10, 100, 100, 80 }, 2, 2);
    EXPECT_EQ(block.VgetFreeInputColumn(-1), 0) << "T(10 - 20) = -10";
    block.inputColumns = { 0 };
    EXPECT_EQ(block.VgetFreeInputColumnDescending(), 0) << "-10 is free, and becomes 0";
    EXPECT_EQ(block.VgetFreeInputColumn(10), 0);
}

TEST(VRoutingBlock, ASideWithoutPinsTakesTheFirstLane)
{
    VLaneSetBlock block({ 100, 100, 100, 80 }, 0, 0);
    block.outputColumns = vlanes(0, 1000);
    block.inputColumns = vlanes(0, 1000);
    EXPECT_EQ(block.VgetFreeOutputColumn(220), 230);
    EXPECT_EQ(block.VgetFreeInputColumnAscending(), 100);
    EXPECT_EQ(block.tests, 0);
}
