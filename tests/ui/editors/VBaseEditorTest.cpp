#include "ui/editors/VBaseEditor.h"

#include "core/settings/VSystemSettings.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/editors/VDisplayTestSupport.h"
#include "ui/editors/VEditorClipboard.h"
#include "ui/editors/VEditorTestSupport.h"
#include "ui/kit/VGUIRectangle.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// A page that takes what a project takes: the test blocks may be pasted into it.
class VProjectKindPage : public VUndoableContainer
{
public:
    bool VisContainerKind(int32_t mask) const override { return (mask & 1) != 0; }
};

/** An editor of a 1000 x 800 page, its mouse-move filter on the test's clock, told to the test's listeners. */
class VBaseEditorTest : public VDisplayTest
{
protected:
    void SetUp() override
    {
        VDisplayTest::SetUp();
        page = std::make_unique<VProjectKindPage>();
        page->VstoreContainerSize(1000, 800);
        savedSimplifyCount = VSystemSettings::getInstance().VgetEditingSimplifyCount();
        VSystemSettings::getInstance().VsetEditingSimplifyCount(0);
        VEditorClipboard::VclearClipboard();
    }

    void TearDown() override
    {
        editor.reset();
        VSystemSettings::getInstance().VsetEditingSimplifyCount(savedSimplifyCount);
        VDisplayTest::TearDown();
    }

    VBaseEditor& veditPage()
    {
        editor = std::make_unique<VBaseEditor>(page.get(), std::make_unique<VManualFilterClock>(time));
        editor->VrebuildFromModel();
        editor->VaddSelectableDisplayListener(&listener);
        editor->VaddEditorListener(&requests);
        return *editor;
    }

    void vselect(std::initializer_list<VComponent*> models)
    {
        for (auto* model : models)
            editor->VaddComponentToSelection(vviewOf(*editor, model));
    }

    /** Six blocks in a row at y 100, 70 px apart, shown in an editor with all of them selected. */
    std::vector<VComponent*> vselectSixBlocksInARow()
    {
        std::vector<VComponent*> blocks;
        for (int32_t index = 0; index < 6; ++index)
            blocks.push_back(vaddBlock({ 10 + 70 * index, 100, 50, 40 }));
        veditPage();
        for (auto* block : blocks)
            editor->VaddComponentToSelection(vviewOf(*editor, block));
        return blocks;
    }

    /** One drag of the selection by (dx, dy), delivered through the filter, ended by the mouse-up. */
    void vdrag(int32_t dx, int32_t dy)
    {
        editor->VbeginMoveSelection();
        editor->VmoveSelectionBy(dx, dy, 0, 0);
        time.Vadvance(40);
        editor->VendMoveSelection();
    }

    static juce::Rectangle<int32_t> vboundsOf(const VComponent* model)
    {
        const auto* sizable = dynamic_cast<const VSizableComponent*>(model);
        return { sizable->VgetX(), sizable->VgetY(), sizable->VgetWidth(), sizable->VgetHeight() };
    }

    VManualTime time;
    VRecordingEditorListener requests;
    std::unique_ptr<VBaseEditor> editor;
    int32_t savedSimplifyCount = 0;
};
} // namespace

// --- moves ---------------------------------------------------------------------------------------------------

TEST_F(VBaseEditorTest, ADragMovesTheSelectionOnTheGridAndOneUndoPutsItBack)
{
    auto* first = vaddBlock({ 100, 100, 50, 40 });
    auto* second = vaddBlock({ 300, 200, 60, 40 });
    auto& pageEditor = veditPage();
    vselect({ first, second });
    page->VclearUndoBuffer();

    pageEditor.VbeginMoveSelection();
    pageEditor.VmoveSelectionBy(17, -3, 0, 0);
    EXPECT_EQ(vboundsOf(first).getPosition(), juce::Point<int32_t>(100, 100)) << "nothing before the delivery";
    time.Vadvance(40);
    EXPECT_EQ(vboundsOf(first).getPosition(), juce::Point<int32_t>(110, 100));
    EXPECT_EQ(vboundsOf(second).getPosition(), juce::Point<int32_t>(310, 200));
    pageEditor.VmoveSelectionBy(0, 0, 0, 0);
    time.Vadvance(40);
    EXPECT_EQ(vboundsOf(first).getPosition(), juce::Point<int32_t>(100, 100)) << "a drag back to the start";
    pageEditor.VmoveSelectionBy(44, 21, 0, 0);
    time.Vadvance(40);
    pageEditor.VendMoveSelection();
    EXPECT_EQ(vboundsOf(first).getPosition(), juce::Point<int32_t>(140, 120));
    EXPECT_EQ(pageEditor.VgetMoveState(), VBaseEditor::noMove);
    EXPECT_EQ(pageEditor.VgetInteractionState(), VSelectableDisplay::idle);

    // One marker and one entry per block, however many steps the drag took.
    EXPECT_EQ(page->VgetUndoEntryCount(), 3);
    page->VperformUndoAction();
    EXPECT_EQ(vboundsOf(first).getPosition(), juce::Point<int32_t>(100, 100));
    EXPECT_EQ(vboundsOf(second).getPosition(), juce::Point<int32_t>(300, 200));
    EXPECT_TRUE(page->VisUndoBufferEmpty());
}

TEST_F(VBaseEditorTest, AClickWithoutADragLeavesNoUndoEntry)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    page->VclearUndoBuffer();
    vselect({ block });
    pageEditor.VbeginMoveSelection();
    pageEditor.VendMoveSelection();
    EXPECT_TRUE(page->VisUndoBufferEmpty());
    EXPECT_FALSE(block->VisModified());
}

TEST_F(VBaseEditorTest, TheEndOfAMoveAppliesTheStepStillWaitingInTheFilter)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    vselect({ block });
    pageEditor.VbeginMoveSelection();
    pageEditor.VmoveSelectionBy(20, 0, 0, 0);
    time.Vadvance(40);
    pageEditor.VmoveSelectionBy(60, 30, 0, 0); // the mouse-up comes before its delivery
    pageEditor.VendMoveSelection();
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(160, 130));
    time.Vadvance(100);
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(160, 130)) << "nothing is delivered later";
    page->VperformUndoAction();
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(100, 100));

    // Back to the step delivered last while another one waits: the waiting one is replaced, not delivered.
    vselect({ block }); // the undo cleared the selection
    pageEditor.VbeginMoveSelection();
    pageEditor.VmoveSelectionBy(30, 0, 0, 0);
    time.Vadvance(40);
    pageEditor.VmoveSelectionBy(50, 0, 0, 0);
    pageEditor.VmoveSelectionBy(30, 0, 0, 0);
    time.Vadvance(40);
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(130, 100));
    pageEditor.VendMoveSelection();
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(130, 100));
}

TEST_F(VBaseEditorTest, ASelectionAtTheRightEdgeCannotMoveRight)
{
    auto* block = vaddBlock({ 935, 100, 60, 40 }); // right edge at 995 of 1000
    veditPage();
    vselect({ block });
    vdrag(40, 0);
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(935, 100));
}

TEST_F(VBaseEditorTest, MoreBlocksThanTheSimplifyCountMoveAsOutlinesAndJumpOnceAtTheEnd)
{
    const auto blocks = vselectSixBlocksInARow();
    auto& pageEditor = *editor;

    VSystemSettings::getInstance().VsetEditingSimplifyCount(5);
    pageEditor.VbeginMoveSelection();
    ASSERT_TRUE(pageEditor.VisOutlineMode());
    ASSERT_EQ(pageEditor.VgetOutlines().size(), 6);
    for (auto* block : blocks)
        EXPECT_FALSE(vviewOf(pageEditor, block)->isVisible());
    pageEditor.VmoveSelectionBy(20, 30, 0, 0);
    time.Vadvance(40);
    EXPECT_EQ(pageEditor.VgetOutlines()[0]->VgetRectangle(), juce::Rectangle<int32_t>(30, 130, 50, 40));
    EXPECT_EQ(vboundsOf(blocks[0]).getPosition(), juce::Point<int32_t>(10, 100)) << "the blocks wait";
    pageEditor.VendMoveSelection();
    EXPECT_TRUE(pageEditor.VgetOutlines().isEmpty());
    for (size_t index = 0; index < blocks.size(); ++index)
    {
        EXPECT_TRUE(vviewOf(pageEditor, blocks[index])->isVisible());
        EXPECT_EQ(vboundsOf(blocks[index]).getPosition(),
                  juce::Point<int32_t>(30 + 70 * static_cast<int32_t>(index), 130));
    }
    for (auto* child : pageEditor.getChildren())
        EXPECT_EQ(dynamic_cast<VGUIRectangle*>(child), nullptr) << "no outline is left on the editor";

    // Five blocks, or a count of 0, never use outlines.
    pageEditor.VdeselectComponent(vviewOf(pageEditor, blocks[5]));
    pageEditor.VbeginMoveSelection();
    EXPECT_FALSE(pageEditor.VisOutlineMode());
    pageEditor.VendMoveSelection();
    VSystemSettings::getInstance().VsetEditingSimplifyCount(0);
    pageEditor.VaddComponentToSelection(vviewOf(pageEditor, blocks[5]));
    pageEditor.VbeginMoveSelection();
    EXPECT_FALSE(pageEditor.VisOutlineMode());
    pageEditor.VendMoveSelection();
}

TEST_F(VBaseEditorTest, AnOutlineMoveShowsEveryViewItHidEvenWhenTheSelectionChangedMeanwhile)
{
    struct Case
    {
        const char* name;
        std::function<void(VBaseEditor&, const std::vector<VComponent*>&)> meanwhile;
        bool blocksLand; // the six blocks end where the outlines were
    };
    const std::vector<Case> cases {
        { "the first block deselected",
          [](VBaseEditor& moving, const std::vector<VComponent*>& blocks) {
              moving.VdeselectComponent(vviewOf(moving, blocks[0]));
          },
          true },
        { "the selection cleared", [](VBaseEditor& moving, const std::vector<VComponent*>&) { moving.VclearSelection(); },
          true },
        { "a block removed with its view",
          [this](VBaseEditor&, const std::vector<VComponent*>& blocks) { page->VremoveChild(blocks[2]); }, false },
        { "an undo", [this](VBaseEditor&, const std::vector<VComponent*>&) { page->VperformUndoAction(); }, false },
    };
    VSystemSettings::getInstance().VsetEditingSimplifyCount(5);
    for (const auto& testCase : cases)
    {
        editor.reset();
        page = std::make_unique<VProjectKindPage>();
        page->VstoreContainerSize(1000, 800);
        const auto blocks = vselectSixBlocksInARow();
        auto& moving = *editor;

        moving.VbeginMoveSelection();
        ASSERT_TRUE(moving.VisOutlineMode()) << testCase.name;
        moving.VmoveSelectionBy(20, 30, 0, 0);
        time.Vadvance(40);
        testCase.meanwhile(moving, blocks);
        moving.VendMoveSelection();

        EXPECT_TRUE(moving.VgetOutlines().isEmpty()) << testCase.name;
        for (auto* child : moving.getChildren())
            EXPECT_EQ(dynamic_cast<VGUIRectangle*>(child), nullptr) << testCase.name << ": an outline is left";
        for (int32_t index = 0; auto* child = page->VgetNextChild(index);)
        {
            auto* view = vviewOf(moving, dynamic_cast<VComponent*>(child));
            ASSERT_NE(view, nullptr) << testCase.name;
            EXPECT_TRUE(view->isVisible()) << testCase.name << ": a view stays hidden";
        }
        if (! testCase.blocksLand)
            continue;
        for (size_t index = 0; index < blocks.size(); ++index)
            EXPECT_EQ(vboundsOf(blocks[index]).getPosition(),
                      juce::Point<int32_t>(30 + 70 * static_cast<int32_t>(index), 130))
                << testCase.name << ": block " << index;
    }
}

TEST_F(VBaseEditorTest, APasteWiderOrTallerThanThePageStartsAtItsEdge)
{
    auto* wide = vaddBlock({ 100, 100, 1200, 50 });
    auto* tall = vaddBlock({ 300, 100, 50, 900 });
    auto& pasting = veditPage();
    for (auto* copied : { wide, tall })
    {
        pasting.VclearSelection();
        vselect({ copied });
        pasting.VcopySelection();
        pasting.VpasteClipboard();
        ASSERT_EQ(pasting.VgetSelectedComponents().size(), 1);
        const auto pasted = vboundsOf(pasting.VgetSelectedComponents()[0]->VgetDataModel());
        EXPECT_GE(pasted.getX(), 0) << pasted.toString();
        EXPECT_GE(pasted.getY(), 0) << pasted.toString();
    }
    EXPECT_EQ(page->VgetChildCount(), 4);
}

TEST_F(VBaseEditorTest, NonEditableBlocksStaySelectedButDoNotMove)
{
    auto* fixed = vaddBlock({ 100, 100, 50, 40 });
    auto* free = vaddBlock({ 300, 100, 50, 40 });
    fixed->VsetNonEditable(true);
    auto& pageEditor = veditPage();
    vselect({ fixed, free });
    vdrag(30, 30);
    EXPECT_EQ(vboundsOf(fixed).getPosition(), juce::Point<int32_t>(100, 100));
    EXPECT_EQ(vboundsOf(free).getPosition(), juce::Point<int32_t>(330, 130));
    EXPECT_EQ(pageEditor.VgetSelectedComponents().size(), 2);
}

// --- keys ----------------------------------------------------------------------------------------------------

TEST_F(VBaseEditorTest, AnArrowKeyStepsTheSelectionByTenWhenItStaysInside)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int32_t> block;
        int keyCode;
        juce::Point<int32_t> expected;
    };
    const Case cases[] = {
        { "left edge at 5: no step", { 5, 100, 50, 40 }, juce::KeyPress::leftKey, { 5, 100 } },
        { "left edge at 10: to 0", { 10, 100, 50, 40 }, juce::KeyPress::leftKey, { 0, 100 } },
        { "up", { 100, 100, 50, 40 }, juce::KeyPress::upKey, { 100, 90 } },
        { "down to the bottom edge", { 100, 750, 50, 40 }, juce::KeyPress::downKey, { 100, 760 } },
        { "right past the edge", { 945, 100, 50, 40 }, juce::KeyPress::rightKey, { 945, 100 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        page->VremoveAllChildren();
        auto* block = vaddBlock(c.block);
        auto& pageEditor = veditPage();
        page->VclearUndoBuffer();
        vselect({ block });
        EXPECT_TRUE(pageEditor.keyPressed(vkey(c.keyCode)));
        EXPECT_EQ(vboundsOf(block).getPosition(), c.expected);
        const bool moved = c.expected != c.block.getPosition();
        EXPECT_EQ(page->VgetUndoEntryCount(), moved ? 2 : 0) << "one group per key press";
    }
}

TEST_F(VBaseEditorTest, EscapeClearsTheSelectionWithoutTellingAnyone)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    vselect({ block });
    listener.selectionChanges.clear();
    EXPECT_TRUE(pageEditor.keyPressed(vkey(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(pageEditor.VgetSelectedComponents().isEmpty());
    EXPECT_TRUE(listener.selectionChanges.empty());
}

TEST_F(VBaseEditorTest, KeysThatAreNotTheEditorsGoOnToItsParents)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    vselect({ block });
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    EXPECT_FALSE(pageEditor.keyPressed(vkey('S', ctrl)));
    EXPECT_FALSE(pageEditor.keyPressed(vkey('a')));
    EXPECT_FALSE(pageEditor.keyPressed(vkey(juce::KeyPress::F5Key)));
    EXPECT_FALSE(pageEditor.keyPressed(vkey('C', ctrl | juce::ModifierKeys::shiftModifier)));
    EXPECT_FALSE(pageEditor.keyPressed(vkey('C', ctrl | juce::ModifierKeys::altModifier)));
    EXPECT_TRUE(VEditorClipboard::VisEmpty()) << "Ctrl+Shift+C copies nothing";
    EXPECT_TRUE(pageEditor.keyPressed(vkey('c', ctrl)));
    EXPECT_EQ(VEditorClipboard::VgetObjects().size(), 1u);
}

TEST_F(VBaseEditorTest, CtrlXOfANonEditableBlockCopiesItButKeepsIt)
{
    auto* fixed = vaddBlock({ 100, 100, 50, 40 });
    auto* free = vaddBlock({ 300, 100, 50, 40 });
    fixed->VsetNonEditable(true);
    auto& pageEditor = veditPage();
    vselect({ fixed, free });
    const auto freeID = free->VgetCompID();
    EXPECT_TRUE(pageEditor.keyPressed(vkey('X', juce::ModifierKeys::ctrlModifier)));
    EXPECT_EQ(VEditorClipboard::VgetObjects().size(), 2u);
    EXPECT_EQ(page->VgetChildByCompID(fixed->VgetCompID()), fixed);
    EXPECT_EQ(page->VgetChildCount(), 1);
    EXPECT_EQ(requests.calls, std::vector<juce::String> { "VeditComponentRemoveRequest(" + juce::String(freeID) + ")" });
}

TEST_F(VBaseEditorTest, WhileEditingIsNotAllowedOnlyEscapeActs)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    pageEditor.VsetEditingAllowed(false);
    EXPECT_FALSE(pageEditor.VisGridShown());
    vselect({ block });
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    for (const auto& key : { vkey(juce::KeyPress::deleteKey), vkey(juce::KeyPress::leftKey), vkey('C', ctrl),
                             vkey('X', ctrl), vkey('V', ctrl), vkey('Z', ctrl) })
        EXPECT_TRUE(pageEditor.keyPressed(key)) << key.getTextDescription();
    EXPECT_EQ(page->VgetChildCount(), 1);
    EXPECT_EQ(vboundsOf(block).getPosition(), juce::Point<int32_t>(100, 100));
    EXPECT_TRUE(VEditorClipboard::VisEmpty());
    juce::PopupMenu menu;
    EXPECT_FALSE(pageEditor.VaddDisplayPopupItems(menu)) << "no Paste or Undo on the empty area";
    EXPECT_TRUE(pageEditor.keyPressed(vkey(juce::KeyPress::escapeKey)));
    EXPECT_TRUE(pageEditor.VgetSelectedComponents().isEmpty());
}

// --- delete, reorder, undo -----------------------------------------------------------------------------------

TEST_F(VBaseEditorTest, DeleteRemovesTheDeletableSelectionAsOneUndoGroup)
{
    auto* first = vaddBlock({ 100, 100, 50, 40 });
    auto* second = vaddBlock({ 300, 100, 50, 40 });
    auto* fixed = vaddBlock({ 500, 100, 50, 40 });
    fixed->VsetNonEditable(true);
    auto& pageEditor = veditPage();
    vselect({ first, second, fixed });
    const auto firstID = first->VgetCompID();
    const auto secondID = second->VgetCompID();
    EXPECT_TRUE(pageEditor.keyPressed(vkey(juce::KeyPress::backspaceKey)));
    EXPECT_EQ(page->VgetChildCount(), 1);
    EXPECT_EQ(pageEditor.VgetChildCount(), 1) << "the views went with their blocks";
    EXPECT_TRUE(pageEditor.VgetSelectedComponents().isEmpty());
    EXPECT_EQ(requests.calls, (std::vector<juce::String> { "VeditComponentRemoveRequest(" + juce::String(firstID) + ")",
                                                           "VeditComponentRemoveRequest(" + juce::String(secondID) + ")" }));

    pageEditor.keyPressed(vkey('Z', juce::ModifierKeys::ctrlModifier));
    EXPECT_EQ(page->VgetChildCount(), 3);
    EXPECT_EQ(pageEditor.VgetChildCount(), 3);
    EXPECT_EQ(pageEditor.VgetSelectedComponents().size(), 2) << "what the undo put back is selected";
}

TEST_F(VBaseEditorTest, ToTopAndToBackReorderAsOneUndoGroup)
{
    auto* first = vaddBlock({ 100, 100, 50, 40 });
    auto* second = vaddBlock({ 120, 110, 50, 40 });
    auto* third = vaddBlock({ 140, 120, 50, 40 });
    auto& pageEditor = veditPage();
    page->VclearUndoBuffer();

    vselect({ first });
    pageEditor.VmoveSelectionToTop();
    EXPECT_EQ(vmodelsBottomToTop(pageEditor), (std::vector<VComponent*> { second, third, first }));
    EXPECT_EQ(first->VgetDisplayOrder(), 2);
    EXPECT_EQ(second->VgetDisplayOrder(), 0);
    EXPECT_TRUE(page->VisModified());

    pageEditor.VclearSelection();
    vselect({ third });
    pageEditor.VmoveSelectionToBack();
    EXPECT_EQ(vmodelsBottomToTop(pageEditor), (std::vector<VComponent*> { third, second, first }));
    EXPECT_EQ(third->VgetDisplayOrder(), 0);

    page->VperformUndoAction();
    EXPECT_EQ(third->VgetDisplayOrder(), 1);
    EXPECT_EQ(vmodelsBottomToTop(pageEditor), (std::vector<VComponent*> { second, third, first }));
    page->VperformUndoAction();
    EXPECT_EQ(vmodelsBottomToTop(pageEditor), (std::vector<VComponent*> { first, second, third }));
    EXPECT_TRUE(page->VisUndoBufferEmpty());
}

// --- popup, side panels, panel requests ----------------------------------------------------------------------

TEST_F(VBaseEditorTest, TheEmptyAreaOffersPasteAndUndoWhenThereIsSomethingToDo)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    page->VclearUndoBuffer();
    const auto itemsOf = [&pageEditor] {
        juce::PopupMenu menu;
        EXPECT_TRUE(pageEditor.VaddDisplayPopupItems(menu));
        std::vector<std::pair<int, bool>> items;
        for (juce::PopupMenu::MenuItemIterator item(menu); item.next();)
            if (! item.getItem().isSeparator)
                items.emplace_back(item.getItem().itemID, item.getItem().isEnabled);
        return items;
    };
    using Items = std::vector<std::pair<int, bool>>;
    EXPECT_EQ(itemsOf(), (Items { { 34, false }, { 35, false } }));

    vselect({ block });
    pageEditor.VcopySelection();
    vdrag(20, 0);
    EXPECT_EQ(itemsOf(), (Items { { 34, true }, { 35, true } }));

    pageEditor.VperformDisplayPopupAction(34);
    EXPECT_EQ(page->VgetChildCount(), 2);
    pageEditor.VperformDisplayPopupAction(35);
    EXPECT_EQ(page->VgetChildCount(), 1);

    // Closing any editor empties the clipboard that all of them share.
    std::make_unique<VBaseEditor>(page.get()).reset();
    EXPECT_EQ(itemsOf()[0], std::make_pair(34, false));
}

TEST_F(VBaseEditorTest, TheSidePanelShowsTheSelectionElseTheDocument)
{
    VInstalledRecordingSheet installed;
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    auto* sheet = installed.sheet;
    EXPECT_EQ(sheet->lastKind, "container") << "after the rebuild";
    EXPECT_EQ(sheet->editor, &pageEditor);
    EXPECT_EQ(sheet->lastContainer, page.get());

    vselect({ block });
    pageEditor.VendSelectionChange();
    EXPECT_EQ(sheet->lastKind, "components");
    EXPECT_EQ(sheet->lastCount, 1);
    EXPECT_TRUE(sheet->lastAllowed && sheet->lastEditable);

    pageEditor.VsetEditingAllowed(false);
    vdrag(0, 0);
    EXPECT_EQ(sheet->lastKind, "components");
    EXPECT_FALSE(sheet->lastAllowed);

    VObjectPropertyPanel::getInstance().setSize(230, 400);
    EXPECT_EQ(sheet->viewSize, juce::Point<int32_t>(230, 400));
}

TEST_F(VBaseEditorTest, ADoubleClickedContainerAsksForItsEditingPanelAndASizeChangeIsPassedOn)
{
    auto* block = vaddBlock({ 100, 100, 50, 40 });
    auto& pageEditor = veditPage();
    pageEditor.VopenComponentEditor(vviewOf(pageEditor, block));
    EXPECT_TRUE(requests.calls.empty()) << "a plain block has no editing panel";

    page->VsetContainerSize(1200, 900);
    EXPECT_EQ(requests.calls, std::vector<juce::String> { "VeditorSizeChanged(1200,900)" });
    EXPECT_EQ(pageEditor.getBounds(), juce::Rectangle<int>(0, 0, 1200, 900));
}
