// Real mouse gestures on a child panel in a window under Xvfb: a title-bar drag moves it in 10 px steps and its
// border never makes it narrower than 120 px.

#include "support/VTestWindowSystem.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VBaseTitleBarPanel.h"

#include <gtest/gtest.h>

TEST(VBaseTitleBarPanelGestureTest, DraggingTheTitleMovesInTenPixelStepsAndTheBorderStopsAtTheMinimumWidth)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    vloadSharedGUIResources();
    const VScopedPointer pointer;

    juce::Component window;
    VBaseTitleBarPanel parent(nullptr, 0);
    VBaseTitleBarPanel child(&parent);
    window.addAndMakeVisible(parent);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 809, 420 }));
    parent.VsetPanelBounds(0, 0, 805, 420);
    parent.addAndMakeVisible(child);
    child.VsetPanelBounds(100, 100, 200, 150);
    ASSERT_TRUE(vmovePointerInto(child));

    const auto title = child.VgetTitleBar()->getScreenBounds().getTopLeft() + juce::Point<int>(60, 7);
    ASSERT_TRUE(vdragOnScreen(title, title + juce::Point<int>(37, -15)));
    vrunMessageLoopUntil([&] { return child.getPosition() != juce::Point<int>(100, 100); }, 1000);
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(130, 90, 200, 150));
    EXPECT_FALSE(child.VisDragging());
    EXPECT_TRUE(child.VgetTitleBar()->VisActive());

    const auto screen = child.getScreenBounds();
    const juce::Point<int> rightEdge(screen.getRight() - 2, screen.getCentreY());
    ASSERT_TRUE(vdragOnScreen(rightEdge, rightEdge - juce::Point<int>(170, 0)));
    vrunMessageLoopUntil([&] { return child.getWidth() != 200; }, 1000);
    EXPECT_EQ(child.getBounds(), juce::Rectangle<int>(130, 90, 120, 150));
    EXPECT_EQ(child.VgetNormalBounds(), juce::Rectangle<int>(130, 90, 120, 150));
}
