// The panel-size and text-input dialogs in real modal windows under the real keyboard and mouse (xdotool on the
// test display): a size typed and confirmed with Return, a name typed and confirmed, and Escape as Cancel.

#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"

#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

constexpr int32_t vsizeDialogID = 41;
constexpr int32_t vnameDialogID = 42;

class VAsyncDialogsGestureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        vstartTestWindowSystem();
    }
    void TearDown() override
    {
        if (auto* window = vtopModalDialogWindow())
            window->exitModalState(1);
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        VAsyncControlPageSizeDialog::deleteInstance();
        VAsyncUserInputDialog::deleteInstance();
    }

    /** Waits for the dialog's window to be on the screen; false when it never shows. */
    static bool vwaitForWindow()
    {
        auto* window = vtopModalDialogWindow();
        return window != nullptr && vwaitForWindowOnScreen(*window);
    }

    /** Clicks into the field until it has the keyboard, then types the keys (xdotool key names) into it. */
    static bool vtypeInto(juce::TextEditor& field, const juce::StringArray& keys)
    {
        juce::StringArray steps { "key", "--delay", "40", "ctrl+a" };
        steps.addArray(keys);
        return vclickOnScreenUntil(field, [&] { return field.hasKeyboardFocus(true); }) && vrunXdotool(steps);
    }

    VRecordedResults results { true };
};
} // namespace

TEST_F(VAsyncDialogsGestureTest, ASizeTypedWithReturnIsTakenOkKeepsItAndEscapeAnswersCancel)
{
    const VScopedPointer pointer;
    auto& dialog = VAsyncControlPageSizeDialog::getInstance();
    dialog.VsetDefaultSize();
    dialog.VsetPanelSize(900, 500, 0, {}, nullptr, nullptr, true);
    dialog.VshowModal("Panel Size", false, true, vsizeDialogID);
    ASSERT_TRUE(vwaitForWindow());

    ASSERT_TRUE(vtypeInto(dialog.VgetWidthEditor(), { "1", "0", "2", "4", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        int width = 0, height = 0;
        dialog.VgetPanelSize(width, height);
        return width == 1024;
    })) << dialog.VgetWidthEditor().getText();
    ASSERT_TRUE(vtypeInto(dialog.VgetHeightEditor(), { "1", "2", "a", "Return" }));
    EXPECT_TRUE(results.results.empty()) << "Return in a field keeps the dialog open";

    // Events come in order: once the click on Ok has answered, the keys before it have been seen.
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetOkButton(), [&] { return ! results.results.empty(); }));
    EXPECT_EQ(dialog.VgetHeightEditor().getText(), "500") << "a refused height shows the stored one again";
    EXPECT_EQ(results.results, (VResults { { vsizeDialogID, VAsyncControlPageSizeDialog::okResult } }))
        << "Return in a field keeps the dialog open";
    int width = 0, height = 0;
    dialog.VgetPanelSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(1024, 500));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));

    // Shown again, a size typed and then Escape: Cancel, with no size.
    dialog.VsetPanelSize(900, 500, 0, {}, nullptr, nullptr, true);
    dialog.VshowModal("Panel Size", false, true, vsizeDialogID);
    ASSERT_TRUE(vwaitForWindow());
    ASSERT_TRUE(vtypeInto(dialog.VgetWidthEditor(), { "1", "5", "0", "0", "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() == 2; }));
    EXPECT_EQ(results.results.back(), std::make_pair(vsizeDialogID, VAsyncControlPageSizeDialog::cancelResult));
    dialog.VgetPanelSize(width, height);
    EXPECT_EQ(std::make_pair(width, height), std::make_pair(0, 0));
}

TEST_F(VAsyncDialogsGestureTest, ANameTypedWithReturnIsTheAnswerAndEscapeAnswersCancel)
{
    const VScopedPointer pointer;
    auto& dialog = VAsyncUserInputDialog::getInstance();
    dialog.VsetInput("Page name", "Page 1");
    dialog.VshowModal("Rename Page", false, true, vnameDialogID);
    ASSERT_TRUE(vwaitForWindow());
    ASSERT_TRUE(vtypeInto(dialog.VgetInputEditor(), { "M", "a", "i", "n", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results, (VResults { { vnameDialogID, VAsyncUserInputDialog::okResult } }));
    EXPECT_EQ(dialog.VgetInput(), "Main");
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));

    dialog.VsetInput("Page name", "Main");
    dialog.VshowModal("Rename Page", false, true, vnameDialogID);
    ASSERT_TRUE(vwaitForWindow());
    ASSERT_TRUE(vtypeInto(dialog.VgetInputEditor(), { "X", "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() == 2; }));
    EXPECT_EQ(results.results.back(), std::make_pair(vnameDialogID, VAsyncUserInputDialog::cancelResult));
    EXPECT_EQ(dialog.VgetInput(), "");
}
