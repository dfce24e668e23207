#include "ui/schematic/VBlockAvoidingRouter.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A field of 20 x 20 blocks of 120 x 130 px, 250 px apart across and 200 px down, as a large schematic's, in
    the display's order (row by row), without the two given. */
std::vector<juce::Rectangle<int32_t>> vfieldWithout(juce::Rectangle<int32_t> source, juce::Rectangle<int32_t> destination)
{
    std::vector<juce::Rectangle<int32_t>> field;
    for (int32_t row = 0; row < 20; ++row)
        for (int32_t column = 0; column < 20; ++column)
            if (const juce::Rectangle<int32_t> block { 100 + 250 * column, 100 + 200 * row, 120, 130 };
                block != source && block != destination)
                field.push_back(block);
    return field;
}

juce::String vdescribe(const std::optional<std::vector<juce::Point<int32_t>>>& corners)
{
    if (! corners.has_value())
        return "none";
    juce::String text;
    for (const auto& corner : *corners)
        text << corner.x << ", " << corner.y << "; ";
    return text;
}
} // namespace

TEST(VBlockAvoidingRouterTest, TheWayRoundHangsNeitherOnBlocksFarAwayNorOnWhatComesBeforeTheFieldInTheList)
{
    // A wire from the field's sixth column to its eighteenth, two rows up: many blocks lie equally near its ends,
    // more than the search looks at. Which of them it looks at may depend only on the field, not on blocks far
    // off the field, wherever they stand in the display's list.
    VBlockAvoidingRouter::Request request;
    request.start = { 1470, 2600 };
    request.end = { 4350, 2210 };
    request.sourceBlock = { 1350, 2500, 120, 130 };
    request.destinationBlock = { 4350, 2100, 120, 130 };
    request.preferredColumns = { 1500, 1500 };
    request.preferredRows = { 2600, 2210 };
    const auto field = vfieldWithout(request.sourceBlock, request.destinationBlock);
    request.foreignBlocks = VBlockAvoidingRouter::VfromList(field);
    const auto alone = VBlockAvoidingRouter::VfindCorners(request);
    ASSERT_TRUE(alone.has_value());

    const juce::Rectangle<int32_t> farAway { 30000, 30000, 60, 50 };
    for (const int32_t before : { 0, 1, 7 })
        for (const int32_t after : { 0, 1, 37 })
        {
            std::vector<juce::Rectangle<int32_t>> blocks(static_cast<size_t>(before), farAway);
            blocks.insert(blocks.end(), field.begin(), field.end());
            blocks.insert(blocks.end(), static_cast<size_t>(after), farAway);
            request.foreignBlocks = VBlockAvoidingRouter::VfromList(blocks);
            EXPECT_EQ(vdescribe(VBlockAvoidingRouter::VfindCorners(request)), vdescribe(alone))
                << before << " far blocks before the field, " << after << " after it";
        }
}

TEST(VBlockAvoidingRouterTest, BlocksAskedForNearTheWireGiveTheWayTheWholeListGives)
{
    // An index answers only the blocks near the area asked for; the router widens its reach until it has as
    // many as it looks at. With the ends' boxes from short to as wide as the field, the ways are those found with
    // every block given at once, and only a wire across the whole field asks for all of it.
    struct Case
    {
        juce::Point<int32_t> start, end;
        juce::Rectangle<int32_t> source, destination;
        bool acrossTheField = false;
    };
    const Case cases[] = {
        { { 1470, 2600 }, { 4350, 2210 }, { 1350, 2500, 120, 130 }, { 4350, 2100, 120, 130 } },
        { { 1470, 2600 }, { 1850, 2610 }, { 1350, 2500, 120, 130 }, { 1850, 2500, 120, 130 } },
        { { 4720, 3800 }, { 100, 210 }, { 4600, 3700, 120, 130 }, { 100, 100, 120, 130 }, true },
        { { 2220, 1400 }, { 600, 1810 }, { 2100, 1300, 120, 130 }, { 600, 1700, 120, 130 } },
    };
    for (const auto& testCase : cases)
    {
        VBlockAvoidingRouter::Request request;
        request.start = testCase.start;
        request.end = testCase.end;
        request.sourceBlock = testCase.source;
        request.destinationBlock = testCase.destination;
        const auto field = vfieldWithout(testCase.source, testCase.destination);
        request.foreignBlocks = VBlockAvoidingRouter::VfromList(field);
        const auto whole = VBlockAvoidingRouter::VfindCorners(request);

        juce::Rectangle<int32_t> extent;
        for (const auto& block : field)
            extent = extent.isEmpty() ? block : extent.getUnion(block);
        int32_t asked = 0;
        int32_t askedForAll = 0;
        request.foreignBlocks = [&](juce::Rectangle<int32_t> area, bool& every) {
            ++asked;
            every = area.contains(extent);
            askedForAll += every ? 1 : 0;
            std::vector<juce::Rectangle<int32_t>> near;
            for (const auto& block : field)
                if (block.getX() <= area.getRight() && area.getX() <= block.getRight() && block.getY() <= area.getBottom()
                    && area.getY() <= block.getBottom())
                    near.push_back(block);
            return near;
        };
        EXPECT_EQ(vdescribe(VBlockAvoidingRouter::VfindCorners(request)), vdescribe(whole))
            << testCase.start.toString() << " to " << testCase.end.toString();
        EXPECT_GT(asked, 0);
        EXPECT_EQ(askedForAll > 0, testCase.acrossTheField) << testCase.start.toString() << " to " << testCase.end.toString();
    }
}
