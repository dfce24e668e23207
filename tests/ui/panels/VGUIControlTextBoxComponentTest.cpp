#include "VControlViewTestSupport.h"

#include "panels/VControlTextBoxComponent.h"
#include "ui/panels/VGUIControlTextBoxComponent.h"

#include <gtest/gtest.h>

#include <memory>

// The text box view on a text box control: editing on a double click only, a committed text written through the
// control and the label showing what the control then holds, a refused write putting the old value back, the
// Ctrl gestures and the label over the whole view.

namespace
{
class VGUIControlTextBoxComponentTest : public VControlViewTest
{
protected:
    /** A generic-protocol text box (or one of the console's own parameters), shown in run mode. */
    VGUIControlTextBoxComponent& vshow(bool generic, const juce::String& more = {})
    {
        box = vmakeControl<VControlTextBoxComponent>(more + " X=\"10\" Y=\"10\" WIDTH=\"100\" HEIGHT=\"30\" F_SIZE=\"12\"",
                                                     generic ? 0 : 1);
        if (generic)
            box->VmakeGenericControl();
        view = vshowViewIn<VGUIControlTextBoxComponent>(editor, box.get());
        view->VsetDisplayMode(1, true);
        return *view;
    }

    void vtype(const juce::String& text)
    {
        view->VgetLabel().setText(text, juce::sendNotificationSync);
    }

    std::unique_ptr<VControlTextBoxComponent> box;
    std::unique_ptr<VGUIControlTextBoxComponent> view;
};
} // namespace

TEST_F(VGUIControlTextBoxComponentTest, OnlyADoubleClickOnAControllableBoxOpensTheEditor)
{
    ASSERT_TRUE(vshowAsWindow(editor, { 60, 60, 400, 300 })); // an open editor takes the keyboard focus
    auto& shown = vshow(true);
    auto& label = shown.VgetLabel();
    EXPECT_EQ(label.getBounds(), shown.getLocalBounds());
    label.mouseDown(vmouseAt(label, { 20, 10 }, vleft));
    label.mouseUp(vmouseAt(label, { 20, 10 }, vleft));
    EXPECT_FALSE(label.isBeingEdited());
    static_cast<juce::Component&>(label).mouseDoubleClick(vmouseAt(label, { 20, 10 }, vleft));
    ASSERT_TRUE(label.isBeingEdited());
    auto* textEditor = label.getCurrentTextEditor();
    EXPECT_FLOAT_EQ(textEditor->getFont().getHeight(), 12.0f);
    EXPECT_EQ(textEditor->findColour(juce::TextEditor::textColourId), shown.VgetTextColour());
    label.hideEditor(true);

    auto& locked = vshow(true, "NON_CONTROLLABLE=\"TRUE\"");
    static_cast<juce::Component&>(locked.VgetLabel()).mouseDoubleClick(vmouseAt(locked.VgetLabel(), { 20, 10 }, vleft));
    EXPECT_FALSE(locked.VgetLabel().isBeingEdited());

    // After a resize the label still covers the view.
    locked.setSize(140, 40);
    EXPECT_EQ(locked.VgetLabel().getBounds(), juce::Rectangle<int>(0, 0, 140, 40));
}

TEST_F(VGUIControlTextBoxComponentTest, ACommittedTextIsWrittenAndARefusedOneGivesTheOldValueBack)
{
    vshow(true);
    vtype("Lobby");
    EXPECT_TRUE(box->VgetNetworkValue().equalsWithSameType(juce::var("Lobby")));
    EXPECT_EQ(view->VgetLabel().getText(), "Lobby");
    vtype("Lobby"); // unchanged: nothing written, the label shows the value
    EXPECT_EQ(view->VgetLabel().getText(), "Lobby");

    // The console's own parameters take no texts: the label returns to the value the control holds.
    vshow(false);
    const auto before = box->VgetNetworkValue().toString();
    vtype("Hall");
    EXPECT_EQ(box->VgetNetworkValue().toString(), before);
    EXPECT_EQ(view->VgetLabel().getText(), before);
}

TEST_F(VGUIControlTextBoxComponentTest, CtrlPressesReachTheViewAndPlainOnesDoNot)
{
    auto& shown = vshow(true);
    auto& label = shown.VgetLabel();
    editor.Vclear();
    label.mouseDown(vmouseAt(label, { 20, 10 }, vleft));
    label.mouseUp(vmouseAt(label, { 20, 10 }, vleft));
    EXPECT_TRUE(editor.calls.empty());
    label.mouseDown(vmouseAt(label, { 20, 10 }, vleftWithCtrl));
    label.mouseUp(vmouseAt(label, { 20, 10 }, vleftWithCtrl));
    ASSERT_FALSE(editor.views.empty());
    EXPECT_EQ(editor.views.front(), view.get());
}
