#include "VControlViewTestSupport.h"

#include "panels/VControlButtonComponent.h"
#include "panels/VControlTextBoxComponent.h"
#include "ui/panels/VGUIControlButtonComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"

#include <gtest/gtest.h>

#include <memory>

// Real clicks and typing under the test display, through xdotool: a toggle button clicked in run mode flips its
// parameter and in design mode (under its design handle) does not; a text box edited on a double click writes the
// typed text when Return commits it.

namespace
{
class VItemViewGestureTest : public VControlViewTest
{
protected:
    void SetUp() override
    {
        VControlViewTest::SetUp();
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        editor.setBounds(0, 0, 300, 200);
        window.addAndMakeVisible(editor);
        ASSERT_TRUE(vshowAsWindow(window, { 120, 120, 300, 200 }));
    }

    /** Clicks the target (twice for a double click) once the pointer is in it, and waits until the last release
        has arrived and what it posted has been delivered. */
    bool vclick(juce::Component& target, int32_t clicks = 1)
    {
        VScopedMouseUpWatch releases(target);
        return vmovePointerInto(target)
               && vrunXdotool({ "click", "--repeat", juce::String(clicks), "--delay", "80", "1" })
               && vrunMessageLoopUntil([&] { return releases.getCount() >= clicks; }) && vdeliverPostedMessages();
    }

    VScopedPointer pointer;
    juce::Component window;
};
} // namespace

TEST_F(VItemViewGestureTest, AToggleButtonClickedInRunModeFlipsItsParameter)
{
    auto button = vmakeControl<VControlButtonComponent>("X=\"20\" Y=\"20\" WIDTH=\"80\" HEIGHT=\"40\" BUTTON_TYPE=\"4\" "
                                                        "MAX=\"1\" MIN=\"0\" STEP=\"1\"");
    auto view = vshowViewIn<VGUIControlButtonComponent>(editor, button.get());
    view->VsetDisplayMode(1, true);
    ASSERT_EQ(button->VgetControlValue(), 0);
    ASSERT_TRUE(vclick(*view));
    EXPECT_EQ(button->VgetControlValue(), 1);
    EXPECT_FALSE(view->VisPressed());
    ASSERT_TRUE(vclick(*view));
    EXPECT_EQ(button->VgetControlValue(), 0);

    view->VsetDisplayMode(0, true);
    ASSERT_TRUE(vclick(*view));
    EXPECT_EQ(button->VgetControlValue(), 0);
    editor.removeChildComponent(view.get());
}

TEST_F(VItemViewGestureTest, TextTypedIntoADoubleClickedTextBoxIsWrittenOnReturn)
{
    auto box = vmakeControl<VControlTextBoxComponent>("X=\"20\" Y=\"80\" WIDTH=\"160\" HEIGHT=\"30\" F_SIZE=\"12\"", 0);
    box->VmakeGenericControl();
    auto view = vshowViewIn<VGUIControlTextBoxComponent>(editor, box.get());
    view->VsetDisplayMode(1, true);
    ASSERT_TRUE(vclick(view->VgetLabel(), 1));
    EXPECT_FALSE(view->VgetLabel().isBeingEdited());
    ASSERT_TRUE(vclick(view->VgetLabel(), 2));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return view->VgetLabel().isBeingEdited(); }));
    ASSERT_TRUE(vrunXdotool({ "key", "ctrl+a" }));
    ASSERT_TRUE(vrunXdotool({ "type", "--delay", "30", "Hall" })); // the rest of the line is the text
    ASSERT_TRUE(vrunXdotool({ "key", "Return" }));
    vrunMessageLoopUntil([&] { return box->VgetNetworkValue().toString() == "Hall"; });
    EXPECT_TRUE(box->VgetNetworkValue().equalsWithSameType(juce::var("Hall")));
    EXPECT_EQ(view->VgetLabel().getText(), "Hall");
    editor.removeChildComponent(view.get());
}
