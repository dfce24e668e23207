// Real gestures on the Dante channel views in a window: xdotool moves the X pointer, JUCE delivers the events.

#include "VTestDanteViews.h"

namespace
{
/** T's transmit channels and R's receive channels in a window, R's channel 3 subscribed to T's channel 1. */
class VDanteViewGestureTest : public VDanteViewTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VDanteViewTest::SetUp();
        receiverSide.subscriptions.set(3, "01@Stage-Box");
        container->VreConstructDanteIOConnection(receiver);
        vshowBoth();
        window.addAndMakeVisible(*editor);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 460, 300 }));
        ASSERT_TRUE(vmovePointerInto(*editor)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        if (! vhasXdotool())
            return;
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
        VGUIIO::VgetDraggedPins().clear();
        VDanteViewTest::TearDown();
    }

    static juce::Point<int> vcentreOf(juce::Component& component) { return component.getScreenBounds().getCentre(); }

    juce::Component window;
};
} // namespace

TEST_F(VDanteViewGestureTest, ATransmitChannelDraggedOntoAReceiveChannelSubscribesIt)
{
    ASSERT_TRUE(vdragOnScreen(vcentreOf(*vtransmitPin(2)), vcentreOf(*vreceivePin(1))));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return receiverSide.requests.size() > 0; })) << "the drop asked";
    EXPECT_EQ(receiverSide.requests[0], "connect 1 03@Stage-Box");
    int32_t columnX = 0, columnY = 0;
    vtransmitPin(2)->VgetContainerPosition(columnX, columnY);
    EXPECT_EQ(vreceivePoint(1)->VgetDragMarker(), columnX);
    EXPECT_FALSE(VGUIIO::VisPinDragRunning());

    // The subscribed channel 3 refuses another transmit channel: the drop asks nothing.
    vreceivePin(3)->VaddConnectionInfo("01@Stage-Box");
    receiverSide.requests.clear();
    {
        VScopedMouseUpWatch dropped(*vtransmitPin(3)); // the release goes to where the drag began
        ASSERT_TRUE(vdragOnScreen(vcentreOf(*vtransmitPin(3)), vcentreOf(*vreceivePin(3))));
        ASSERT_TRUE(dropped.waitForRelease());
    }
    EXPECT_TRUE(receiverSide.requests.isEmpty());
}

TEST_F(VDanteViewGestureTest, HoveringTheSquareShowsBothChannelsAndAClickAsksForItsRemoval)
{
    auto* wire = vwireOf(0);
    ASSERT_NE(wire, nullptr);
    const auto centre = vcentreOf(*wire);
    ASSERT_TRUE(vrunXdotool({ "mousemove", juce::String(centre.x), juce::String(centre.y) }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vtransmitPoint(0)->VisHighlighted(); }));
    EXPECT_TRUE(vreceivePoint(3)->VisHighlighted());

    {
        VScopedMouseUpWatch clicked(*wire);
        ASSERT_TRUE(vrunXdotool({ "click", "3" }));
        ASSERT_TRUE(clicked.waitForRelease());
    }
    EXPECT_TRUE(receiverSide.requests.isEmpty()) << "a right click does nothing";
    ASSERT_TRUE(vrunXdotool({ "click", "1" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return receiverSide.requests.size() > 0; }));
    EXPECT_EQ(receiverSide.requests[0], "clear 3");
    EXPECT_EQ(dynamic_cast<VSystemDanteConnectionDetailLink*>(wire->VgetLinkModel())->VgetConnectionState(), 1);

    ASSERT_TRUE(vrunXdotool({ "mousemove", "20", "20" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! vtransmitPoint(0)->VisHighlighted(); }));
    EXPECT_FALSE(vreceivePoint(3)->VisHighlighted());
}
