// The work area reports left presses only, ignores drags, and paints only a background it was given.

#include "ui/kit/VViewTestSupport.h"
#include "ui/kit/VWorkAreaWindow.h"

#include <gtest/gtest.h>

namespace
{
struct VCountingWorkAreaListener : VWorkAreaWindowListener
{
    void VworkAreaClicked() override { ++clicks; }
    int clicks = 0;
};
} // namespace

TEST(VWorkAreaWindowTest, OnlyALeftPressIsReported)
{
    VWorkAreaWindow area;
    area.setSize(100, 100);
    VCountingWorkAreaListener listener;
    area.VaddListener(&listener);
    area.VaddListener(&listener);
    area.VaddListener(nullptr);
    area.mouseDown(vmouseAt(area, { 10, 10 }, vright));
    EXPECT_EQ(listener.clicks, 0) << "a right click reports nothing";
    area.mouseDown(vmouseAt(area, { 10, 10 }, vleft));
    area.mouseDrag(vmouseEvent(area, { 10, 10 }, { 40, 40 }, vleft));
    EXPECT_EQ(listener.clicks, 1);
    area.VremoveListener(&listener);
    area.mouseDown(vmouseAt(area, { 10, 10 }, vleft));
    EXPECT_EQ(listener.clicks, 1);
}

TEST(VWorkAreaWindowTest, ItPaintsNothingUntilGivenABackground)
{
    VWorkAreaWindow area;
    area.setSize(40, 40);
    EXPECT_EQ(area.createComponentSnapshot(area.getLocalBounds()).getPixelAt(20, 20).getAlpha(), 0);
    area.VsetBackgroundColour(juce::Colour(0xFF336699));
    EXPECT_EQ(area.createComponentSnapshot(area.getLocalBounds()).getPixelAt(20, 20), juce::Colour(0xFF336699));
}
