#include "ui/schematic/VBlockPinLayout.h"

#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

namespace
{
std::vector<VBlockPinLayout::PinSlot> vpins(int32_t count, int32_t width = 15, int32_t height = 10)
{
    return std::vector<VBlockPinLayout::PinSlot>(static_cast<size_t>(count), { true, { 0, 0, width, height } });
}

juce::String vpositions(const std::vector<VBlockPinLayout::PinSlot>& slots)
{
    juce::StringArray texts;
    for (const auto& slot : slots)
        texts.add(slot.present ? slot.bounds.toString() : juce::String("-"));
    return texts.joinIntoString(" | ");
}
} // namespace

TEST(VBlockPinLayout, MinimumSizesFollowThePinCountsOfEachEdge)
{
    struct Case
    {
        const char* what;
        int32_t inputPlacement, outputPlacement, orientation, inputs, outputs;
        int32_t hintWidth, hintHeight, extraHeight;
        juce::Point<int32_t> expected;
    };
    const Case cases[] = {
        // 10 x 9 + 35 = 125 on the left and 10 x 5 + 35 = 85 on the right, rounded up: the taller side wins.
        { "8 in, 4 out", 3, 4, 0, 8, 4, 10, 10, 0, { 10, 130 } },
        { "oriented pitch 13", 3, 4, 2, 8, 4, 10, 10, 0, { 10, 160 } }, // 13 x 9 + 35 = 152
        { "no pins", 3, 4, 0, 0, 0, 10, 10, 0, { 10, 50 } },
        { "size hints win", 3, 4, 0, 1, 1, 100, 70, 0, { 100, 70 } },
        { "extra height on top", 3, 4, 0, 8, 4, 10, 10, 25, { 10, 155 } },
        { "top and bottom edges", 1, 2, 1, 6, 2, 10, 10, 0, { 100, 10 } }, // 13 x 7 + 3 = 94
        { "a side without pins adds nothing", 0, 4, 0, 8, 2, 10, 10, 0, { 10, 70 } },
        { "stretched sides add nothing", 5, 5, 1, 8, 8, 10, 10, 0, { 10, 10 } },
    };
    for (const auto& item : cases)
    {
        VBlockPinLayout layout;
        layout.inputPlacement = item.inputPlacement;
        layout.outputPlacement = item.outputPlacement;
        layout.orientation = item.orientation;
        EXPECT_EQ(layout.VgetMinimumSize(item.inputs, item.outputs, item.hintWidth, item.hintHeight, item.extraHeight),
                  item.expected)
            << item.what;
    }
}

TEST(VBlockPinLayout, ASideShowsAtMost128PinsAndSaysSo)
{
    VLogCapture log;
    EXPECT_EQ(VBlockPinLayout::VlimitPinCount(128), 128);
    EXPECT_TRUE(log.Vlines().isEmpty());
    EXPECT_EQ(VBlockPinLayout::VlimitPinCount(200), 128);
    EXPECT_TRUE(log.VcontainsPrefix("VBlockPinLayout::VlimitPinCount: More points than one side of a block shows"))
        << log.Vtext();
    EXPECT_TRUE(log.Vtext().endsWith("Count:200"));

    // The minimum size is that of the pins shown: 10 x 129 + 35 = 1325, rounded 1330, for 128 as for 200.
    const VBlockPinLayout layout;
    EXPECT_EQ(layout.VgetMinimumSize(200, 0).y, 1330);
    EXPECT_EQ(layout.VgetMinimumSize(128, 0).y, 1330);

    auto inputs = vpins(200);
    std::vector<VBlockPinLayout::PinSlot> outputs;
    inputs[128].bounds.setPosition(-1, -1);
    layout.VlayoutPins({ 120, 1330 }, { 10, 1330 }, inputs, outputs);
    EXPECT_EQ(inputs[127].bounds.getY(), 35 + 127 * 10);
    EXPECT_EQ(inputs[128].bounds.getPosition(), juce::Point<int32_t>(-1, -1)) << "pins past the cap are not placed";
}

TEST(VBlockPinLayout, PinsRunAlongTheirEdgesFromTheOffsets)
{
    const VBlockPinLayout layout; // inputs left, outputs right, offsets 3 and 35, orientation 0
    auto inputs = vpins(8);
    auto outputs = vpins(4);
    layout.VlayoutPins({ 120, 100 }, layout.VgetMinimumSize(8, 4), inputs, outputs);
    for (int32_t index = 0; index < 8; ++index)
        EXPECT_EQ(inputs[static_cast<size_t>(index)].bounds, juce::Rectangle<int32_t>(3, 35 + 10 * index, 15, 10));
    for (int32_t index = 0; index < 4; ++index)
        EXPECT_EQ(outputs[static_cast<size_t>(index)].bounds,
                  juce::Rectangle<int32_t>(102, 35 + 10 * index, 15, 10)); // 120 - 3 - 15
}

TEST(VBlockPinLayout, EmptyEntriesTakeNoPlace)
{
    const VBlockPinLayout layout;
    auto inputs = vpins(3);
    inputs[1].present = false;
    std::vector<VBlockPinLayout::PinSlot> outputs;
    layout.VlayoutPins({ 120, 100 }, { 10, 70 }, inputs, outputs);
    EXPECT_EQ(vpositions(inputs), "3 35 15 10 | - | 3 45 15 10");
}

TEST(VBlockPinLayout, OrientationsSetSizeAndPitch)
{
    EXPECT_EQ(VBlockPinLayout::VgetOrientedPinSize(1, { 15, 10 }), juce::Point<int32_t>(12, 20));
    EXPECT_EQ(VBlockPinLayout::VgetOrientedPinSize(2, { 15, 10 }), juce::Point<int32_t>(20, 12));
    EXPECT_EQ(VBlockPinLayout::VgetOrientedPinSize(3, { 15, 10 }), juce::Point<int32_t>(15, 10));

    VBlockPinLayout layout;
    layout.orientation = 2;
    auto inputs = vpins(3, 20, 12);
    auto outputs = vpins(2, 20, 12);
    layout.VlayoutPins({ 100, 100 }, { 10, 10 }, inputs, outputs);
    EXPECT_EQ(vpositions(inputs), "3 35 20 12 | 3 48 20 12 | 3 61 20 12");
    EXPECT_EQ(vpositions(outputs), "77 35 20 12 | 77 48 20 12");

    layout.orientation = 3; // the pins keep their own size, the pitch is still 13
    inputs = vpins(2);
    outputs.clear();
    layout.VlayoutPins({ 100, 100 }, { 10, 10 }, inputs, outputs);
    EXPECT_EQ(vpositions(inputs), "3 35 15 10 | 3 48 15 10");
}

TEST(VBlockPinLayout, BottomAndRightEdgesStandOnTheRaisedBlock)
{
    // The block is raised to its minimum size first; the bottom and right edges are measured from there, with
    // the size of the first input pin.
    VBlockPinLayout layout;
    layout.inputPlacement = VBlockPinLayout::top;
    layout.outputPlacement = VBlockPinLayout::bottom;
    layout.orientation = 1;
    auto inputs = vpins(2, 12, 20);
    auto outputs = vpins(2, 12, 20);
    layout.VlayoutPins({ 50, 80 }, { 60, 120 }, inputs, outputs);
    EXPECT_EQ(vpositions(inputs), "3 35 12 20 | 16 35 12 20");
    EXPECT_EQ(vpositions(outputs), "3 65 12 20 | 16 65 12 20"); // 120 - 35 - 20
}

TEST(VBlockPinLayout, StretchedPinsFormRowsAndColumns)
{
    VBlockPinLayout layout;
    layout.inputPlacement = VBlockPinLayout::stretched;
    layout.outputPlacement = VBlockPinLayout::stretched;
    layout.orientation = 1;
    layout.horizontalOffset = 80;
    layout.verticalOffset = 10;
    auto inputs = vpins(3, 12, 20);
    auto outputs = vpins(2, 12, 20);
    layout.VlayoutPins({ 200, 150 }, { 10, 10 }, inputs, outputs);
    EXPECT_EQ(vpositions(inputs), "0 10 190 12 | 0 23 190 12 | 0 36 190 12");
    EXPECT_EQ(vpositions(outputs), "80 0 12 140 | 93 0 12 140");
}

TEST(VBlockPinLayout, EveryPixelOfARowFindsItsPin)
{
    VBlockPinLayout layout;
    layout.verticalOffset = 10;
    layout.horizontalOffset = 40;
    const std::pair<int32_t, int32_t> rows[] = { { 9, -1 },  { 10, 0 }, { 22, 0 }, { 23, 1 }, { 35, 1 },
                                                 { 49, 3 },  { 61, 3 }, { 62, -1 }, { 100, -1 }, { -5, -1 } };
    for (const auto& [y, expected] : rows)
        EXPECT_EQ(layout.VgetInputIndexAtPosition(y, 4, 4), expected) << y;
    EXPECT_EQ(layout.VgetOutputIndexAtPosition(40 + 13 * 2, 4, 4), 2);
    EXPECT_EQ(layout.VgetOutputIndexAtPosition(40 + 13 * 2, 4, 2), -1) << "past the array";
}

TEST(VBlockPinLayout, WiresAttachAtThePinEdges)
{
    const juce::Rectangle<int32_t> pin { 3, 45, 15, 10 };
    EXPECT_EQ(VBlockPinLayout::VgetInputAttachPoint({ 100, 200 }, pin), juce::Point<int32_t>(103, 255));
    EXPECT_EQ(VBlockPinLayout::VgetOutputAttachPoint({ 100, 200 }, pin), juce::Point<int32_t>(126, 255));
}
