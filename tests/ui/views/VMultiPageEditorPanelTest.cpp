// The multi-page editor panel: the page shown for the page list's selection, the dragged page's editor moved,
// new pages taking the place of the old while one is shown, deletion, renaming and resizing through the
// dialogs' answers, the page list's strip and the ONLINE lock.

#include "VShownDocument.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "devices/VBaseDevice.h"
#include "model/VModelRegistration.h"
#include "model/VUndoableContainer.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VMultiPageEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** A device whose new page is its child at once, and which makes an editor for it only when told to. */
struct VPageMakingDevice : VNamedComponent, VBaseDevice
{
    VBaseObject* VcreateDefaultChild() override
    {
        auto page = std::make_unique<VUndoableContainer>();
        page->VstoreContainerSize(400, 300);
        auto* made = page.get();
        return VaddChild(page.release()) ? made : nullptr;
    }
    VBaseObject* VcreateObjectEditorForChild(VBaseObject*, VBaseObject* child) override
    {
        auto* page = dynamic_cast<VBaseContainer*>(child);
        return makesEditors && page != nullptr ? new VBaseEditor(page) : nullptr;
    }
    bool makesEditors = false;
};

/** A device of named pages A, B, C (children of 400 x 300) in a multi-page panel of 800 x 500. */
class VMultiPageEditorPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        vregisterModelClasses(VObjectFactory::VgetInstance());
        device.VsetName("Touch panel");
        device.VsetUniqueNamePolicy(true, false);
        host.setSize(804, 504);
        host.addAndMakeVisible(panel);
        panel.VsetPanelBounds(0, 0, 800, 500);
        vfill({ "A", "B", "C" });
    }

    void vfill(const juce::StringArray& names)
    {
        juce::Array<VBaseObject*> editors;
        for (const auto& name : names)
        {
            auto page = std::make_unique<VUndoableContainer>();
            page->VsetName(name);
            page->VstoreContainerSize(400, 300);
            page->VsetOwner(&device);
            ASSERT_TRUE(device.VaddChild(page.get()));
            editors.add(new VBaseEditor(page.release()));
        }
        panel.VsetPages(nullptr, editors, &device);
    }

    /** The page names in the order of the page editors. */
    juce::StringArray vorder() const
    {
        juce::StringArray names;
        for (int index = 0; index < panel.VgetPageEditorCount(); ++index)
            names.add(vnameOf(panel.VgetPageEditor(index)));
        return names;
    }

    static juce::String vnameOf(const VBaseEditor* editor)
    {
        const auto* page = editor != nullptr ? dynamic_cast<VUndoableContainer*>(editor->VgetModelContainer()) : nullptr;
        return page != nullptr ? page->VgetName() : juce::String("-");
    }

    juce::String vshownName() const { return vnameOf(panel.VgetEditor()); }

    VBaseObject* vpage(int index) const
    {
        return dynamic_cast<VBaseObject*>(panel.VgetPageEditor(index)->VgetModelContainer());
    }

    VScriptedMessageBoxes boxes;
    VUndoableContainer device;
    juce::Component host;
    VMultiPageEditorPanel panel { nullptr };
};
} // namespace

TEST_F(VMultiPageEditorPanelTest, TheSelectedPageIsShownAndAnIndexOutsideShowsNothing)
{
    EXPECT_EQ(panel.VgetCurrentPage(), 0);
    EXPECT_EQ(vshownName(), "A");
    EXPECT_EQ(panel.VgetPageList().VgetPageCount(), 3);
    panel.VgetPageList().VselectPage(2);
    EXPECT_EQ(vshownName(), "C");
    EXPECT_EQ(panel.VgetCurrentPage(), 2);
    panel.VshowPage(7);
    EXPECT_EQ(panel.VgetEditor(), nullptr);
    EXPECT_EQ(panel.VgetCurrentPage(), -1);
}

TEST_F(VMultiPageEditorPanelTest, TheDraggedPageMovesNotTheShownOne)
{
    // A is shown; C is dragged to the front.
    panel.VpageDropped(0, vpage(2));
    EXPECT_EQ(vorder(), (juce::StringArray { "C", "A", "B" }));
    EXPECT_EQ(panel.VgetCurrentPage(), 0);
    EXPECT_EQ(vshownName(), "C");
    EXPECT_TRUE(device.VisModified());

    // Dragged from position 0 to 2, a page ends at position 1: it left an earlier place.
    panel.VpageDropped(2, vpage(0));
    EXPECT_EQ(vorder(), (juce::StringArray { "A", "C", "B" }));
    EXPECT_EQ(vshownName(), "C");
    EXPECT_EQ(panel.VgetCurrentPage(), 1);

    // Onto its own place, past the end, or a page of another panel: nothing moves.
    VUndoableContainer stranger;
    for (const auto& [index, page] : { std::pair<int, VBaseObject*> { 1, vpage(1) }, { 4, vpage(0) }, { 0, &stranger } })
    {
        panel.VpageDropped(index, page);
        EXPECT_EQ(vorder(), (juce::StringArray { "A", "C", "B" })) << index;
    }

    // Below the last page: the dragged one becomes the last.
    panel.VpageDropped(3, vpage(0));
    EXPECT_EQ(vorder(), (juce::StringArray { "C", "B", "A" }));
    EXPECT_EQ(vshownName(), "A");
    EXPECT_EQ(panel.VgetCurrentPage(), 2);
    EXPECT_EQ(panel.VgetPageList().VgetPage(2), vpage(2));
}

TEST_F(VMultiPageEditorPanelTest, NewPagesTakeThePlaceOfTheOldWhileOneIsShown)
{
    panel.VgetPageList().VselectPage(1);
    ASSERT_EQ(vshownName(), "B");
    vfill({ "D", "E" });
    EXPECT_EQ(vorder(), (juce::StringArray { "D", "E" }));
    EXPECT_EQ(vshownName(), "D");
    EXPECT_EQ(panel.VgetContent()->getNumChildComponents(), 1);
}

TEST_F(VMultiPageEditorPanelTest, DeletingTheFirstShowsTheNewFirstAndDeletingTheLastLeavesNothingShown)
{
    boxes.pressButton("Yes");
    panel.VdeletePageRequested();
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(120) + "A");
    EXPECT_EQ(vorder(), (juce::StringArray { "B", "C" }));
    EXPECT_EQ(vshownName(), "B");
    EXPECT_EQ(device.VgetChildCount(), 2);

    boxes.pressButton("No");
    panel.VdeletePageRequested();
    EXPECT_EQ(vorder(), (juce::StringArray { "B", "C" }));

    for (int left = 2; left > 0; --left)
    {
        boxes.pressButton("Yes");
        panel.VdeletePageRequested();
    }
    EXPECT_EQ(panel.VgetPageEditorCount(), 0);
    EXPECT_EQ(panel.VgetEditor(), nullptr);
    EXPECT_EQ(panel.VgetCurrentPage(), -1);
}

TEST_F(VMultiPageEditorPanelTest, DeletingAPageClosesThePanelsOpenedFromIt)
{
    auto* pageA = dynamic_cast<VUndoableContainer*>(vpage(0));
    auto* pageB = dynamic_cast<VUndoableContainer*>(vpage(1));
    auto* lobbyOfA = new VShownDocument("Lobby");
    auto* stageOfB = new VShownDocument("Stage");
    ASSERT_TRUE(pageA->VaddChild(lobbyOfA));
    ASSERT_TRUE(pageB->VaddChild(stageOfB));
    const auto lobbyID = lobbyOfA->VgetCompID();
    panel.VeditContainerRequest(lobbyID, lobbyOfA);
    ASSERT_NE(panel.VgetContainerPanel(lobbyID), nullptr);
    panel.VgetPageList().VselectPage(1);
    const auto stageID = static_cast<uint16_t>(lobbyID + 1);
    stageOfB->VsetCompID(stageID);
    panel.VeditContainerRequest(stageID, stageOfB);
    ASSERT_NE(panel.VgetContainerPanel(stageID), nullptr);

    panel.VgetPageList().VselectPage(0);
    boxes.pressButton("Yes");
    panel.VdeletePageRequested();
    EXPECT_EQ(vorder(), (juce::StringArray { "B", "C" }));
    EXPECT_EQ(panel.VgetContainerPanel(lobbyID), nullptr);
    EXPECT_NE(panel.VgetContainerPanel(stageID), nullptr);
}

TEST(VMultiPageEditorPanelAddTest, APageThatGetsNoEditorIsTakenOffTheDeviceAgain)
{
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    vregisterModelClasses(VObjectFactory::VgetInstance());
    VScriptedMessageBoxes boxes;
    VPageMakingDevice device;
    device.VsetUniqueNamePolicy(true, false);
    VMultiPageEditorPanel panel { nullptr };
    VUndoableContainer parentDocument;
    VBaseEditor parentEditor(&parentDocument);
    juce::Array<VBaseObject*> none;
    panel.VsetPages(&parentEditor, none, &device);
    device.VsetModified(false);

    auto& dialog = VAsyncUserInputDialog::getInstance();
    dialog.VsetInput("", "Lobby");
    panel.VmodalDialogResultCallback(VMultiPageEditorPanel::addDialogId, 0);
    EXPECT_EQ(device.VgetChildCount(), 0);
    EXPECT_EQ(panel.VgetPageEditorCount(), 0);
    EXPECT_FALSE(device.VisModified());

    device.makesEditors = true;
    dialog.VsetInput("", "Lobby");
    panel.VmodalDialogResultCallback(VMultiPageEditorPanel::addDialogId, 0);
    EXPECT_EQ(device.VgetChildCount(), 1);
    EXPECT_EQ(panel.VgetPageEditorCount(), 1);
    EXPECT_TRUE(device.VisModified());
}

TEST_F(VMultiPageEditorPanelTest, RenameAnswersAreCheckedAndATakenNameIsReplacedOnlyWhenAgreed)
{
    auto& dialog = VAsyncUserInputDialog::getInstance();
    const struct
    {
        const char* typed;
        int32_t result;
        const char* answer; // to message 121, when asked
        int message;        // the box asked first, 0 for none
        const char* name;   // page A's name afterwards
    } cases[] = {
        { "Lobby", 1, nullptr, 0, "A" },     // Cancel
        { "", 0, nullptr, 118, "A" },        // empty
        { "A", 0, nullptr, 119, "A" },       // the same
        { "B", 0, "No", 121, "A" },          // in use, refused
        { "Lobby", 0, nullptr, 0, "Lobby" }, // free
    };
    for (const auto& row : cases)
    {
        panel.VgetPageList().VselectPage(0);
        const int asked = boxes.getNumAsked();
        if (row.message == 118 || row.message == 119)
            boxes.pressButton("Ok");
        if (row.answer != nullptr)
            boxes.pressButton(row.answer);
        dialog.VsetInput("", row.typed);
        panel.VmodalDialogResultCallback(VMultiPageEditorPanel::renameDialogId, row.result);
        EXPECT_EQ(boxes.getNumAsked(), asked + (row.message != 0 ? 1 : 0)) << row.typed;
        if (row.message != 0 && boxes.getNumAsked() > asked)
        {
            EXPECT_TRUE(boxes.getAsked().back().message.startsWith(vgetMessage(row.message))) << row.typed;
        }
        EXPECT_EQ(vnameOf(panel.VgetPageEditor(0)), row.name) << row.typed;
    }
    // A taken name agreed to becomes the suggested one.
    boxes.pressButton("Yes");
    dialog.VsetInput("", "B");
    panel.VmodalDialogResultCallback(VMultiPageEditorPanel::renameDialogId, 0);
    EXPECT_NE(vnameOf(panel.VgetPageEditor(0)), "B");
    EXPECT_TRUE(boxes.getAsked().back().message.endsWith(vnameOf(panel.VgetPageEditor(0))));
    EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
}

TEST_F(VMultiPageEditorPanelTest, ResizingGivesEveryPageTheChosenSize)
{
    auto& dialog = VAsyncControlPageSizeDialog::getInstance();
    dialog.VsetPanelSize(640, 480, 0, {}, nullptr, nullptr, true);
    panel.VmodalDialogResultCallback(VMultiPageEditorPanel::resizeDialogId, 1); // Cancel
    EXPECT_EQ(panel.VgetPageEditor(2)->VgetModelContainer()->VgetContainerWidth(), 400);
    dialog.VsetPanelSize(640, 480, 0, {}, nullptr, nullptr, true);
    panel.VmodalDialogResultCallback(VMultiPageEditorPanel::resizeDialogId, 0);
    for (int index = 0; index < 3; ++index)
    {
        const auto* page = panel.VgetPageEditor(index)->VgetModelContainer();
        EXPECT_EQ(juce::Point<int>(page->VgetContainerWidth(), page->VgetContainerHeight()), juce::Point<int>(640, 480))
            << index;
    }
}

TEST_F(VMultiPageEditorPanelTest, TheStripCollapsesTo20AndExpandsToTheWidthTheUserGaveIt)
{
    auto& list = panel.VgetPageList();
    EXPECT_EQ(list.getBounds(), juce::Rectangle<int>(2, panel.VgetTitleBarHeight() + 2, 140, 500 - panel.VgetTitleBarHeight() - 4));
    list.setSize(180, list.getHeight());
    panel.VtopLevelPanelResized(VTopLevelPanelResizeListener::pageList);
    EXPECT_EQ(panel.VgetExpandedPageListWidth(), 180);
    list.VsetCollapsed(true);
    EXPECT_EQ(list.getWidth(), 20);
    list.VsetCollapsed(false);
    EXPECT_EQ(list.getWidth(), 180);
    panel.VtopLevelPanelResized(VTopLevelPanelResizeListener::componentLibraryPanel); // not the page list's
    EXPECT_EQ(list.getWidth(), 180);
}

TEST_F(VMultiPageEditorPanelTest, OnlineLocksThePageListAndEveryPageEditor)
{
    panel.VsetDisplayMode(1, 0, nullptr);
    EXPECT_EQ(panel.VgetPageList().VgetDisplayMode(), 1);
    for (int index = 0; index < 3; ++index)
        EXPECT_FALSE(panel.VgetPageEditor(index)->VisEditingAllowed()) << index;
    panel.VsetDisplayMode(0, 0, nullptr);
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(panel.VgetPageEditor(index)->VisEditingAllowed()) << index;
}
