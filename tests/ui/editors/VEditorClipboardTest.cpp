#include "ui/editors/VEditorClipboard.h"

#include "core/text/VLocalisedText.h"
#include "model/VUndoableContainer.h"
#include "ui/editors/VSchematicEditingFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
class VEditorClipboardTest : public VSchematicEditingTest
{
protected:
    /** The modules that a paste added, in child order. */
    std::vector<VDSPModuleComponent*> vpasted() const
    {
        std::vector<VDSPModuleComponent*> added;
        for (auto* module : schematic->VgetModules())
            if (module != in && module != a && module != b && module != c)
                added.push_back(module);
        return added;
    }

    static juce::Point<int32_t> vpositionOf(const VSizableComponent* module)
    {
        return { module->VgetX(), module->VgetY() };
    }

    static int32_t vlinksOut(const VDSPModuleComponent& module)
    {
        int32_t count = 0;
        for (int32_t index = 0; index < module.VgetNumOutIO(); ++index)
            count += module.VgetOutputPoint(index)->VgetOutputLinks().size();
        return count;
    }

    int vboxesWithMessage(int32_t messageID) const
    {
        int count = 0;
        for (const auto& request : boxes.getAsked())
            count += request.message == vgetMessage(messageID) ? 1 : 0;
        return count;
    }
};

// A page of a kind that takes no DSP module.
class VProjectOnlyPage : public VUndoableContainer
{
public:
    bool VisContainerKind(int32_t mask) const override { return (mask & 1) != 0; }
};
} // namespace

TEST_F(VEditorClipboardTest, APasteIsOffsetSelectedAndLinkedOnlyAmongThePastedBlocks)
{
    auto& shown = vshow();
    vselect({ a, b, c });
    shown.VcopySelection();
    ASSERT_EQ(VEditorClipboard::VgetObjects().size(), 3u);
    EXPECT_EQ(VEditorClipboard::VgetPasteCounter(), 1);

    shown.VpasteClipboard();
    const auto pasted = vpasted();
    ASSERT_EQ(pasted.size(), 3u);
    EXPECT_EQ(vpositionOf(pasted[0]), juce::Point<int32_t>(180, 60));
    EXPECT_EQ(vpositionOf(pasted[1]), juce::Point<int32_t>(380, 100));
    EXPECT_EQ(vpositionOf(pasted[2]), juce::Point<int32_t>(180, 320));
    EXPECT_EQ(VEditorClipboard::VgetPasteCounter(), 2);

    // A's copy feeds B's copy on both channels; the wire from In, which was not copied, does not come along.
    auto* pastedA = pasted[0];
    auto* pastedB = pasted[1];
    for (int32_t channel = 0; channel < 2; ++channel)
    {
        SCOPED_TRACE(channel);
        const auto& links = pastedA->VgetOutputPoint(channel)->VgetOutputLinks();
        ASSERT_EQ(links.size(), 1);
        EXPECT_EQ(links[0]->VgetEnds(),
                  (VLink::Ends { pastedA->VgetCompID(), channel, pastedB->VgetCompID(), channel }));
    }
    EXPECT_FALSE(pastedA->VgetInputPoint(0)->VisConnected());
    EXPECT_EQ(vlinksOut(*pasted[2]), 0);
    EXPECT_EQ(vlinksOut(*a), 2) << "the originals keep their wires";
    EXPECT_EQ(in->VgetOutputPoint(0)->VgetOutputLinks().size(), 1);

    std::vector<VComponent*> selected;
    for (auto* view : shown.VgetSelectedComponents())
        selected.push_back(view->VgetDataModel());
    EXPECT_EQ(selected, (std::vector<VComponent*> { pasted[0], pasted[1], pasted[2] }));
    EXPECT_EQ(shown.VgetSelectedLinks().size(), 2) << "the new wires join the selection";
    EXPECT_EQ(boxes.getNumAsked(), 0);

    // The next paste lands one more step away.
    shown.VpasteClipboard();
    EXPECT_EQ(vpositionOf(vpasted()[3]), juce::Point<int32_t>(200, 80));
}

TEST_F(VEditorClipboardTest, OneUndoTakesTheWholePasteBack)
{
    auto& shown = vshow();
    vselect({ a, b });
    shown.VcopySelection();
    shown.VpasteClipboard();
    ASSERT_EQ(vpasted().size(), 2u);
    ASSERT_EQ(schematic->VgetChildCount(), 6);

    schematic->VperformUndoAction();
    EXPECT_TRUE(vpasted().empty());
    EXPECT_EQ(schematic->VgetChildCount(), 4);
    EXPECT_EQ(shown.VgetChildCount(), 4) << "their views went too";
    EXPECT_EQ(vlinksOut(*a), 2);
    EXPECT_TRUE(schematic->VisUndoBufferEmpty());
}

TEST_F(VEditorClipboardTest, TheFixedInputAndOutputModulesAreNeverCopied)
{
    auto& shown = vshow();
    vselect({ in });
    shown.VcopySelection();
    EXPECT_TRUE(VEditorClipboard::VisEmpty());
    shown.VpasteClipboard();
    EXPECT_EQ(schematic->VgetChildCount(), 4);
    EXPECT_EQ(VEditorClipboard::VgetPasteCounter(), 1) << "an empty paste counts nothing";
    juce::PopupMenu menu;
    shown.VaddDisplayPopupItems(menu);
    juce::PopupMenu::MenuItemIterator item(menu);
    ASSERT_TRUE(item.next());
    EXPECT_EQ(item.getItem().itemID, 34);
    EXPECT_FALSE(item.getItem().isEnabled);
}

TEST_F(VEditorClipboardTest, AContainerThatRefusesSeveralObjectsShowsOneWarning)
{
    auto& shown = vshow();
    vselect({ a, b, c });
    shown.VcopySelection();

    VProjectOnlyPage page;
    page.VstoreContainerSize(1000, 800);
    VBaseEditor other(&page);
    other.VpasteClipboard();
    EXPECT_EQ(page.VgetChildCount(), 0);
    EXPECT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(vboxesWithMessage(159), 1);
    EXPECT_TRUE(page.VisUndoBufferEmpty()) << "an empty group leaves nothing to undo";

    // A NON_EDITABLE copy is refused where the rest is placed, with the same one warning.
    VEditorClipboard::VgetObjects()[1]->VsetNonEditable(true);
    shown.VpasteClipboard();
    EXPECT_EQ(vpasted().size(), 2u);
    EXPECT_EQ(vboxesWithMessage(159), 2);
    EXPECT_EQ(boxes.getNumAsked(), 2);
}
