#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"

#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

const int vpresetWidths[] = { 800, 1024, 1280 };
const int vpresetHeights[] = { 600, 768, 800 };
const juce::StringArray vpresetNames { "800 x 600", "1024 x 768", "1280 x 800" };

const juce::Colour venabledField { 0xFFEEEEEE };
const juce::Colour vdisabledField { 0xFF9A9A9A };

// The dialogs live for the run; each test gets them fresh and leaves none behind. Out of any window, their results
// reach the own result listener.
class VPanelSizeDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { dialog.VaddResultListener(&results); }
    void TearDown() override { VAsyncControlPageSizeDialog::deleteInstance(); }

    void vexpectFieldsEnabled(bool enabled)
    {
        for (auto* editor : { &dialog.VgetWidthEditor(), &dialog.VgetHeightEditor() })
        {
            EXPECT_EQ(editor->isEnabled(), enabled);
            EXPECT_EQ(editor->findColour(juce::TextEditor::backgroundColourId), enabled ? venabledField : vdisabledField);
        }
    }

    std::pair<int, int> vchosenSize() const
    {
        int width = -1;
        int height = -1;
        dialog.VgetPanelSize(width, height);
        return { width, height };
    }

    VAsyncControlPageSizeDialog& dialog = VAsyncControlPageSizeDialog::getInstance();
    VRecordedResults results;
};

class VUserInputDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { dialog.VaddResultListener(&results); }
    void TearDown() override { VAsyncUserInputDialog::deleteInstance(); }

    VAsyncUserInputDialog& dialog = VAsyncUserInputDialog::getInstance();
    VRecordedResults results;
};
} // namespace

TEST_F(VPanelSizeDialogTest, ASizeFieldTakesOnlyWholeNumbersFrom200To3000)
{
    struct Case
    {
        const char* typed;
        int stored;
    };
    const Case cases[] = { { "1024", 1024 }, { "199", 1024 },  { "3001", 1024 }, { "12a", 1024 },
                           { "", 1024 },     { "200", 200 },   { "3000", 3000 }, { "-500", 3000 },
                           { " 800", 3000 }, { "0000250", 250 }, { "99999999999", 250 } };
    dialog.VsetPanelSize(640, 480, 0, {}, nullptr, nullptr, true);
    auto& field = dialog.VgetWidthEditor();
    EXPECT_TRUE(field.isEnabled());
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.typed);
        field.setText(row.typed, false);
        dialog.textEditorReturnKeyPressed(field);
        EXPECT_EQ(vchosenSize(), std::make_pair(row.stored, 480));
        EXPECT_EQ(field.getText(), juce::String(row.stored)) << "the field shows the stored value again";
    }
    // Leaving the field stores it as Return does.
    auto& heightField = dialog.VgetHeightEditor();
    heightField.setText("12a", false);
    dialog.textEditorFocusLost(heightField);
    EXPECT_EQ(heightField.getText(), "480");
    heightField.setText("720", false);
    dialog.textEditorFocusLost(heightField);
    EXPECT_EQ(vchosenSize(), std::make_pair(250, 720));
    EXPECT_TRUE(results.results.empty()) << "storing a field does not end the dialog";
}

TEST_F(VPanelSizeDialogTest, APageMatchingAPresetOpensWithItAndTheFieldsGrey)
{
    dialog.VsetPanelSize(1024, 768, 3, vpresetNames, vpresetWidths, vpresetHeights, true);
    EXPECT_EQ(dialog.VgetSizeList().getNumItems(), 4);
    EXPECT_EQ(dialog.VgetSizeList().getSelectedId(), 2);
    EXPECT_EQ(dialog.VgetSizeList().getText(), "1024 x 768");
    EXPECT_EQ(dialog.VgetWidthEditor().getText(), "1024");
    EXPECT_EQ(dialog.VgetHeightEditor().getText(), "768");
    vexpectFieldsEnabled(false);
}

TEST_F(VPanelSizeDialogTest, AnOwnSizeOpensAsCustomAndChoosingAPresetFillsAndGreysTheFields)
{
    dialog.VsetPanelSize(900, 500, 3, vpresetNames, vpresetWidths, vpresetHeights, true);
    EXPECT_EQ(dialog.VgetSizeList().getSelectedId(), VAsyncControlPageSizeDialog::customSizeItemId);
    EXPECT_EQ(dialog.VgetSizeList().getText(), "Custom Defined Size");
    vexpectFieldsEnabled(true);

    dialog.VgetSizeList().setSelectedId(3, juce::sendNotificationSync);
    EXPECT_EQ(vchosenSize(), std::make_pair(1280, 800));
    EXPECT_EQ(dialog.VgetWidthEditor().getText(), "1280");
    vexpectFieldsEnabled(false);

    dialog.VgetSizeList().setSelectedId(VAsyncControlPageSizeDialog::customSizeItemId, juce::sendNotificationSync);
    EXPECT_EQ(vchosenSize(), std::make_pair(1280, 800)) << "custom keeps the size shown";
    vexpectFieldsEnabled(true);

    // A page without presets of its own keeps the list as it was.
    dialog.VsetPanelSize(700, 400, 0, {}, nullptr, nullptr, true);
    EXPECT_EQ(dialog.VgetSizeList().getNumItems(), 4);
    EXPECT_EQ(dialog.VgetWidthEditor().getText(), "700");
    vexpectFieldsEnabled(true);
}

TEST_F(VPanelSizeDialogTest, OkKeepsTheSizeAndCancelAndEscapeAnswerOneWithNoSize)
{
    dialog.VsetPanelSize(1024, 768, 3, vpresetNames, vpresetWidths, vpresetHeights, false);
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() == 1; }));
    EXPECT_EQ(results.results.back().second, VAsyncControlPageSizeDialog::okResult);
    EXPECT_EQ(vchosenSize(), std::make_pair(1024, 768));

    dialog.VgetCancelButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() == 2; }));
    EXPECT_EQ(results.results.back().second, VAsyncControlPageSizeDialog::cancelResult);
    EXPECT_EQ(vchosenSize(), std::make_pair(0, 0));

    dialog.VsetPanelSize(900, 500, 0, {}, nullptr, nullptr, true);
    dialog.VgetWidthEditor().setText("1500", false);
    dialog.textEditorEscapeKeyPressed(dialog.VgetWidthEditor());
    EXPECT_EQ(dialog.VgetWidthEditor().getText(), "900") << "Escape drops what was typed";
    EXPECT_EQ(results.results.back().second, VAsyncControlPageSizeDialog::cancelResult);
    EXPECT_EQ(vchosenSize(), std::make_pair(0, 0));
    // The field loses the focus as the window closes: the answer stays Cancel's.
    dialog.textEditorFocusLost(dialog.VgetWidthEditor());
    EXPECT_EQ(vchosenSize(), std::make_pair(0, 0));
}

TEST_F(VPanelSizeDialogTest, OkTakesASizeTypedWithoutReturnBeforeTellingTheAnswer)
{
    dialog.VsetPanelSize(900, 500, 0, {}, nullptr, nullptr, true);
    dialog.VgetWidthEditor().setText("1500", false);
    dialog.VgetHeightEditor().setText("12a", false); // refused: the height stays
    std::pair<int, int> sizeWhenTold { -1, -1 };
    results.step = [&] { sizeWhenTold = vchosenSize(); };
    dialog.buttonClicked(&dialog.VgetOkButton());
    ASSERT_EQ(results.results.size(), 1u);
    EXPECT_EQ(results.results.back().second, VAsyncControlPageSizeDialog::okResult);
    EXPECT_EQ(sizeWhenTold, std::make_pair(1500, 500));
    EXPECT_EQ(dialog.VgetHeightEditor().getText(), "500");
}

TEST_F(VPanelSizeDialogTest, TheLayoutCentresRowsOfAtMost400)
{
    dialog.VsetDefaultSize();
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 350, 180));
    EXPECT_EQ(dialog.VgetTitleLabel().getBounds(), juce::Rectangle<int>(30, 20, 290, 20));
    EXPECT_EQ(dialog.VgetSizeList().getBounds(), juce::Rectangle<int>(30, 45, 290, 20));
    EXPECT_EQ(dialog.VgetWidthLabel().getBounds(), juce::Rectangle<int>(30, 85, 72, 20));
    EXPECT_EQ(dialog.VgetWidthEditor().getBounds(), juce::Rectangle<int>(102, 85, 72, 20));
    EXPECT_EQ(dialog.VgetHeightLabel().getBounds(), juce::Rectangle<int>(174, 85, 72, 20));
    EXPECT_EQ(dialog.VgetHeightEditor().getBounds(), juce::Rectangle<int>(246, 85, 72, 20));
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>(65, 140, 70, 30));
    EXPECT_EQ(dialog.VgetCancelButton().getBounds(), juce::Rectangle<int>(215, 140, 70, 30));
    dialog.setSize(600, 180);
    EXPECT_EQ(dialog.VgetSizeList().getBounds(), juce::Rectangle<int>(100, 45, 400, 20));
}

TEST_F(VUserInputDialogTest, ReturnAndOkAnswerTheTextAndEscapeAndCancelAnswerOneAndNothing)
{
    dialog.VsetInput("Page name", "Page 1");
    EXPECT_EQ(dialog.VgetInput(), "Page 1");
    EXPECT_EQ(dialog.VgetPromptLabel().getText(), "Page name");
    auto& field = dialog.VgetInputEditor();
    EXPECT_EQ(field.getText(), "Page 1");

    field.setText("Stage left", false);
    dialog.textEditorReturnKeyPressed(field);
    EXPECT_EQ(results.results, (VResults { { -1, VAsyncUserInputDialog::okResult } }));
    EXPECT_EQ(dialog.VgetInput(), "Stage left");

    field.setText("Typed, then Escape", false);
    dialog.textEditorEscapeKeyPressed(field);
    EXPECT_EQ(results.results.back().second, VAsyncUserInputDialog::cancelResult);
    EXPECT_EQ(dialog.VgetInput(), "");

    dialog.VsetInput("Page name", "Page 2");
    field.setText("Stage right", false);
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() == 3; }));
    EXPECT_EQ(dialog.VgetInput(), "Stage right");
    dialog.VgetCancelButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() == 4; }));
    EXPECT_EQ(results.results.back().second, VAsyncUserInputDialog::cancelResult);
    EXPECT_EQ(dialog.VgetInput(), "");
}

TEST_F(VUserInputDialogTest, TheFieldIsTheWidthLess60UpTo400)
{
    EXPECT_EQ(dialog.getBounds().getWidth(), 400);
    EXPECT_EQ(dialog.getBounds().getHeight(), 200);
    // 400 x 200 with 25-px lines: y = (200 - 75 - 40) / 2.
    EXPECT_EQ(dialog.VgetInputEditor().getBounds(), juce::Rectangle<int>(30, 42 + 37, 340, 25));
    dialog.setSize(200, 200);
    EXPECT_EQ(dialog.VgetInputEditor().getWidth(), 140);
    dialog.setSize(500, 200);
    EXPECT_EQ(dialog.VgetInputEditor().getWidth(), 400);

    dialog.VsetFontHeight(14);
    EXPECT_EQ(dialog.getBounds(), juce::Rectangle<int>(0, 0, 350, 150));
    EXPECT_EQ(dialog.VgetPromptLabel().getBounds(), juce::Rectangle<int>(30, 25, 290, 20));
    EXPECT_EQ(dialog.VgetInputEditor().getBounds(), juce::Rectangle<int>(30, 55, 290, 20));
    EXPECT_FLOAT_EQ(dialog.VgetInputEditor().getFont().getHeight(), 14.0f);
    EXPECT_EQ(dialog.VgetCancelButton().getBounds(), juce::Rectangle<int>(215, 110, 70, 30));
}

TEST(VAsyncDialogsTest, OkAndCancelAreDrawnAtOneSizeInEveryLanguageAndSize)
{
    // Both were 70 px: "Abbrechen" was drawn smaller than "OK" beside it at the large font size.
    struct Case
    {
        const char* name;
        std::function<juce::Component&()> make;
        std::function<juce::TextButton&()> ok, cancel;
        std::function<void()> remove;
    };
    const Case cases[] = {
        { "panel size", [] () -> juce::Component& { return VAsyncControlPageSizeDialog::getInstance(); },
          [] () -> juce::TextButton& { return VAsyncControlPageSizeDialog::getInstance().VgetOkButton(); },
          [] () -> juce::TextButton& { return VAsyncControlPageSizeDialog::getInstance().VgetCancelButton(); },
          [] { VAsyncControlPageSizeDialog::deleteInstance(); } },
        { "text input", [] () -> juce::Component& { return VAsyncUserInputDialog::getInstance(); },
          [] () -> juce::TextButton& { return VAsyncUserInputDialog::getInstance().VgetOkButton(); },
          [] () -> juce::TextButton& { return VAsyncUserInputDialog::getInstance().VgetCancelButton(); },
          [] { VAsyncUserInputDialog::deleteInstance(); } },
    };
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
        for (const auto& c : cases)
        {
            SCOPED_TRACE(juce::String(c.name) + " " + code + (small ? " small" : " large"));
            const VScopedScreenLanguage language(languageIndex, fontSize);
            c.remove(); // made in the language
            auto& dialog = c.make();
            dialog.setSize(350, 180);
            auto& ok = c.ok();
            auto& cancel = c.cancel();
            EXPECT_EQ(ok.getRight() + 80, cancel.getX());
            EXPECT_TRUE(dialog.getLocalBounds().contains(ok.getBounds()) && dialog.getLocalBounds().contains(cancel.getBounds()));
            EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(cancel), VCaptionProbe::VgetDrawnCaptionHeight(ok))
                << cancel.getButtonText();
            c.remove();
        }
}
