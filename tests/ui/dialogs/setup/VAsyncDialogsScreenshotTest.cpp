// The panel-size and text-input dialogs drawn into build/screenshots for a person to look at, in English, German
// and Chinese, at their small size with the smallest font and at their large size with the largest.

#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"

#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

namespace
{
const int vpresetWidths[] = { 800, 1024 };
const int vpresetHeights[] = { 600, 768 };

/** Whether the label's text fits its width in its font. */
bool vfits(const juce::Label& label)
{
    return label.getFont().getStringWidthFloat(label.getText()) <= static_cast<float>(label.getWidth());
}
} // namespace

TEST(VAsyncDialogsScreenshotTest, BothDialogsAreDrawnInThreeLanguagesAtTwoSizes)
{
    for (const auto& picture : vscreenshotCases)
    {
        const auto tag = juce::String(picture.code) + (picture.small ? "-small" : "-large");
        SCOPED_TRACE(tag);
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        {
            // Made in the picture's language and font size, as the console makes it once at start-up.
            auto& dialog = VAsyncControlPageSizeDialog::getInstance();
            if (picture.small)
                dialog.VsetDefaultSize();
            dialog.VsetPanelSize(900, 500, 2, { "800 x 600", "1024 x 768" }, vpresetWidths, vpresetHeights, true);
            EXPECT_EQ(dialog.VgetTitleLabel().getText(), vgetText(423));
            for (const auto* label : { &dialog.VgetTitleLabel(), &dialog.VgetWidthLabel(), &dialog.VgetHeightLabel() })
                EXPECT_TRUE(vfits(*label)) << label->getText();
            EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                        "panel-size-dialog-" + tag + ".png"));
            VAsyncControlPageSizeDialog::deleteInstance();
        }
        {
            auto& dialog = VAsyncUserInputDialog::getInstance();
            if (picture.small)
                dialog.VsetFontHeight(14);
            dialog.VsetInput(vgetText(423), "Stage left");
            EXPECT_EQ(dialog.VgetOkButton().getButtonText(), vgetText(79));
            EXPECT_TRUE(vfits(dialog.VgetPromptLabel()));
            EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()),
                                        "text-input-dialog-" + tag + ".png"));
            VAsyncUserInputDialog::deleteInstance();
        }
    }
}
