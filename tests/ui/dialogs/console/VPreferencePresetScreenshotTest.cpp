// The preferences' three pages and the preset dialogs drawn in English, German and Chinese at their own size and
// a large one, written to build/screenshots; every caption must fit its label.

#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsolePreferenceDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/dialogs/console/VConsolePresetManagerDialog.h"

#include "core/object/VObjectFactory.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "support/VTestConfigHome.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

namespace
{
constexpr std::pair<int32_t, const char*> vlanguages[] { { 0, "en" }, { 3, "de" }, { 1, "zh" } };

void vexpectLabelsFit(juce::Component& parent, const juce::String& tag)
{
    for (auto* child : parent.getChildren())
    {
        // A folder path is shown shortened, whole in its tooltip.
        if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->isVisible()
                                                                && ! label->getText().containsChar('\n')
                                                                && label->getTooltip() != label->getText())
        {
            const float needed = label->getFont().getStringWidthFloat(label->getText());
            // Labels may squeeze their text down to their minimum scale (0: the look-and-feel's 0.7).
            const float scale = label->getMinimumHorizontalScale() > 0.0f ? label->getMinimumHorizontalScale() : 0.7f;
            EXPECT_LE(needed * scale, static_cast<float>(label->getBorderSize().subtractedFrom(label->getLocalBounds()).getWidth() - 2))
                << tag << ": " << label->getText();
        }
        vexpectLabelsFit(*child, tag);
    }
}

class VPreferencePresetScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        ASSERT_TRUE(home.isValid());
        vregisterModelClasses(VObjectFactory::VgetInstance());
    }
    void TearDown() override
    {
        VConsolePreferenceDialog::VdeleteInstance();
        VConsolePresetManagerDialog::VdeleteInstance();
        VConsoleNewPresetDialog::VdeleteInstance();
        VConsolePresetDetailDialog::VdeleteInstance();
    }
    VTestConfigHome home;
};
/** The right-justified captions of the page the dialog shows (the labels before its boxes). */
std::vector<const juce::Label*> vpageCaptions(juce::Component& parent)
{
    std::vector<const juce::Label*> captions;
    for (auto* child : parent.getChildren())
    {
        if (auto* label = dynamic_cast<juce::Label*>(child); label != nullptr && label->isVisible()
                                                                && label->getJustificationType() == juce::Justification::centredRight)
            captions.push_back(label);
        const auto below = vpageCaptions(*child);
        captions.insert(captions.end(), below.begin(), below.end());
    }
    return captions;
}
} // namespace

TEST_F(VPreferencePresetScreenshotTest, ThePreferencePagesInThreeLanguagesAtTwoSizes)
{
    for (const auto& [language, tag] : vlanguages)
    {
        const VScopedScreenLanguage scoped(language, 1);
        VSystemSettings::getInstance().VinitSettings();
        VSystemSettings::getInstance().VsetLanguage(language);
        VConsolePreferenceDialog::VdeleteInstance();
        auto& dialog = VConsolePreferenceDialog::getInstance();
        for (const auto size : { juce::Point<int>(580, 420), juce::Point<int>(1000, 700) })
        {
            dialog.setSize(size.x, size.y);
            for (int tab = 0; tab < 3; ++tab)
            {
                dialog.setCurrentTabIndex(tab);
                const auto name = juce::String("preferences-") + juce::String(tab) + "-" + tag + "-"
                                  + juce::String(size.x) + ".png";
                vexpectLabelsFit(dialog, name);
                // Where the page has the room (the caption column goes up to half the page), every caption of it
                // is drawn whole at its font: the caption rule shrinks a caption before it narrows its glyphs
                // ("Vereinfachte Grafik verwenden:" was micro text in a column measured for narrowed glyphs).
                if (size.x == 1000)
                {
                    const VCaptionProbe probe;
                    (void) dialog.createComponentSnapshot(dialog.getLocalBounds());
                    int32_t captions = 0;
                    for (const auto& record : probe.VgetRecords())
                        for (const auto* caption : vpageCaptions(dialog))
                            if (caption->getText() == record.text)
                            {
                                ++captions;
                                EXPECT_FLOAT_EQ(record.fit.font.getHeight(), caption->getFont().getHeight())
                                    << name << ": " << record.text;
                            }
                    EXPECT_GT(captions, 0) << name;
                }
                EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()), name));
            }
            // The font page's two buttons draw their captions whole at full size ("Standard wiederherstellen" was
            // squeezed into 120 x 20 px, to about 10.8 px), the boxes beside them keeping room.
            auto& editing = dialog.VgetEditingScreen();
            for (auto* button : { &editing.VgetRestoreButton(), &editing.VgetApplyButton() })
            {
                const VCaptionProbe probe;
                (void) button->createComponentSnapshot(button->getLocalBounds());
                const auto* record = probe.VfindRecord(button->getButtonText());
                ASSERT_NE(record, nullptr) << button->getButtonText();
                EXPECT_FLOAT_EQ(record->fit.font.getHeight(), VLookAndFeel::VgetButtonCaptionHeight(*button, 20))
                    << tag << " " << size.x << ": " << button->getButtonText();
                EXPECT_EQ(record->fit.lines.size(), 1);
            }
        }
    }
}

// The tabs' captions were drawn at about 12 px at every font size (from the bar's 25 px depth); a size chosen while
// the dialog is open, as its own page chooses it, reaches them at once, the bar deeper only at the largest.
TEST_F(VPreferencePresetScreenshotTest, TheTabCaptionsFollowAFontSizeChosenWhileTheDialogIsOpen)
{
    const VScopedScreenLanguage scoped(3, 1);
    VConsolePreferenceDialog::VdeleteInstance();
    auto& dialog = VConsolePreferenceDialog::getInstance();
    dialog.setSize(580, 420);
    for (const int32_t size : { 1, 0, 3, 2, 1, 0 })
    {
        scoped.VgetLookAndFeel().VsetFontSize(size);
        vexpectTabCaptionsAtTheFontSize(dialog, "font size " + juce::String(size));
        EXPECT_EQ(dialog.getTabBarDepth(), size == 0 ? 28 : 25) << size;
    }
    EXPECT_TRUE(vsaveScreenshot(dialog.createComponentSnapshot(dialog.getLocalBounds()), "preferences-tabs-de-large.png"));
}

TEST_F(VPreferencePresetScreenshotTest, ThePresetDialogsInThreeLanguagesAtTwoSizes)
{
    VProjectContainer project;
    project.VobjectInitialize();
    auto& presets = *project.VgetPresetList();
    presets.VaddProjectPresetData(0, "Morning", true);
    presets.VaddProjectPresetData(2, "Evening show", false);
    for (const auto& [language, tag] : vlanguages)
    {
        const VScopedScreenLanguage scoped(language, 1);
        VConsolePresetManagerDialog::VdeleteInstance();
        VConsoleNewPresetDialog::VdeleteInstance();
        VConsolePresetDetailDialog::VdeleteInstance();
        auto& manager = VConsolePresetManagerDialog::getInstance();
        manager.VsetProject(&project, &presets);
        manager.VupdateScreen();
        auto& newPreset = VConsoleNewPresetDialog::getInstance();
        newPreset.VsetPresetContainer(&presets, vgetText(309));
        auto& detail = VConsolePresetDetailDialog::getInstance();
        detail.VsetPresetDetail(&project, 0);
        struct Shot
        {
            juce::Component* dialog;
            const char* name;
            juce::Point<int> small;
        };
        const Shot shots[] = { { &manager, "preset-manager", { 670, 400 } },
                               { &newPreset, "new-preset", { 480, 260 } },
                               { &detail, "preset-detail", { 760, 580 } } };
        for (const auto& shot : shots)
            for (const auto size : { shot.small, shot.small * 3 / 2 })
            {
                shot.dialog->setSize(size.x, size.y);
                const auto name = juce::String(shot.name) + "-" + tag + "-" + juce::String(size.x) + ".png";
                vexpectLabelsFit(*shot.dialog, name);
                if (shot.dialog == &manager)
                {
                    // a row's buttons draw their captions at one size ("详细信息" was a step smaller than "删除")
                    auto& screen = manager.VgetScreen();
                    const float deleteHeight = VCaptionProbe::VgetDrawnCaptionHeight(screen.VgetDeleteButton(0));
                    EXPECT_GT(deleteHeight, 0.0f) << name;
                    for (auto* button : { &screen.VgetDetailButton(0), &screen.VgetCopyButton(0) })
                        EXPECT_FLOAT_EQ(VCaptionProbe::VgetDrawnCaptionHeight(*button), deleteHeight)
                            << name << ": " << button->getButtonText();
                }
                // the table fills the window, with no empty band below it in a taller dialog
                if (shot.dialog == &detail)
                {
                    EXPECT_GE(detail.VgetScreen().getHeight(), detail.VgetScrollWindow().getMaximumVisibleHeight())
                        << name;
                }
                EXPECT_TRUE(vsaveScreenshot(shot.dialog->createComponentSnapshot(shot.dialog->getLocalBounds()), name));
            }
    }
}
