#include "VTestRoutes.h"
#include "VTestRoutingBlock.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
/** Two blocks of two inputs and two outputs, 100 x 80; their output 0 attaches at block + (105, 45) and input 0
    at block + (3, 45), so on the grid at block + (100, 40) and block + (0, 40). */
class VLinkRouteTest : public ::testing::Test
{
protected:
    VTestRoutingBlock& vblock(int32_t x, int32_t y)
    {
        blocks.push_back(std::make_unique<VTestRoutingBlock>(juce::Rectangle<int32_t> { x, y, 100, 80 }, 2, 2));
        return *blocks.back();
    }

    /** A routed wire from output `from` to input `to`, registered with both blocks' lanes. */
    VLinkRoute& vwire(VTestRoutingBlock& source, int32_t from, VTestRoutingBlock& destination, int32_t to)
    {
        routes.push_back(std::make_unique<VLinkRoute>());
        auto& route = *routes.back();
        EXPECT_TRUE(route.computeRoute(&source, &destination, 0, from, to));
        VTestRoutingBlock::Vconnect(source, from, destination, to, route);
        return route;
    }

    std::vector<std::unique_ptr<VTestRoutingBlock>> blocks;
    std::vector<std::unique_ptr<VLinkRoute>> routes;
};
} // namespace

TEST_F(VLinkRouteTest, PinsOnOneRowLeftToRightGiveAStraightWire)
{
    auto& source = vblock(100, 100);
    auto& destination = vblock(400, 100);
    auto& route = vwire(source, 0, destination, 0);
    EXPECT_EQ(vdescribeRoute(route), "200, 140 > 400, 140 T1");
    EXPECT_TRUE(route.VisRouted());

    // Moved down by 30 px, the destination takes the wire off the row: two corners, the run at x + 30.
    destination.VmoveTo({ 400, 130 });
    ASSERT_TRUE(route.VfollowDestinationPoint(&source, &destination, 0, 0, 0));
    EXPECT_EQ(vdescribeRoute(route), "200, 140 > 230, 140 > 230, 170 > 400, 170 T2");
}

TEST_F(VLinkRouteTest, ADestinationToTheRightGetsOneVerticalRunAtTheFirstFreeColumn)
{
    auto& source = vblock(100, 100);
    auto& destination = vblock(400, 130);
    const auto& first = vwire(source, 0, destination, 0);
    EXPECT_EQ(vdescribeRoute(first), "200, 140 > 230, 140 > 230, 170 > 400, 170 T2") << "x + 30";

    // The next wire of the source block avoids its column.
    const auto& second = vwire(source, 1, destination, 1);
    EXPECT_EQ(vdescribeRoute(second), "200, 150 > 240, 150 > 240, 180 > 400, 180 T2");
}

TEST_F(VLinkRouteTest, AColumnThatTheDestinationsWiresUseIsSkipped)
{
    auto& source = vblock(100, 100);
    auto& other = vblock(100, 300);
    auto& destination = vblock(400, 130);
    const auto& theirs = vwire(other, 0, destination, 1);
    EXPECT_EQ(vdescribeRoute(theirs), "200, 340 > 230, 340 > 230, 180 > 400, 180 T2");
    const auto& ours = vwire(source, 0, destination, 0);
    EXPECT_EQ(vdescribeRoute(ours), "200, 140 > 240, 140 > 240, 170 > 400, 170 T2");
}

TEST_F(VLinkRouteTest, WhenEveryCandidateIsUsedTheEleventhIsTaken)
{
    auto& source = vblock(100, 100);
    auto& destination = vblock(400, 130);
    auto& elsewhere = vblock(700, 400);
    // Eleven wires of the source block already run in columns 230 to 330, to a third block.
    for (int32_t column = 230; column <= 330; column += 10)
    {
        routes.push_back(std::make_unique<VLinkRoute>(
            vtestRoute(2, { 200, 150 }, { 700, 440 }, { { column, 150 }, { column, 440 } })));
        VTestRoutingBlock::Vconnect(source, 1, elsewhere, 0, *routes.back());
    }
    const auto& route = vwire(source, 0, destination, 0);
    EXPECT_EQ(route.VgetCorners()[0].x, 330) << "ten tests, then the next column as it is";
}

TEST_F(VLinkRouteTest, WiresToACloseBlockTurnBetweenTheBlocksNotOverItsPinLabels)
{
    // Eight outputs wired each to the input one row lower of a block 60 px to the right: the searched columns
    // from x + 30 on would reach into the destination block from the fourth wire on. The columns stay between
    // the blocks, the free ones nearest the destination first, then the one next to it, shared.
    blocks.push_back(std::make_unique<VTestRoutingBlock>(juce::Rectangle<int32_t> { 100, 100, 100, 130 }, 0, 8));
    auto& source = *blocks.back();
    blocks.push_back(std::make_unique<VTestRoutingBlock>(juce::Rectangle<int32_t> { 260, 100, 100, 140 }, 9, 0));
    auto& destination = *blocks.back();
    const int32_t expected[] = { 230, 240, 250, 220, 210, 250, 250, 250 };
    for (int32_t index = 0; index < 8; ++index)
    {
        const auto& route = vwire(source, index, destination, index + 1);
        ASSERT_EQ(route.VgetKind(), VLinkRoute::twoCorners) << index;
        EXPECT_EQ(route.VgetSourceEnd().x, 200);
        EXPECT_EQ(route.VgetDestinationEnd().x, 260);
        EXPECT_EQ(route.VgetCorners()[0].x, expected[index]) << "wire " << index;
        EXPECT_EQ(route.VgetCorners()[1].y, route.VgetCorners()[0].y + 10) << "one row down, wire " << index;
    }

    // Blocks 10 px apart leave no column between them: the searched one stays.
    blocks.push_back(std::make_unique<VTestRoutingBlock>(juce::Rectangle<int32_t> { 100, 400, 100, 80 }, 0, 2));
    auto& left = *blocks.back();
    blocks.push_back(std::make_unique<VTestRoutingBlock>(juce::Rectangle<int32_t> { 210, 400, 100, 80 }, 2, 0));
    auto& right = *blocks.back();
    EXPECT_EQ(vwire(left, 0, right, 1).VgetCorners()[0].x, 230);
}

TEST_F(VLinkRouteTest, ADestinationToTheLeftGoesRoundBelowOrAbove)
{
    struct Case
    {
        const char* what;
        juce::Point<int32_t> source, destination;
        const char* expected;
    };
    const Case cases[] = {
        { "lower", { 400, 100 }, { 100, 300 },
          "500, 140 > 530, 140 > 530, 190 > 80, 190 > 80, 340 > 100, 340 T3" },
        { "higher", { 400, 300 }, { 100, 100 },
          "500, 340 > 530, 340 > 530, 290 > 80, 290 > 80, 140 > 100, 140 T3" },
        // The row does not lie between the ends: the input column is searched outward from the block.
        { "level", { 400, 100 }, { 100, 100 },
          "500, 140 > 530, 140 > 530, 190 > 90, 190 > 90, 140 > 100, 140 T3" },
    };
    for (const auto& item : cases)
    {
        routes.clear();
        blocks.clear();
        auto& source = vblock(item.source.x, item.source.y);
        auto& destination = vblock(item.destination.x, item.destination.y);
        EXPECT_EQ(vdescribeRoute(vwire(source, 0, destination, 0)), item.expected) << item.what;
    }
}

TEST_F(VLinkRouteTest, AnInOutWireTurnsInTheInputLanes)
{
    auto& left = vblock(100, 100);
    auto& right = vblock(400, 130);
    // Rightward: a column of the source's input lanes, 20 px left of the source.
    VLinkRoute rightward;
    ASSERT_TRUE(rightward.computeRoute(&left, &right, 1, 0, 0));
    EXPECT_EQ(vdescribeRoute(rightward), "100, 140 > 60, 140 > 60, 170 > 400, 170 T2");
    VTestRoutingBlock::VconnectInOut(left, 0, right, 0, rightward);

    // Leftward: the column comes from the destination's input lanes and is tested against the source's.
    VLinkRoute leftward;
    ASSERT_TRUE(leftward.computeRoute(&right, &left, 1, 1, 1));
    EXPECT_EQ(vdescribeRoute(leftward), "400, 180 > 360, 180 > 360, 150 > 100, 150 T2");
}

TEST_F(VLinkRouteTest, ARouteNeedsBothBlocksAndBothPoints)
{
    auto& source = vblock(100, 100);
    auto& destination = vblock(400, 130);
    VLinkRoute route;
    EXPECT_FALSE(route.computeRoute(nullptr, &destination, 0, 0, 0));
    EXPECT_FALSE(route.computeRoute(&source, nullptr, 0, 0, 0));
    EXPECT_FALSE(route.computeRoute(&source, &destination, 0, 0, 5)) << "no input 5";
    EXPECT_FALSE(route.computeRoute(&source, &destination, 0, 7, 0)) << "no output 7";
    EXPECT_FALSE(route.computeRoute(&source, &destination, 2, 0, 0)) << "no link kind 2";
    EXPECT_FALSE(route.VisRouted());
    EXPECT_EQ(vdescribeRoute(route), "0, 0 > 0, 0 T0");
}

TEST_F(VLinkRouteTest, ABendPutAsideOnOneRowComesBackWhenTheEndsPart)
{
    auto& source = vblock(100, 100);
    auto& destination = vblock(400, 130);
    auto& route = vwire(source, 0, destination, 0);
    // The user moves the vertical run to x = 300.
    route.VsetCornerFlags(true);
    route.VbeginMove();
    route.VapplyMove(70, 0);
    EXPECT_TRUE(route.VendMove());
    ASSERT_EQ(vdescribeRoute(route), "200, 140 > 300, 140 > 300, 170 > 400, 170 T2");

    destination.VmoveTo({ 400, 100 });
    ASSERT_TRUE(route.VfollowDestinationPoint(&source, &destination, 0, 0, 0));
    EXPECT_EQ(vdescribeRoute(route), "200, 140 > 400, 140 T1");
    EXPECT_TRUE(route.VhasSavedRoute());

    destination.VmoveTo({ 400, 160 });
    ASSERT_TRUE(route.VfollowDestinationPoint(&source, &destination, 0, 0, 0));
    EXPECT_EQ(vdescribeRoute(route), "200, 140 > 300, 140 > 300, 200 > 400, 200 T2") << "the bend, at the new rows";
    EXPECT_FALSE(route.VhasSavedRoute());
}

TEST_F(VLinkRouteTest, FourCornerRoutesKeepTheirShapeWhileTheirEndsFollow)
{
    auto& source = vblock(400, 100);
    auto& destination = vblock(100, 300);
    auto& route = vwire(source, 0, destination, 0);
    destination.VmoveTo({ 100, 320 });
    ASSERT_TRUE(route.VfollowDestinationPoint(&source, &destination, 0, 0, 0));
    source.VmoveTo({ 420, 90 });
    EXPECT_TRUE(route.VfollowMovedEndPoints(&source, &destination, true, false, 0, 0, 0));
    EXPECT_EQ(vdescribeRoute(route), "520, 130 > 530, 130 > 530, 190 > 80, 190 > 80, 360 > 100, 360 T3");

    EXPECT_FALSE(route.VfollowMovedEndPoints(&source, &destination, false, false, 0, 0, 0)) << "nothing moves";
    EXPECT_FALSE(route.VfollowSourcePoint(&source, &destination, 0, 9, 0)) << "no output 9";
}

TEST_F(VLinkRouteTest, LaneQueriesReadTheCornersNextToEachEnd)
{
    const auto four
        = vtestRoute(3, { 500, 140 }, { 100, 340 }, { { 530, 140 }, { 530, 190 }, { 80, 190 }, { 80, 340 } });
    EXPECT_TRUE(four.VusesSourceColumn(530));
    EXPECT_TRUE(four.VusesDestinationColumn(80));
    EXPECT_TRUE(four.VusesSourceRow(190));
    EXPECT_TRUE(four.VusesDestinationRow(190));
    EXPECT_FALSE(four.VusesSourceColumn(80));
    EXPECT_FALSE(four.VusesSourceRow(140));

    const auto two = vtestRoute(2, { 200, 140 }, { 400, 170 }, { { 230, 140 }, { 230, 170 } });
    EXPECT_TRUE(two.VusesSourceColumn(230));
    EXPECT_TRUE(two.VusesDestinationColumn(230));
    EXPECT_FALSE(two.VusesSourceRow(140)) << "rows count from four corners on";
    EXPECT_FALSE(two.VusesDestinationRow(170));

    const auto straight = vtestRoute(1, { 200, 140 }, { 400, 140 }, {});
    EXPECT_FALSE(straight.VusesSourceColumn(0));
    EXPECT_FALSE(straight.VusesDestinationColumn(0));
}

TEST(VLinkRouteBends, ABendIsInsertedInTheSegmentThatHoldsThePress)
{
    struct Case
    {
        const char* what;
        VLinkRoute route;
        juce::Point<int32_t> press, target;
        const char* expected; // empty: refused, route unchanged
        int32_t movingCorner;
    };
    const auto straight = vtestRoute(1, { 200, 140 }, { 400, 140 }, {});
    const auto two = vtestRoute(2, { 200, 140 }, { 400, 170 }, { { 230, 140 }, { 230, 170 } });
    const auto four
        = vtestRoute(3, { 500, 140 }, { 100, 340 }, { { 530, 140 }, { 530, 190 }, { 80, 190 }, { 80, 340 } });
    const auto six = vtestRoute(4, { 200, 140 }, { 400, 140 },
                              { { 300, 140 }, { 300, 200 }, { 310, 200 }, { 310, 250 }, { 320, 250 }, { 320, 140 } });
    const Case cases[] = {
        { "straight", straight, { 300, 140 }, { 320, 200 },
          "200, 140 > 300, 140 > 300, 200 > 320, 200 > 320, 140 > 400, 140 T3", 2 },
        { "straight, off the row", straight, { 300, 150 }, { 320, 200 }, "", -1 },
        { "straight, at an end", straight, { 200, 140 }, { 320, 200 }, "", -1 },
        { "first segment", two, { 215, 140 }, { 215, 120 },
          "200, 140 > 215, 140 > 215, 120 > 230, 120 > 230, 170 > 400, 170 T3", 1 },
        { "last segment", two, { 300, 170 }, { 300, 200 },
          "200, 140 > 230, 140 > 230, 200 > 300, 200 > 300, 170 > 400, 170 T3", 2 },
        { "vertical run, dragged along the wire's way", two, { 230, 155 }, { 260, 155 },
          "200, 140 > 230, 140 > 230, 155 > 260, 155 > 260, 170 > 400, 170 T3", 2 },
        { "vertical run, dragged back", two, { 230, 155 }, { 200, 155 },
          "200, 140 > 230, 140 > 230, 155 > 200, 155 > 200, 170 > 400, 170 T3", 1 },
        { "horizontal run", four, { 300, 190 }, { 300, 220 },
          "500, 140 > 530, 140 > 530, 190 > 300, 190 > 300, 220 > 80, 220 > 80, 340 > 100, 340 T4", 3 },
        { "a corner is no segment", two, { 230, 140 }, { 260, 160 }, "", -1 },
        { "six corners already", six, { 250, 140 }, { 250, 100 }, "", -1 },
        { "not routed", VLinkRoute(), { 0, 0 }, { 10, 10 }, "", -1 },
    };
    for (const auto& item : cases)
    {
        auto route = item.route;
        const auto before = vdescribeRoute(route);
        const bool inserted = route.VinsertBend(item.press.x, item.press.y, item.target.x, item.target.y);
        EXPECT_EQ(inserted, juce::String(item.expected).isNotEmpty()) << item.what;
        EXPECT_EQ(vdescribeRoute(route), inserted ? juce::String(item.expected) : before) << item.what;
        if (! inserted)
            continue;
        for (int32_t corner = 0; corner < VLinkRoute::maxCorners; ++corner)
            EXPECT_EQ(route.VgetCornerFlags()[static_cast<size_t>(corner)], corner == item.movingCorner)
                << item.what << ", corner " << corner;
    }
}

TEST(VLinkRouteBends, CornersThatFellIntoLineAreRemoved)
{
    struct Case
    {
        const char* what;
        VLinkRoute route;
        const char* expected; // empty: nothing removed
    };
    const Case cases[] = {
        { "every corner on the ends' row", vtestRoute(2, { 200, 140 }, { 400, 140 }, { { 300, 140 }, { 300, 140 } }),
          "200, 140 > 400, 140 T1" },
        { "a vertical run in line", vtestRoute(3, { 200, 140 }, { 400, 250 },
                                             { { 300, 140 }, { 300, 200 }, { 300, 200 }, { 300, 250 } }),
          "200, 140 > 300, 140 > 300, 250 > 400, 250 T2" },
        { "a horizontal run in line",
          vtestRoute(4, { 200, 140 }, { 400, 260 },
                   { { 230, 140 }, { 230, 200 }, { 260, 200 }, { 260, 200 }, { 290, 200 }, { 290, 260 } }),
          "200, 140 > 230, 140 > 230, 200 > 290, 200 > 290, 260 > 400, 260 T3" },
        { "a route with real bends", vtestRoute(3, { 500, 140 }, { 100, 340 },
                                              { { 530, 140 }, { 530, 190 }, { 80, 190 }, { 80, 340 } }),
          "" },
        { "two corners off the row", vtestRoute(2, { 200, 140 }, { 400, 170 }, { { 230, 140 }, { 230, 170 } }), "" },
        { "straight", vtestRoute(1, { 200, 140 }, { 400, 140 }, {}), "" },
    };
    for (const auto& item : cases)
    {
        auto route = item.route;
        const auto before = vdescribeRoute(route);
        const bool simplified = route.VsimplifyRoute();
        EXPECT_EQ(simplified, juce::String(item.expected).isNotEmpty()) << item.what;
        EXPECT_EQ(vdescribeRoute(route), simplified ? juce::String(item.expected) : before) << item.what;
        for (int32_t corner = route.VgetCornerCount(); corner < VLinkRoute::maxCorners; ++corner)
            EXPECT_EQ(route.VgetCorners()[static_cast<size_t>(corner)], juce::Point<int32_t>()) << item.what;
    }
}

TEST(VLinkRouteModel, TheLinkKeepsKindEndsCornersAndTheRoutedFlag)
{
    const auto six = vtestRoute(4, { 200, 140 }, { 400, 140 },
                              { { 300, 140 }, { 300, 200 }, { 310, 200 }, { 310, 250 }, { 320, 250 }, { 320, 140 } });
    VLink link;
    six.VwriteToLink(link);
    EXPECT_EQ(link.VgetRouteKind(), 4);
    EXPECT_EQ(link.VgetRoutePointCount(), 6);
    VLinkRoute read;
    read.VreadFromLink(link);
    EXPECT_EQ(vdescribeRoute(read), vdescribeRoute(six));
    EXPECT_TRUE(read.VisRouted());

    // A shorter route clears the places it does not use, so that no corner of the earlier route stays behind.
    const auto straight = vtestRoute(1, { 200, 140 }, { 400, 140 }, {});
    straight.VwriteToLink(link);
    EXPECT_EQ(link.VgetRoutePointCount(), 0);
    for (const auto& corner : link.VgetRoutePoints())
        EXPECT_EQ(corner, juce::Point<int32_t>());
}

// --- keeping out of other blocks -------------------------------------------------------------------------------

TEST_F(VLinkRouteTest, AWireWhoseLanesRunThroughAnotherBlockGoesRoundEveryOtherBlock)
{
    struct Case
    {
        const char* name;
        juce::Point<int32_t> source;      // the 100 x 80 blocks of the fixture, output 0 to input 0
        juce::Point<int32_t> destination;
        std::vector<juce::Rectangle<int32_t>> others;
        int32_t linkKind = 0; // 1: from input 0 of the source, an inout point, leaving to the left
    };
    const Case cases[] = {
        // A logic input's wire up to the pin row of a chain, and along that row through every block of the chain.
        { "along a pin row through a chain", { 100, 300 }, { 900, 100 },
          { { 300, 100, 100, 150 }, { 500, 100, 100, 150 }, { 700, 100, 100, 150 } } },
        { "straight through the blocks between", { 100, 100 }, { 700, 100 }, { { 300, 100, 100, 80 }, { 500, 90, 100, 100 } } },
        { "down the first column through a block", { 100, 100 }, { 500, 300 }, { { 200, 200, 100, 80 } } },
        { "a corner on a block's edge", { 100, 100 }, { 400, 300 }, { { 180, 330, 50, 50 } } },
        // Back to the left, the row below the source runs along the top edge of a block on the way.
        { "back along a block's top edge", { 400, 100 }, { 100, 200 }, { { 200, 190, 100, 80 } } },
        { "back through a block beside the source", { 400, 100 }, { 100, 200 }, { { 520, 60, 60, 200 } } },
        // The row below the source is the destination's top edge: the wire ran along its own block.
        { "back along its own destination's top edge", { 400, 100 }, { 120, 190 }, {} },
        // An inout wire turns in the input lanes left of its source, where another block stands.
        { "an inout wire's column through a block", { 300, 100 }, { 600, 300 }, { { 240, 160, 50, 100 } }, 1 },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        blocks.clear();
        routes.clear();
        auto& source = vblock(testCase.source.x, testCase.source.y);
        auto& destination = vblock(testCase.destination.x, testCase.destination.y);
        const juce::Rectangle<int32_t> own[] = { source.VgetRoutingBounds(), destination.VgetRoutingBounds() };
        if (! testCase.others.empty())
        {
            VLinkRoute lanesOnly;
            ASSERT_TRUE(lanesOnly.computeRoute(&source, &destination, testCase.linkKind, 0, 0));
            ASSERT_TRUE(lanesOnly.VcrossesBlocks(testCase.others)) << "the case puts a block in the lanes' way";
        }

        VLinkRoute route;
        ASSERT_TRUE(route.computeRoute(&source, &destination, testCase.linkKind, 0, 0, testCase.others));
        EXPECT_EQ(vrouteFaults(route, testCase.others, own), "") << vdescribeRoute(route);
        EXPECT_FALSE(route.VcrossesBlocks(testCase.others));
        EXPECT_FALSE(route.VrunsAlongOwnBlocks(own[0], own[1]));
        EXPECT_GT(route.VgetKind(), VLinkRoute::straight);
        EXPECT_EQ(route.VgetCornerCount(), VLinkRoute::VgetCornerCountOf(route.VgetKind())) << "the kind follows";
        // It leaves its output to the right (an inout point to the left) and enters its input from the left.
        const auto points = route.VgetPolyline();
        EXPECT_EQ(points[1].x > points[0].x, testCase.linkKind == 0);
        EXPECT_LT(points[points.size() - 2].x, points.getLast().x);
    }
}

TEST_F(VLinkRouteTest, TwoDetoursRoundOneBlockKeepALaneApart)
{
    // Both pin rows of the two wires run through the upper block, which stands well above the wire's own blocks
    // (out of reach of their lanes); the long one below closes the way under it, so both go over the top.
    auto& source = vblock(100, 100);
    auto& destination = vblock(700, 100);
    const std::vector<juce::Rectangle<int32_t>> others { { 300, 40, 100, 200 }, { 300, 240, 100, 1000 } };
    const juce::Rectangle<int32_t> own[] = { source.VgetRoutingBounds(), destination.VgetRoutingBounds() };
    // The rows of a route's horizontal runs over the upper block.
    const auto rowsOverTheBlock = [](const VLinkRoute& route) {
        std::vector<int32_t> rows;
        const auto points = route.VgetPolyline();
        for (int32_t index = 1; index < points.size(); ++index)
            if (const auto a = points[index - 1], b = points[index];
                a.y == b.y && std::min(a.x, b.x) < 300 && std::max(a.x, b.x) > 400)
                rows.push_back(a.y);
        return rows;
    };

    VLinkRoute first;
    ASSERT_TRUE(first.computeRoute(&source, &destination, 0, 0, 0, others));
    EXPECT_EQ(vrouteFaults(first, others, own), "") << vdescribeRoute(first);
    const auto firstRows = rowsOverTheBlock(first);
    ASSERT_EQ(firstRows.size(), 1u) << vdescribeRoute(first);
    // Alone, the second wire takes the same row over the block.
    VLinkRoute alone;
    ASSERT_TRUE(alone.computeRoute(&source, &destination, 0, 1, 1, others));
    ASSERT_EQ(rowsOverTheBlock(alone), firstRows) << vdescribeRoute(alone);

    // Beside the first, it keeps a lane away from it, still clear of every block.
    const auto firstRuns = [&first](juce::Rectangle<int32_t> area) {
        std::vector<juce::Line<int32_t>> runs;
        first.VappendRunsMeeting(area, runs);
        return runs;
    };
    VLinkRoute second;
    ASSERT_TRUE(second.computeRoute(&source, &destination, 0, 1, 1, others, firstRuns));
    EXPECT_EQ(vrouteFaults(second, others, own), "") << vdescribeRoute(second);
    const auto secondRows = rowsOverTheBlock(second);
    ASSERT_EQ(secondRows.size(), 1u) << vdescribeRoute(second);
    EXPECT_GE(std::abs(secondRows.front() - firstRows.front()), 10)
        << vdescribeRoute(first) << " / " << vdescribeRoute(second);
    EXPECT_LT(secondRows.front(), others.front().getY()) << "over the block";
}

TEST_F(VLinkRouteTest, BlocksOutOfTheWayLeaveTheLanesRouteAndAWalledInPinKeepsIt)
{
    auto& source = vblock(100, 100);
    auto& destination = vblock(400, 130);
    const std::vector<juce::Rectangle<int32_t>> farAway { { 100, 400, 100, 80 }, { 600, 100, 100, 80 } };
    VLinkRoute route;
    ASSERT_TRUE(route.computeRoute(&source, &destination, 0, 0, 0, farAway));
    EXPECT_EQ(vdescribeRoute(route), "200, 140 > 230, 140 > 230, 170 > 400, 170 T2");

    // Blocks all round the destination leave no way in: the lanes' route is kept, and the wire is still drawn.
    const std::vector<juce::Rectangle<int32_t>> walls { { 300, 30, 20, 280 }, { 300, 30, 220, 20 },
                                                        { 300, 290, 220, 20 }, { 510, 30, 20, 280 } };
    VLinkRoute walledIn;
    ASSERT_TRUE(walledIn.computeRoute(&source, &destination, 0, 0, 0, walls));
    EXPECT_EQ(vdescribeRoute(walledIn), "200, 140 > 230, 140 > 230, 170 > 400, 170 T2");
}
