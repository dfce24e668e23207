// Real gestures on a schematic in a window: xdotool moves the X pointer, JUCE delivers the events.

#include "VTestSchematicViews.h"
#include "core/text/VLocalisedText.h"

namespace
{
/** Gains A at (40, 40) and B at (300, 80) with two channels each, in a window on the display. */
class VSchematicGestureTest : public VSchematicViewTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VSchematicViewTest::SetUp();
        a = vaddGain(2, 40, 40, "A");
        b = vaddGain(2, 300, 80, "B");
        ASSERT_TRUE(a != nullptr && b != nullptr);
        blockA = vshowBlock(*a);
        blockB = vshowBlock(*b);
        editor->setBounds(0, 0, 500, 300);
        window.addAndMakeVisible(*editor);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 500, 300 }));
        ASSERT_TRUE(vmovePointerInto(*editor)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        // The drag image fades out on the desktop's animator, which must be done before the views go.
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
        VGUIIO::VgetDraggedPins().clear();
        VSchematicViewTest::TearDown();
    }

    static juce::Point<int> vcentreOf(juce::Component& component) { return component.getScreenBounds().getCentre(); }

    int vlinkCount(const VDSPModuleComponent& module, int32_t output) const
    {
        return module.VgetOutputPoint(output)->VgetOutputLinks().size();
    }

    juce::Component window;
    VDSPModuleComponent* a = nullptr;
    VDSPModuleComponent* b = nullptr;
    VGUIConnectivityComponent* blockA = nullptr;
    VGUIConnectivityComponent* blockB = nullptr;
};
} // namespace

TEST_F(VSchematicGestureTest, APinDraggedOntoAnotherLinksThemAndALoopBackIsRefused)
{
    ASSERT_TRUE(vdragOnScreen(vcentreOf(*blockA->VgetOutputPoint(0)), vcentreOf(*blockB->VgetInputPoint(1))));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vlinkCount(*a, 0) == 1; })) << "the drop made the link";
    const auto* link = a->VgetOutputPoint(0)->VgetOutputLinks().getFirst();
    EXPECT_EQ(link->VgetDestinationID(), b->VgetCompID());
    EXPECT_EQ(link->VgetDestinationIndex(), 1);
    EXPECT_FALSE(VGUIIO::VisPinDragRunning());
    vshowWires();
    auto* wire = vwireOf(*link);
    ASSERT_NE(wire, nullptr);

    // B's output back into A closes A > B: the warning comes with the wire marked, and no link is made.
    VLoopWatchingBoxes loopBoxes;
    bool markedWhileOpen = false;
    loopBoxes.whileOpen = [&] { markedWhileOpen = wire->VisHighlighted(); };
    loopBoxes.pressButton("Ok");
    ASSERT_TRUE(vdragOnScreen(vcentreOf(*blockB->VgetOutputPoint(0)), vcentreOf(*blockA->VgetInputPoint(0))));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return loopBoxes.getNumAsked() > 0; })) << "the warning was asked";
    EXPECT_EQ(loopBoxes.getAsked()[0].message, vgetMessage(163));
    EXPECT_TRUE(markedWhileOpen);
    EXPECT_FALSE(wire->VisHighlighted());
    EXPECT_EQ(vlinkCount(*b, 0), 0);
}

TEST_F(VSchematicGestureTest, ASegmentDraggedOutOfTheSelectedWireBendsItAndTheLinkKeepsTheBend)
{
    ASSERT_TRUE(vwire(*a, 0, *b, 0));
    vshowWires();
    auto* link = a->VgetOutputPoint(0)->VgetOutputLinks().getFirst();
    auto* wire = vwireOf(*link);
    ASSERT_NE(wire, nullptr);
    ASSERT_EQ(wire->VgetRoute().VgetKind(), VLinkRoute::twoCorners);
    const auto start = wire->VgetRoute().VgetSourceEnd();
    const auto column = wire->VgetRoute().VgetCorners()[0];

    // A click on the first run selects the wire; a drag from there pulls a bend 40 px down.
    const juce::Point<int> onRun { (start.x + column.x) / 2, start.y };
    const auto screen = editor->localPointToGlobal(onRun);
    ASSERT_TRUE(vrunXdotool({ "mousemove", "--sync", juce::String(screen.x), juce::String(screen.y), "sleep", "0.05",
                              "click", "1", "sleep", "0.1" }));
    const bool sel = vrunMessageLoopUntil([&] { return wire->VisSelected(); }, 3000);
    ASSERT_TRUE(sel) << "the click selected the wire";
    ASSERT_TRUE(vdragOnScreen(screen, screen + juce::Point<int>(0, 40)));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return link->VgetRouteKind() == VLinkRoute::fourCorners; }))
        << "the route the link saves has the bend";
    const auto& saved = link->VgetRoutePoints();
    EXPECT_TRUE(std::any_of(saved.begin(), saved.begin() + 4, [&](auto corner) { return corner.y == start.y + 40; }))
        << "a run at the dragged row";
    for (int32_t corner = 0; corner < 4; ++corner)
        EXPECT_EQ(saved[static_cast<size_t>(corner)], wire->VgetRoute().VgetCorners()[static_cast<size_t>(corner)]);
}
