#include "VConnectivityTestSupport.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VIOBoardDefinition.h"
#include "model/VDeviceIOCard.h"

namespace
{
class VDeviceIOCardTest : public VConnectivityTest
{
protected:
    static std::unique_ptr<VDeviceIOCard> vmakeCard(int32_t id)
    {
        auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(id);
        std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(id, nullptr, definition));
        std::unique_ptr<VDeviceIOCard> card(dynamic_cast<VDeviceIOCard*>(object.get()));
        if (card != nullptr)
            object.release();
        return card;
    }
};
} // namespace

TEST_F(VDeviceIOCardTest, AFixedCardKeepsItsDefinitionsCounts)
{
    auto card = vmakeCard(600100); // 8 analog inputs, IOFIX
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->VisConfigurable());
    EXPECT_EQ(card->VgetCustomInputPointsForType(0), 8);
    EXPECT_EQ(card->VgetPointLabel(4, 0, 1), "Analog 2");
    EXPECT_FALSE(card->VsetCustomInputPointsForType(0, 4));
    EXPECT_FALSE(card->VsetCustomCardConfig({}, {}, {}));
    EXPECT_EQ(card->VgetCustomInputPointsForType(0), 8);
}

TEST_F(VDeviceIOCardTest, SettersKeepTheCardsOwnTotalWithin128)
{
    auto card = vmakeCard(600000); // the custom master card: one Ethernet inout point
    ASSERT_TRUE(card->VisConfigurable());
    EXPECT_EQ(card->VgetCustomInputOutputPointsForType(6), 1);
    EXPECT_TRUE(card->VsetCustomInputPointsForType(0, 119)); // 120 with the Ethernet point
    EXPECT_TRUE(card->VsetCustomInputPointsForType(1, 8));
    EXPECT_FALSE(card->VsetCustomInputPointsForType(1, 9));
    EXPECT_FALSE(card->VsetCustomInputOutputPointsForType(7, 1));
    EXPECT_TRUE(card->VsetCustomInputPointsForType(1, 8)); // the value it has
    EXPECT_TRUE(card->VsetCustomOutputPointsForType(0, 128));
    EXPECT_EQ(card->VgetInputTotal(), 128);
    EXPECT_EQ(card->VgetOutputTotal(), 128);
}

TEST_F(VDeviceIOCardTest, ACardWithoutDefinitionHasNothing)
{
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(600000, nullptr, nullptr));
    auto* card = dynamic_cast<VDeviceIOCard*>(object.get());
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->VisConfigurable());
    EXPECT_EQ(card->VgetInputTotal(), 0);
    EXPECT_EQ(card->VgetPointLabel(9, 2, 0), "");
}

TEST_F(VDeviceIOCardTest, TheElementRoundTripsEveryCount)
{
    auto card = vmakeCard(600000);
    VDeviceIOCard::Counts inputs {};
    VDeviceIOCard::Counts inOuts {};
    VDeviceIOCard::Counts outputs {};
    inputs[1] = 16;
    outputs[1] = 16;
    inOuts[6] = 1;
    ASSERT_TRUE(card->VsetCustomCardConfig(inputs, inOuts, outputs));
    const auto text = vwrite(*card);
    EXPECT_EQ(text, "\n<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_1_IN=\"16\" TYPE_1_OUT=\"16\" _INOUT6_INOUT=\"1\">"
                    "\n</DEVICE_IO_CARD>");

    auto other = vmakeCard(600000);
    auto element = juce::parseXML(text);
    ASSERT_TRUE(other->VloadXML(element.get()));
    for (int32_t index = 0; index < VDeviceIOCard::kindCount; ++index)
        for (int32_t direction = 0; direction < 3; ++direction)
            EXPECT_EQ(other->VgetCount(index, direction), card->VgetCount(index, direction));

    element = juce::parseXML("<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"-4\"/>");
    ASSERT_TRUE(other->VloadXML(element.get()));
    EXPECT_EQ(other->VgetInputTotal(), 0);
    EXPECT_EQ(other->VgetCustomInputOutputPointsForType(6), 0);
    EXPECT_EQ(vwrite(*other), "\n<DEVICE_IO_CARD DEF_ID=\"600000\">\n</DEVICE_IO_CARD>");
}
