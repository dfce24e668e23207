#include "ui/schematic/VGUIIO.h"

#include "VTestSchematicViews.h"
#include "core/text/VLocalisedText.h"

namespace
{
/** Two gains side by side, A at (0, 0) and B at (300, 0), with eleven channels each. */
class VPinDropTest : public VSchematicViewTest
{
protected:
    void SetUp() override
    {
        VSchematicViewTest::SetUp();
        a = vaddGain(11, 0, 0, "A");
        b = vaddGain(11, 300, 0, "B");
        ASSERT_TRUE(a != nullptr && b != nullptr);
        blockA = vshowBlock(*a);
        blockB = vshowBlock(*b);
    }

    void TearDown() override
    {
        VGUIIO::VgetDraggedPins().clear();
        VSchematicViewTest::TearDown();
    }

    /** The drop of the pins onto the target, hovered first as a drag does. */
    bool vdrop(const std::vector<VGUIIO*>& pins, VGUIIO& target)
    {
        VDragAndDropData::Ptr data;
        const auto details = vpinDrag(pins, data);
        if (! target.isInterestedInDragSource(details))
            return false;
        target.itemDropped(details);
        return true;
    }

    static juce::StringArray vlinksOf(const VDSPModuleComponent& module)
    {
        juce::StringArray links;
        for (int32_t index = 0; index < module.VgetNumOutIO(); ++index)
            for (const auto* link : module.VgetOutputPoint(index)->VgetOutputLinks())
                links.add(juce::String(link->VgetSourceIndex()) + ">" + juce::String(link->VgetDestinationIndex()));
        return links;
    }

    VDSPModuleComponent* a = nullptr;
    VDSPModuleComponent* b = nullptr;
    VGUIConnectivityComponent* blockA = nullptr;
    VGUIConnectivityComponent* blockB = nullptr;
};
} // namespace

TEST_F(VPinDropTest, AnOutputDroppedOnAnInputLinksThemInTheModel)
{
    auto* output = blockA->VgetOutputPoint(0);
    editor->Vclear();
    ASSERT_TRUE(vdrop({ output }, *blockB->VgetInputPoint(4)));
    EXPECT_EQ(vlinksOf(*a).joinIntoString(" "), "0>4");
    EXPECT_NE(std::find(editor->calls.begin(), editor->calls.end(), "VdeselectIO"), editor->calls.end())
        << "the dragged pin leaves the selection";
    EXPECT_NE(std::find(editor->calls.begin(), editor->calls.end(), "VsetMultiObjectUndo(true)"), editor->calls.end());
    EXPECT_TRUE(VGUIIO::VgetDropTargets().empty()) << "the drop clears its targets";
    EXPECT_FALSE(blockB->VgetInputPoint(4)->VisDropHighlighted());

    // The input now has its link: a second output is refused.
    EXPECT_FALSE(vdrop({ blockA->VgetOutputPoint(1) }, *blockB->VgetInputPoint(4)));
}

TEST_F(VPinDropTest, AGroupLandsWithItsSpacingOrIsRefusedAsAWhole)
{
    std::vector<VGUIIO*> group;
    for (const int32_t index : { 2, 3, 5 })
        blockA->VgetOutputPoint(index)->VsetSelected(true);
    VGUIIO::VgetDraggedPins().clear();
    blockA->VgetSelectedIOPointInfo(VIO::output);
    group = VGUIIO::VgetDraggedPins();

    // 7 + 3 = 10 exists; 9 + 3 = 12 does not, so that hover is refused whole and lists no targets.
    VDragAndDropData::Ptr data;
    EXPECT_FALSE(blockB->VgetInputPoint(9)->isInterestedInDragSource(vpinDrag(group, data)));
    EXPECT_TRUE(VGUIIO::VgetDropTargets().empty());
    EXPECT_FALSE(blockB->VgetInputPoint(9)->VisDropHighlighted());

    // Hovering twice lists each target once.
    auto* target = blockB->VgetInputPoint(7);
    const auto details = vpinDrag(group, data);
    ASSERT_TRUE(target->isInterestedInDragSource(details));
    ASSERT_TRUE(target->isInterestedInDragSource(details));
    ASSERT_EQ(VGUIIO::VgetDropTargets().size(), 3u);
    EXPECT_TRUE(blockB->VgetInputPoint(10)->VisDropHighlighted());
    target->itemDropped(details);
    auto links = vlinksOf(*a);
    links.sort(false);
    EXPECT_EQ(links.joinIntoString(" "), "2>7 3>8 5>10");
}

TEST_F(VPinDropTest, PinsOfTheSameBlockOrTheWrongDirectionAreRefused)
{
    struct Case
    {
        const char* what;
        VGUIIO* dragged;
        VGUIIO* target;
    };
    const Case cases[] = {
        { "output onto an input of its own block", blockA->VgetOutputPoint(0), blockA->VgetInputPoint(0) },
        { "output onto an output", blockA->VgetOutputPoint(0), blockB->VgetOutputPoint(0) },
        { "input onto an input", blockA->VgetInputPoint(0), blockB->VgetInputPoint(0) },
    };
    for (const auto& c : cases)
    {
        EXPECT_FALSE(vdrop({ c.dragged }, *c.target)) << c.what;
        EXPECT_FALSE(c.target->VisDropHighlighted()) << c.what;
    }
    EXPECT_TRUE(vlinksOf(*a).isEmpty());
    EXPECT_TRUE(vlinksOf(*b).isEmpty());

    blockB->VgetInputPoint(0)->VsetDisplayMode(0, false);
    EXPECT_FALSE(vdrop({ blockA->VgetOutputPoint(0) }, *blockB->VgetInputPoint(0))) << "a pin that may not be edited";
}

TEST_F(VPinDropTest, ALinkThatClosesALoopIsRefusedWithItsWiresMarkedWhileTheWarningIsOpen)
{
    ASSERT_TRUE(vwire(*a, 0, *b, 0));
    vshowWires();
    auto* wire = vwireOf(*a->VgetOutputPoint(0)->VgetOutputLinks().getFirst());
    ASSERT_NE(wire, nullptr);

    VLoopWatchingBoxes loopBoxes;
    bool markedWhileOpen = false;
    loopBoxes.whileOpen = [&] { markedWhileOpen = wire->VisHighlighted(); };
    loopBoxes.pressButton("Ok");

    // B's output back into A's input: B > A closes A > B.
    EXPECT_TRUE(vdrop({ blockB->VgetOutputPoint(1) }, *blockA->VgetInputPoint(1)));
    ASSERT_EQ(loopBoxes.getNumAsked(), 1);
    EXPECT_EQ(loopBoxes.getAsked()[0].message, vgetMessage(163));
    EXPECT_TRUE(markedWhileOpen);
    EXPECT_FALSE(wire->VisHighlighted()) << "unmarked once the warning is closed";
    EXPECT_TRUE(vlinksOf(*b).isEmpty());

    // The same pair the other way round is no loop.
    EXPECT_TRUE(vdrop({ blockA->VgetOutputPoint(1) }, *blockB->VgetInputPoint(1)));
    EXPECT_EQ(loopBoxes.getNumAsked(), 1);
}
