// The two side panels of the main window: their frame's layout at both edges, collapsing and expanding with the
// notices to the main component, the width the border allows, and the ONLINE notice.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VLibraryTestSupport.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VObjectPropertyPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
struct VRecordingResizeListener : VTopLevelPanelResizeListener
{
    void VtopLevelPanelResized(int32_t reason) override { reasons.push_back(reason); }
    std::vector<int32_t> reasons;
};

struct VSidePanelCase
{
    const char* name;
    std::function<VSidePanelFrame&()> panel;
    std::function<void()> remove;
    int32_t reason;
    // The layout at 250 x 600.
    juce::Rectangle<int> buttons, title;
    bool borderOnRight;
};

std::vector<VSidePanelCase> vsidePanels()
{
    return {
        { "component library", [] () -> VSidePanelFrame& { return VComponentSelectionPanel::getInstance(); },
          [] { VComponentSelectionPanel::VdeleteInstance(); }, 0, { 230, 0, 20, 20 }, { 0, 0, 230, 20 }, true },
        { "object property", [] () -> VSidePanelFrame& { return VObjectPropertyPanel::getInstance(); },
          [] { VObjectPropertyPanel::VdeleteInstance(); }, 1, { 0, 0, 20, 20 }, { 20, 0, 230, 20 }, false },
    };
}
} // namespace

TEST(VSidePanelsTest, TheFrameIsLaidOutAtItsEdgeAndTellsTheMainComponentAfterEachLayout)
{
    vstartTestWindowSystem();
    for (const auto& row : vsidePanels())
    {
        SCOPED_TRACE(row.name);
        auto& panel = row.panel();
        VRecordingResizeListener listener;
        panel.VaddResizeListener(&listener);
        panel.VaddResizeListener(&listener);
        panel.VaddResizeListener(nullptr);
        panel.setSize(250, 600);
        EXPECT_EQ(listener.reasons, std::vector<int32_t> { row.reason });

        EXPECT_EQ(panel.VgetCollapseButton().getBounds(), row.buttons);
        EXPECT_EQ(panel.VgetExpandButton().getBounds(), row.buttons);
        EXPECT_EQ(panel.VgetTitleLabel().getBounds(), row.title);
        EXPECT_EQ(panel.VgetExpandStrip().getBounds(), juce::Rectangle<int>(0, 20, 250, 580));
        EXPECT_EQ(panel.VgetResizer().getBounds(), panel.getLocalBounds());
        const auto border = panel.VgetResizer().getBorderThickness();
        EXPECT_EQ(border.getRight(), row.borderOnRight ? 3 : 0);
        EXPECT_EQ(border.getLeft(), row.borderOnRight ? 0 : 3);
        // A fresh panel: expanded, in design mode, no notice.
        EXPECT_TRUE(panel.VgetCollapseButton().isVisible());
        EXPECT_FALSE(panel.VgetExpandButton().isVisible());
        EXPECT_FALSE(panel.VgetRotatedTitle().isVisible());
        EXPECT_FALSE(panel.VgetExpandStrip().isVisible());
        EXPECT_EQ(panel.VgetOnlineNotice().getParentComponent(), nullptr);
        EXPECT_EQ(panel.getIndexOfChildComponent(&panel.VgetTitleLabel()), panel.getNumChildComponents() - 1);

        // Collapsed to its 20 px strip, the turned title covers the strip below the button and reads upwards.
        panel.VsetCollapsed(true);
        panel.setSize(20, 600);
        const auto turned = panel.VgetRotatedTitle().getBoundsInParent();
        EXPECT_EQ(turned, juce::Rectangle<int>(0, 20, 20, 580));
        EXPECT_EQ(panel.VgetRotatedTitle().VgetOrientation(), 1);
        panel.VremoveResizeListener(&listener);
        row.remove();
    }
}

TEST(VSidePanelsTest, CollapseAndExpandSwapTheButtonsAndTellOnlyOnAChange)
{
    vstartTestWindowSystem();
    for (const auto& row : vsidePanels())
    {
        SCOPED_TRACE(row.name);
        auto& panel = row.panel();
        panel.setSize(250, 600);
        VRecordingResizeListener listener;
        panel.VaddResizeListener(&listener);

        panel.VgetCollapseButton().triggerClick();
        ASSERT_TRUE(vdeliverPostedMessages());
        EXPECT_TRUE(panel.VisCollapsed());
        EXPECT_FALSE(panel.VgetCollapseButton().isVisible());
        EXPECT_TRUE(panel.VgetExpandButton().isVisible());
        EXPECT_TRUE(panel.VgetRotatedTitle().isVisible());
        EXPECT_TRUE(panel.VgetExpandStrip().isVisible());
        EXPECT_EQ(listener.reasons, std::vector<int32_t> { row.reason });

        panel.VsetCollapsed(true); // unchanged: nobody is told
        EXPECT_EQ(listener.reasons.size(), 1u);

        // A click on the strip expands it, as the expand button does.
        const auto point = panel.VgetExpandStrip().getLocalBounds().getCentre().toFloat();
        const juce::MouseEvent release(juce::Desktop::getInstance().getMainMouseSource(), point,
                                       juce::ModifierKeys(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                       &panel.VgetExpandStrip(), &panel.VgetExpandStrip(), juce::Time::getCurrentTime(),
                                       point, juce::Time::getCurrentTime(), 1, false);
        panel.VgetExpandStrip().mouseUp(release);
        EXPECT_FALSE(panel.VisCollapsed());
        EXPECT_TRUE(panel.VgetCollapseButton().isVisible());
        EXPECT_FALSE(panel.VgetExpandStrip().isVisible());
        EXPECT_EQ(listener.reasons.size(), 2u);

        panel.VsetCollapsed(true);
        panel.VgetExpandButton().triggerClick();
        ASSERT_TRUE(vdeliverPostedMessages());
        EXPECT_FALSE(panel.VisCollapsed());
        EXPECT_EQ(listener.reasons.size(), 4u);
        panel.VremoveResizeListener(&listener);
        row.remove();
    }
}

TEST(VSidePanelsTest, TheBorderKeepsTheWidthFrom100To350)
{
    vstartTestWindowSystem();
    for (const auto& row : vsidePanels())
    {
        SCOPED_TRACE(row.name);
        juce::Component window;
        window.setSize(1200, 600);
        auto& panel = row.panel();
        const int x = row.borderOnRight ? 0 : 950;
        window.addAndMakeVisible(panel);
        panel.setBounds(x, 0, 250, 600);
        VRecordingResizeListener listener;
        panel.VaddResizeListener(&listener);
        // What the border asks for while dragged: its own edge moved, the other kept.
        auto& constrainer = const_cast<juce::ComponentBoundsConstrainer&>(panel.VgetConstrainer());
        const struct
        {
            int proposedWidth, expectedWidth;
        } drags[] = { { 50, 100 }, { 99, 100 }, { 180, 180 }, { 350, 350 }, { 600, 350 } };
        for (const auto& drag : drags)
        {
            SCOPED_TRACE(drag.proposedWidth);
            const juce::Rectangle<int> proposed(row.borderOnRight ? x : x + 250 - drag.proposedWidth, 0,
                                                drag.proposedWidth, 600);
            constrainer.setBoundsForComponent(&panel, proposed, false, ! row.borderOnRight, false, row.borderOnRight);
            EXPECT_EQ(panel.getWidth(), drag.expectedWidth);
            if (! row.borderOnRight)
            {
                EXPECT_EQ(panel.getRight(), x + 250) << "the left border keeps the right edge";
            }
        }
        EXPECT_FALSE(listener.reasons.empty());
        EXPECT_EQ(listener.reasons.back(), row.reason);
        panel.VremoveResizeListener(&listener);
        window.removeChildComponent(&panel);
        row.remove();
    }
}

TEST(VSidePanelsTest, TheOnlineNoticeCoversAnExpandedPanelOnlyAndTheLibraryHidesItsTree)
{
    vstartTestWindowSystem();
    // The libraries go with the test, so that none of their tables is left at the leak check of the program's end.
    struct VUnloadAtEnd
    {
        ~VUnloadAtEnd() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }
    } unloadAtEnd;
    ASSERT_TRUE(vloadEmbeddedLibraries());
    auto& library = VComponentSelectionPanel::getInstance();
    library.VsetLibraryDisplay(std::make_unique<VComponentSelectionDisplay>());
    library.VsetLibraryType(1);
    auto* tree = library.VgetLibraryDisplay()->findChildWithID("libraryTree");
    ASSERT_NE(tree, nullptr);

    for (const auto& row : vsidePanels())
    {
        SCOPED_TRACE(row.name);
        auto& panel = row.panel();
        panel.setSize(250, 600);
        const auto& notice = panel.VgetOnlineNotice();

        // ONLINE while collapsed: no notice until the panel is expanded.
        panel.VsetCollapsed(true);
        panel.VsetOnlineMode(1);
        EXPECT_EQ(notice.getParentComponent(), &panel);
        EXPECT_FALSE(notice.isVisible());
        panel.VsetCollapsed(false);
        EXPECT_TRUE(notice.isVisible());
        EXPECT_EQ(notice.getBounds(), juce::Rectangle<int>(0, 20, 247, 580));
        EXPECT_EQ(notice.getText(), vgetText(274));
        EXPECT_GT(panel.getIndexOfChildComponent(&notice), panel.getIndexOfChildComponent(&panel.VgetTitleLabel()));
        if (&panel == &library)
        {
            EXPECT_FALSE(tree->isVisible());
        }

        panel.VsetCollapsed(true);
        EXPECT_FALSE(notice.isVisible());
        panel.VsetCollapsed(false);
        panel.VsetOnlineMode(0);
        EXPECT_EQ(notice.getParentComponent(), nullptr);
        if (&panel == &library)
        {
            EXPECT_TRUE(tree->isVisible());
        }
    }
    VComponentSelectionPanel::VdeleteInstance();
    VObjectPropertyPanel::VdeleteInstance();
}
