#include "VConnectivityTestSupport.h"

#include "core/text/VLocalisedText.h"
#include "model/VSystemNetworkAudioIO.h"
#include "support/VScriptedMessageBoxes.h"

namespace
{
class VCardConnectivityComponentTest : public VConnectivityTest
{
protected:
    void SetUp() override
    {
        VConnectivityTest::SetUp();
        document = vmakeDocument();
        device = vaddCardDevice(*document, "T8");
        ASSERT_NE(device, nullptr);
    }

    /** The custom master card with `audioInputs` analog inputs and `audioOutputs` analog outputs. */
    bool vfitCustomMaster(int32_t audioInputs, int32_t audioOutputs, int32_t danteInputs = 0)
    {
        VDeviceIOCard::Counts inputs {};
        VDeviceIOCard::Counts inOuts {};
        VDeviceIOCard::Counts outputs {};
        inputs[0] = audioInputs;
        inputs[1] = danteInputs;
        outputs[0] = audioOutputs;
        inOuts[6] = 1;
        return device->VsetCustomMasterCardConfig(inputs, inOuts, outputs);
    }

    static juce::StringArray vlabels(const VConnectivityComponent& block, bool inputs)
    {
        juce::StringArray labels;
        for (int32_t index = 0; index < (inputs ? block.VgetNumInIO() : block.VgetNumOutIO()); ++index)
            labels.add((inputs ? block.VgetInputPoint(index) : block.VgetOutputPoint(index))->VgetLabel());
        return labels;
    }

    std::unique_ptr<VTestSystemDocument> document;
    VTestCardDevice* device = nullptr;
};
} // namespace

TEST_F(VCardConnectivityComponentTest, PointsFollowTheCardsKindByKindAndCardByCard)
{
    // TENORO_T8: master 2 Ethernet and 2 RS-232 inout points, slot 0 eight analog inputs, slot 1 eight outputs.
    EXPECT_EQ(device->VgetCardName(0), "CARD_ANALOG_IN_8");
    ASSERT_EQ(device->VgetNumInIO(), 12);
    ASSERT_EQ(device->VgetNumOutIO(), 8);
    const auto inputs = vlabels(*device, true);
    EXPECT_EQ(inputs[0], "Analog 1");
    EXPECT_EQ(inputs[8], "Ethernet 1");
    EXPECT_EQ(inputs[10], "RS232 1"); // the master card names no RS-232 label
    EXPECT_EQ(device->VgetInputPoint(10)->VgetDefinitionID(), 280010);
    EXPECT_EQ(device->VgetInputPoint(11)->VgetIndex(), 11);
    EXPECT_EQ(device->VgetPointCount(4, 0), 8);
    EXPECT_EQ(device->VgetPointCount(9, 2), 2);
}

TEST_F(VCardConnectivityComponentTest, ARebuildWithNothingChangedKeepsEveryPointAndLink)
{
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 600, 0);
    vconnect(*device, 3, *speaker, 0);
    device->VgetInputPoint(9)->VsetLabel("Uplink");
    auto* point = device->VgetOutputPoint(3);
    const auto wiring = vdescribeWiring(*document);
    ASSERT_TRUE(device->VreConstructIOPointsFromDefinition());
    EXPECT_EQ(device->VgetOutputPoint(3), point);
    EXPECT_EQ(vdescribeWiring(*document), wiring);
}

TEST_F(VCardConnectivityComponentTest, ACountEditUpTo128IsTakenAndBeyondItRefusedWithTheMessage)
{
    ASSERT_TRUE(vfitCustomMaster(8, 8));
    ASSERT_EQ(device->VgetNumInIO(), 8 + 1 + 8); // master audio, master Ethernet, slot 0
    VScriptedMessageBoxes boxes;

    // Row 83 holds the master card's analog input count plus one; 119 with the Ethernet point and slot 0 make 128.
    EXPECT_TRUE(device->VsetPropertyValue(83, 119 + 1));
    EXPECT_EQ(device->VgetNumInIO(), 128);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    auto* last = device->VgetInputPoint(127);
    EXPECT_FALSE(device->VsetPropertyValue(83, 120 + 1));
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(192) + "128");
    EXPECT_EQ(boxes.getAsked()[0].message, "Component number of input points has exceed the maximum of :128");
    EXPECT_EQ(device->VgetNumInIO(), 128);
    EXPECT_EQ(device->VgetInputPoint(127), last);

    EXPECT_FALSE(device->VsetPropertyValue(84, 121 + 1)); // 121 + slot 1's 8 outputs
    EXPECT_EQ(boxes.getAsked()[1].message, vgetMessage(193) + "128");
}

TEST_F(VCardConnectivityComponentTest, RaisingAndLoweringACountAddsAndRemovesItsLastPoints)
{
    ASSERT_TRUE(vfitCustomMaster(8, 0));
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 600, 0);
    auto* slotPoint = device->VgetInputPoint(9); // slot 0's second input
    ASSERT_TRUE(device->VsetPropertyValue(83, 10 + 1));
    EXPECT_EQ(device->VgetInputPoint(8)->VgetLabel(), "Audio 9");
    EXPECT_EQ(device->VgetInputPoint(9)->VgetLabel(), "Audio 10");
    EXPECT_EQ(device->VgetInputPoint(10 + 1), slotPoint); // slot 0's points stay with slot 0
    EXPECT_EQ(slotPoint->VgetIndex(), 11);

    auto* cd = vaddComponent(*document, vcdPlayerID, "CD", 0, 400);
    vconnect(*cd, 0, *device, 9);
    vconnect(*device, 0, *speaker, 0);
    ASSERT_TRUE(device->VsetPropertyValue(83, 8 + 1));
    EXPECT_TRUE(cd->VgetOutputPoint(0)->VgetOutputLinks().isEmpty()); // went with Audio 10
    EXPECT_EQ(device->VgetNumInIO(), 8 + 1 + 8);
    EXPECT_EQ(device->VgetInputPoint(9), slotPoint);
}

TEST_F(VCardConnectivityComponentTest, CardChoicesFitEmptyAndRefuseCards)
{
    VScriptedMessageBoxes boxes;
    VPropertySet set;
    device->VfillPropertySet(&set, true, true);
    ASSERT_TRUE(set.VhasValue(95));
    EXPECT_EQ(set.VgetEntry(95).value.toString(), "8 Channel Analog Input Card");
    EXPECT_EQ(set.VgetEntry(97).value.toString(), "None");
    EXPECT_TRUE(set.VhasValue(102));
    EXPECT_TRUE(set.VhasValue(127));
    EXPECT_FALSE(set.VhasValue(83)); // the master card is fixed

    ASSERT_TRUE(device->VsetPropertyValue(97, "8 Channel Analog Input Card"));
    EXPECT_EQ(device->VgetCardName(2), "CARD_ANALOG_IN_8");
    EXPECT_EQ(device->VgetNumInIO(), 20);
    ASSERT_TRUE(device->VsetPropertyValue(97, "None"));
    EXPECT_EQ(device->VgetCardName(2), "");
    EXPECT_EQ(device->VgetSlotCard(2), nullptr);
    EXPECT_EQ(device->VgetNumInIO(), 12);
    EXPECT_FALSE(device->VsetPropertyValue(97, "No such card"));

    ASSERT_TRUE(device->VsetPropertyValue(127, "Dante Card 16x16"));
    EXPECT_TRUE(device->VhasDanteOptionCard());
    auto* lastDanteInput = dynamic_cast<VSystemNetworkAudioIO*>(device->VgetInputPoint(8 + 15));
    auto* firstDanteOutput = dynamic_cast<VSystemNetworkAudioIO*>(device->VgetOutputPoint(8));
    ASSERT_NE(lastDanteInput, nullptr);
    ASSERT_NE(firstDanteOutput, nullptr);
    EXPECT_EQ(lastDanteInput->VgetDanteIndex(), 15);
    EXPECT_EQ(firstDanteOutput->VgetDanteIndex(), 0);

    // A card that would bring the device beyond 128 inputs is not fitted: the slot keeps its card.
    ASSERT_TRUE(vfitCustomMaster(100, 0)); // with the Dante card and slot 0: 125 inputs
    const int inputs = device->VgetNumInIO();
    EXPECT_FALSE(device->VsetPropertyValue(97, "8 Channel Analog Input Card"));
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(192) + "128");
    EXPECT_EQ(device->VgetNumInIO(), inputs);
    EXPECT_EQ(device->VgetCardName(2), "");
}

TEST_F(VCardConnectivityComponentTest, ACustomMasterCardIsSwappedInOnlyWhenItFits)
{
    auto* master = device->VgetMasterCard();
    EXPECT_FALSE(vfitCustomMaster(121, 0)); // with slot 0's 8 inputs and its own Ethernet point: 130
    EXPECT_EQ(device->VgetMasterCard(), master);
    EXPECT_EQ(device->VgetNumInIO(), 12);
    EXPECT_TRUE(vfitCustomMaster(119, 0));
    EXPECT_EQ(device->VgetNumInIO(), 128);
}

TEST_F(VCardConnectivityComponentTest, TheDeviceRoundTripsItsCardsAndPoints)
{
    device->VsetPropertyValue(127, "Dante Card 16x16");
    device->VgetInputPoint(1)->VsetLabel("Podium");
    const auto text = vwrite(*document);
    EXPECT_TRUE(text.contains(" CARD_NAME_0=\"CARD_ANALOG_IN_8\" CARD_NAME_1=\"CARD_ANALOG_OUT_8\" "
                              "DANTE_OPTION_NAME=\"CARD_DANTE_N16x16\""))
        << text;
    EXPECT_FALSE(text.contains("DEVICE_IO_CARD")); // a fixed master card

    auto reloaded = vread(text);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(vwrite(*reloaded), text);
    auto* copy = dynamic_cast<VTestCardDevice*>(vfindBlock(*reloaded, "T8"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->VgetNumInIO(), device->VgetNumInIO());
    EXPECT_EQ(copy->VgetInputPoint(1)->VgetLabel(), "Podium");
}

TEST_F(VCardConnectivityComponentTest, ACustomMasterCardIsWrittenAndAFileBeyondTheLimitRefused)
{
    ASSERT_TRUE(vfitCustomMaster(4, 2, 2));
    const auto text = vwrite(*device);
    EXPECT_TRUE(text.contains("<DEVICE_IO_CARD DEF_ID=\"600000\" TYPE_0_IN=\"4\" TYPE_0_OUT=\"2\" TYPE_1_IN=\"2\" "
                              "_INOUT6_INOUT=\"1\">"))
        << text;

    // The device reads its own element back; one whose master card asks for 200 inputs is refused and
    // leaves the device as it was.
    auto element = juce::parseXML(text);
    ASSERT_TRUE(device->VloadXML(element.get()));
    EXPECT_EQ(vwrite(*device), text);
    element = juce::parseXML(text.replace("TYPE_0_IN=\"4\"", "TYPE_0_IN=\"200\""));
    EXPECT_FALSE(device->VloadXML(element.get()));
    EXPECT_EQ(device->VgetMasterCard()->VgetCustomInputPointsForType(0), 4);
    EXPECT_EQ(vwrite(*device), text);
}

TEST_F(VCardConnectivityComponentTest, ACloneHasTheSameCardsAndPoints)
{
    device->VsetPropertyValue(96, "16 Logic Input / 16 Logic Output Card");
    device->VgetOutputPoint(2)->VsetLabel("Zone 3");
    std::unique_ptr<VBaseObject> copy(VBaseObject::VcreateObject(vtestCardDeviceID, document.get(), nullptr));
    device->VobjectClone(copy.get(), true);
    auto* clone = dynamic_cast<VTestCardDevice*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->VgetCardName(1), "CARD_LOGIC_INOUT_16");
    ASSERT_EQ(clone->VgetNumInIO(), device->VgetNumInIO());
    ASSERT_EQ(clone->VgetNumOutIO(), device->VgetNumOutIO());
    EXPECT_EQ(vlabels(*clone, true), vlabels(*device, true));
    EXPECT_EQ(clone->VgetOutputPoint(2)->VgetLabel(), "Zone 3");
    EXPECT_NE(clone->VgetSlotCard(1), device->VgetSlotCard(1));
}
