// A real cable drag in the system view: xdotool moves the X pointer over a window holding the editor, and the
// drop between two pins of one kind makes the cable, whose wire the pin then shows through the factory.

#include "VTestSchematicViews.h"
#include "VTestSystemViews.h"

#include "model/VSystemAudioLink.h"

namespace
{
/** A mixer with two audio outputs and an RS232 port, an amplifier with two audio inputs and an RS232 port, in a
    window on the display. */
class VSystemGestureTest : public VSystemViewTest
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        VSystemViewTest::SetUp();
        mixer = vaddEquipment(genericComponentID, "Mixer", 40, 40, 100, 80,
                              vpoint(vtestCableKinds[0], 1, 0, "Out 1") + vpoint(vtestCableKinds[0], 1, 1, "Out 2")
                                  + vpoint(vtestCableKinds[6], 1, 2, "RS232"));
        amplifier = vaddEquipment(genericComponentID, "Amplifier", 300, 80, 100, 80,
                                  vpoint(vtestCableKinds[0], 0, 0, "In 1") + vpoint(vtestCableKinds[0], 0, 1, "In 2")
                                      + vpoint(vtestCableKinds[6], 0, 2, "RS232"));
        ASSERT_TRUE(mixer != nullptr && amplifier != nullptr);
        // The editor that shows its selected pins, so that a pin drag carries the pressed pin.
        auto& view = vshowProject<VTestSchematicEditor>(500, 300);
        mixerView = vblockOf(*mixer);
        amplifierView = vblockOf(*amplifier);
        ASSERT_TRUE(mixerView != nullptr && amplifierView != nullptr);
        view.setTopLeftPosition(0, 0);
        window.addAndMakeVisible(view);
        ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 500, 300 }));
        ASSERT_TRUE(vmovePointerInto(view)) << "the window takes the pointer";
    }

    void TearDown() override
    {
        // The drag image fades out on the desktop's animator, which must be done before the views go.
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
        VGUIIO::VgetDraggedPins().clear();
        VSystemViewTest::TearDown();
    }

    static juce::Point<int> vcentreOf(juce::Component& component) { return component.getScreenBounds().getCentre(); }

    juce::Component window;
    VSystemComponent* mixer = nullptr;
    VSystemComponent* amplifier = nullptr;
    VGUIConnectivityComponent* mixerView = nullptr;
    VGUIConnectivityComponent* amplifierView = nullptr;
};
} // namespace

TEST_F(VSystemGestureTest, APinDraggedOntoAPinOfItsKindMakesTheCableAndItsTypedWire)
{
    ASSERT_TRUE(vdragOnScreen(vcentreOf(*mixerView->VgetOutputPoint(0)), vcentreOf(*amplifierView->VgetInputPoint(1))));
    auto* output = mixer->VgetOutputPoint(0);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return output->VgetOutputLinks().size() == 1; }))
        << "the drop made the cable";
    auto* cable = output->VgetOutputLinks().getFirst();
    EXPECT_NE(dynamic_cast<VSystemAudioLink*>(cable), nullptr) << "an audio cable";
    EXPECT_EQ(cable->VgetDestinationID(), amplifier->VgetCompID());
    EXPECT_EQ(cable->VgetDestinationIndex(), 1);
    EXPECT_FALSE(VGUIIO::VisPinDragRunning());

    auto* wire = vwireOf(*cable);
    ASSERT_NE(wire, nullptr) << "the pin shows the new cable";
    EXPECT_EQ(wire->VgetStrokeColour(), juce::Colour(0xFF2020A0));
    EXPECT_EQ(wire->VgetDestinationBlock(), amplifierView);
    EXPECT_TRUE(wire->isShowing());
    // The cable's pins now draw connected.
    EXPECT_TRUE(output->VisConnected());
}

TEST_F(VSystemGestureTest, AnAudioPinDroppedOnASerialPortMakesNoCable)
{
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vdragOnScreen(vcentreOf(*mixerView->VgetOutputPoint(1)), vcentreOf(*amplifierView->VgetInputPoint(2))));
        ASSERT_TRUE(release.waitForRelease());
    }
    vrunMessageLoopUntil([] { return ! VGUIIO::VisPinDragRunning(); });
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(mixer->VgetOutputPoint(1)->VgetOutputLinks().size(), 0);
    EXPECT_EQ(amplifier->VgetInputPoint(2)->VgetInputLink(), nullptr);

    // The same pin onto an audio input links, once the refused drag has ended.
    ASSERT_TRUE(vwaitForDragToEnd(*mixerView->VgetOutputPoint(1)));
    ASSERT_TRUE(vdragOnScreen(vcentreOf(*mixerView->VgetOutputPoint(1)), vcentreOf(*amplifierView->VgetInputPoint(0))));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return amplifier->VgetInputPoint(0)->VgetInputLink() != nullptr; }));
}
