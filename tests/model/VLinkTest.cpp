#include "VConnectivityTestSupport.h"

#include "support/VScriptedMessageBoxes.h"

namespace
{
using VLinkTest = VTwoBlocksTest;
} // namespace

TEST_F(VLinkTest, AttributesAreWrittenOnlyWhenNotZeroAndReadBack)
{
    VLink link;
    link.VobjectInitialize();
    EXPECT_EQ(vwrite(link), " DEF_ID=\"9999999\">");

    link.VsetRoutePoint(0, { 0, 40 });
    link.VsetRouteKind(3);
    EXPECT_EQ(link.VgetRoutePointCount(), 4);
    const auto text = vwrite(link);
    EXPECT_EQ(text, " DEF_ID=\"9999999\" T=\"3\" P0Y=\"40\">");

    auto element = juce::parseXML("<L" + text.replace(">", "/>"));
    VLink read;
    read.VobjectInitialize();
    ASSERT_TRUE(read.VloadXMLAttribute(element.get()));
    EXPECT_EQ(read.VgetRoutePoints()[0], juce::Point<int32_t>(0, 40));
    EXPECT_TRUE(read.VisRouteEdited());

    // An unknown route kind uses no point but keeps all six; numbers read as their leading digits.
    element = juce::parseXML("<L T=\"5\" P5X=\"7\" SRCIDX=\"12ab\" DSTIDX=\"ab\" SRCID=\"65537\"/>");
    ASSERT_TRUE(read.VloadXMLAttribute(element.get()));
    EXPECT_EQ(read.VgetRoutePointCount(), 0);
    EXPECT_EQ(read.VgetRoutePoints()[5].x, 7);
    EXPECT_EQ(read.VgetSourceIndex(), 12);
    EXPECT_EQ(read.VgetDestinationIndex(), 0);
    EXPECT_EQ(read.VgetSourceID(), 1);
    EXPECT_TRUE(vwrite(read).contains(" P5X=\"7\""));

    // The ends and points of a damaged or hostile file lie within a million pixels of the origin.
    element = juce::parseXML("<L T=\"3\" P0X=\"2147483647\" P0Y=\"-2147483648\" SX=\"99999999999\" EY=\"-1000001\"/>");
    ASSERT_TRUE(read.VloadXMLAttribute(element.get()));
    EXPECT_EQ(read.VgetRoutePoints()[0], juce::Point<int32_t>(1000000, -1000000));
    EXPECT_EQ(vwrite(read), " DEF_ID=\"9999999\" SX=\"1000000\" EY=\"-1000000\" T=\"3\" P0X=\"1000000\" P0Y=\"-1000000\">");
}

TEST_F(VLinkTest, ReconnectionAttachesOnlyAtAPointThatTakesTheLink)
{
    auto* output = source->VgetOutputPoint(0);
    const auto makeLink = [&]() {
        std::unique_ptr<VBaseObject> created(VBaseObject::VcreateObject(290004, output, nullptr));
        auto* link = dynamic_cast<VLink*>(created.release());
        link->VobjectInitialize();
        EXPECT_TRUE(link->VinitializeNewLink(0, source->VgetCompID(), 0, 0, 0)); // DSTID 0: unattached, true
        return std::unique_ptr<VLink>(link);
    };

    struct Case
    {
        const char* what;
        uint16_t destinationID;
        int32_t destinationIndex;
        bool result;
        bool attached;
    };
    const Case cases[] = {
        { "no destination", 0, 0, true, false },
        { "destination not in the document", 999, 0, true, false },
        { "free input", sink->VgetCompID(), 0, true, true },
        { "index beyond the inputs", sink->VgetCompID(), 5, false, false },
    };
    for (const auto& testCase : cases)
    {
        auto link = makeLink();
        ASSERT_TRUE(link->VinitializeNewLink(0, source->VgetCompID(), 0, testCase.destinationID,
                                             testCase.destinationIndex)
                    == testCase.result)
            << testCase.what;
        EXPECT_EQ(link->VgetDestinationComponent() != nullptr, testCase.attached) << testCase.what;
        EXPECT_EQ(link->VgetSourceComponent(), source) << testCase.what;
        if (testCase.attached)
        {
            EXPECT_TRUE(link->VreConnectLinks()); // the same point again: accepted, nothing changes
            auto second = makeLink();
            EXPECT_FALSE(second->VinitializeNewLink(0, source->VgetCompID(), 0, sink->VgetCompID(), 0));
            link->vdisconnectDestination();
        }
    }
}

TEST_F(VLinkTest, DuplicateOutputLinksLeaveTheFirst)
{
    auto* output = source->VgetOutputPoint(0);
    juce::String text = "<SA_OUT DEF_ID=\"280004\" IO=\"1\">";
    for (int index = 0; index < 3; ++index)
        text << "<SA_LNK DEF_ID=\"290004\" SRCID=\"1\" DSTID=\"2\" SX=\"" << index << "\"/>";
    text << "<SA_LNK DEF_ID=\"290004\" SRCID=\"1\" DSTID=\"3\"/></SA_OUT>";
    auto element = juce::parseXML(text);
    ASSERT_TRUE(output->VloadXML(element.get()));
    ASSERT_EQ(output->VgetOutputLinks().size(), 4);
    EXPECT_FALSE(output->VremoveDuplicateOutputLinks());
    ASSERT_EQ(output->VgetOutputLinks().size(), 2);
    EXPECT_EQ(output->VgetOutputLinks()[0]->VgetStart().x, 0);
    EXPECT_TRUE(output->VremoveDuplicateOutputLinks());
}

TEST_F(VLinkTest, APasteRelinksTheCopiesWithNewIdsAndDropsLinksOutOfThePaste)
{
    auto* outside = vaddComponent(*document, vspeakerID, "Outside", 400, 0);
    auto* feed = vconnect(*source, 0, *sink, 0);
    vconnect(*source, 1, *outside, 0);
    feed->VsetStart({ 100, 50 });
    feed->VsetEnd({ 200, 80 });
    feed->VsetRouteKind(2);
    feed->VsetRoutePoint(0, { 150, 50 });
    feed->VsetRoutePoint(1, { 150, 80 });
    feed->VsetRoutePoint(2, { 5, 5 });

    // The editor's paste: deep clones added to the document, their cloned links dropped, then relinked.
    juce::Array<uint16_t> copiedIDs;
    juce::Array<uint16_t> newIDs;
    std::vector<VConnectivityComponent*> copies;
    for (auto* original : { source, sink })
    {
        auto* copy = dynamic_cast<VConnectivityComponent*>(
            VBaseObject::VcreateObject(original->VgetDefinitionID(), document.get(), nullptr));
        original->VobjectClone(copy, true);
        ASSERT_TRUE(document->VaddChild(copy));
        copy->VdetachBeforeRemoval();
        copiedIDs.add(original->VgetCompID());
        newIDs.add(copy->VgetCompID());
        copies.push_back(copy);
    }
    ASSERT_NE(newIDs[0], copiedIDs[0]);
    for (size_t index = 0; index < copies.size(); ++index)
        EXPECT_TRUE(copies[index]->VreConnectComponentLinksFromPastedObjects(index == 0 ? source : sink, copiedIDs,
                                                                             newIDs, 30, 40));

    auto* pasted = copies[0]->VgetOutputPoint(0);
    ASSERT_EQ(pasted->VgetOutputLinks().size(), 1);
    auto* link = pasted->VgetOutputLinks()[0];
    EXPECT_EQ(link->VgetEnds(), (VLink::Ends { newIDs[0], 0, newIDs[1], 0 }));
    EXPECT_EQ(copies[1]->VgetInputPoint(0)->VgetInputLink(), link);
    EXPECT_EQ(link->VgetStart(), juce::Point<int32_t>(130, 90));
    EXPECT_EQ(link->VgetEnd(), juce::Point<int32_t>(230, 120));
    EXPECT_EQ(link->VgetRoutePoints()[1], juce::Point<int32_t>(180, 120));
    EXPECT_EQ(link->VgetRoutePoints()[2], juce::Point<int32_t>(5, 5));
    EXPECT_TRUE(copies[0]->VgetOutputPoint(1)->VgetOutputLinks().isEmpty()); // Outside was not copied
    EXPECT_FALSE(copies[0]->VgetOutputPoint(1)->VisConnected());
    EXPECT_EQ(outside->VgetInputPoint(0)->VgetInputLink()->VgetSourceID(), source->VgetCompID());
    EXPECT_EQ(source->VgetOutputPoint(0)->VgetOutputLinks().size(), 1);
}

TEST_F(VLinkTest, LabelRowsRelabelEitherEndAndPropagateFromTheDestination)
{
    auto* blockA = vaddGenericBlock(*document, "A", 1, 1);
    auto* blockB = vaddGenericBlock(*document, "B", 1, 1);
    auto* blockC = vaddGenericBlock(*document, "C", 1, 1);
    auto* link = vconnect(*blockA, 0, *blockB, 0);
    vconnect(*blockB, 0, *blockC, 0);

    VPropertySet set;
    ASSERT_TRUE(link->VfillPropertySet(&set, true, true));
    EXPECT_EQ(set.VgetEntry(34).value.toString(), "Out 1");
    EXPECT_EQ(set.VgetEntry(35).value.toString(), "In 1");
    EXPECT_TRUE(set.VhasValue(36));

    ASSERT_TRUE(link->VsetPropertyValue(35, "Dest"));
    EXPECT_EQ(blockB->VgetInputPoint(0)->VgetUserLabel(), "Dest");
    EXPECT_EQ(blockB->VgetOutputPoint(0)->VgetUserLabel(), "");

    ASSERT_TRUE(link->VsetPropertyValue(36, "Both"));
    EXPECT_EQ(blockA->VgetOutputPoint(0)->VgetUserLabel(), "Both");
    EXPECT_EQ(blockB->VgetOutputPoint(0)->VgetUserLabel(), "Both");
    EXPECT_EQ(blockC->VgetInputPoint(0)->VgetUserLabel(), "Both");
    EXPECT_FALSE(link->VsetPropertyValue(50, "x"));
}

namespace
{
// A block that refuses every label change of its points, as a Dante device refuses a duplicate channel name.
class VRefusingBlock : public VSystemComponent
{
public:
    bool VvalidateLabelChange(bool propagate, VIO* point, const juce::String& text, juce::String& errorText) override
    {
        juce::ignoreUnused(propagate, point);
        errorText = "The label " + text + " is taken";
        return false;
    }
};
} // namespace

TEST_F(VLinkTest, ARefusedLabelChangeShowsItsTextAndChangesNoPoint)
{
    VObjectFactory::VgetInstance().VregisterCreator(VObjectClass::VSystemComponent,
                                                    [](void*) -> VBaseObject* { return new VRefusingBlock(); });
    auto* refusing = vaddComponent(*document, vamplifierID, "Refusing", 400, 0, 2, 2);
    ASSERT_NE(dynamic_cast<VRefusingBlock*>(refusing), nullptr);
    auto* link = vconnect(*source, 0, *refusing, 0);
    VScriptedMessageBoxes boxes;

    EXPECT_FALSE(link->VsetPropertyValue(36, "Lead"));
    EXPECT_FALSE(refusing->VgetInputPoint(0)->VsetPropertyValue(61, "Lead"));
    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked()[0].message, "The label Lead is taken");
    EXPECT_EQ(source->VgetOutputPoint(0)->VgetUserLabel(), "");
    EXPECT_EQ(refusing->VgetInputPoint(0)->VgetUserLabel(), "");
}
