#include "ui/editors/VPageSelectionDisplay.h"

#include "VPanelPageTestSupport.h"

#include "core/object/VObjectTypeIDs.h"
#include "model/VProjectPreset.h"
#include "ui/editors/VPageSelectionDisplayListener.h"
#include "ui/kit/VRotatableLabel.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"
#include "ui/kit/VTreeBranchItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
/** Records every call of the page list as a text, with the names of the pages it passes. */
class VRecordingPageSelectionListener : public VPageSelectionDisplayListener,
                                        public VTopLevelPanelResizeListener
{
public:
    void VpageSelected(int32_t index, VBaseObject* page) override { vrecord("selected", index, page); }
    void VaddPageRequested() override { calls.push_back("add"); }
    void VrenamePageRequested() override { calls.push_back("rename"); }
    void VdeletePageRequested() override { calls.push_back("delete"); }
    void VresizePanelRequested() override { calls.push_back("resize"); }
    void VpageDropped(int32_t index, VBaseObject* page) override { vrecord("dropped", index, page); }
    void VtopLevelPanelResized(int32_t reason) override { calls.push_back("layout " + juce::String(reason)); }

    std::vector<juce::String> calls;

private:
    void vrecord(const char* what, int32_t index, VBaseObject* page)
    {
        const auto* named = dynamic_cast<VNamedComponent*>(page);
        calls.push_back(juce::String(what) + " " + juce::String(index) + " " + (named != nullptr ? named->VgetName() : "?"));
    }
};

class VPageSelectionDisplayTest : public VPanelPageTest
{
protected:
    void SetUp() override
    {
        VPanelPageTest::SetUp();
        pages = vmakePage(nullptr);
        ASSERT_NE(pages, nullptr);
        list.VaddPageSelectionListener(&listener);
        list.VaddResizeListener(&listener);
        list.setSize(200, 400);
        listener.calls.clear();
    }

    /** A page of that name added to the page container, then given the display order. */
    VControlPanelContainer* vaddPage(const juce::String& name, int32_t order)
    {
        auto page = vmakePage(nullptr);
        page->VsetName(name);
        auto* added = page.get();
        if (! pages->VaddChild(page.release()))
            return nullptr;
        added->VsetDisplayOrder(order);
        return added;
    }

    juce::StringArray vlistedNames() const
    {
        juce::StringArray names;
        for (int32_t index = 0; index < list.VgetPageCount(); ++index)
            names.add(dynamic_cast<VNamedComponent*>(list.VgetPage(index))->VgetName());
        return names;
    }

    std::unique_ptr<VControlPanelContainer> pages;
    VPageSelectionDisplay list;
    VRecordingPageSelectionListener listener;
};

TEST_F(VPageSelectionDisplayTest, PagesAreListedInDisplayOrderAndAGapHidesNone)
{
    vaddPage("Main", 3);
    vaddPage("Zones", 0);
    vaddPage("Music", 1);
    list.VsetPageList(pages.get());
    EXPECT_EQ(vlistedNames(), juce::StringArray({ "Zones", "Music", "Main" }));
    EXPECT_TRUE(list.VgetRenameButton().isEnabled());
    EXPECT_TRUE(list.VgetDeleteButton().isEnabled());
    EXPECT_TRUE(list.VgetResizePanelButton().isEnabled());
    EXPECT_FALSE(list.VgetTree().isRootItemVisible());

    // Filled again, the list shows what the container holds now; a null container changes nothing.
    pages->VremoveChild(list.VgetPage(1));
    list.VsetPageList(pages.get());
    EXPECT_EQ(vlistedNames(), juce::StringArray({ "Zones", "Main" }));
    list.VsetPageList(nullptr);
    EXPECT_EQ(list.VgetPageCount(), 2);
}

TEST_F(VPageSelectionDisplayTest, AContainerWithoutNamedPagesGivesAnEmptyListWhoseCommandsWaitButAdd)
{
    auto preset = vcreateObjectAs<VProjectPreset>(VTypeID::projectPreset, nullptr);
    ASSERT_TRUE(pages->VaddChild(preset.release()));
    list.VsetPageList(pages.get());
    EXPECT_EQ(list.VgetPageCount(), 0);
    EXPECT_TRUE(list.VgetAddButton().isEnabled());
    EXPECT_FALSE(list.VgetRenameButton().isEnabled());
    EXPECT_FALSE(list.VgetDeleteButton().isEnabled());
    EXPECT_FALSE(list.VgetResizePanelButton().isEnabled());

    // Back in design mode the commands go by the pages listed, not by the container, which may be gone.
    list.VsetOnlineMode(1);
    pages.reset();
    list.VsetOnlineMode(0);
    EXPECT_TRUE(list.VgetAddButton().isEnabled());
    EXPECT_FALSE(list.VgetRenameButton().isEnabled());
    EXPECT_FALSE(list.VgetDeleteButton().isEnabled());
}

TEST_F(VPageSelectionDisplayTest, TheCommandsReachTheListenersInDesignModeOnly)
{
    vaddPage("Main", 0);
    list.VsetPageList(pages.get());
    juce::Button* buttons[] = { &list.VgetAddButton(), &list.VgetRenameButton(), &list.VgetDeleteButton(),
                                &list.VgetResizePanelButton() };
    for (auto* button : buttons)
        list.buttonClicked(button);
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "add", "rename", "delete", "resize" }));

    list.VsetOnlineMode(1);
    listener.calls.clear();
    for (auto* button : buttons)
    {
        EXPECT_FALSE(button->isEnabled());
        list.buttonClicked(button); // forced past the disabled button
    }
    EXPECT_TRUE(listener.calls.empty());

    list.VsetOnlineMode(0);
    for (auto* button : buttons)
        EXPECT_TRUE(button->isEnabled());
}

TEST_F(VPageSelectionDisplayTest, TheArrowsCollapseAndExpandInEitherModeAndTellThePanel)
{
    list.VsetOnlineMode(1);
    list.buttonClicked(&list.VgetCollapseButton());
    EXPECT_TRUE(list.VisCollapsed());
    EXPECT_FALSE(list.VgetCollapseButton().isVisible());
    EXPECT_TRUE(list.VgetExpandButton().isVisible());
    EXPECT_TRUE(list.VgetTitle().isVisible());
    EXPECT_FALSE(list.VgetAddButton().isVisible());
    EXPECT_TRUE(list.VgetTree().isVisible());
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "layout 2" }));

    list.VsetCollapsed(true); // already collapsed: nothing
    EXPECT_EQ(listener.calls.size(), 1u);

    list.buttonClicked(&list.VgetExpandButton());
    EXPECT_FALSE(list.VisCollapsed());
    EXPECT_TRUE(list.VgetCollapseButton().isVisible());
    EXPECT_FALSE(list.VgetTitle().isVisible());
    EXPECT_TRUE(list.VgetResizePanelButton().isVisible());
    EXPECT_EQ(listener.calls.size(), 2u);
}

TEST_F(VPageSelectionDisplayTest, SelectingAPageReportsItAsAClickWouldAndADropAsksForTheMove)
{
    vaddPage("One", 0);
    vaddPage("Two", 1);
    auto* third = vaddPage("Three", 2);
    list.VsetPageList(pages.get());
    list.VselectPage(2);
    list.VselectPage(3);
    list.VselectPage(-1);
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "selected 2 Three" }));

    // A page leaf dropped on the list: the insertion index and the page, the list itself unchanged.
    listener.calls.clear();
    auto* root = dynamic_cast<VTreeBranchItem*>(list.VgetTree().getRootItem());
    ASSERT_NE(root, nullptr);
    VDragAndDropData::Ptr data = new VDragAndDropData(VDragAndDropData::pageKind);
    data->VsetPayload(static_cast<VBaseObject*>(third));
    root->itemDropped({ juce::var(data.get()), nullptr, {} }, 0);
    EXPECT_EQ(listener.calls, (std::vector<juce::String> { "dropped 0 Three" }));
    EXPECT_EQ(vlistedNames(), juce::StringArray({ "One", "Two", "Three" }));
}

TEST(VPageSelectionLayoutTest, TheThreeButtonsShareTheWidthInThirds)
{
    struct Case
    {
        int32_t width;
        int32_t third;
    };
    for (const auto& item : { Case { 200, 66 }, Case { 100, 33 }, Case { 250, 83 } })
    {
        const auto layout = vpageSelectionLayout(item.width, 500);
        SCOPED_TRACE(item.width);
        EXPECT_EQ(layout.add, juce::Rectangle<int32_t>(0, 20, item.third, 20));
        EXPECT_EQ(layout.remove, juce::Rectangle<int32_t>(item.third, 20, item.third, 20));
        EXPECT_EQ(layout.rename, juce::Rectangle<int32_t>(2 * item.third, 20, item.third, 20));
        EXPECT_EQ(layout.resizePanel, juce::Rectangle<int32_t>(0, 0, item.width - 20, 20));
        EXPECT_EQ(layout.arrow, juce::Rectangle<int32_t>(item.width - 20, 0, 20, 20));
        EXPECT_EQ(layout.tree, juce::Rectangle<int32_t>(0, 40, item.width - 3, 480));
    }
}

TEST_F(VPageSelectionDisplayTest, TheRightEdgeKeepsTheWidthBetweenTheLimits)
{
    juce::Component parent;
    parent.setSize(1000, 800);
    parent.addAndMakeVisible(list);
    list.setBounds(0, 0, 200, 400);
    auto& constrainer = list.VgetConstrainer();
    for (const auto& [asked, kept] : { std::pair { 40, 100 }, std::pair { 180, 180 }, std::pair { 400, 250 } })
    {
        constrainer.setBoundsForComponent(&list, { 0, 0, asked, 400 }, false, false, false, true);
        EXPECT_EQ(list.getWidth(), kept) << asked;
    }
    parent.removeChildComponent(&list);
}
} // namespace

namespace
{
TEST_F(VPageSelectionDisplayTest, ACaptionCutByItsNarrowButtonShowsWholeAsItsTooltip)
{
    {
        // the largest font at the narrowest list, where not even shared by need the row holds the captions
        const VScopedScreenLanguage german(3, 0);
        VPageSelectionDisplay wide;
        wide.setSize(VPageSelectionDisplay::minimumWidth, 400);
        EXPECT_EQ(wide.VgetRenameButton().getTooltip(), "Umbenennen");
    }
    const VScopedScreenLanguage english(0, 3);
    VPageSelectionDisplay narrow;
    narrow.setSize(200, 400);
    for (auto* button : { &narrow.VgetAddButton(), &narrow.VgetDeleteButton(), &narrow.VgetRenameButton(),
                          &narrow.VgetResizePanelButton() })
        EXPECT_TRUE(button->getTooltip().isEmpty()) << button->getButtonText();
}
} // namespace
