// The clickable label hands presses and releases to its listeners instead of editing, and its multi-line
// editor takes Return as a new line.

#include "support/VTestWait.h"
#include "ui/kit/VClickableLabel.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
struct VRecordingLabelListener : VClickableLabelListener
{
    VRecordingLabelListener(std::vector<juce::String>& record, const char* tag) : calls(record), name(tag) {}
    void VclickableLabelMouseUp(const juce::MouseEvent&) override { calls.push_back(name + " up"); }
    void VclickableLabelMouseDown(const juce::MouseEvent&) override { calls.push_back(name + " down"); }
    std::vector<juce::String>& calls;
    juce::String name;
};

/** Hands out the editor the label would show, without showing it (which needs a window). */
struct VEditorMakingLabel : VClickableLabel
{
    using VClickableLabel::VClickableLabel;
    std::unique_ptr<juce::TextEditor> vmakeEditor() { return std::unique_ptr<juce::TextEditor>(createEditorComponent()); }
};

/** Overrides nothing: the listener's own operations do nothing. */
struct VSilentLabelListener : VClickableLabelListener
{
};
} // namespace

TEST(VClickableLabelTest, PressAndReleaseGoToTheListenersLastAddedFirstInsteadOfEditing)
{
    VClickableLabel label;
    label.setBounds(0, 0, 80, 20);
    label.setText("Page 1", juce::dontSendNotification);
    label.setEditable(true); // a plain label would start editing on the release
    std::vector<juce::String> calls;
    VRecordingLabelListener first(calls, "first");
    VRecordingLabelListener second(calls, "second");
    VSilentLabelListener silent;
    label.VaddListener(&first);
    label.VaddListener(&second);
    label.VaddListener(&second);
    label.VaddListener(&silent);
    label.VaddListener(nullptr);
    label.mouseDown(vmouseAt(label, { 10, 10 }, vleft));
    label.mouseUp(vmouseAt(label, { 10, 10 }, vleft));
    EXPECT_EQ(calls, (std::vector<juce::String> { "second down", "first down", "second up", "first up" }));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_FALSE(label.isBeingEdited());
    EXPECT_FALSE(label.VisMultiLine());
}

TEST(VClickableLabelTest, TheMultiLineLabelsEditorTakesReturnAsANewLine)
{
    for (const bool multiLine : { false, true })
    {
        VEditorMakingLabel label(multiLine);
        const auto editor = label.vmakeEditor();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->isMultiLine(), multiLine);
        EXPECT_EQ(editor->getReturnKeyStartsNewLine(), multiLine);
    }
}
