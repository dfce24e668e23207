#include "ui/schematic/VPinConnectionRules.h"

#include "model/VIO.h"

#include <gtest/gtest.h>

namespace
{
constexpr int32_t in = VIO::input;
constexpr int32_t out = VIO::output;
constexpr int32_t inOut = VIO::inOut;
constexpr int32_t unset = 99;
constexpr int32_t audio = 0;
constexpr int32_t logic = 1;
} // namespace

TEST(VPinConnectionRules, EachEndAcceptsOnlyFittingPartners)
{
    struct Case
    {
        const char* what;
        int32_t selfDirection;
        bool connected, hasInputWire;
        int32_t otherDirection;
        int32_t otherType;
        bool accepted;
    };
    const Case cases[] = {
        { "output takes an input", out, true, false, in, audio, true },
        { "output takes an inout point", out, true, false, inOut, audio, true },
        { "output refuses an output", out, false, false, out, audio, false },
        { "point types must match", out, false, false, in, logic, false },
        { "free input takes an output", in, false, false, out, audio, true },
        { "free input takes an inout point", in, false, false, inOut, audio, true },
        { "input takes one wire only", in, true, false, out, audio, false },
        { "input refuses an input", in, false, false, in, audio, false },
        { "inout takes inputs", inOut, true, true, in, audio, true },
        { "inout takes inout points", inOut, true, true, inOut, audio, true },
        { "inout takes an output while nothing arrives", inOut, true, false, out, audio, true },
        { "inout refuses an output once a wire arrives", inOut, true, true, out, audio, false },
        { "a point without direction takes nothing", unset, false, false, in, audio, false },
    };
    for (const auto& item : cases)
        EXPECT_EQ(VPinConnectionRules::VcanConnectTo({ audio, item.selfDirection },
                                                     { item.connected, item.hasInputWire },
                                                     { item.otherType, item.otherDirection }),
                  item.accepted)
            << item.what;
}

TEST(VPinConnectionRules, ADropMakesTheLinkOfItsDirections)
{
    using Link = VPinConnectionRules::DropLink;
    struct Case
    {
        int32_t target, dropped;
        Link expected;
    };
    const Case cases[] = {
        { out, in, Link::outputLinkFromTarget },   { out, inOut, Link::outputLinkFromTarget },
        { out, out, Link::none },                  { inOut, in, Link::inOutLinkFromTarget },
        { in, out, Link::outputLinkFromDropped },  { inOut, out, Link::outputLinkFromDropped },
        { in, inOut, Link::inOutLinkFromDropped }, { inOut, inOut, Link::inOutLinkFromDropped },
        { in, in, Link::none },                    { unset, out, Link::none },
    };
    for (const auto& item : cases)
        EXPECT_EQ(VPinConnectionRules::VgetDropLink(item.target, item.dropped), item.expected)
            << item.target << " <- " << item.dropped;
}

TEST(VPinConnectionRules, DraggedPinsLandInTheOrderThatKeepsTheirWiresApart)
{
    // Above the first dragged pin: reversed onto an output, in order onto an input; below it, the other way.
    EXPECT_TRUE(VPinConnectionRules::VdropsInReverse(100, 200, out));
    EXPECT_FALSE(VPinConnectionRules::VdropsInReverse(100, 200, in));
    EXPECT_FALSE(VPinConnectionRules::VdropsInReverse(300, 200, out));
    EXPECT_TRUE(VPinConnectionRules::VdropsInReverse(300, 200, in));
    EXPECT_TRUE(VPinConnectionRules::VdropsInReverse(300, 200, inOut));
    EXPECT_FALSE(VPinConnectionRules::VdropsInReverse(200, 200, in)) << "level: in order";
}

namespace
{
/** Output pins 2, 3 and 5 of block 1 dragged together onto the inputs of block 2 (twelve, all free). */
class VDraggedPinsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int32_t number = 0; number < 12; ++number)
            inputs.push_back({ 2, number, { audio, in }, {}, 0 });
        for (const auto& [number, offset] : { std::pair { 2, 0 }, std::pair { 3, 1 }, std::pair { 5, 3 } })
            outputs.push_back({ 1, number, { audio, out }, { true, false }, offset });
    }

    bool vhover(int32_t targetNumber, std::vector<int32_t>& partners) const
    {
        std::vector<const VPinConnectionRules::Pin*> side;
        for (const auto& pin : inputs)
            side.push_back(&pin);
        std::vector<const VPinConnectionRules::Pin*> dragged;
        for (const auto& pin : outputs)
            dragged.push_back(&pin);
        return VPinConnectionRules::VmatchDraggedPins(inputs[static_cast<size_t>(targetNumber)], side, dragged,
                                                      partners);
    }

    std::vector<VPinConnectionRules::Pin> inputs;
    std::vector<VPinConnectionRules::Pin> outputs;
};
} // namespace

TEST_F(VDraggedPinsTest, AGroupLandsWithItsSpacingFromThePinUnderTheMouse)
{
    std::vector<int32_t> partners { 99 };
    ASSERT_TRUE(vhover(7, partners));
    EXPECT_EQ(partners, (std::vector<int32_t> { 7, 8, 10 }));
    ASSERT_TRUE(vhover(7, partners));
    EXPECT_EQ(partners, (std::vector<int32_t> { 7, 8, 10 })) << "a second hover finds the same, not twice as many";
}

TEST_F(VDraggedPinsTest, OneUnfitPartnerRefusesTheWholeGroup)
{
    std::vector<int32_t> partners;
    EXPECT_FALSE(vhover(9, partners)) << "pin 5 would need input 12";
    EXPECT_TRUE(partners.empty());

    inputs[10].state.connected = true;
    EXPECT_FALSE(vhover(7, partners)) << "input 10 already has its wire";
    EXPECT_TRUE(partners.empty());
    inputs[10].state.connected = false;

    inputs[8].type.pointType = logic;
    EXPECT_FALSE(vhover(7, partners)) << "input 8 is of another point type";
    inputs[8].type.pointType = audio;

    for (auto& pin : inputs)
        pin.componentID = 1;
    EXPECT_FALSE(vhover(7, partners)) << "pins of the dragged pins' own block";
}
