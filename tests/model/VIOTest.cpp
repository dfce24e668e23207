#include "VConnectivityTestSupport.h"

#include "model/VIOListener.h"
#include "model/VSystemAudioIO.h"
#include "model/VUndoableContainer.h"

namespace
{
class VIOTest : public VTwoBlocksTest
{
protected:

    /** A link of the point's kind owned by the point, not attached anywhere. */
    static std::unique_ptr<VLink> vmakeLink(VIO& point)
    {
        std::unique_ptr<VBaseObject> created(VBaseObject::VcreateObject(point.VgetNewLinkDefID(), &point, nullptr));
        std::unique_ptr<VLink> link(dynamic_cast<VLink*>(created.get()));
        if (link != nullptr)
            created.release();
        return link;
    }
};

class VRecordingIOListener : public VIOListener
{
public:
    void VinOutSourceLinkAdded(VLink*, uint16_t, int32_t, uint16_t, int32_t) override { calls.add("inout added"); }
    void VoutputLinkAdded(VLink*, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                          int32_t destinationIndex) override
    {
        calls.add(juce::String::formatted("added %d.%d-%d.%d", sourceID, sourceIndex, destinationID, destinationIndex));
    }
    void VinOutLinkRemoved(VLink*) override { calls.add("inout removed"); }
    void VoutputLinkRemoved(VLink*) override { calls.add("removed"); }

    juce::StringArray calls;
};
} // namespace

TEST_F(VIOTest, AnInputHoldsOneLinkAndRefusesASecond)
{
    auto* input = sink->VgetInputPoint(0);
    auto first = vmakeLink(*source->VgetOutputPoint(0));
    auto second = vmakeLink(*source->VgetOutputPoint(1));
    EXPECT_TRUE(input->VaddInputLink(first.get()));
    EXPECT_TRUE(input->VaddInputLink(first.get()));
    EXPECT_FALSE(input->VaddInputLink(second.get()));
    EXPECT_EQ(input->VgetInputLink(), first.get());
    EXPECT_TRUE(input->VremoveInputLink(first.get()));
    EXPECT_FALSE(input->VisConnected());
}

TEST_F(VIOTest, ListOperationsRefuseAPointOfAnotherDirection)
{
    auto* input = sink->VgetInputPoint(0);
    auto* output = source->VgetOutputPoint(0);
    auto link = vmakeLink(*output);
    const int entriesBefore = document->VgetUndoEntryCount();
    EXPECT_FALSE(input->VaddOutputLink(link.get()));
    EXPECT_FALSE(input->VaddInOutSourceLink(link.get()));
    EXPECT_FALSE(input->VaddInOutDestLink(link.get()));
    EXPECT_FALSE(output->VaddInputLink(link.get()));
    EXPECT_FALSE(output->VremoveInputLink(link.get()));
    EXPECT_FALSE(input->VremoveOutputLink(link.get()));
    EXPECT_EQ(document->VgetUndoEntryCount(), entriesBefore);
    EXPECT_FALSE(input->VisConnected());
    EXPECT_FALSE(output->VisConnected());
}

TEST_F(VIOTest, AHeldOutputLinkIsKeptOnceAndRecordedOnce)
{
    auto* output = source->VgetOutputPoint(0);
    auto* link = vmakeLink(*output).release();
    ASSERT_TRUE(output->VaddOutputLink(link));
    const int entries = document->VgetUndoEntryCount();
    EXPECT_TRUE(output->VaddOutputLink(link));
    EXPECT_EQ(output->VgetOutputLinks().size(), 1);
    EXPECT_EQ(document->VgetUndoEntryCount(), entries);
}

TEST_F(VIOTest, DeletingALinkInARecordingDocumentKeepsItForUndo)
{
    auto* link = vconnect(*source, 0, *sink, 0);
    ASSERT_NE(link, nullptr);
    auto* output = source->VgetOutputPoint(0);
    vconnect(*source, 0, *sink, 1);

    output->VdeleteOutputLink(link);
    EXPECT_TRUE(link->VisUndoHeld());
    EXPECT_TRUE(output->VisConnected()); // one link is left
    EXPECT_EQ(sink->VgetInputPoint(0)->VgetInputLink(), nullptr);

    // Undo puts the same link back at both ends.
    document->VperformUndoAction();
    EXPECT_EQ(sink->VgetInputPoint(0)->VgetInputLink(), link);
    EXPECT_TRUE(output->VgetOutputLinks().contains(link));

    // Without recording the link goes for good.
    document->VdisableUndoRecording();
    output->VdeleteOutputLink(link);
    document->VenableUndoRecording();
    EXPECT_EQ(output->VgetOutputLinks().size(), 1);
    EXPECT_EQ(sink->VgetInputPoint(0)->VgetInputLink(), nullptr);
}

TEST_F(VIOTest, AttributesOutsideTheirRangeKeepTheKindsValues)
{
    struct Case
    {
        const char* attributes;
        int32_t pointType;
        int32_t direction;
        int32_t number;
    };
    const Case cases[] = {
        { "PT=\"14\"", 4, 0, 0 },   { "PT=\"-3\"", 4, 0, 0 }, { "IO=\"99\"", 4, 0, 0 },
        { "NU=\"7a\"", 4, 0, 7 },   { "PT=\"5\" IO=\"2\" NU=\"3\"", 5, 2, 3 }, { "IO=\"7\"", 4, 7, 0 },
    };
    for (const auto& testCase : cases)
    {
        VSystemAudioIO point;
        point.VobjectInitialize();
        auto element = juce::parseXML("<SA_IN DEF_ID=\"280004\" " + juce::String(testCase.attributes) + "/>");
        ASSERT_TRUE(point.VloadXMLAttribute(element.get()));
        EXPECT_EQ(point.VgetPointType(), testCase.pointType) << testCase.attributes;
        EXPECT_EQ(point.VgetDirection(), testCase.direction) << testCase.attributes;
        EXPECT_EQ(point.VgetIndex(), testCase.number) << testCase.attributes;
    }
}

TEST_F(VIOTest, ALabelOfBlanksFallsBackToTheBaseLabel)
{
    auto* point = sink->VgetInputPoint(0);
    ASSERT_EQ(point->VgetLabel(), "Input 1");
    point->VsetLabel("  ");
    EXPECT_EQ(point->VgetUserLabel(), "");
    EXPECT_EQ(point->VgetLabel(), "Input 1");
    point->VsetLabel(" A ");
    EXPECT_EQ(point->VgetLabel(), " A ");
}

TEST_F(VIOTest, AnOutputWritesItsAttributesInOrderAndItsLinksInside)
{
    auto* output = source->VgetOutputPoint(1);
    output->VsetLabel("Main & <B>");
    vconnect(*source, 1, *sink, 0);
    const auto text = vwrite(*output);
    EXPECT_TRUE(text.startsWith("\n<SA_OUT DEF_ID=\"280004\" LBL=\"Main &amp; &lt;B&gt;\" BLBL=\"Output 2\" GT=\"2\" "
                                "GI=\"1\" PT=\"4\" IO=\"1\" NU=\"1\">\n<SA_LNK "))
        << text;
    EXPECT_TRUE(text.endsWith("</SA_LNK></SA_OUT>")) << text;

    // A point with all numbers 0 and no labels writes its component attributes alone.
    std::unique_ptr<VBaseObject> bare(VBaseObject::VcreateObject(80000, sink, nullptr));
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(vwrite(*bare), " DEF_ID=\"80000\">");
}

TEST_F(VIOTest, OlderLinkChildrenBecomeTheLinksTheyDescribe)
{
    auto element = juce::parseXML("<OUT IO=\"1\"><LNK DEF_ID=\"90002\" SRCID=\"1\" DSTID=\"2\"/>"
                                  "<LNK DEF_ID=\"90002\" SRCID=\"1\" DSTID=\"3\"/></OUT>");
    auto* output = source->VgetOutputPoint(0);
    ASSERT_TRUE(output->VloadXML(element.get()));
    ASSERT_EQ(output->VgetOutputLinks().size(), 2);
    EXPECT_EQ(output->VgetOutputLinks()[0]->VgetDestinationID(), 2);
    EXPECT_EQ(output->VgetOutputLinks()[1]->VgetDestinationID(), 3);
    EXPECT_EQ(output->VgetOutputLinks()[0]->VgetDefinitionID(), 290004); // the point's own cable kind

    auto* hub = vaddComponent(*document, vethernetSwitchID, "Switch");
    auto* inOut = hub->VgetInputPoint(0);
    auto inOutElement = juce::parseXML("<IN IO=\"2\"><LNK DEF_ID=\"90002\" B=\"1\" DSTID=\"2\"/></IN>");
    ASSERT_TRUE(inOut->VloadXML(inOutElement.get()));
    EXPECT_EQ(inOut->VgetInOutSourceLinks().size(), 1);
}

TEST_F(VIOTest, PropagateLabelFollowsTheChainAndLabelStaysOnThePoint)
{
    // Blocks whose inputs and outputs share a group: input n passes its label to output n.
    auto* blockA = vaddGenericBlock(*document, "A", 2, 2);
    auto* blockB = vaddGenericBlock(*document, "B", 2, 2);
    auto* blockC = vaddGenericBlock(*document, "C", 2, 2);
    vconnect(*blockA, 0, *blockB, 0);
    vconnect(*blockB, 0, *blockC, 0);
    vconnect(*blockB, 1, *blockC, 1);

    ASSERT_TRUE(blockA->VgetOutputPoint(0)->VsetPropertyValue(62, "Lead"));
    EXPECT_EQ(blockA->VgetOutputPoint(0)->VgetUserLabel(), "Lead");
    EXPECT_EQ(blockB->VgetInputPoint(0)->VgetUserLabel(), "Lead");
    EXPECT_EQ(blockB->VgetOutputPoint(0)->VgetUserLabel(), "Lead");
    EXPECT_EQ(blockC->VgetInputPoint(0)->VgetUserLabel(), "Lead");
    EXPECT_EQ(blockC->VgetOutputPoint(0)->VgetUserLabel(), "Lead");
    EXPECT_EQ(blockB->VgetOutputPoint(1)->VgetUserLabel(), "");
    EXPECT_TRUE(blockB->VisModified() || blockA->VisModified());

    ASSERT_TRUE(blockA->VgetOutputPoint(0)->VsetPropertyValue(61, "Solo"));
    EXPECT_EQ(blockA->VgetOutputPoint(0)->VgetUserLabel(), "Solo");
    EXPECT_EQ(blockB->VgetInputPoint(0)->VgetUserLabel(), "Lead");
}

TEST_F(VIOTest, AClosedChainOfLabelsRelabelsEachPointOnceAndStops)
{
    // A.out0 -> B.in0, B.out0 -> A.in0: the matching points feed each other in a ring.
    auto* blockA = vaddGenericBlock(*document, "A", 1, 1);
    auto* blockB = vaddGenericBlock(*document, "B", 1, 1);
    vconnect(*blockA, 0, *blockB, 0);
    vconnect(*blockB, 0, *blockA, 0);
    ASSERT_TRUE(blockA->VgetInputPoint(0)->VsetPropertyValue(62, "Ring"));
    for (auto* point : { blockA->VgetInputPoint(0), blockA->VgetOutputPoint(0), blockB->VgetInputPoint(0),
                         blockB->VgetOutputPoint(0) })
        EXPECT_EQ(point->VgetUserLabel(), "Ring");

    // A second change over the same ring is a walk of its own.
    ASSERT_TRUE(blockB->VgetOutputPoint(0)->VsetPropertyValue(62, "Again"));
    EXPECT_EQ(blockA->VgetOutputPoint(0)->VgetUserLabel(), "Again");
}

TEST_F(VIOTest, PropertyRowsOfferPropagationOnOutputsOnly)
{
    VPropertySet set;
    sink->VgetInputPoint(0)->VfillPropertySet(&set, true, true);
    EXPECT_TRUE(set.VhasValue(61));
    EXPECT_FALSE(set.VhasValue(62));
    set.Vreset();
    source->VgetOutputPoint(0)->VfillPropertySet(&set, false, true);
    EXPECT_TRUE(set.VhasValue(62));
    EXPECT_TRUE(set.VgetEntry(61).readOnly);
}

TEST_F(VIOTest, ADeepCloneCopiesTheLinksUnattachedWithoutUndoOrListeners)
{
    vconnect(*source, 0, *sink, 0);
    vconnect(*source, 0, *sink, 1);
    auto* output = source->VgetOutputPoint(0);
    VRecordingIOListener listener;

    std::unique_ptr<VBaseObject> copy(VBaseObject::VcreateObject(280004, source, nullptr));
    auto* target = dynamic_cast<VIO*>(copy.get());
    target->VaddIOListener(&listener);
    const int entries = document->VgetUndoEntryCount();
    output->VobjectClone(target, true);
    ASSERT_EQ(target->VgetOutputLinks().size(), 2);
    EXPECT_NE(target->VgetOutputLinks()[0], output->VgetOutputLinks()[0]);
    EXPECT_EQ(target->VgetOutputLinks()[1]->VgetDestinationIndex(), 1);
    EXPECT_EQ(target->VgetOutputLinks()[0]->VgetDestinationComponent(), nullptr);
    EXPECT_EQ(target->VgetOutputLinks()[0]->VgetDefinitionID(), 290004);
    EXPECT_EQ(document->VgetUndoEntryCount(), entries);
    EXPECT_TRUE(listener.calls.isEmpty());

    std::unique_ptr<VBaseObject> shallow(VBaseObject::VcreateObject(280004, source, nullptr));
    output->VobjectClone(shallow.get(), false);
    EXPECT_TRUE(dynamic_cast<VIO*>(shallow.get())->VgetOutputLinks().isEmpty());
}

TEST_F(VIOTest, RemovingABlockDetachesEveryInOutDestinationLink)
{
    auto* hub = vaddComponent(*document, vethernetSwitchID, "Switch", 0, 300);
    std::vector<VSystemComponent*> hosts;
    for (int index = 0; index < 3; ++index)
    {
        hosts.push_back(vaddComponent(*document, vethernetSwitchID, "Host" + juce::String(index)));
        ASSERT_NE(vconnectInOut(*hosts.back(), 0, *hub, 0), nullptr);
    }
    ASSERT_EQ(hub->VgetInputPoint(0)->VgetInOutDestinationLinks().size(), 3);
    ASSERT_TRUE(document->VremoveChild(hub));
    for (auto* host : hosts)
    {
        EXPECT_TRUE(host->VgetInputPoint(0)->VgetInOutSourceLinks().isEmpty());
        EXPECT_FALSE(host->VgetInputPoint(0)->VisConnected());
    }
}

TEST_F(VIOTest, ANewLinkIsRefusedByAnOccupiedInputOrAForeignSource)
{
    VRecordingIOListener listener;
    auto* output = source->VgetOutputPoint(1);
    output->VaddIOListener(&listener);
    ASSERT_NE(vconnect(*source, 0, *sink, 0), nullptr);

    EXPECT_EQ(output->VcreateNewOutputLink(source->VgetCompID(), 1, sink->VgetCompID(), 0), nullptr);
    EXPECT_TRUE(output->VgetOutputLinks().isEmpty());
    EXPECT_FALSE(output->VisConnected());
    EXPECT_EQ(output->VcreateNewOutputLink(sink->VgetCompID(), 1, sink->VgetCompID(), 1), nullptr);
    EXPECT_TRUE(listener.calls.isEmpty());

    auto* link = output->VcreateNewOutputLink(source->VgetCompID(), 1, sink->VgetCompID(), 1);
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(listener.calls, juce::StringArray(juce::String::formatted("added %d.1-%d.1", source->VgetCompID(),
                                                                         sink->VgetCompID())));
    EXPECT_TRUE(output->VcheckLinkAlreadyExists(source->VgetCompID(), 1, sink->VgetCompID(), 1));
    EXPECT_EQ(output->VgetOutputLinkToPoint(sink->VgetInputPoint(1)), link);
    output->VdeleteOutputLink(link);
    EXPECT_EQ(listener.calls.size(), 2);
    EXPECT_EQ(listener.calls[1], "removed");
    output->VremoveIOListener(&listener);
}
