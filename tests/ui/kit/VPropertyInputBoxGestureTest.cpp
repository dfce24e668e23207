// The property input boxes under the real keyboard and mouse (xdotool on the test display): typing and Return
// report (row id, value), refused keys never show, Escape reports nothing and brings the last text back.

#include "support/VTestWindowSystem.h"
#include "ui/kit/VColorComboBox.h"
#include "ui/kit/VInt32InputTextBox.h"
#include "ui/kit/VStringInputTextBox.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
class VRecordingBoxListener : public VPropertyInputBoxListener
{
public:
    void VpropertyValueChanged(int32_t rowId, const juce::var& value) override { reports.emplace_back(rowId, value); }
    std::vector<std::pair<int32_t, juce::var>> reports;
};
} // namespace

TEST(VPropertyInputBoxGestureTest, TypingAndReturnReportTheRowAndValueAndEscapeReportsNothing)
{
    if (! vhasXdotool())
        GTEST_SKIP() << "xdotool is not installed";
    vstartTestWindowSystem();
    juce::LookAndFeel_V3 lookAndFeel;
    juce::Component window;
    window.setLookAndFeel(&lookAndFeel);
    VStringInputTextBox name;
    VInt32InputTextBox count;
    VColorComboBox colour;
    VRecordingBoxListener listener;
    int32_t row = 10;
    for (VPropertyInputBox* box : std::initializer_list<VPropertyInputBox*> { &name, &count, &colour })
    {
        box->VsetRowId(++row);
        box->VaddListener(&listener);
        window.addChildComponent(box->VgetComponent());
        box->VsetBounds(10, 10 + 30 * (row - 11), 180, 22);
        box->VsetVisible(true);
    }
    name.VsetValue("Lobby");
    count.VsetValue(5);
    colour.VsetValue("Blue");
    ASSERT_TRUE(vshowAsWindow(window, { 200, 200, 200, 100 }));
    ASSERT_TRUE(vmovePointerInto(window));

    // The name: its text selected by Ctrl+A, then typed over and committed.
    ASSERT_TRUE(vclickThenKeys(name.VgetEditor(), { "ctrl+a", "H", "a", "l", "l", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! listener.reports.empty(); }));
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].first, 11);
    EXPECT_EQ(listener.reports[0].second, juce::var("Hall"));

    // The count: a letter is refused where it is typed; Return reports the number.
    ASSERT_TRUE(vclickThenKeys(count.VgetEditor(), { "End", "2", "x", "3", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return listener.reports.size() == 2; }));
    EXPECT_EQ(listener.reports[1].first, 12);
    EXPECT_EQ(listener.reports[1].second, juce::var(523));
    EXPECT_EQ(count.VgetEditor().getText(), "523");

    // Typing then Escape reports nothing and shows the committed number again, also when the focus leaves.
    ASSERT_TRUE(vclickThenKeys(count.VgetEditor(), { "End", "9", "9" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return count.VgetEditor().getText() == "52399"; }))
        << count.VgetEditor().getText();
    ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return count.VgetEditor().getText() == "523"; }));
    ASSERT_TRUE(vclickThenKeys(name.VgetEditor(), {}, true)); // the count loses the focus
    EXPECT_EQ(listener.reports.size(), 2u);

    // The colour: its popup opened by a click, the next item chosen with the keyboard.
    ASSERT_TRUE(vclickThenKeys(colour.VgetComboBox(), { "Down", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return listener.reports.size() == 3; }));
    EXPECT_EQ(listener.reports[2].first, 13);
    EXPECT_EQ(listener.reports[2].second, juce::var("DarkBlue"));

    juce::PopupMenu::dismissAllActiveMenus();
    window.removeFromDesktop();
    window.setLookAndFeel(nullptr);
}
