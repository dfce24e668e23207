// The scroll window: its bars, its background and what its listeners hear of its size and scrolling.

#include "support/VTestWindowSystem.h"
#include "ui/kit/VScrollWindow.h"
#include "ui/kit/VSharedGUIResources.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct VRecordingScrollListener : VScrollWindowListener
{
    VRecordingScrollListener(std::vector<juce::String>& record, const char* tag) : calls(record), name(tag) {}
    void VscrollWindowResized(VScrollWindow* window) override
    {
        calls.push_back(name + " resized " + juce::String(window->getWidth()));
    }
    void VscrollWindowVisibleAreaChanged(VScrollWindow*, int x, int y) override
    {
        calls.push_back(name + " at " + juce::String(x) + "," + juce::String(y));
    }
    std::vector<juce::String>& calls;
    juce::String name;
};
} // namespace

TEST(VScrollWindowTest, ListenersHearItsSizeAndWhereItScrollsLastAddedFirst)
{
    VScrollWindow window;
    EXPECT_EQ(window.getScrollBarThickness(), 12);
    juce::Component content;
    content.setSize(400, 400);
    window.setViewedComponent(&content, false);
    std::vector<juce::String> calls;
    VRecordingScrollListener first(calls, "first");
    VRecordingScrollListener second(calls, "second");
    window.VaddListener(&first);
    window.VaddListener(&second);
    window.VaddListener(&second);
    window.VaddListener(nullptr);
    window.setSize(150, 100);
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2], "second resized 150");
    EXPECT_EQ(calls.back(), "first resized 150");
    calls.clear();
    window.setViewPosition(30, 40);
    EXPECT_EQ(calls, (std::vector<juce::String> { "second at 30,40", "first at 30,40" }));
    window.setViewedComponent(nullptr, false);
}

TEST(VScrollWindowTest, OnlyTheVerticalBarShowsButBothDirectionsScroll)
{
    VScrollWindow window;
    juce::Component content;
    content.setSize(400, 400);
    window.setViewedComponent(&content, false);
    window.VshowVerticalScrollBarOnly();
    window.setSize(150, 100);
    EXPECT_TRUE(window.getVerticalScrollBar().isVisible());
    EXPECT_FALSE(window.getHorizontalScrollBar().isVisible());
    window.setViewPosition(50, 60);
    EXPECT_EQ(window.getViewPosition(), juce::Point<int>(50, 60));
    window.setViewedComponent(nullptr, false);
}

TEST(VScrollWindowTest, ItsBackgroundIsThePalettesWindowColourWhateverItIsGiven)
{
    vloadSharedGUIResources();
    VScrollWindow window;
    window.setSize(50, 50);
    const auto blank = window.createComponentSnapshot(window.getLocalBounds());
    EXPECT_EQ(blank.getPixelAt(25, 25).getAlpha(), 0) << "no background until one is asked for";
    window.VsetBackgroundColour(juce::Colours::red);
    EXPECT_TRUE(window.VdrawsBackground());
    const auto painted = window.createComponentSnapshot(window.getLocalBounds());
    EXPECT_EQ(painted.getPixelAt(25, 25), juce::Colour(0xFFCDCDCD));
}
