// Real gestures under the window system: controls dragged with xdotool from the component library's panel tree
// onto panel pages in their editors, JUCE delivering the drag and the drop.

#include "VPanelPageTestSupport.h"

#include "core/text/VLocalisedText.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VControlPanelEditor.h"
#include "ui/kit/VTreeLeafItem.h"

#include <functional>

namespace
{
class VControlPanelEditorGestureTest : public VPanelPageTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VPanelPageTest::SetUp();
        withElements = vmakePage(supporting.get(), 400, 240);
        withoutElements = vmakePage(unsupporting.get(), 400, 240);
        editorWith = std::make_unique<VControlPanelEditor>(withElements.get());
        editorWithout = std::make_unique<VControlPanelEditor>(withoutElements.get());
        for (auto* editor : { editorWith.get(), editorWithout.get() })
            editor->VrebuildFromModel();
        browser.setBounds(0, 0, 280, 500);
        browser.VsetLibraryType(VComponentSelectionDisplay::controlPanelLibrary);
        editorWith->setTopLeftPosition(300, 0);
        editorWithout->setTopLeftPosition(300, 260);
        window.addAndMakeVisible(browser);
        window.addAndMakeVisible(*editorWith);
        window.addAndMakeVisible(*editorWithout);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 720, 520 }));
        ASSERT_TRUE(vmovePointerInto(browser)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
        editorWith.reset();
        editorWithout.reset();
    }

    juce::TreeView& vtree() { return *dynamic_cast<juce::TreeView*>(browser.findChildWithID("libraryTree")); }

    /** The leaf of the definition, its branches opened on the way; null when the tree has none. */
    VTreeLeafItem* vopenLeafOf(int32_t definitionID)
    {
        std::function<VTreeLeafItem*(juce::TreeViewItem&)> find = [&](juce::TreeViewItem& item) -> VTreeLeafItem* {
            for (int index = 0; index < item.getNumSubItems(); ++index)
            {
                auto* child = item.getSubItem(index);
                if (auto* leaf = dynamic_cast<VTreeLeafItem*>(child))
                {
                    if (leaf->VgetDefinition() != nullptr && leaf->VgetDefinition()->VgetID() == definitionID)
                        return leaf;
                    continue;
                }
                const bool wasOpen = child->isOpen();
                child->setOpen(true);
                if (auto* found = find(*child))
                    return found;
                child->setOpen(wasOpen);
            }
            return nullptr;
        };
        auto* leaf = find(*vtree().getRootItem());
        if (leaf != nullptr)
        {
            vtree().scrollToKeepItemVisible(leaf);
            vdeliverPostedMessages();
        }
        return leaf;
    }

    /** Drags the definition's leaf to the point of the editor. */
    void vdragLeaf(int32_t definitionID, juce::Component& editor, juce::Point<int> point)
    {
        ASSERT_TRUE(vwaitForDragToEnd(vtree())); // a drag starts only once the one before has ended
        auto* leaf = vopenLeafOf(definitionID);
        ASSERT_NE(leaf, nullptr) << definitionID;
        const auto row = leaf->getItemPosition(true);
        const auto from = vtree().getScreenPosition() + juce::Point<int>(row.getX() + 30, row.getCentreY());
        ASSERT_TRUE(vdragOnScreen(from, editor.getScreenPosition() + point));
    }

    juce::Component window;
    VComponentSelectionDisplay browser;
    std::unique_ptr<VControlPanelContainer> withElements, withoutElements;
    std::unique_ptr<VControlPanelEditor> editorWith, editorWithout;
};
} // namespace

TEST_F(VControlPanelEditorGestureTest, ControlsDraggedFromTheLibraryLandOnThePageOrAreRefusedByName)
{
    vdragLeaf(lineID, *editorWith, { 57, 33 });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vitemsOf(*withElements, lineID).size() == 1; }))
        << "the line arrived";
    const auto* line = vitemsOf(*withElements, lineID)[0];
    EXPECT_EQ(juce::Point<int32_t>(line->VgetX(), line->VgetY()), juce::Point<int32_t>(50, 30));

    vdragLeaf(labelID, *editorWithout, { 123, 77 });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vitemsOf(*withoutElements, labelID).size() == 1; }))
        << "the label arrived";
    EXPECT_EQ(vitemsOf(*withoutElements, labelID)[0]->VgetX(), 120);

    vdragLeaf(lineID, *editorWithout, { 200, 100 });
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAsked() == 1; })) << "the refusal was shown";
    EXPECT_EQ(boxes.getAsked().front().message, vgetMessage(226) + "\n\n    - Line");
    EXPECT_TRUE(vitemsOf(*withoutElements, lineID).isEmpty());
}
