// Google Test before the X headers, whose None it would otherwise take; the X headers with JUCE, for the window
// system's own connection, to count the requests a change sends it.
#include <gtest/gtest.h>
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#include "VControlViewTestSupport.h"

#include "boxes/VModalDialogResultListener.h"
#include "panels/VControlLedComponent.h"
#include "panels/VControlMeterComponent.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/panels/VControlSelectThumb.h"
#include "ui/panels/VGUIControlComponent.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIControlLedComponent.h"
#include "ui/panels/VGUIControlMeterComponent.h"
#include "ui/panels/VMeterGeometry.h"

#include <functional>
#include <map>

#include <gtest/gtest.h>

#include <memory>

// The overlays every control view lays over itself, what they let through to the view, the drop of controls
// onto a control, the run mode's tint and the results of the dialogs the menu opens.

namespace
{
// A movable view that records the mouse events its child widgets forward.
class VForwardRecordingView : public VGUISizableComponent
{
public:
    VForwardRecordingView() : VGUISizableComponent(nullptr) {}
    void VhandleChildMouseEvent(int32_t code, const juce::MouseEvent&) override { codes.push_back(code); }
    std::vector<int32_t> codes;
};

juce::Colour vpixelOf(juce::Component& component, int x, int y)
{
    return component.createComponentSnapshot(component.getLocalBounds(), false).getPixelAt(x, y);
}

class VGUIControlComponentTest : public VControlViewTest
{
protected:
    std::unique_ptr<VGUIControlComponent> vshow(VControlBaseComponent& control)
    {
        return vshowViewIn<VGUIControlComponent>(editor, &control);
    }

    /** A drag of the views as the display starts it: kind 6 with the views as payload. */
    juce::DragAndDropTarget::SourceDetails vdragOf(juce::Array<VGUIComponent*>& views)
    {
        data = new VDragAndDropData(VDragAndDropData::draggedViewsKind);
        data->VsetPayload(&views);
        return { juce::var(data.get()), nullptr, { 5, 5 } };
    }

    VDragAndDropData::Ptr data;
};
} // namespace

TEST_F(VGUIControlComponentTest, EachKindFillsWithItsColourAndTheDesignCoverOnlyWhileADropHovers)
{
    const struct
    {
        int32_t kind;
        bool highlighted;
        uint32_t argb;
    } cases[] = {
        { VControlSelectThumb::vofflineCover, false, 0xB3FFFFFF },  // white at 179
        { VControlSelectThumb::vselectionFrame, false, 0x4CFFA500 }, // orange at 76
        { VControlSelectThumb::vdesignHandle, false, 0x00000000 },   // invisible
        { VControlSelectThumb::vdesignHandle, true, 0xB3008000 },    // green at 179
    };
    for (const auto& c : cases)
    {
        VControlSelectThumb thumb(c.kind, nullptr);
        thumb.VsetThumbSize(20, 10);
        thumb.VsetHighlighted(c.highlighted);
        EXPECT_EQ(thumb.getBounds(), juce::Rectangle<int>(0, 0, 20, 10)) << c.kind;
        EXPECT_EQ(thumb.VgetFillColour().getARGB(), c.argb) << c.kind;
        // Painted over black, the cover's alpha shows in the blend.
        juce::Image image(juce::Image::ARGB, 20, 10, true);
        juce::Graphics g(image);
        thumb.paint(g);
        EXPECT_EQ(image.getPixelAt(10, 5).getAlpha(), c.argb >> 24) << c.kind;
        EXPECT_TRUE(thumb.hitTest(0, 0));
    }
}

TEST_F(VGUIControlComponentTest, OnlyHandleAndDesignCoverWithAnOwnerPassTheMouseOn)
{
    VForwardRecordingView owner;
    owner.setSize(50, 50);
    const struct
    {
        int32_t kind;
        bool withOwner;
        std::vector<int32_t> codes;
    } cases[] = {
        { VControlSelectThumb::vofflineCover, true, {} },
        { VControlSelectThumb::vselectionFrame, true, { 1, 3, 0, 2 } },
        { VControlSelectThumb::vdesignHandle, true, { 1, 3, 0, 2 } },
        { VControlSelectThumb::vselectionFrame, false, {} },
        { VControlSelectThumb::vdesignHandle, false, {} },
    };
    for (const auto& c : cases)
    {
        owner.codes.clear();
        VControlSelectThumb thumb(c.kind, c.withOwner ? &owner : nullptr);
        owner.addAndMakeVisible(thumb);
        thumb.VsetThumbSize(50, 50);
        thumb.mouseDown(vmouseAt(thumb, { 5, 5 }, vleft));
        thumb.mouseDrag(vmouseEvent(thumb, { 5, 5 }, { 15, 5 }, vleft));
        thumb.mouseUp(vmouseAt(thumb, { 15, 5 }, vleft));
        thumb.mouseDoubleClick(vmouseAt(thumb, { 15, 5 }, vleft, 2));
        EXPECT_EQ(owner.codes, c.codes) << c.kind << " " << c.withOwner;
        juce::Array<VGUIComponent*> none;
        EXPECT_FALSE(thumb.isInterestedInDragSource(vdragOf(none))) << c.kind;
        EXPECT_FALSE(thumb.VisHighlighted());
    }
}

TEST_F(VGUIControlComponentTest, AnOfflineCoverComesAndGoesWithTheEnabledStateIsKeptAndLeavesAShownWindowUnasked)
{
    // In a window: every control of a page that comes online takes its cover away, and a request to the X server
    // for each would be a round trip per control in the first moments of the page.
    ASSERT_TRUE(vshowAsWindow(editor, { 20, 20, 400, 300 }));
    auto dial = vmakeDial(vplainDial);
    auto view = vshow(*dial);
    view->VsetDisplayMode(1, true);
    view->VcontrolEnabledChanged(dial.get(), false);
    auto* cover = view->VgetOfflineCover();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->isShowing());
    EXPECT_EQ(cover->getParentComponent(), view.get());
    EXPECT_EQ(cover->getBounds(), view->getLocalBounds());
    EXPECT_EQ(view->getChildren().getLast(), cover);
    const auto covered = vpixelOf(*view, 50, 30); // white at 179 over the view's box
    EXPECT_GE(covered.getAlpha(), 179);
    EXPECT_GT(covered.getRed(), 170);
    EXPECT_GT(covered.getBlue(), 170);

   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    ASSERT_NE(display, nullptr);
    const auto requestsBefore = NextRequest(display);
   #endif
    view->VcontrolEnabledChanged(dial.get(), true);
   #if JUCE_LINUX || JUCE_BSD
    EXPECT_EQ(NextRequest(display), requestsBefore);
   #endif
    EXPECT_EQ(cover->getParentComponent(), nullptr);
    EXPECT_LT(vpixelOf(*view, 50, 30).getRed(), 170); // the view's own box, no cover over it
    view->VcontrolEnabledChanged(dial.get(), false);
    EXPECT_EQ(view->VgetOfflineCover(), cover); // the same one again
    EXPECT_EQ(cover->getParentComponent(), view.get());
    EXPECT_TRUE(cover->isShowing());
    editor.removeFromDesktop();
}

TEST_F(VGUIControlComponentTest, ACoveredControlsValueTextStaysLegibleOnTheCoversWash)
{
    // The white value texts of dials, meters and LEDs were white on the cover's white: the wash stays, so that the
    // control reads as disabled, and the values are drawn again over it, readable on the washed face.
    const juce::String range(" MAX=\"100\" MIN=\"0\" STEP=\"1\"");
    auto dial = vmakeDial("X=\"10\" Y=\"10\" WIDTH=\"160\" HEIGHT=\"50\" DIAL_TYPE=\"3\"" + range);
    auto meter = vmakeControl<VControlMeterComponent>("X=\"10\" Y=\"10\" WIDTH=\"160\" HEIGHT=\"40\" METER_TYPE=\"4\"" + range);
    auto led = vmakeControl<VControlLedComponent>("X=\"10\" Y=\"10\" WIDTH=\"90\" HEIGHT=\"30\" THRESHOLD=\"50\"" + range);
    dial->VupdateNetworkDSPValue(40);
    meter->VupdateNetworkDSPValue(55);
    led->VupdateNetworkDSPValue(80);
    auto dialView = vshowViewIn<VGUIControlDialComponent>(editor, dial.get());
    auto meterView = vshowViewIn<VGUIControlMeterComponent>(editor, meter.get());
    auto ledView = vshowViewIn<VGUIControlLedComponent>(editor, led.get());
    ASSERT_NE(dialView->VgetValueLabel(), nullptr);
    const struct
    {
        const char* kind;
        VGUIControlComponent* view;
        VControlBaseComponent* model;
        std::function<juce::Rectangle<int>()> textArea;
    } cases[] = {
        { "dial", dialView.get(), dial.get(), [&] { return dialView->VgetValueLabel()->getBounds(); } },
        { "meter", meterView.get(), meter.get(),
          [&] { return vmeterTextBounds(meterView->getWidth(), meterView->getHeight(), meterView->VgetTextHeight()); } },
        { "LED", ledView.get(), led.get(), [&] { return juce::Rectangle<int>(25, 5, ledView->getWidth() - 25, ledView->getHeight() - 10); } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        c.view->VsetDisplayMode(1, true);
        const auto area = c.textArea().getIntersection(c.view->getLocalBounds());
        ASSERT_FALSE(area.isEmpty());
        juce::Colour face;
        const float open = vinkContrast(c.view->createComponentSnapshot(c.view->getLocalBounds(), false), area, face);
        EXPECT_GE(open, VLookAndFeel::minimumCaptionContrast) << "a value is shown: " << face.toString();

        c.view->VcontrolEnabledChanged(c.model, false);
        ASSERT_NE(c.view->VgetOfflineCover(), nullptr);
        const float covered = vinkContrast(c.view->createComponentSnapshot(c.view->getLocalBounds(), false), area, face);
        EXPECT_GE(covered, VLookAndFeel::minimumCaptionContrast) << face.toString();
        // still under the wash: the face is light
        EXPECT_GT(face.getRed(), 170) << face.toString();
        EXPECT_GT(face.getBlue(), 170) << face.toString();
        c.view->VcontrolEnabledChanged(c.model, true);
    }
}

TEST_F(VGUIControlComponentTest, TheDesignHandleFollowsTheModeAndTheFrameTheSelection)
{
    auto dial = vmakeDial(vplainDial);
    auto view = vshow(*dial);
    ASSERT_NE(view->VgetDesignHandle(), nullptr); // shown in design mode
    EXPECT_EQ(view->VgetDesignHandle()->getParentComponent(), view.get());
    view->VsetSelected(true);
    ASSERT_NE(view->VgetSelectionFrame(), nullptr);
    EXPECT_EQ(view->getChildren().getLast(), view->VgetSelectionFrame());

    view->VsetDisplayMode(1, true);
    EXPECT_EQ(view->VgetDesignHandle()->getParentComponent(), nullptr);
    EXPECT_EQ(view->VgetSelectionFrame()->getParentComponent(), view.get());
    view->VsetSelected(false);
    EXPECT_EQ(view->VgetSelectionFrame()->getParentComponent(), nullptr);
    view->VsetDisplayMode(0, true);
    EXPECT_EQ(view->VgetDesignHandle()->getParentComponent(), view.get());
}

TEST_F(VGUIControlComponentTest, ASelectedControlIsTintedOrangeOnlyInRunMode)
{
    auto dial = vmakeDial(vplainDial);
    auto view = vshow(*dial);
    view->VsetSelected(true);
    view->VsetDisplayMode(1, true);
    // Orange at half alpha, then the frame's orange at 76 over that.
    const auto runTint = vpixelOf(*view, 50, 30);
    EXPECT_GT(runTint.getRed(), 240);
    EXPECT_GT(runTint.getGreen(), 150);
    EXPECT_LT(runTint.getBlue(), 10);
    EXPECT_GE(runTint.getAlpha(), 127 + 76 / 2);

    view->VsetDisplayMode(0, true);
    EXPECT_LT(vpixelOf(*view, 50, 30).getAlpha(), runTint.getAlpha()); // only the frame's 76
}

TEST_F(VGUIControlComponentTest, APresetHighlightInDesignModeIsIgnored)
{
    auto dial = vmakeDial(vplainDial);
    auto view = vshow(*dial);
    view->VsetPresetHighlight(true);
    EXPECT_FALSE(view->VisPresetHighlighted());
    view->VsetDisplayMode(1, true);
    view->VsetPresetHighlight(true);
    EXPECT_TRUE(view->VisPresetHighlighted());
}

TEST_F(VGUIControlComponentTest, ADropMayBringTheBindingToThirtyTwoIdentitiesButNotThirtyThree)
{
    // The identities of every dragged control count together; a drag of nothing is no drop.
    const struct
    {
        int32_t held;
        std::vector<int32_t> dragged;
        bool accepted;
    } cases[] = { { 16, { 16 }, true },          { 16, { 17 }, false },         { 31, { 1 }, true },
                  { 32, { 1 }, false },          { 2, { 10, 10, 10 }, true },   { 3, { 10, 10, 10 }, false },
                  { 1, { 20, 20 }, false },      { 1, {}, false } };
    for (const auto& c : cases)
    {
        const auto what = juce::String(c.held) + " + " + juce::String(static_cast<int>(c.dragged.size())) + " controls";
        auto target = vmakeDial(vplainDial, c.held, 1);
        auto targetView = vshow(*target);
        std::vector<std::unique_ptr<VControlDialComponent>> sources;
        std::vector<std::unique_ptr<VGUIControlComponent>> sourceViews;
        juce::Array<VGUIComponent*> dragged;
        for (size_t index = 0; index < c.dragged.size(); ++index)
        {
            sources.push_back(vmakeDial(vplainDial, c.dragged[index], 1000 * static_cast<int32_t>(index + 1)));
            sourceViews.push_back(vshow(*sources.back()));
            dragged.add(sourceViews.back().get());
        }
        auto* handle = targetView->VgetDesignHandle();
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->isInterestedInDragSource(vdragOf(dragged)), c.accepted) << what;
        EXPECT_EQ(handle->VisHighlighted(), c.accepted) << what;
        handle->itemDragExit(vdragOf(dragged));
        EXPECT_FALSE(handle->VisHighlighted());
    }
}

TEST_F(VGUIControlComponentTest, ADroppedControlMergesItsIdentitiesAndIsDeselected)
{
    auto target = vmakeDial(vplainDial, 1, 1);
    auto source = vmakeDial(vplainDial, 2, 50);
    auto other = vmakeDial(vplainDial, 1, 70);
    other->VgetFirstParameterID()->VsetParam(9); // another parameter: refused
    auto targetView = vshow(*target);
    auto sourceView = vshow(*source);
    auto otherView = vshow(*other);

    juce::Array<VGUIComponent*> wrongKind { otherView.get() };
    EXPECT_FALSE(targetView->VgetDesignHandle()->isInterestedInDragSource(vdragOf(wrongKind)));

    juce::Array<VGUIComponent*> dragged { sourceView.get() };
    editor.Vclear();
    auto* handle = targetView->VgetDesignHandle();
    ASSERT_TRUE(handle->isInterestedInDragSource(vdragOf(dragged)));
    handle->itemDropped(vdragOf(dragged));
    EXPECT_EQ(target->VgetParameterCount(), 3);
    EXPECT_FALSE(handle->VisHighlighted());
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VbeginSelectionChange", "VselectOnlyComponent",
                                                         "VendSelectionChange", "VdeselectComponent" }));
    EXPECT_EQ(editor.views, (std::vector<VGUIComponent*> { targetView.get(), sourceView.get() }));

    // The same drop again adds nothing: refused, and the dragged view stays selected.
    editor.Vclear();
    handle->itemDropped(vdragOf(dragged));
    EXPECT_EQ(target->VgetParameterCount(), 3);
    EXPECT_TRUE(editor.calls.empty());
}

TEST_F(VGUIControlComponentTest, ANonControllableControlTakesNoDrop)
{
    auto target = vmakeDial(vplainDial + " NON_CONTROLLABLE=\"TRUE\"", 1, 1);
    auto source = vmakeDial(vplainDial, 1, 50);
    auto targetView = vshow(*target);
    auto sourceView = vshow(*source);
    juce::Array<VGUIComponent*> dragged { sourceView.get() };
    EXPECT_FALSE(targetView->VgetDesignHandle()->isInterestedInDragSource(vdragOf(dragged)));
    VDragAndDropData presetDrag(VDragAndDropData::projectPresetKind);
    EXPECT_FALSE(targetView->VisInterestedInControlDrop(&presetDrag));
}

TEST_F(VGUIControlComponentTest, OnlyANewPresetNumberFromTheDialogIsStored)
{
    auto dial = vmakeDial(vplainDial);
    auto view = vshow(*dial);
    const struct
    {
        int32_t result;
        bool stored;
    } cases[] = { { 0, true }, { 69, true }, { 70, false }, { -1, false }, { 250, false } };
    for (const auto& c : cases)
    {
        editor.Vclear();
        vregisterModalDialogResultListener(view.get());
        vdeliverModalDialogResult(VGUIControlComponent::newPresetDialog, c.result);
        EXPECT_EQ(editor.calls.size(), c.stored ? 1u : 0u) << c.result;
        // Unregistered by its first result: a second one reaches nobody.
        vdeliverModalDialogResult(VGUIControlComponent::newPresetDialog, 3);
        EXPECT_EQ(editor.calls.size(), c.stored ? 1u : 0u) << c.result;
    }
}

TEST_F(VGUIControlComponentTest, TheDesignMenuOffersTheEditingItemsUnlessTheControlIsLocked)
{
    auto dial = vmakeDial(vplainDial);
    auto view = vshow(*dial);
    juce::PopupMenu menu;
    EXPECT_TRUE(view->VaddPopupItems(menu));
    std::vector<int> ids;
    for (juce::PopupMenu::MenuItemIterator it(menu); it.next();)
        if (it.getItem().itemID != 0)
            ids.push_back(it.getItem().itemID);
    EXPECT_EQ(ids, (std::vector<int> { 31, 30, 32, 33 }));

    dial->VsetNonEditable(true);
    juce::PopupMenu locked;
    view->VaddPopupItems(locked);
    EXPECT_EQ(locked.getNumItems(), 0);

    for (const int32_t item : { 30, 31, 32, 33 })
        view->VperformPopupAction(item);
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VdeleteSelection", "VcopySelection", "VmoveSelectionToTop",
                                                         "VmoveSelectionToBack" }));
}
