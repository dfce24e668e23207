// Real gestures on a project editor in a window beside the component library: xdotool drags a device from the
// library into the editor, then opens the new block's popup and maps it to a discovered device with the keys.

#include "support/VTestWindowSystem.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VDeviceBlockTestSupport.h"
#include "ui/kit/VTreeLeafItem.h"

namespace
{
class VProjectEditorGestureTest : public VDeviceBlockTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
        VDeviceBlockTest::SetUp();
        browser = std::make_unique<VComponentSelectionDisplay>();
        browser->VsetLibraryType(VComponentSelectionDisplay::projectLibrary);
        browser->setBounds(0, 0, 280, 600);
        editor->setBounds(300, 0, 700, 600);
        window.addAndMakeVisible(*browser);
        window.addAndMakeVisible(*editor);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 1000, 600 }));
        ASSERT_TRUE(vmovePointerInto(*browser)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        if (vopenMenuWindow() != nullptr)
            juce::PopupMenu::dismissAllActiveMenus();
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
        browser.reset();
        VDeviceBlockTest::TearDown();
    }

    juce::TreeView& vtree() { return *dynamic_cast<juce::TreeView*>(browser->findChildWithID("libraryTree")); }

    /** The library's leaf of the definition, after a search for its description. */
    VTreeLeafItem* vleafOf(int32_t definitionID)
    {
        const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(definitionID);
        if (definition == nullptr)
            return nullptr;
        auto& search = *dynamic_cast<juce::TextEditor*>(browser->findChildWithID("searchBox"));
        search.setText(definition->VgetDesc(), false);
        browser->textEditorTextChanged(search);
        vdeliverPostedMessages(); // the tree's posted update
        auto* root = vtree().getRootItem();
        for (int index = 0; root != nullptr && index < root->getNumSubItems(); ++index)
            if (auto* leaf = dynamic_cast<VTreeLeafItem*>(root->getSubItem(index));
                leaf != nullptr && leaf->VgetDefinition() == definition)
                return leaf;
        return nullptr;
    }

    juce::Component window;
    std::unique_ptr<VComponentSelectionDisplay> browser;
    VScopedPointer pointer;
};
} // namespace

TEST_F(VProjectEditorGestureTest, ADeviceDraggedFromTheLibraryIsPlacedAndMappedFromItsPopup)
{
    auto* leaf = vleafOf(tenoroControlID);
    ASSERT_NE(leaf, nullptr);
    const auto row = leaf->getItemPosition(true);
    const auto from = vtree().getScreenPosition() + juce::Point<int>(row.getX() + 30, row.getCentreY());
    const auto to = editor->getScreenPosition() + juce::Point<int>(157, 123);
    ASSERT_TRUE(vdragOnScreen(from, to));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return project->VgetChildCount() == 1; })) << "the drop arrived";
    int32_t index = 0;
    auto* device = dynamic_cast<VBaseDevice*>(project->VgetNextChild(index));
    ASSERT_NE(device, nullptr);
    auto* placed = dynamic_cast<VSizableComponent*>(device);
    EXPECT_EQ(juce::Point<int32_t>(placed->VgetX(), placed->VgetY()), juce::Point<int32_t>(150, 120));
    auto* block = vblockOf(*device);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(editor->VgetSelectedComponents().size(), 1);

    // A discovered device of the model; the block's popup, then "Map Physical Device ..." and its first entry.
    vdiscover<VFakePhysical<VTenoroControlPhysicalDevice>>(0x91, "Foyer panel", device->VgetPhysicalModelName());
    vdeliverPostedMessages(); // the discovery's posted news
    // The popup by a right click (made again only while no popup came), then Down to "Map Physical Device ...",
    // Right to its submenu and Return for its first entry: each key once the menu it goes to is on the screen.
    const auto menus = [] {
        std::vector<juce::Component*> open;
        auto& desktop = juce::Desktop::getInstance();
        for (int place = 0; place < desktop.getNumComponents(); ++place)
            if (auto* component = desktop.getComponent(place);
                component != nullptr && component->isShowing() && component->getName() == "menu")
                open.push_back(component);
        return open;
    };
    ASSERT_TRUE(vclickOnScreenUntil(*block, [&] { return ! menus().empty(); }, 3000, 3)) << "the popup opened";
    ASSERT_EQ(menus().size(), 1u);
    ASSERT_TRUE(vwaitForWindowOnScreen(*menus()[0]));
    ASSERT_TRUE(vrunXdotool({ "key", "Down", "key", "Right" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return menus().size() == 2; })) << "the submenu opened";
    ASSERT_TRUE(vwaitForWindowOnScreen(*menus()[1]));
    ASSERT_TRUE(vrunXdotool({ "key", "Return" }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return device->VgetMappedDeviceID() == 0x91; }))
        << "mapped to the discovered device";
    EXPECT_EQ(vdeviceStatusLines(*device, true).macLine, "Mac : 00-11-22-33-44-91");
}
