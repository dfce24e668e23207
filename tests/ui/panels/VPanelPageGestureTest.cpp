// Real gestures on panel items in a window, through xdotool: a drawing's design handle moves it on the page and
// its corner handle resizes it; a control dragged with Ctrl from a page in run mode onto a control of a page in
// design mode gives that control its parameters.

#include "VDrawingViewTestSupport.h"

#include "core/object/VObjectFactory.h"
#include "model/VUndoableContainer.h"
#include "panels/VDrawingLabelComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VBaseEditor.h"
#include "ui/kit/VGUIThumb.h"
#include "ui/panels/VControlSelectThumb.h"
#include "ui/panels/VGUIControlDialComponent.h"
#include "ui/panels/VGUIDrawingLabelComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class VPanelPageGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
        vloadSharedGUIResources();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterPanelsClasses(factory);
        vregisterUIClasses(factory);
    }

    void TearDown() override
    {
        // The drag image fades out on the desktop's animator, which must be done before the views go.
        vrunMessageLoopUntil([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); });
        window.removeFromDesktop();
        window.removeAllChildren();
    }

    juce::Component window;
    VScopedPointer pointer;
};

/** A press at `from`, moves to `to` and the release there with Ctrl held throughout. */
bool vdragWithCtrlOnScreen(juce::Point<int> from, juce::Point<int> to)
{
    juce::StringArray steps { "mousemove", juce::String(from.x), juce::String(from.y), "sleep", "0.1",
                              "keydown", "ctrl", "sleep", "0.05", "mousedown", "1" };
    for (int step = 1; step <= 10; ++step)
    {
        const auto at = from + (to - from) * step / 10;
        steps.addArray({ "sleep", "0.03", "mousemove", juce::String(at.x), juce::String(at.y) });
    }
    steps.addArray({ "sleep", "0.15", "mouseup", "1", "sleep", "0.05", "keyup", "ctrl", "sleep", "0.05" });
    return vrunXdotool(steps);
}
} // namespace

TEST_F(VPanelPageGestureTest, TheDesignHandleMovesADrawingAndItsCornerHandleResizesIt)
{
    VUndoableContainer page;
    page.VstoreContainerSize(600, 400);
    auto label = vcreateObjectAs<VDrawingLabelComponent>(112100, nullptr);
    ASSERT_NE(label, nullptr);
    label->VsetBounds(100, 100, 120, 40);
    ASSERT_TRUE(page.VaddChild(label.get()));
    auto* model = label.release();

    VBaseEditor editor(&page);
    editor.VrebuildFromModel();
    window.addAndMakeVisible(editor);
    editor.setBounds(0, 0, 600, 400);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 600, 400 }));
    ASSERT_TRUE(vmovePointerInto(editor));

    VGUIDrawingLabelComponent* view = nullptr;
    for (auto* child : editor.getChildren())
        if (auto* drawing = dynamic_cast<VGUIDrawingLabelComponent*>(child); drawing != nullptr && drawing->VgetDataModel() == model)
            view = drawing;
    ASSERT_NE(view, nullptr);
    auto* handle = view->VgetDesignHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->isShowing());

    // The handle dragged: selected, and moved by the offset cut to the 10 px grid.
    const auto start = handle->getScreenBounds().getCentre();
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vdragOnScreen(start, start + juce::Point<int>(41, 19)));
        ASSERT_TRUE(release.waitForRelease());
    }
    EXPECT_TRUE(view->VisSelected());
    EXPECT_EQ(model->VgetX(), 140);
    EXPECT_EQ(model->VgetY(), 110);
    EXPECT_EQ(model->VgetWidth(), 120);
    EXPECT_EQ(view->getBounds(), juce::Rectangle<int>(140, 110, 120, 40));

    // The lower right corner handle grows it; the design handle and the frame follow the new size.
    auto* corner = view->VgetThumb(3);
    ASSERT_NE(corner, nullptr);
    ASSERT_TRUE(corner->isShowing());
    const auto cornerAt = corner->getScreenBounds().getCentre();
    {
        VScopedMouseUpWatch release(window);
        ASSERT_TRUE(vdragOnScreen(cornerAt, cornerAt + juce::Point<int>(60, 30)));
        ASSERT_TRUE(release.waitForRelease());
    }
    EXPECT_EQ(model->VgetX(), 140);
    EXPECT_EQ(model->VgetWidth(), 180);
    EXPECT_EQ(model->VgetHeight(), 70);
    EXPECT_EQ(handle->getRectangle().getBoundingBox(), juce::Rectangle<float>(0, 0, 180, 70));
    ASSERT_NE(view->VgetSelectionFrame(), nullptr);
    EXPECT_EQ(view->VgetSelectionFrame()->getRectangle().getBoundingBox(), juce::Rectangle<float>(0, 0, 180, 70));
}

TEST_F(VPanelPageGestureTest, AControlDraggedOntoAnotherGivesItItsParameters)
{
    auto target = vmakeDial(vplainDial, 1, 1);
    auto source = vmakeDial(vplainDial, 2, 50);
    VRecordingEditor runPage;
    VRecordingEditor designPage;
    auto sourceView = vshowViewIn<VGUIControlDialComponent>(runPage, source.get());
    auto targetView = vshowViewIn<VGUIControlDialComponent>(designPage, target.get());
    sourceView->VsetDisplayMode(1, true);
    runPage.setBounds(0, 0, 300, 200);
    designPage.setBounds(300, 0, 300, 200);
    window.addAndMakeVisible(runPage);
    window.addAndMakeVisible(designPage);
    ASSERT_TRUE(vshowAsWindow(window, { 100, 100, 600, 200 }));
    ASSERT_TRUE(vmovePointerInto(runPage));

    auto* handle = targetView->VgetDesignHandle();
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(handle->isShowing());
    const auto from = sourceView->getScreenBounds().getCentre();
    const auto onto = handle->getScreenBounds().getCentre();
    ASSERT_TRUE(vdragWithCtrlOnScreen(from, onto));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return target->VgetParameterCount() == 3; }))
        << "parameters after the drop: " << target->VgetParameterCount();
    EXPECT_EQ(source->VgetParameterCount(), 2);
    EXPECT_FALSE(handle->VisHighlighted());
    EXPECT_NE(std::find(designPage.calls.begin(), designPage.calls.end(), "VselectOnlyComponent"), designPage.calls.end());
    EXPECT_NE(std::find(runPage.calls.begin(), runPage.calls.end(), "VdeselectComponent"), runPage.calls.end());
}
