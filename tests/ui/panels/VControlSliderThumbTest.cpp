#include "VControlViewTestSupport.h"

#include "ui/kit/VMouseMoveEventFilter.h"
#include "ui/panels/VControlSliderThumb.h"

#include <gtest/gtest.h>

#include <memory>

// The slider handle: its press, coalesced drags and release as thumb actions of its owner, the fine factor of
// multi-click presses, the one drag at a time, the Ctrl gestures, the knob's round hit area and its looks.

namespace
{
// An owner that records the thumb actions and the forwarded mouse codes.
class VThumbOwner : public VGUISizableComponent
{
public:
    VThumbOwner() : VGUISizableComponent(nullptr) { setSize(200, 200); }
    void VperformThumbAction(int32_t kind, int32_t action, double dx, double dy, int32_t user) override
    {
        actions.push_back({ kind, action, dx, dy, user });
    }
    void VhandleChildMouseEvent(int32_t code, const juce::MouseEvent&) override { codes.push_back(code); }

    struct Action
    {
        int32_t kind, action;
        double dx, dy;
        int32_t user;
    };
    std::vector<Action> actions;
    std::vector<int32_t> codes;
};

class VControlSliderThumbTest : public VControlViewTest
{
protected:
    std::unique_ptr<VControlSliderThumb> vthumb(int32_t kind, bool locked = false, int32_t w = 40, int32_t h = 20)
    {
        auto thumb = std::make_unique<VControlSliderThumb>(kind, &owner, locked);
        owner.addAndMakeVisible(thumb.get());
        thumb->VsetThumbSize(w, h);
        thumb->VsetThumbPosition(10, 10);
        return thumb;
    }

    /** Runs the message loop until a timer a little longer than the slider filter's delay, started now, has
        fired: a filter started before has delivered by then (timers fire in the order they fall due). */
    static bool vletFilterDeliver()
    {
        return vrunMessageLoopUntilTimerFired(VMouseMoveEventFilter::deliveryDelayMs + 10);
    }

    VThumbOwner owner;
    const juce::Point<float> press { 5.0f, 5.0f };
};
} // namespace

TEST_F(VControlSliderThumbTest, ATripleClickDragMovesSixteenTimesMoreFinely)
{
    auto thumb = vthumb(VControlSliderThumb::vverticalFaderCap);
    thumb->mouseDown(vmouseAt(*thumb, press, vleft, 3));
    EXPECT_EQ(thumb->VgetFineFactor(), 16);
    EXPECT_EQ(VControlSliderThumb::VgetDragState(), VControlSliderThumb::sliderDrag);
    thumb->mouseDrag(vmouseEvent(*thumb, press, press + juce::Point<float>(0.0f, -160.0f), vleft, 3));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return owner.actions.size() == 2; })) << "the filter delivers the drag";
    thumb->mouseUp(vmouseAt(*thumb, press, vleft));
    ASSERT_EQ(owner.actions.size(), 3u);
    EXPECT_EQ(owner.actions[0].action, 0);
    EXPECT_EQ(owner.actions[0].user, 1);
    EXPECT_EQ(owner.actions[1].action, 2);
    EXPECT_DOUBLE_EQ(owner.actions[1].dy, -10.0);
    EXPECT_EQ(owner.actions[2].action, 1);
    EXPECT_EQ(thumb->VgetFineFactor(), 1);
    EXPECT_EQ(VControlSliderThumb::VgetDragState(), VControlSliderThumb::noDrag);
}

TEST_F(VControlSliderThumbTest, AMoveLeftInTheFilterAtTheReleaseIsStillDelivered)
{
    auto thumb = vthumb(VControlSliderThumb::vhorizontalFaderCap);
    thumb->mouseDown(vmouseAt(*thumb, press, juce::ModifierKeys(juce::ModifierKeys::leftButtonModifier
                                                                | juce::ModifierKeys::shiftModifier)));
    thumb->mouseDrag(vmouseEvent(*thumb, press, press + juce::Point<float>(12.5f, 3.0f), vleft));
    thumb->mouseDrag(vmouseEvent(*thumb, press, press + juce::Point<float>(30.0f, 4.0f), vleft));
    thumb->mouseUp(vmouseAt(*thumb, press + juce::Point<float>(30.0f, 4.0f), vleft)); // within 40 ms
    ASSERT_EQ(owner.actions.size(), 3u);
    EXPECT_EQ(owner.actions[0].user, 100); // Shift
    EXPECT_EQ(owner.actions[1].action, 2);
    EXPECT_DOUBLE_EQ(owner.actions[1].dx, 30.0); // the last offset, not the first
    EXPECT_DOUBLE_EQ(owner.actions[1].dy, 4.0);
    EXPECT_EQ(owner.actions[2].action, 1);
    ASSERT_TRUE(vletFilterDeliver());
    EXPECT_EQ(owner.actions.size(), 3u); // nothing more after the release
}

TEST_F(VControlSliderThumbTest, OneThumbIsDraggedAtATimeAndADeletedOneEndsItsDrag)
{
    auto first = vthumb(VControlSliderThumb::vverticalFaderCap);
    auto second = vthumb(VControlSliderThumb::vknob);
    first->mouseDown(vmouseAt(*first, press, vleft));
    second->mouseDown(vmouseAt(*second, { 20, 10 }, vleft));
    EXPECT_FALSE(second->VisPressed());
    first->mouseDrag(vmouseEvent(*first, press, press + juce::Point<float>(0.0f, 8.0f), vleft));
    first.reset(); // rebuilt in the middle of the drag
    EXPECT_EQ(VControlSliderThumb::VgetDragState(), VControlSliderThumb::noDrag);
    ASSERT_TRUE(vletFilterDeliver());
    owner.actions.clear();
    second->mouseDown(vmouseAt(*second, { 20, 10 }, vleft));
    EXPECT_TRUE(second->VisPressed());
    second->mouseUp(vmouseAt(*second, { 20, 10 }, vleft));
    ASSERT_EQ(owner.actions.size(), 2u);
    EXPECT_EQ(owner.actions[0].kind, VControlSliderThumb::vknob);
}

TEST_F(VControlSliderThumbTest, ADragReleasedWithCtrlOrLockedWhileItRanStillEndsSoOthersCanBeDragged)
{
    auto first = vthumb(VControlSliderThumb::vverticalFaderCap);
    auto second = vthumb(VControlSliderThumb::vknob);
    for (const bool lockMidway : { false, true })
    {
        SCOPED_TRACE(lockMidway ? "locked while dragged" : "released with Ctrl");
        first->VsetNonControllable(false);
        first->mouseDown(vmouseAt(*first, press, vleft));
        ASSERT_TRUE(first->VisPressed());
        first->mouseDrag(vmouseEvent(*first, press, press + juce::Point<float>(0.0f, 8.0f), vleft));
        if (lockMidway)
            first->VsetNonControllable(true);
        first->mouseUp(vmouseAt(*first, press, lockMidway ? vleft : vleftWithCtrl));
        EXPECT_FALSE(first->VisPressed());
        EXPECT_EQ(VControlSliderThumb::VgetDragState(), VControlSliderThumb::noDrag);
        second->mouseDown(vmouseAt(*second, { 20, 10 }, vleft));
        EXPECT_TRUE(second->VisPressed()) << "another thumb can be dragged";
        second->mouseUp(vmouseAt(*second, { 20, 10 }, vleft));
    }
}

TEST_F(VControlSliderThumbTest, CtrlGesturesGoToTheOwnerAndALockedThumbTakesNoValueGesture)
{
    auto thumb = vthumb(VControlSliderThumb::vverticalFaderCap);
    thumb->mouseDown(vmouseAt(*thumb, press, vleftWithCtrl));
    thumb->mouseDrag(vmouseEvent(*thumb, press, press + juce::Point<float>(0.0f, 8.0f), vleftWithCtrl));
    thumb->mouseUp(vmouseAt(*thumb, press, vleftWithCtrl));
    EXPECT_EQ(owner.codes, (std::vector<int32_t> { 1, 3, 0 }));
    EXPECT_TRUE(owner.actions.empty());

    auto locked = vthumb(VControlSliderThumb::vverticalFaderCap, true);
    locked->mouseDown(vmouseAt(*locked, press, vleft));
    locked->mouseDrag(vmouseEvent(*locked, press, press + juce::Point<float>(0.0f, 8.0f), vleft));
    locked->mouseUp(vmouseAt(*locked, press, vleft));
    EXPECT_TRUE(owner.actions.empty());
    EXPECT_EQ(VControlSliderThumb::VgetDragState(), VControlSliderThumb::noDrag);
}

TEST_F(VControlSliderThumbTest, AKnobTakesOnlyPointsInsideItsCircle)
{
    auto knob = vthumb(VControlSliderThumb::vknob, false, 40, 40);
    EXPECT_TRUE(knob->hitTest(20, 20));
    EXPECT_TRUE(knob->hitTest(20, 1));
    EXPECT_FALSE(knob->hitTest(2, 2)); // a corner of the square
    EXPECT_FALSE(knob->hitTest(38, 38));
    auto cap = vthumb(VControlSliderThumb::vverticalFaderCap, false, 40, 40);
    EXPECT_TRUE(cap->hitTest(0, 0));
}

TEST_F(VControlSliderThumbTest, TheKnobIndicatorTurnsClockwiseThroughThreeQuarters)
{
    // Width 48: radius 20. Position 1 (minimum) lower left, 0.5 top, 0 (maximum) lower right.
    EXPECT_EQ(VControlSliderThumb::VknobIndicatorPosition(1.0f, 48), juce::Point<int32_t>(5, 34));
    // The top: the cosine of the single-precision right angle is a hair below 0, and the cut makes it 19.
    EXPECT_EQ(VControlSliderThumb::VknobIndicatorPosition(0.5f, 48), juce::Point<int32_t>(19, 0));
    EXPECT_EQ(VControlSliderThumb::VknobIndicatorPosition(0.0f, 48), juce::Point<int32_t>(34, 34));
}

TEST_F(VControlSliderThumbTest, AHorizontalCapOfThirteenPixelsOrLessHasNoCapLine)
{
    for (const int32_t height : { 13, 20 })
    {
        auto cap = vthumb(VControlSliderThumb::vhorizontalFaderCap, false, 20, height);
        const auto image = cap->createComponentSnapshot(cap->getLocalBounds(), false);
        const auto centre = image.getPixelAt(9, height / 2);
        const bool white = centre.getRed() > 200 && centre.getGreen() > 200 && centre.getBlue() > 200;
        EXPECT_EQ(white, height > 13) << height;
    }
}

TEST_F(VControlSliderThumbTest, TheScaleButtonsShowTheirSelection)
{
    auto button = vthumb(VControlSliderThumb::vscale5Button, false, 30, 16);
    auto unselected = button->createComponentSnapshot(button->getLocalBounds(), false).getPixelAt(2, 8);
    button->VsetScaleSelected(true);
    auto selected = button->createComponentSnapshot(button->getLocalBounds(), false).getPixelAt(2, 8);
    EXPECT_EQ(unselected.getARGB(), 0xFF000000u);
    EXPECT_EQ(selected.getARGB(), 0xFF2F4F4Fu);
}
