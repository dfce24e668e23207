#include "ui/kit/VGUIDragableComponent.h"

#include "model/VNamedComponent.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VDragAndDropData.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// A control view that records its hooks and the drags it would hand to JUCE.
class VRecordingControlView : public VGUIDragableComponent
{
public:
    explicit VRecordingControlView(VComponent* shown) : VGUIDragableComponent(shown) {}

    void vcontrolMouseDown(const juce::MouseEvent&) override { hooks.push_back("vcontrolMouseDown"); }
    void vcontrolMouseUp(const juce::MouseEvent&) override { hooks.push_back("vcontrolMouseUp"); }
    void vcontrolMouseDoubleClick(const juce::MouseEvent&) override { hooks.push_back("vcontrolMouseDoubleClick"); }
    void vcontrolMouseDrag(const juce::MouseEvent&) override { hooks.push_back("vcontrolMouseDrag"); }
    void VdesignMouseDoubleClick(const juce::MouseEvent&) override { hooks.push_back("VdesignMouseDoubleClick"); }

    std::vector<juce::String> hooks;
    std::vector<juce::var> drags;

protected:
    void VlaunchDrag(const juce::var& description) override { drags.push_back(description); }
};

class DragableView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        model.VobjectInitialize();
        model.VsetBounds(10, 10, 100, 40);
        view = vshowViewIn<VRecordingControlView>(editor, &model);
        other = vshowViewIn<VRecordingControlView>(editor, &otherModel);
    }
    void TearDown() override
    {
        // The shared drag state outlives the test: a release ends the press.
        view->mouseUp(vmouseAt(*view, press, vleft));
    }

    void vdrag(juce::ModifierKeys mods, float by = 12.0f)
    {
        view->mouseDrag(vmouseEvent(*view, press, press + juce::Point<float>(by, 0.0f), mods));
    }

    const juce::Point<float> press { 20.0f, 20.0f };
    VNamedComponent model, otherModel;
    VRecordingEditor editor;
    std::unique_ptr<VRecordingControlView> view, other;
};
} // namespace

TEST_F(DragableView, InRunModeTheMouseGoesToTheControlHooks)
{
    view->VsetDisplayMode(1, true);
    view->mouseDown(vmouseAt(*view, press, vleft));
    vdrag(vleft);
    view->mouseUp(vmouseAt(*view, press, vleft));
    view->mouseDoubleClick(vmouseAt(*view, press, vleft, 2));
    EXPECT_EQ(view->hooks, (std::vector<juce::String> { "vcontrolMouseDown", "vcontrolMouseDrag", "vcontrolMouseUp",
                                                         "vcontrolMouseDoubleClick" }));
    EXPECT_TRUE(editor.calls.empty());
}

TEST_F(DragableView, InDesignModeItMovesLikeAnyMovableView)
{
    view->mouseDown(vmouseAt(*view, press, vleft));
    vdrag(vleft, 2.5f);
    vdrag(juce::ModifierKeys()); // no button: nothing
    view->mouseUp(vmouseAt(*view, press, vleft));
    view->mouseDoubleClick(vmouseAt(*view, press, vleft, 2));
    EXPECT_TRUE(view->hooks.empty());
    EXPECT_TRUE(view->drags.empty());
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VselectOnlyComponent", "VbeginMoveSelection",
                                                         "VmoveSelectionBy(2,0,0,0)", "VendMoveSelection",
                                                         "VopenComponentEditor" }));
}

TEST_F(DragableView, ACtrlDragInRunModeStartsOneDragOfTheSelectionPerPress)
{
    view->VsetDisplayMode(1, true);
    editor.selection.add(other.get());
    editor.selection.add(view.get()); // the view is selected too: it is listed once

    view->mouseDown(vmouseAt(*view, press, vleftWithCtrl));
    vdrag(vleftWithCtrl);
    vdrag(vleftWithCtrl, 30.0f);
    ASSERT_EQ(view->drags.size(), 1u) << "a second drag step of the same press starts nothing";
    EXPECT_TRUE(VGUIDragableComponent::VisDragStarted());

    auto* data = VDragAndDropData::VfromDescription(view->drags[0]);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->VgetKind(), VDragAndDropData::draggedViewsKind);
    EXPECT_EQ(data->VgetPayload(), &VGUIDragableComponent::VgetDraggedViews());
    EXPECT_EQ(VGUIDragableComponent::VgetDraggedViews(),
              (juce::Array<VGUIComponent*> { view.get(), other.get() })) << "this view first, then the selection";

    // The release ends the press; the next press may drag again, and the list starts afresh.
    view->mouseUp(vmouseAt(*view, press, vleftWithCtrl));
    EXPECT_FALSE(VGUIDragableComponent::VisDragStarted());
    editor.selection.clear();
    vdrag(vleftWithCtrl);
    EXPECT_EQ(view->drags.size(), 2u);
    EXPECT_EQ(VGUIDragableComponent::VgetDraggedViews(), (juce::Array<VGUIComponent*> { view.get() }));
}

TEST_F(DragableView, AViewThatGoesLeavesTheDraggedList)
{
    view->VsetDisplayMode(1, true);
    editor.selection.add(other.get());
    vdrag(vleftWithCtrl);
    ASSERT_EQ(VGUIDragableComponent::VgetDraggedViews().size(), 2);
    other.reset();
    EXPECT_EQ(VGUIDragableComponent::VgetDraggedViews(), (juce::Array<VGUIComponent*> { view.get() }));
}

TEST_F(DragableView, ASelectedControlInRunModeOpensItsPopupOnTheRightRelease)
{
    view->VsetDisplayMode(1, true);
    view->VsetSelected(true);
    view->mouseDown(vmouseAt(*view, press, vright));
    view->mouseUp(vmouseAt(*view, press, vright));
    // Both the press and the release select the view before its (empty) popup; the hooks hear nothing.
    EXPECT_EQ(editor.calls, (std::vector<juce::String> { "VselectOnlyComponent", "VselectOnlyComponent" }));
    EXPECT_TRUE(view->hooks.empty());

    // Selected, a left press in run mode still operates the control.
    view->mouseDown(vmouseAt(*view, press, vleft));
    EXPECT_EQ(view->hooks, (std::vector<juce::String> { "vcontrolMouseDown" }));
}

TEST_F(DragableView, ChildWidgetsForwardTheirMouseByCode)
{
    struct Case
    {
        int32_t mode;
        int32_t code;
        std::vector<juce::String> hooks;
        std::vector<juce::String> calls;
        size_t drags;
    };
    const Case cases[] = {
        { 0, 2, { "VdesignMouseDoubleClick" }, {}, 0 },
        { 1, 2, {}, { "VopenComponentEditor" }, 0 },
        { 0, 1, {}, { "VselectOnlyComponent", "VbeginMoveSelection" }, 0 },
        { 1, 1, {}, { "VselectOnlyComponent", "VbeginMoveSelection" }, 0 },
        { 0, 0, {}, { "VendMoveSelection" }, 0 },
        { 0, 3, {}, { "VmoveSelectionBy(12,0,0,0)" }, 0 },
        { 1, 3, {}, { "VcollectSelection" }, 1 },
        { 1, 9, {}, {}, 0 },
    };
    for (const auto& c : cases)
    {
        view->hooks.clear();
        view->drags.clear();
        editor.Vclear();
        view->VsetDisplayMode(c.mode, true);
        view->VhandleChildMouseEvent(c.code, vmouseEvent(*view, press, press + juce::Point<float>(12.0f, 0.0f), vleft));
        view->VhandleChildMouseEvent(0, vmouseAt(*view, press, juce::ModifierKeys())); // ends the press
        EXPECT_EQ(view->hooks, c.hooks) << "mode " << c.mode << " code " << c.code;
        EXPECT_EQ(editor.calls, c.calls) << "mode " << c.mode << " code " << c.code;
        EXPECT_EQ(view->drags.size(), c.drags) << "mode " << c.mode << " code " << c.code;
    }
}

namespace
{
// A drop area that takes only the dragged views and keeps what it received.
class VViewDropArea : public juce::Component,
                      public juce::DragAndDropTarget
{
public:
    bool isInterestedInDragSource(const SourceDetails& details) override
    {
        return VDragAndDropData::VisOfKind(details.description, VDragAndDropData::draggedViewsKind);
    }
    void itemDropped(const SourceDetails& details) override
    {
        auto* data = VDragAndDropData::VfromDescription(details.description);
        ASSERT_NE(data, nullptr);
        received = *static_cast<const juce::Array<VGUIComponent*>*>(data->VgetPayload());
        ++drops;
    }

    juce::Array<VGUIComponent*> received;
    int drops = 0;
};
} // namespace

TEST(DragableViewOnDisplay, ACtrlDragInRunModeCarriesTheSelectionToADropTarget)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    vloadSharedGUIResources();

    VNamedComponent model;
    model.VobjectInitialize();
    model.VsetBounds(20, 20, 100, 40);
    VRecordingEditor editor;
    editor.setBounds(0, 0, 400, 200);
    auto shown = vshowViewIn<VGUIDragableComponent>(editor, &model);
    auto& view = *shown;
    view.VsetDisplayMode(1, true);

    VViewDropArea dropArea;
    dropArea.setBounds(250, 20, 120, 120);
    editor.addAndMakeVisible(dropArea);

    juce::Component window;
    window.addAndMakeVisible(editor);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 400, 200 }));

    const auto from = view.getScreenBounds().getCentre();
    const auto to = dropArea.getScreenBounds().getCentre();
    juce::StringArray steps { "mousemove", "--sync", juce::String(from.x), juce::String(from.y), "keydown", "ctrl",
                              "mousedown", "1" };
    for (int step = 1; step <= 10; ++step)
    {
        const auto at = from + (to - from) * step / 10;
        steps.addArray({ "sleep", "0.03", "mousemove", juce::String(at.x), juce::String(at.y) });
    }
    steps.addArray({ "sleep", "0.1", "mouseup", "1", "keyup", "ctrl" });
    ASSERT_TRUE(vrunXdotool(steps));

    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dropArea.drops > 0; })) << "the drop arrived";
    EXPECT_EQ(dropArea.drops, 1);
    EXPECT_EQ(dropArea.received, (juce::Array<VGUIComponent*> { &view }));
    EXPECT_FALSE(VGUIDragableComponent::VisDragStarted()) << "the release ended the press";

    // The drag image fades out on the desktop's animator, which must be done before the display goes.
    EXPECT_TRUE(vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));
}
