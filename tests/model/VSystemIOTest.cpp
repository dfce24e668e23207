#include "VConnectivityTestSupport.h"

#include "model/VDanteChannelSource.h"
#include "model/VIOListener.h"
#include "model/VSystemAudioIO.h"
#include "model/VSystemControlIO.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "model/VSystemNetworkAudioIO.h"
#include "model/VSystemNetworkAudioLink.h"

namespace
{
using VSystemIOTest = VConnectivityTest;

/** A system-view block that is a project device mapped to the Dante device "Stage-Rack", without channels. */
class VTestMappedDevice : public VSystemComponent, public VDanteChannelSource
{
public:
    juce::String VgetDanteDeviceName() const override { return "Stage-Rack"; }
    int32_t VgetDanteReceiveChannelCount() const override { return 0; }
    int32_t VgetDanteTransmitChannelCount() const override { return 0; }
    const juce::StringArray* VgetDanteTransmitChannelNames() const override { return nullptr; }
    const juce::StringArray* VgetDanteTransmitChannelLabels() const override { return nullptr; }
    const juce::StringArray* VgetDanteReceiveConnectionNames() const override { return nullptr; }
};

class VChangeCounter : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

class VConnectionInfoListener : public VIOListener
{
public:
    void VinOutSourceLinkAdded(VLink*, uint16_t, int32_t, uint16_t, int32_t) override {}
    void VoutputLinkAdded(VLink*, uint16_t, int32_t, uint16_t, int32_t) override {}
    void VinOutLinkRemoved(VLink*) override {}
    void VoutputLinkRemoved(VLink*) override {}
    void VclearConnectionInfo() override { texts.clear(); }
    void VaddConnectionInfo(const juce::String& text) override { texts.add(text); }
    juce::StringArray texts;
};
} // namespace

TEST_F(VSystemIOTest, EveryKindWritesItsOwnElementAndCreatesCablesOfItsOwnKind)
{
    struct Case
    {
        int32_t typeID;
        int32_t direction;
        const char* start;
        const char* end;
    };
    const Case cases[] = {
        { 280004, 1, "\n<SA_OUT DEF_ID=\"280004\" PT=\"4\" IO=\"1\">", "></SA_OUT>" },
        { 280004, 2, "\n<SA_INOUT ", "></SA_INOUT>" },
        { 280004, 7, "\n<SA_INOUT ", "></SA_INOUT>" },
        { 280002, 0, "\n<NA_IN DEF_ID=\"280002\" PT=\"2\">", ">\n</NA_IN>" },
        { 280003, 0, "\n<NL_IN ", ">\n</NL_IN>" },
        { 280007, 1, "\n<NC_OUT ", ">\n</NC_OUT>" },
        { 280008, 0, "\n<SC_IN ", "></SC_IN>" },
        { 280009, 2, "\n<SE_INOUT ", "></SE_INOUT>" },
        { 280010, 0, "\n<S232_IN ", "></S232_IN>" },
        { 280011, 0, "\n<S485_IN ", "></S485_IN>" },
        { 280012, 0, "\n<SPOT_IN ", "></SPOT_IN>" },
        { 280013, 0, "\n<DD_IN DEF_ID=\"280013\" NON_EDITABLE=\"TRUE\" PT=\"13\">", "></DD_IN>" },
    };
    for (const auto& testCase : cases)
    {
        auto point = vmakePoint(testCase.typeID, nullptr, testCase.direction);
        ASSERT_NE(point, nullptr);
        const auto text = vwrite(*point);
        EXPECT_TRUE(text.startsWith(testCase.start)) << text;
        EXPECT_TRUE(text.endsWith(testCase.end)) << text;
        EXPECT_EQ(point->VgetNewLinkDefID(), testCase.typeID + 10000) << testCase.typeID;
        EXPECT_EQ(point->VgetPointType(), testCase.typeID - 280000);
    }
    auto generic = vmakePoint(80002, nullptr, 1);
    EXPECT_EQ(generic->VgetNewLinkDefID(), 90002);
}

TEST_F(VSystemIOTest, APointReadsOnlyTheCablesOfItsOwnKind)
{
    auto point = vmakePoint(280004, nullptr, 1);
    auto element = juce::parseXML("<SA_OUT DEF_ID=\"280004\" IO=\"1\"><SA_LNK DEF_ID=\"290004\" DSTID=\"4\"/>"
                                  "<SL_LNK DEF_ID=\"290005\"/><SA_LNK DEF_ID=\"9999999\"/><SA_LNK/></SA_OUT>");
    ASSERT_TRUE(point->VloadXML(element.get()));
    ASSERT_EQ(point->VgetOutputLinks().size(), 1);
    EXPECT_EQ(point->VgetOutputLinks()[0]->VgetDestinationID(), 4);

    auto input = vmakePoint(280004, nullptr, 0);
    element = juce::parseXML("<SA_IN DEF_ID=\"280004\"><SA_LNK DEF_ID=\"290004\"/></SA_IN>");
    ASSERT_TRUE(input->VloadXML(element.get()));
    EXPECT_FALSE(input->VisConnected());

    element = juce::parseXML("<SA_OUT DEF_ID=\"280004\" IO=\"1\"><SA_LNK DEF_ID=\"77\"/></SA_OUT>");
    EXPECT_FALSE(point->VloadXML(element.get()));
}

TEST_F(VSystemIOTest, TheDanteIndexIsWrittenOnlyWhenSet)
{
    auto point = vmakePoint(280002, nullptr, 0);
    auto* networkAudio = dynamic_cast<VSystemNetworkAudioIO*>(point.get());
    ASSERT_NE(networkAudio, nullptr);
    EXPECT_FALSE(vwrite(*point).contains("DANTE_IDX"));
    networkAudio->VsetDanteIndex(3);
    const auto text = vwrite(*point);
    EXPECT_TRUE(text.contains(" DANTE_IDX=\"3\">")) << text;

    auto read = vmakePoint(280002, nullptr, 0);
    ASSERT_TRUE(read->VloadXML(juce::parseXML(text).get()));
    EXPECT_EQ(dynamic_cast<VSystemNetworkAudioIO*>(read.get())->VgetDanteIndex(), 3);
}

TEST_F(VSystemIOTest, AnInputNamesTheTransmitterThatFeedsIt)
{
    auto document = vmakeDocument();
    auto* transmitter = vaddComponent(*document, 70013, "Tx"); // Dante virtual transmitter
    auto* receiver = vaddComponent(*document, 70014, "Rx");
    ASSERT_GT(transmitter->VgetNumOutIO(), 0);
    ASSERT_GT(receiver->VgetNumInIO(), 0);
    auto* input = dynamic_cast<VSystemNetworkAudioIO*>(receiver->VgetInputPoint(0));
    ASSERT_NE(input, nullptr);

    juce::String device = "x";
    juce::String channel = "x";
    input->VgetConnectedTransmitter(device, channel);
    EXPECT_TRUE(device.isEmpty() && channel.isEmpty());

    auto* cable = vconnect(*transmitter, 0, *receiver, 0);
    ASSERT_NE(dynamic_cast<VSystemNetworkAudioLink*>(cable), nullptr);
    // A system component is no project device: it names no transmitter.
    input->VgetConnectedTransmitter(device, channel);
    EXPECT_TRUE(device.isEmpty() && channel.isEmpty());
    dynamic_cast<VSystemNetworkAudioIO*>(transmitter->VgetOutputPoint(0))->VgetConnectedTransmitter(device, channel);
    EXPECT_TRUE(channel.isEmpty());
}

TEST_F(VSystemIOTest, AProjectDeviceNamesItsMappedDanteDeviceAndTheChannelLabel)
{
    // Every system component of this test is built as a mapped project device.
    VObjectFactory::VgetInstance().VregisterCreator(VObjectClass::VSystemComponent,
                                                    [](void*) -> VBaseObject* { return new VTestMappedDevice(); });
    auto document = vmakeDocument();
    auto* transmitter = vaddComponent(*document, 70013, "Tx");
    auto* receiver = vaddComponent(*document, 70014, "Rx");
    ASSERT_NE(dynamic_cast<VTestMappedDevice*>(transmitter), nullptr);
    auto* output = dynamic_cast<VSystemNetworkAudioIO*>(transmitter->VgetOutputPoint(0));
    auto* input = dynamic_cast<VSystemNetworkAudioIO*>(receiver->VgetInputPoint(0));
    ASSERT_NE(output, nullptr);
    ASSERT_NE(input, nullptr);
    ASSERT_NE(vconnect(*transmitter, 0, *receiver, 0), nullptr);

    juce::String device;
    juce::String channel;
    output->VsetLabel("Vocal");
    input->VgetConnectedTransmitter(device, channel);
    EXPECT_EQ(device, "Stage-Rack");
    EXPECT_EQ(channel, "Vocal");

    output->VsetLabel({});
    ASSERT_TRUE(output->VgetBaseLabel().isNotEmpty());
    output->VgetTransmitterInfo(device, channel);
    EXPECT_EQ(device, "Stage-Rack");
    EXPECT_EQ(channel, output->VgetBaseLabel()); // without LBL the base label names the channel
}

TEST_F(VSystemIOTest, DanteDetailPointsTellTheirViewsAndNeverClone)
{
    auto object = vmakePoint(280013, nullptr, 0);
    auto* point = dynamic_cast<VSystemDanteConnectionDetailIO*>(object.get());
    ASSERT_NE(point, nullptr);
    VChangeCounter counter;
    point->addChangeListener(&counter);
    juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    point->VsetHighlighted(true);
    point->dispatchPendingMessages();
    point->VsetHighlighted(true);
    point->dispatchPendingMessages();
    EXPECT_EQ(counter.changes, 1);
    point->VsetDragMarker(5);
    point->dispatchPendingMessages();
    point->VsetDragMarker(5);
    point->dispatchPendingMessages();
    EXPECT_EQ(counter.changes, 3);
    point->VclearDragMarker();
    EXPECT_EQ(point->VgetDragMarker(), -1);
    point->removeChangeListener(&counter);

    VConnectionInfoListener first;
    VConnectionInfoListener second;
    point->VaddIOListener(&first);
    point->VaddIOListener(&second);
    point->VaddConnectionInfo("Tx@Mixer");
    EXPECT_EQ(second.texts, juce::StringArray("Tx@Mixer"));
    point->VclearConnectionInfo();
    EXPECT_TRUE(first.texts.isEmpty());

    auto target = vmakePoint(280013, nullptr, 1);
    target->VsetLabel("Keep");
    point->VsetLabel("Other");
    point->VobjectClone(target.get(), true);
    EXPECT_EQ(target->VgetUserLabel(), "Keep");
    EXPECT_EQ(target->VgetDirection(), 1);
}
