// Real gestures on the component library in a window: xdotool types into the search box and drags a leaf onto a
// drop target beside the browser, JUCE delivers the events.

#include "VLibraryTestSupport.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VDragAndDropData.h"

namespace
{
/** Keeps the kind and payload of what is dropped on it. */
class VRecordingDropTarget : public juce::Component,
                             public juce::DragAndDropTarget
{
public:
    bool isInterestedInDragSource(const SourceDetails& details) override
    {
        return VDragAndDropData::VfromDescription(details.description) != nullptr;
    }
    void itemDropped(const SourceDetails& details) override
    {
        const auto* data = VDragAndDropData::VfromDescription(details.description);
        droppedKind = data->VgetKind();
        droppedPayload = data->VgetPayload();
        ++drops;
    }

    int drops = 0;
    int32_t droppedKind = -1;
    void* droppedPayload = nullptr;
};

class VComponentLibraryGestureTest : public VComponentLibraryTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
        VComponentLibraryTest::SetUp();
        browser->setBounds(0, 0, 280, 500);
        target.setBounds(300, 0, 300, 500);
        window.addAndMakeVisible(*browser);
        window.addAndMakeVisible(target);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 600, 500 }));
        ASSERT_TRUE(vmovePointerInto(*browser)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        // The drag image fades out on the desktop's animator, which must be done before the browser goes.
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
        VComponentLibraryTest::TearDown();
    }

    juce::Component window;
    VRecordingDropTarget target;
};
} // namespace

TEST_F(VComponentLibraryGestureTest, TypingASearchNarrowsTheTreeAndALeafDragsItsDefinition)
{
    browser->VsetLibraryType(VComponentSelectionDisplay::schematicLibrary);
    ASSERT_TRUE(vdeliverPostedMessages()); // the tree lays its rows out on the message loop
    const int rowsBefore = vtree().getNumRowsInTree();

    // The box is clicked until it has the keyboard, then the text typed.
    ASSERT_TRUE(vclickOnScreenUntil(vsearchBox(), [&] { return vsearchBox().hasKeyboardFocus(true); }));
    ASSERT_TRUE(vrunXdotool({ "type", "--delay", "40", "Eq" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vsearchBox().getText() == "Eq" && browser->VisSearchActive(); }))
        << "typed: " << vsearchBox().getText();
    vrunMessageLoopUntil([&] { return vrootText() == "Component Search Result"; });
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(vrootText(), "Component Search Result");
    const int rowsAfter = vtree().getNumRowsInTree();
    EXPECT_LT(rowsAfter, rowsBefore);
    auto* root = vtree().getRootItem();
    ASSERT_GT(root->getNumSubItems(), 0);
    EXPECT_EQ(rowsAfter, root->getNumSubItems() + 1);
    for (int index = 0; index < root->getNumSubItems(); ++index)
        EXPECT_TRUE(dynamic_cast<VTreeLeafItem*>(root->getSubItem(index))->VgetText().containsIgnoreCase("eq"));

    // The first result dragged onto the target beside the browser carries its definition.
    auto* leaf = dynamic_cast<VTreeLeafItem*>(root->getSubItem(0));
    ASSERT_NE(leaf, nullptr);
    const auto row = leaf->getItemPosition(true);
    const auto from = vtree().getScreenPosition() + juce::Point<int>(row.getX() + 30, row.getCentreY());
    ASSERT_TRUE(vdragOnScreen(from, target.getScreenBounds().getCentre()));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return target.drops == 1; })) << "the drop arrived";
    EXPECT_EQ(target.droppedKind, VDragAndDropData::dspModuleDefinitionKind);
    EXPECT_EQ(target.droppedPayload, leaf->VgetItem());
    EXPECT_EQ(static_cast<const void*>(leaf->VgetDefinition()), target.droppedPayload);
}
