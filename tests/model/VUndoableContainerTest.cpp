#include "VConnectivityTestSupport.h"
#include "VModelTestSupport.h"

#include <algorithm>
#include <vector>

namespace
{
using VUndoableContainerTest = VModelTest;

juce::StringArray vnames(const VBaseContainer& container)
{
    juce::StringArray names;
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        names.add(dynamic_cast<VNamedComponent*>(child)->VgetName());
    return names;
}

TEST_F(VUndoableContainerTest, AGroupWithAnAdditionAChangeAndARemovalIsUndoneInOneStep)
{
    auto document = vmakeDocument(true);
    auto* amp = vmakeBlock(*document, "Amp", 100, 100);
    auto* mixer = vmakeBlock(*document, "Mixer", 300, 100);
    ASSERT_TRUE(document->VaddChild(amp));
    ASSERT_TRUE(document->VaddChild(mixer));
    const auto before = vwriteElement(*document);

    document->VbeginUndoGroup();
    auto* added = vmakeBlock(*document, "Amp"); // becomes Amp-1
    ASSERT_TRUE(document->VaddChild(added));
    document->VpushUndoBuffer(VUndoEntry::modified, amp);
    amp->VsetPosition(500, 400);
    ASSERT_TRUE(amp->VreplaceName("Speaker"));
    document->VremoveChild(mixer);
    document->VendUndoGroup();
    ASSERT_EQ(vnames(*document), juce::StringArray({ "Speaker", "Amp-1" }));

    VDestructionCounter addedDestroyed;
    added->VaddComponentDestroyedListener(&addedDestroyed);
    document->VperformUndoAction();

    EXPECT_EQ(addedDestroyed.destroyed, 1); // undoing an addition deletes the child
    EXPECT_EQ(document->VgetChildByCompID(2), mixer); // the same object is back, not a copy
    EXPECT_EQ(amp->VgetBounds().getPosition(), juce::Point<int32_t>(100, 100));
    EXPECT_EQ(vnames(*document), juce::StringArray({ "Amp", "Mixer" }));
    EXPECT_EQ(vwriteElement(*document), before);

    // The name registry holds exactly the children's names again.
    EXPECT_TRUE(document->VisNameTaken("Amp"));
    EXPECT_TRUE(document->VisNameTaken("Mixer"));
    EXPECT_FALSE(document->VisNameTaken("Speaker"));
    EXPECT_FALSE(document->VisNameTaken("Amp-1"));
    EXPECT_FALSE(document->VisUndoBufferEmpty()); // the two additions before the group remain
}

TEST_F(VUndoableContainerTest, RepeatedMovesOfOneObjectInAGroupGiveOneEntry)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B", 10, 10);
    ASSERT_TRUE(document->VaddChild(block));
    const auto entriesBefore = document->VgetUndoEntryCount();

    document->VbeginUndoGroup();
    for (int step = 1; step <= 5; ++step)
    {
        document->VpushUndoBuffer(VUndoEntry::modified, block);
        block->VsetPosition(10 + step * 10, 10);
    }
    document->VendUndoGroup();
    EXPECT_EQ(document->VgetUndoEntryCount(), entriesBefore + 2); // one marker, one copy

    document->VperformUndoAction();
    EXPECT_EQ(block->VgetX(), 10); // where it was before the first move
    EXPECT_EQ(document->VgetChildCount(), 1);
}

TEST_F(VUndoableContainerTest, MovesInSeparateGroupsAreUndoneOneStepEach)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "B", 10, 10);
    ASSERT_TRUE(document->VaddChild(block));

    for (const int x : { 20, 30 })
    {
        document->VbeginUndoGroup();
        document->VpushUndoBuffer(VUndoEntry::modified, block);
        block->VsetPosition(x, 10);
        document->VendUndoGroup();
    }
    document->VperformUndoAction();
    EXPECT_EQ(block->VgetX(), 20);
    document->VperformUndoAction();
    EXPECT_EQ(block->VgetX(), 10);
    document->VperformUndoAction(); // the addition
    EXPECT_EQ(document->VgetChildCount(), 0);
    EXPECT_TRUE(document->VisUndoBufferEmpty());
}

TEST_F(VUndoableContainerTest, ChangesOfTwoObjectsInARowAreBothRecorded)
{
    auto document = vmakeDocument();
    auto* first = vmakeBlock(*document, "A", 10, 10);
    auto* second = vmakeBlock(*document, "B", 50, 10);
    ASSERT_TRUE(document->VaddChild(first));
    ASSERT_TRUE(document->VaddChild(second));

    document->VbeginUndoGroup();
    document->VpushUndoBuffer(VUndoEntry::modified, first);
    document->VpushUndoBuffer(VUndoEntry::modified, second);
    first->VsetPosition(0, 0);
    second->VsetPosition(0, 0);
    document->VendUndoGroup();
    document->VperformUndoAction();
    EXPECT_EQ(first->VgetX(), 10);
    EXPECT_EQ(second->VgetX(), 50);
}

TEST_F(VUndoableContainerTest, AnEmptyGroupIsSkippedByTheNextUndo)
{
    auto document = vmakeDocument();
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "A")));
    document->VpushUndoStart(); // a group in which nothing happened
    document->VperformUndoAction();
    EXPECT_EQ(document->VgetChildCount(), 0);
}

TEST_F(VUndoableContainerTest, AnUndoOfNothingTellsTheListenersAndRenumbers)
{
    auto document = vmakeDocument();
    juce::StringArray log;
    VRecordingContainerListener first("first", log), second("second", log);
    document->VaddContainerListener(&first);
    document->VaddContainerListener(&second);
    document->VperformUndoAction();
    EXPECT_EQ(log.joinIntoString("|"),
              "second undo started|first undo started|second undo finished|first undo finished");
    EXPECT_EQ(document->VgetHighestDisplayOrder(), -1);
}

TEST_F(VUndoableContainerTest, ABufferHoldingOneMarkerCountsAsEmptyAndIsEmptied)
{
    auto document = vmakeDocument();
    EXPECT_TRUE(document->VisUndoBufferEmpty());
    document->VpushUndoStart();
    document->VpushUndoStart(); // never two markers in a row
    ASSERT_EQ(document->VgetUndoEntryCount(), 1);
    EXPECT_TRUE(document->VisUndoBufferEmpty());
    EXPECT_EQ(document->VgetUndoEntryCount(), 0);

    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "A")));
    EXPECT_FALSE(document->VisUndoBufferEmpty());
}

TEST_F(VUndoableContainerTest, ReadingADocumentRecordsNothing)
{
    auto document = vmakeDocument();
    ASSERT_TRUE(document->VloadXML(vparseElement("<DOCUMENT DEF_ID=\"130003\">"
                                                 "<COMPONENT DEF_ID=\"70000\" NAME=\"A\"/>"
                                                 "<COMPONENT DEF_ID=\"70000\" NAME=\"B\"/>"
                                                 "</DOCUMENT>")
                                       .get()));
    EXPECT_EQ(document->VgetChildCount(), 2);
    EXPECT_TRUE(document->VisUndoBufferEmpty());

    // Recording is on again afterwards, also after a failed read.
    EXPECT_FALSE(document->VloadXML(vparseElement("<DOCUMENT><COMPONENT DEF_ID=\"52\"/></DOCUMENT>").get()));
    ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, "C")));
    EXPECT_FALSE(document->VisUndoBufferEmpty());
}

TEST_F(VUndoableContainerTest, AModifyOfAnObjectThatIsNoSizableComponentIsNotRecordedAfterAModify)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "A");
    ASSERT_TRUE(document->VaddChild(block));
    document->VbeginUndoGroup();
    document->VpushUndoBuffer(VUndoEntry::modified, block);
    const auto count = document->VgetUndoEntryCount();
    auto editingAttributes = vcreate<VBaseObject>(231001);
    document->VpushUndoBuffer(VUndoEntry::modified, editingAttributes.get());
    EXPECT_EQ(document->VgetUndoEntryCount(), count);
    document->VpushUndoBuffer(VUndoEntry::modified, nullptr);
    document->VpushUndoBuffer(7, block);
    EXPECT_EQ(document->VgetUndoEntryCount(), count);
    document->VendUndoGroup();
}

TEST_F(VUndoableContainerTest, RemovingEverythingClearsTheHistoryAndDeletesTheChildren)
{
    auto document = vmakeDocument();
    auto* block = vmakeBlock(*document, "A");
    ASSERT_TRUE(document->VaddChild(block));
    VDestructionCounter destroyed;
    block->VaddComponentDestroyedListener(&destroyed);
    document->VremoveAllChildren();
    EXPECT_EQ(destroyed.destroyed, 1);
    EXPECT_TRUE(document->VisUndoBufferEmpty());
    EXPECT_EQ(document->VgetChildCount(), 0);
}

TEST_F(VUndoableContainerTest, ARemovedChildLivesUntilItsEntryGoes)
{
    VDestructionCounter destroyed;
    {
        auto document = vmakeDocument();
        auto* block = vmakeBlock(*document, "A");
        ASSERT_TRUE(document->VaddChild(block));
        block->VaddComponentDestroyedListener(&destroyed);
        document->VremoveChild(block);
        EXPECT_EQ(destroyed.destroyed, 0);
        EXPECT_TRUE(block->VisUndoHeld());
    }
    EXPECT_EQ(destroyed.destroyed, 1); // the history went with the document
}

TEST_F(VUndoableContainerTest, UndoingARemovalRestoresTheDisplayOrder)
{
    auto document = vmakeDocument();
    for (const auto* name : { "A", "B", "C" })
        ASSERT_TRUE(document->VaddChild(vmakeBlock(*document, name)));
    auto* middle = document->VgetChildByCompID(2);
    document->VremoveChild(middle);
    EXPECT_EQ(document->VgetChildByCompID(3)->VgetDisplayOrder(), 1);
    document->VperformUndoAction();
    ASSERT_EQ(document->VgetChildByCompID(2), middle);
    EXPECT_EQ(middle->VgetDisplayOrder(), 2); // it comes back on top; the order stays dense
    EXPECT_EQ(document->VgetHighestDisplayOrder(), 2);
}

// --- links -----------------------------------------------------------------------------------------------

/** A CD player wired to an amplifier by two cables, each addition recorded in a group of its own. */
class VUndoableContainerLinkTest : public VConnectivityTest
{
protected:
    void SetUp() override
    {
        VConnectivityTest::SetUp();
        document = vmakeDocument();
        ASSERT_NE(document, nullptr);
        player = vaddComponent(*document, vcdPlayerID, "CD", 0, 0);
        amp = vaddComponent(*document, vamplifierID, "Amp", 200, 0, 2, 2);
        ASSERT_NE(player, nullptr);
        ASSERT_NE(amp, nullptr);
        left = vconnect(*player, 0, *amp, 0);
        right = vconnect(*player, 1, *amp, 1);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
    }

    static void vreroute(VLink& link, int32_t x)
    {
        link.VsetRouteKind(2);
        link.VsetRoutePoint(0, { x, 40 });
        link.VsetRoutePoint(1, { x, 80 });
    }

    std::unique_ptr<VTestSystemDocument> document;
    VSystemComponent* player = nullptr;
    VSystemComponent* amp = nullptr;
    VLink* left = nullptr;
    VLink* right = nullptr;
};

TEST_F(VUndoableContainerLinkTest, RepeatedChangesOfOneLinkGiveOneEntryAndUndoPutsBackTheFirstState)
{
    const int32_t entries = document->VgetUndoEntryCount();
    document->VbeginUndoGroup();
    for (const int32_t x : { 100, 110, 120 })
    {
        document->VpushUndoBuffer(VUndoEntry::modified, left);
        vreroute(*left, x);
    }
    document->VendUndoGroup();
    EXPECT_EQ(document->VgetUndoEntryCount(), entries + 2); // the marker and one saved copy

    document->VperformUndoAction();
    EXPECT_EQ(left->VgetRouteKind(), 0);
    EXPECT_EQ(left->VgetRoutePoints()[0], juce::Point<int32_t>());
    // The live link took the old state and stays attached at both ends.
    EXPECT_EQ(player->VgetOutputPoint(0)->VgetOutputLinks()[0], left);
    EXPECT_EQ(amp->VgetInputPoint(0)->VgetInputLink(), left);
}

TEST_F(VUndoableContainerLinkTest, ChangesOfTwoLinksInARowAreBothRecordedAndUndoneInOneStep)
{
    vreroute(*right, 300);
    const int32_t entries = document->VgetUndoEntryCount();
    document->VbeginUndoGroup();
    for (auto* link : { left, right, left })
    {
        document->VpushUndoBuffer(VUndoEntry::modified, link);
        vreroute(*link, 500);
    }
    document->VendUndoGroup();
    EXPECT_EQ(document->VgetUndoEntryCount(), entries + 4); // only a repeat of the newest entry is skipped

    document->VperformUndoAction();
    EXPECT_EQ(left->VgetRouteKind(), 0);
    EXPECT_EQ(right->VgetRoutePoints()[0], juce::Point<int32_t>(300, 40));
}

TEST_F(VUndoableContainerLinkTest, UndoingALinkAdditionTakesItOffBothEnds)
{
    document->VperformUndoAction();
    EXPECT_TRUE(player->VgetOutputPoint(1)->VgetOutputLinks().isEmpty());
    EXPECT_FALSE(player->VgetOutputPoint(1)->VisConnected());
    EXPECT_EQ(amp->VgetInputPoint(1)->VgetInputLink(), nullptr);
    EXPECT_EQ(amp->VgetInputPoint(0)->VgetInputLink(), left); // the group before is untouched
    EXPECT_EQ(vcountLinks(*document), 1);
}

// --- lifetimes of several steps in one group ------------------------------------------------------------

/** A copy of each block, added to the document as the editor's paste does: deep clone, cloned links dropped,
    then the links among the copies re-created. */
std::vector<VConnectivityComponent*> vpaste(VTestSystemDocument& document,
                                            const std::vector<VConnectivityComponent*>& originals)
{
    juce::Array<uint16_t> copiedIDs;
    juce::Array<uint16_t> newIDs;
    std::vector<VConnectivityComponent*> copies;
    for (auto* original : originals)
    {
        std::unique_ptr<VBaseObject> created(
            VBaseObject::VcreateObject(original->VgetDefinitionID(), &document, nullptr));
        auto* copy = dynamic_cast<VConnectivityComponent*>(created.get());
        EXPECT_NE(copy, nullptr);
        if (copy == nullptr)
            return copies;
        original->VobjectClone(copy, true);
        copy->VsetCompID(0);
        EXPECT_TRUE(document.VaddChild(copy));
        created.release();
        copy->VdetachBeforeRemoval();
        copiedIDs.add(original->VgetCompID());
        newIDs.add(copy->VgetCompID());
        copies.push_back(copy);
    }
    for (size_t index = 0; index < copies.size(); ++index)
        copies[index]->VreConnectComponentLinksFromPastedObjects(originals[index], copiedIDs, newIDs, 20, 20);
    return copies;
}

TEST_F(VUndoableContainerLinkTest, AGroupThatAddedBlocksWithCablesAtThemIsUndoneInOneStep)
{
    const auto before = vwrite(*document);
    const auto wiringBefore = vdescribeWiring(*document);

    // A paste of the wired pair, then in the same group a drop of a speaker wired to the existing amplifier and
    // a cable from the pasted player into the existing amplifier's free input: every new cable has at least one
    // end at a block the group added.
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 400, 0); // its own group
    document->VbeginUndoGroup();
    const auto copies = vpaste(*document, { player, amp });
    ASSERT_EQ(copies.size(), 2u);
    ASSERT_EQ(copies[0]->VgetOutputPoint(0)->VgetOutputLinks().size(), 1);
    auto* dropped = vaddComponent(*document, vspeakerID, "Dropped", 600, 0);
    ASSERT_NE(vconnect(*amp, 0, *dropped, 0), nullptr);
    ASSERT_NE(vconnect(*copies[1], 0, *speaker, 0), nullptr);
    document->VendUndoGroup();
    ASSERT_EQ(vcountLinks(*document), 6);

    document->VperformUndoAction();
    EXPECT_EQ(vcountLinks(*document), 2);
    EXPECT_EQ(document->VgetChildCount(), 3);
    EXPECT_EQ(speaker->VgetInputPoint(0)->VgetInputLink(), nullptr);
    EXPECT_TRUE(amp->VgetOutputPoint(0)->VgetOutputLinks().isEmpty());
    EXPECT_EQ(vdescribeWiring(*document), wiringBefore);

    document->VperformUndoAction(); // the speaker's drop
    EXPECT_EQ(vwrite(*document), before);
}

TEST_F(VUndoableContainerLinkTest, RemovingAPastedBlockInTheGroupThatAddedItIsUndoneWithoutAFreedCable)
{
    document->VbeginUndoGroup();
    const auto copies = vpaste(*document, { player, amp });
    ASSERT_EQ(copies.size(), 2u);
    document->VremoveChild(copies[1]); // its cables from the pasted player go with it, kept for the undo
    document->VendUndoGroup();
    EXPECT_EQ(vcountLinks(*document), 2);

    document->VperformUndoAction();
    EXPECT_EQ(document->VgetChildCount(), 2);
    EXPECT_EQ(vcountLinks(*document), 2);
    EXPECT_EQ(amp->VgetInputPoint(0)->VgetInputLink(), left);
}

TEST_F(VUndoableContainerLinkTest, UndoingAMoveKeepsThePointsAndCablesABlockReadFromItsFile)
{
    // A generic block's points come from its file alone: its definition gives it none.
    auto* generic = vaddGenericBlock(*document, "Generic", 2, 2);
    ASSERT_NE(generic, nullptr);
    auto* speaker = vaddComponent(*document, vspeakerID, "Speaker", 400, 0);
    ASSERT_NE(vconnect(*amp, 0, *generic, 1), nullptr);
    ASSERT_NE(vconnect(*generic, 1, *speaker, 0), nullptr);
    generic->VgetInputPoint(0)->VsetLabel("Desk");
    const auto wiring = vdescribeWiring(*document);

    document->VbeginUndoGroup();
    document->VpushUndoBuffer(VUndoEntry::modified, generic);
    generic->VsetPosition(700, 300);
    document->VendUndoGroup();
    document->VperformUndoAction();

    EXPECT_EQ(generic->VgetX(), 0);
    ASSERT_EQ(generic->VgetNumInIO(), 2);
    ASSERT_EQ(generic->VgetNumOutIO(), 2);
    EXPECT_EQ(generic->VgetInputPoint(1)->VgetBaseLabel(), "In 2");
    EXPECT_EQ(vdescribeWiring(*document), wiring);
}

TEST_F(VUndoableContainerLinkTest, APasteCopiesThePointsABlockHasAndIsUndoneInOneStep)
{
    auto* generic = vaddGenericBlock(*document, "Generic", 3, 1);
    ASSERT_NE(generic, nullptr);
    generic->VgetOutputPoint(0)->VsetLabel("Main");
    auto* sink = vaddGenericBlock(*document, "Sink", 1, 0);
    ASSERT_NE(vconnect(*generic, 0, *sink, 0), nullptr);
    const auto before = vwrite(*document);

    document->VbeginUndoGroup();
    const auto copies = vpaste(*document, { generic, sink });
    document->VendUndoGroup();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0]->VgetNumInIO(), 3);
    ASSERT_EQ(copies[0]->VgetNumOutIO(), 1);
    EXPECT_EQ(copies[0]->VgetOutputPoint(0)->VgetLabel(), "Main");
    ASSERT_EQ(copies[0]->VgetOutputPoint(0)->VgetOutputLinks().size(), 1);
    EXPECT_EQ(copies[1]->VgetInputPoint(0)->VgetInputLink(), copies[0]->VgetOutputPoint(0)->VgetOutputLinks()[0]);

    document->VperformUndoAction();
    EXPECT_EQ(vwrite(*document), before);
}

TEST_F(VUndoableContainerLinkTest, UndoingTheFitOfADanteOptionCardTakesTheCardAway)
{
    auto* device = vaddCardDevice(*document, "T8");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(vconnectInOut(*device, 8, *device, 9), nullptr); // an Ethernet cable on the master card
    const auto before = vwrite(*document);
    const auto wiring = vdescribeWiring(*document);

    document->VbeginUndoGroup();
    document->VpushUndoBuffer(VUndoEntry::modified, device);
    ASSERT_TRUE(device->VsetPropertyValue(127, "Dante Card 16x16"));
    document->VendUndoGroup();
    ASSERT_TRUE(device->VhasDanteOptionCard());

    document->VperformUndoAction();
    EXPECT_EQ(device->VgetDanteOptionCard(), nullptr);
    EXPECT_EQ(device->VgetDanteOptionName(), "");
    EXPECT_EQ(device->VgetNumInIO(), 12);
    EXPECT_EQ(vdescribeWiring(*document), wiring);
    EXPECT_EQ(vwrite(*document), before);

    // What is saved reads back as what is shown.
    auto reloaded = vread(vwrite(*document));
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(vdescribeWiring(*reloaded), wiring);
}
} // namespace

namespace
{
// One step of an edit history, run on two documents alike.
enum class VOrderStep
{
    add,           // a new block
    addAbove,      // a new block that brings its own order: value
    remove,        // the child with COMP_ID value
    removeGroup,   // the children with COMP_IDs value and value + 1, in one undo group
    undo,
    setOrder,      // VsetChildDisplayOrder of COMP_ID value to 1
    toFront,       // of COMP_ID value
    toBack,        // of COMP_ID value
    negative,      // the order of COMP_ID value set to -value directly
    removeAll,     // VremoveAllChildrenAtOnce
};

juce::Array<int32_t> vordersOf(const VBaseContainer& container)
{
    juce::Array<int32_t> orders;
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        orders.add(child->VgetDisplayOrder());
    return orders;
}

class VDisplayOrderHistoryTest : public VModelTest
{
protected:
    static void vrunOrderStep(VTestDocument& document, VOrderStep step, int32_t value);
};

void VDisplayOrderHistoryTest::vrunOrderStep(VTestDocument& document, VOrderStep step, int32_t value)
{
    switch (step)
    {
        case VOrderStep::add:
            document.VaddChild(vmakeBlock(document, "B"));
            return;
        case VOrderStep::addAbove:
        {
            auto* block = vmakeBlock(document, "B");
            block->VsetDisplayOrder(value);
            document.VaddChild(block);
            return;
        }
        case VOrderStep::remove:
            document.VremoveChildByCompID(static_cast<uint16_t>(value));
            return;
        case VOrderStep::removeGroup:
            document.VbeginUndoGroup();
            document.VremoveChildByCompID(static_cast<uint16_t>(value));
            document.VremoveChildByCompID(static_cast<uint16_t>(value + 1));
            document.VendUndoGroup();
            return;
        case VOrderStep::undo:
            document.VperformUndoAction();
            return;
        case VOrderStep::setOrder:
            document.VsetChildDisplayOrder(document.VgetChildByCompID(static_cast<uint16_t>(value)), 1);
            return;
        case VOrderStep::toFront:
            document.VbringChildToFront(static_cast<uint16_t>(value));
            return;
        case VOrderStep::toBack:
            document.VsendChildToBack(static_cast<uint16_t>(value));
            return;
        case VOrderStep::negative:
            if (auto* child = document.VgetChildByCompID(static_cast<uint16_t>(value)))
                child->VsetDisplayOrder(-value);
            return;
        case VOrderStep::removeAll:
            document.VremoveAllChildrenAtOnce();
            return;
    }
}
} // namespace

// The renumbering after removals and undo steps is owed until an order is read. Whatever runs in between, a
// reader must see what renumbering at every step shows: one document is read after every step, the other only
// where the table says, and they must agree there (orders, the highest order, the order a removed child keeps).
TEST_F(VDisplayOrderHistoryTest, OrdersReadLateAreThoseOfARenumberingAtEveryStep)
{
    const struct
    {
        VOrderStep step;
        int32_t value;
        bool read; // the second document is read after this step
    } steps[] = {
        { VOrderStep::add, 0, false },        { VOrderStep::add, 0, false },      { VOrderStep::add, 0, false },
        { VOrderStep::add, 0, false },        { VOrderStep::add, 0, false },      { VOrderStep::add, 0, false },
        { VOrderStep::add, 0, true },         { VOrderStep::remove, 1, false },   { VOrderStep::remove, 4, false },
        { VOrderStep::add, 0, false },        { VOrderStep::addAbove, 2, false }, { VOrderStep::addAbove, 2, false },
        { VOrderStep::addAbove, 0, true },    { VOrderStep::remove, 3, false },   { VOrderStep::addAbove, 90, false },
        { VOrderStep::removeGroup, 5, false }, { VOrderStep::undo, 0, false },    { VOrderStep::undo, 0, false },
        { VOrderStep::undo, 0, true },        { VOrderStep::undo, 0, false },     { VOrderStep::undo, 0, false },
        { VOrderStep::remove, 2, false },     { VOrderStep::toFront, 6, false },  { VOrderStep::remove, 7, false },
        { VOrderStep::toBack, 5, false },     { VOrderStep::undo, 0, false },     { VOrderStep::setOrder, 6, true },
        { VOrderStep::remove, 5, false },     { VOrderStep::negative, 6, false }, { VOrderStep::remove, 8, false },
        { VOrderStep::undo, 0, true },        { VOrderStep::undo, 0, false },     { VOrderStep::undo, 0, false },
        { VOrderStep::removeAll, 0, false },  { VOrderStep::undo, 0, false },     { VOrderStep::undo, 0, false },
        { VOrderStep::undo, 0, true },
    };
    auto everyStep = vmakeDocument();
    auto lateRead = vmakeDocument();
    int stepIndex = 0;
    for (const auto& step : steps)
    {
        ++stepIndex;
        vrunOrderStep(*everyStep, step.step, step.value);
        const auto expected = vordersOf(*everyStep);
        vrunOrderStep(*lateRead, step.step, step.value);
        if (! step.read)
            continue;
        EXPECT_EQ(vordersOf(*lateRead), expected) << "after step " << stepIndex;
        EXPECT_EQ(lateRead->VgetHighestDisplayOrder(), everyStep->VgetHighestDisplayOrder()) << "after step " << stepIndex;
    }
    // Then the rest of the history, read only at its end.
    while (! lateRead->VisUndoBufferEmpty())
    {
        lateRead->VperformUndoAction();
        everyStep->VperformUndoAction();
        vordersOf(*everyStep);
    }
    EXPECT_EQ(vordersOf(*lateRead), vordersOf(*everyStep));
    EXPECT_EQ(lateRead->VgetChildCount(), 0);
}

namespace
{
// A plain model of a document's list order through an edit history: an addition appends, a removal takes the
// child out, an undo step takes its group back newest first (a removed child comes back at the end).
class VListOrderModel
{
public:
    void vadded(VBaseObject* child)
    {
        list.push_back(child);
        groups.push_back({ { true, child } });
    }

    void vremoved(std::initializer_list<VBaseObject*> removed)
    {
        groups.emplace_back();
        for (auto* child : removed)
        {
            list.erase(std::find(list.begin(), list.end(), child));
            groups.back().push_back({ false, child });
        }
    }

    void vundone()
    {
        for (auto entry = groups.back().rbegin(); entry != groups.back().rend(); ++entry)
        {
            if (entry->first)
                list.erase(std::find(list.begin(), list.end(), entry->second));
            else
                list.push_back(entry->second);
        }
        groups.pop_back();
    }

    bool vcanUndo() const noexcept { return ! groups.empty(); }

    std::vector<VBaseObject*> list;

private:
    std::vector<std::vector<std::pair<bool, VBaseObject*>>> groups; // per undo group: (added, child)
};

std::vector<VBaseObject*> vlistOf(const VBaseContainer& container)
{
    std::vector<VBaseObject*> list;
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        list.push_back(child);
    return list;
}

// The child of the document at that place of its list.
VBaseObject* vchildAt(const VBaseContainer& container, int32_t index)
{
    return container.VgetNextChild(index);
}
} // namespace

// Removals leave their places in the list empty until someone reads it, and the owed orders are kept by labels
// that are handed out again when a spot runs out of room. A long scripted history of additions, removals (alone
// and in groups) and undo steps over a few hundred children, read rarely in one document and after every step in
// the other, must keep the list order of a plain model and the orders of a renumbering at every step.
TEST_F(VDisplayOrderHistoryTest, ListOrderAndOrdersHoldThroughLongHistoriesReadRarely)
{
    auto everyStep = vmakeDocument();
    auto lateRead = vmakeDocument();
    VListOrderModel model;
    juce::Random random(50);
    const auto checkAgree = [&](int step) {
        ASSERT_EQ(vlistOf(*lateRead), model.list) << "after step " << step;
        ASSERT_EQ(vordersOf(*lateRead), vordersOf(*everyStep)) << "after step " << step;
        ASSERT_EQ(lateRead->VgetHighestDisplayOrder(), everyStep->VgetHighestDisplayOrder()) << "after step " << step;
    };
    // A block of its own order, when one is given.
    const auto addBoth = [&](int32_t order = -1) {
        auto* early = vmakeBlock(*everyStep, "B");
        auto* block = vmakeBlock(*lateRead, "B");
        if (order >= 0)
        {
            early->VsetDisplayOrder(order);
            block->VsetDisplayOrder(order);
        }
        everyStep->VaddChild(early);
        lateRead->VaddChild(block);
        model.vadded(block);
    };
    // Removes the children at those places of the list in one group; lateRead's are taken from the model, so that
    // its list is not read.
    const auto removeBoth = [&](std::vector<int32_t> places) {
        std::vector<VBaseObject*> late, early;
        for (auto place : places)
        {
            late.push_back(model.list[static_cast<size_t>(place)]);
            early.push_back(vchildAt(*everyStep, place));
        }
        lateRead->VbeginUndoGroup();
        everyStep->VbeginUndoGroup();
        for (size_t index = 0; index < late.size(); ++index)
        {
            lateRead->VremoveChild(late[index]);
            everyStep->VremoveChild(early[index]);
            vordersOf(*everyStep);
        }
        lateRead->VendUndoGroup();
        everyStep->VendUndoGroup();
        if (late.size() == 1)
            model.vremoved({ late[0] });
        else
            model.vremoved({ late[0], late[1] });
    };
    const auto undoBoth = [&] {
        lateRead->VperformUndoAction();
        everyStep->VperformUndoAction();
        model.vundone();
    };

    for (int index = 0; index < 300; ++index)
        addBoth();
    checkAgree(0);

    // The same place emptied forty times and taken back: every child comes back right behind one neighbour,
    // nested in the one before, more deeply than the labels leave room for.
    for (int index = 0; index < 40; ++index)
        removeBoth({ 5 });
    for (int index = 0; index < 40; ++index)
        undoBoth();
    checkAgree(1);

    for (int step = 2; step < 1500; ++step)
    {
        const auto count = lateRead->VgetChildCount();
        const auto choice = random.nextInt(10);
        if (choice < 3 || count < 4)
            addBoth();
        else if (choice < 4)
            addBoth(random.nextInt(count));
        else if (choice < 7)
            removeBoth({ random.nextInt(count) });
        else if (choice < 8)
            removeBoth({ random.nextInt(count / 2), count / 2 + random.nextInt(count - count / 2) });
        else if (model.vcanUndo())
            undoBoth();
        vordersOf(*everyStep);
        if (step % 97 == 0)
            checkAgree(step);
    }
    while (! lateRead->VisUndoBufferEmpty())
        undoBoth();
    checkAgree(-1);
    EXPECT_EQ(lateRead->VgetChildCount(), 0);
}
