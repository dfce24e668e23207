#include "VConnectivityTestSupport.h"

#include "model/VSystemNetworkAudioIO.h"
#include "model/VUndoableContainer.h"
#include "support/VScriptedMessageBoxes.h"

namespace
{
class VConnectivityComponentTest : public VConnectivityTest
{
protected:
    /** CD player -> two-channel amplifier -> two speakers, with one user label. */
    void vbuildSite(VTestSystemDocument& document)
    {
        auto* cd = vaddComponent(document, vcdPlayerID, "CD", 0, 0);
        auto* amp = vaddComponent(document, vamplifierID, "Amp", 200, 0, 2, 2);
        auto* left = vaddComponent(document, vspeakerID, "Left", 400, 0);
        auto* right = vaddComponent(document, vspeakerID, "Right", 400, 200);
        ASSERT_NE(vconnect(*cd, 0, *amp, 0), nullptr);
        ASSERT_NE(vconnect(*cd, 1, *amp, 1), nullptr);
        ASSERT_NE(vconnect(*amp, 0, *left, 0), nullptr);
        ASSERT_NE(vconnect(*amp, 1, *right, 0), nullptr);
        amp->VgetInputPoint(0)->VsetLabel("Left feed");
    }

    /** The same document in the older file form: points as IN and OUT elements, their links as LNK. */
    static juce::String vtoOlderForm(juce::String text)
    {
        for (const char* tag : { "SA_IN", "SA_OUT" })
        {
            const juce::String older = juce::String(tag).endsWith("_IN") ? "IN" : "OUT";
            text = text.replace("<" + juce::String(tag) + " ", "<" + older + " ").replace("</" + juce::String(tag) + ">", "</" + older + ">");
        }
        return text.replace("<SA_LNK ", "<LNK ").replace("</SA_LNK>", "</LNK>");
    }

    /** A generic component (no points of its own) holding `count` elements of the tag. */
    static juce::String vgenericComponent(int compID, const juce::String& name, const juce::String& tag, int count,
                                          const juce::String& pointContent = {})
    {
        juce::String text = "<COMPONENT DEF_ID=\"70000\" COMP_ID=\"" + juce::String(compID) + "\" NAME=\"" + name + "\">";
        for (int index = 0; index < count; ++index)
            text << "<" << tag << " DEF_ID=\"280004\" IO=\"" << (tag.endsWith("_OUT") ? "1" : "0") << "\" NU=\""
                 << index << "\">" << pointContent.replace("#", juce::String(index)) << "</" << tag << ">";
        return text + "</COMPONENT>";
    }
};
} // namespace

TEST_F(VConnectivityComponentTest, SaveAndReloadKeepTheWiringInTheCurrentAndTheOlderForm)
{
    auto document = vmakeDocument();
    vbuildSite(*document);
    const auto wiring = vdescribeWiring(*document);
    ASSERT_EQ(wiring.size(), 5) << wiring.joinIntoString("\n");
    EXPECT_TRUE(wiring.contains("Amp.out0 -> Left.in0 def 290004"));

    const auto text = vwrite(*document);
    auto reloaded = vread(text);
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(vdescribeWiring(*reloaded), wiring);
    EXPECT_EQ(vwrite(*reloaded), text);

    const auto older = vtoOlderForm(text);
    ASSERT_TRUE(older.contains("<IN ") && older.contains("<LNK ")) << older;
    auto fromOlder = vread(older);
    ASSERT_NE(fromOlder, nullptr);
    EXPECT_EQ(vdescribeWiring(*fromOlder), wiring);
    EXPECT_EQ(vwrite(*fromOlder), text);
}

TEST_F(VConnectivityComponentTest, OneUndoRestoresARemovedBlockWithItsLinks)
{
    // The editor removes a selection inside a group it holds open; a removal on its own forms its group itself.
    for (const bool editorGroup : { true, false })
    {
        SCOPED_TRACE(editorGroup ? "in an editor's group" : "on its own");
        auto document = vmakeDocument();
        vbuildSite(*document);
        const auto wiring = vdescribeWiring(*document);
        auto* amp = vfindBlock(*document, "Amp");
        auto* cd = vfindBlock(*document, "CD");
        auto* left = vfindBlock(*document, "Left");
        auto* feed = cd->VgetOutputPoint(0)->VgetOutputLinks()[0];

        if (editorGroup)
            document->VbeginUndoGroup();
        ASSERT_TRUE(document->VremoveChild(amp));
        if (editorGroup)
            document->VendUndoGroup();
        EXPECT_EQ(vfindBlock(*document, "Amp"), nullptr);
        EXPECT_TRUE(cd->VgetOutputPoint(0)->VgetOutputLinks().isEmpty());
        EXPECT_FALSE(cd->VgetOutputPoint(0)->VisConnected());
        EXPECT_EQ(left->VgetInputPoint(0)->VgetInputLink(), nullptr);

        document->VperformUndoAction();
        EXPECT_EQ(vfindBlock(*document, "Amp"), amp);
        EXPECT_EQ(vdescribeWiring(*document), wiring);
        EXPECT_EQ(cd->VgetOutputPoint(0)->VgetOutputLinks()[0], feed); // the same link, not a copy
        EXPECT_EQ(amp->VgetInputPoint(0)->VgetInputLink(), feed);
    }
}

TEST_F(VConnectivityComponentTest, ACloneOfADocumentHasItsOwnLinksAttachedInsideIt)
{
    auto original = vmakeDocument();
    vbuildSite(*original);
    auto copy = vmakeDocument();
    original->VcloneChildren(copy.get());

    EXPECT_EQ(vdescribeWiring(*copy), vdescribeWiring(*original));
    auto* cd = vfindBlock(*copy, "CD");
    auto* amp = vfindBlock(*copy, "Amp");
    ASSERT_NE(cd, nullptr);
    ASSERT_NE(amp, nullptr);
    ASSERT_NE(cd, vfindBlock(*original, "CD"));
    auto* link = cd->VgetOutputPoint(0)->VgetOutputLinks()[0];
    EXPECT_EQ(link->VgetDestinationPoint(), amp->VgetInputPoint(0));
    EXPECT_EQ(amp->VgetInputPoint(0)->VgetInputLink(), link);
    EXPECT_EQ(link->VgetContainerReference(), copy.get());
    EXPECT_EQ(cd->VgetContainerReference(), copy.get());
}

TEST_F(VConnectivityComponentTest, TheDocumentFindsALinkByItsFourEnds)
{
    auto document = vmakeDocument();
    vbuildSite(*document);
    auto* cd = vfindBlock(*document, "CD");
    auto* amp = vfindBlock(*document, "Amp");
    auto* expected = cd->VgetOutputPoint(1)->VgetOutputLinks()[0];

    EXPECT_EQ(document->VfindOutputLink(cd->VgetCompID(), 1, amp->VgetCompID(), 1), expected);
    EXPECT_EQ(document->VfindOutputLink(cd->VgetCompID(), 1, amp->VgetCompID(), 0), nullptr);
    EXPECT_EQ(document->VfindOutputLink(cd->VgetCompID(), 7, amp->VgetCompID(), 1), nullptr);
    EXPECT_EQ(document->VfindOutputLink(amp->VgetCompID(), 1, amp->VgetCompID(), 1), nullptr);
    // An output link is no inout-source link.
    EXPECT_EQ(document->VfindInOutSourceLink(cd->VgetCompID(), 1, amp->VgetCompID(), 1), nullptr);

    auto* first = vaddComponent(*document, vethernetSwitchID, "Switch 1");
    auto* second = vaddComponent(*document, vethernetSwitchID, "Switch 2");
    auto* cable = vconnectInOut(*first, 0, *second, 2);
    ASSERT_NE(cable, nullptr);
    EXPECT_EQ(document->VfindInOutSourceLink(first->VgetCompID(), 0, second->VgetCompID(), 2), cable);
    EXPECT_EQ(document->VfindOutputLink(first->VgetCompID(), 0, second->VgetCompID(), 2), nullptr);
}

TEST_F(VConnectivityComponentTest, ReadingTheCurrentFormCountsThePointElementsRead)
{
    auto document = vread("<DOCUMENT>" + vgenericComponent(1, "G", "SA_IN", 6).replace("NAME=\"G\"", "NAME=\"G\" NUM_IN_IO=\"8\"")
                          + "</DOCUMENT>");
    ASSERT_NE(document, nullptr);
    auto* block = vfindBlock(*document, "G");
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->VgetNumInIO(), 6);
    EXPECT_TRUE(vwrite(*block).contains(" NUM_IN_IO=\"6\""));
}

TEST_F(VConnectivityComponentTest, CurrentFormReadsOnlyThePointsItsTablesName)
{
    auto element = juce::parseXML("<COMPONENT DEF_ID=\"70000\" NAME=\"G\">"
                                  "<NA_IN DEF_ID=\"280002\"/><NC_INOUT DEF_ID=\"280007\" IO=\"2\"/>"
                                  "<SE_INOUT DEF_ID=\"280009\" IO=\"2\"/><S232_IN DEF_ID=\"280010\"/>"
                                  "<SA_IN DEF_ID=\"9999999\"/><SA_IN/><PRESET DEF_ID=\"280004\"/></COMPONENT>");
    auto document = vmakeDocument();
    std::unique_ptr<VBaseObject> block(VBaseObject::VcreateObject(70000, document.get(), nullptr));
    auto* component = dynamic_cast<VSystemComponent*>(block.get());
    ASSERT_NE(component, nullptr);
    ASSERT_TRUE(component->VloadXML(element.get()));
    ASSERT_EQ(component->VgetNumInIO(), 3);
    EXPECT_EQ(component->VgetInputPoint(1)->VgetDirection(), VIO::inOut);
    EXPECT_EQ(component->VgetNumOutIO(), 0);

    auto unknown = juce::parseXML("<COMPONENT DEF_ID=\"70000\"><SA_IN DEF_ID=\"123\"/></COMPONENT>");
    EXPECT_FALSE(component->VloadXML(unknown.get()));
}

TEST_F(VConnectivityComponentTest, OlderFormMustMatchThePointsOfTheDefinition)
{
    auto document = vmakeDocument();
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(vamplifierID, document.get(), nullptr));
    auto* amp = dynamic_cast<VSystemComponent*>(object.get());
    ASSERT_NE(amp, nullptr);

    // Eight channels build eight inputs; seven IN elements do not match, a ninth has no point to go to.
    juce::String seven = "<COMPONENT DEF_ID=\"70002\" NUM_IN=\"8\" NUM_OUT=\"8\">";
    for (int index = 0; index < 7; ++index)
        seven << "<IN DEF_ID=\"80002\" DEF_NAME=\"SYSTEM_IO\"/>";
    auto element = juce::parseXML(seven + "</COMPONENT>");
    EXPECT_FALSE(amp->VloadXML(element.get()));

    juce::String nine = "<COMPONENT DEF_ID=\"70002\" NUM_IN=\"8\" NUM_OUT=\"8\">";
    for (int index = 0; index < 9; ++index)
        nine << "<IN DEF_ID=\"80002\"/>";
    element = juce::parseXML(nine + "</COMPONENT>");
    EXPECT_FALSE(amp->VloadXML(element.get()));
}

TEST_F(VConnectivityComponentTest, AFileWithMoreThan128PointsInOneDirectionIsRefusedWhole)
{
    // 128 inputs, each fed by one of 128 outputs of another block: read in full and written back in full.
    const auto links = juce::String("<SA_LNK DEF_ID=\"290004\" SRCID=\"1\" DSTID=\"2\" SRCIDX=\"#\" DSTIDX=\"#\"/>");
    const auto full = "<DOCUMENT>" + vgenericComponent(1, "Sources", "SA_OUT", 128, links)
                      + vgenericComponent(2, "Sinks", "SA_IN", 128) + "</DOCUMENT>";
    auto document = vread(full);
    ASSERT_NE(document, nullptr);
    auto* sinks = vfindBlock(*document, "Sinks");
    auto* sources = vfindBlock(*document, "Sources");
    ASSERT_EQ(sinks->VgetNumInIO(), 128);
    EXPECT_NE(sinks->VgetInputPoint(127)->VgetInputLink(), nullptr);
    const auto written = vwrite(*sinks);
    int elements = 0;
    for (int at = written.indexOf("<SA_IN "); at >= 0; at = written.indexOf(at + 1, "<SA_IN "))
        ++elements;
    EXPECT_EQ(elements, 128);

    // Removing the block detaches every one of its points: no source keeps a link into it.
    ASSERT_TRUE(document->VremoveChild(sinks));
    for (int32_t index = 0; index < 128; ++index)
        ASSERT_FALSE(sources->VgetOutputPoint(index)->VisConnected()) << index;
    document.reset();

    // 129 inputs, or 129 outputs holding links: the block, and with it the document, is refused.
    for (const auto& tooMany : { vgenericComponent(2, "Sinks", "SA_IN", 129),
                                 vgenericComponent(1, "Sources", "SA_OUT", 129, links) })
    {
        auto element = juce::parseXML("<DOCUMENT>" + tooMany + "</DOCUMENT>");
        auto refused = vmakeDocument();
        EXPECT_FALSE(refused->VloadXML(element.get()));
        EXPECT_EQ(refused->VgetChildCount(), 0);
    }
}

TEST_F(VConnectivityComponentTest, NetworkAudioPointsAreNumberedPerDirection)
{
    auto element = juce::parseXML("<COMPONENT DEF_ID=\"70000\"><SA_IN DEF_ID=\"280004\"/><NA_IN DEF_ID=\"280002\" "
                                  "DANTE_IDX=\"7\"/><SA_IN DEF_ID=\"280004\"/><NA_IN DEF_ID=\"280002\"/>"
                                  "<NA_OUT DEF_ID=\"280002\" IO=\"1\" DANTE_IDX=\"4\"/></COMPONENT>");
    auto document = vmakeDocument();
    std::unique_ptr<VBaseObject> object(VBaseObject::VcreateObject(70000, document.get(), nullptr));
    auto* block = dynamic_cast<VSystemComponent*>(object.get());
    ASSERT_TRUE(block->VloadXML(element.get()));
    const auto danteIndex = [](VIO* point) { return dynamic_cast<VSystemNetworkAudioIO*>(point)->VgetDanteIndex(); };
    EXPECT_EQ(danteIndex(block->VgetInputPoint(1)), 0);
    EXPECT_EQ(danteIndex(block->VgetInputPoint(3)), 1);
    EXPECT_EQ(danteIndex(block->VgetOutputPoint(0)), 0);
}

TEST_F(VConnectivityComponentTest, ConnectingAtAnIndexChecksThePointAndItsDirection)
{
    auto document = vmakeDocument();
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 0, 0, 4, 4);
    auto* hub = vaddComponent(*document, vethernetSwitchID, "Switch", 200, 0);
    ASSERT_GT(hub->VgetNumInIO(), 0);
    ASSERT_EQ(hub->VgetInputPoint(0)->VgetDirection(), VIO::inOut);

    std::unique_ptr<VBaseObject> created(VBaseObject::VcreateObject(290004, amp->VgetOutputPoint(0), nullptr));
    auto* link = dynamic_cast<VLink*>(created.get());
    ASSERT_NE(link, nullptr);
    EXPECT_FALSE(amp->VconnectInputPoint(5, link));
    EXPECT_FALSE(amp->VconnectInOutDestPoint(0, link)); // an input of direction 0
    EXPECT_TRUE(hub->VconnectInputPoint(0, link));      // an inout point takes an input link
    EXPECT_TRUE(hub->VdisconnectInputPoint(0, link));
    EXPECT_FALSE(hub->VgetInputPoint(0)->VisConnected());
}

TEST_F(VConnectivityComponentTest, BillOfMaterialsListsTheFirstConnectionInTheBlocksRecord)
{
    auto document = vmakeDocument();
    auto* cd = vaddComponent(*document, vcdPlayerID, "CD");
    auto* amp = vaddComponent(*document, vamplifierID, "Amp", 200, 0, 4, 4);
    auto* idle = vaddComponent(*document, vamplifierID, "Idle", 200, 300, 2, 2);
    vconnect(*cd, 0, *amp, 0);
    vconnect(*cd, 1, *amp, 2);

    VBOMList list;
    int32_t items = 0;
    int32_t cables = 0;
    for (auto* block : { static_cast<VConnectivityComponent*>(idle), static_cast<VConnectivityComponent*>(amp) })
    {
        auto record = std::make_unique<VBOMData>();
        bool added = false;
        block->VfillBOMList(record.get(), true, added, list, true, items, cables);
        ASSERT_TRUE(added);
        record.release();
    }
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0]->inputConnections, "None");
    EXPECT_EQ(list[0]->itemNumber, 1);
    EXPECT_EQ(list[0]->cableNumber, 0);
    EXPECT_EQ(*list[0]->deviceName, "Idle");
    EXPECT_EQ(list[1]->inputConnections, "Input 1(Audio)");
    EXPECT_EQ(list[1]->itemNumber, 2);
    EXPECT_EQ(list[1]->cableNumber, 1);
    EXPECT_EQ(list[2]->inputConnections, "Input 3(Audio)");
    EXPECT_EQ(list[2]->itemNumber, 2);
    EXPECT_EQ(list[2]->cableNumber, 2);
    EXPECT_EQ(list[2]->deviceName, nullptr);
}

TEST_F(VConnectivityComponentTest, PropagatedLabelRelabelsOnlyTheOutputWithTheSameNumber)
{
    // A generic block whose inputs and outputs 0 to 3 share type and group: only the matching NU follows.
    juce::String text = "<COMPONENT DEF_ID=\"70000\" NAME=\"G\">";
    for (int index = 0; index < 4; ++index)
        text << "<SA_IN DEF_ID=\"280004\" NU=\"" << index << "\"/>";
    for (int index = 0; index < 4; ++index)
        text << "<SA_OUT DEF_ID=\"280004\" IO=\"1\" NU=\"" << index << "\"/>";
    auto document = vread("<DOCUMENT>" + text + "</COMPONENT></DOCUMENT>");
    auto* block = vfindBlock(*document, "G");
    ASSERT_NE(block, nullptr);

    ASSERT_TRUE(block->VgetInputPoint(2)->VsetPropertyValue(62, "Vocals"));
    for (int32_t index = 0; index < 4; ++index)
        EXPECT_EQ(block->VgetOutputPoint(index)->VgetUserLabel(), index == 2 ? "Vocals" : "") << index;

    ASSERT_TRUE(block->VgetInputPoint(1)->VsetPropertyValue(61, "Keys"));
    EXPECT_EQ(block->VgetInputPoint(1)->VgetUserLabel(), "Keys");
    EXPECT_EQ(block->VgetOutputPoint(1)->VgetUserLabel(), "");
}

TEST_F(VConnectivityComponentTest, ADuplicateIdReadFromAFileIsRepairedWithAnIdNoOtherChildOfTheFileHolds)
{
    // B repeats A's COMP_ID 1; its cable names S2 by the id 2 that S2 holds further down the same file.
    const auto cable = juce::String("<SA_LNK DEF_ID=\"290004\" SRCID=\"1\" DSTID=\"2\"/>");
    auto document = vread("<DOCUMENT DEF_ID=\"130003\">" + vgenericComponent(1, "A", "SA_IN", 1)
                          + vgenericComponent(1, "B", "SA_OUT", 1, cable) + vgenericComponent(2, "S2", "SA_IN", 1)
                          + "</DOCUMENT>");
    ASSERT_NE(document, nullptr);
    auto* a = vfindBlock(*document, "A");
    auto* b = vfindBlock(*document, "B");
    auto* s2 = vfindBlock(*document, "S2");
    ASSERT_TRUE(a != nullptr && b != nullptr && s2 != nullptr);
    EXPECT_EQ(a->VgetCompID(), 1);
    EXPECT_EQ(s2->VgetCompID(), 2);
    EXPECT_NE(b->VgetCompID(), 1);
    EXPECT_NE(b->VgetCompID(), 2);
    EXPECT_EQ(vdescribeWiring(*document), juce::StringArray({ "B.out0 -> S2.in0 def 290004" }));
    EXPECT_EQ(s2->VgetInputPoint(0)->VgetInputLink(), b->VgetOutputPoint(0)->VgetOutputLinks()[0]);
}
