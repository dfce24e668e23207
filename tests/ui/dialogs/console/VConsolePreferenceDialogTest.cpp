#include "ui/dialogs/console/VConsolePreferenceDialog.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWait.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
class VConsolePreferenceDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        ASSERT_TRUE(configHome.isValid());
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        settings.VinitSettings();
        settings.VsetDirty(false);
        VDebugLog::getInstance().VsetLevel(VDebugLogLevel::error);
    }

    void TearDown() override
    {
        VConsolePreferenceDialog::VdeleteInstance();
        VDebugLog::getInstance().VcloseLogFile();
        VDebugLog::getInstance().VsetLevel(VDebugLogLevel::error);
        VSystemSettings::getInstance().VinitDefaults();
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
    }

    juce::File vsettingsFile() const { return configHome.getDataFolder().getChildFile("Settings.xml"); }

    VTestConfigHome configHome;
    VScriptedMessageBoxes boxes;
};

/** Picks the item as the user does: the listener is told at once. */
void vchoose(juce::ComboBox& box, int itemID)
{
    box.setSelectedId(itemID, juce::sendNotificationSync);
}
} // namespace

TEST(VPreferenceRows, AStoredValueShowsTheFirstRowAtLeastAsLargeOrNoneAboveTheLast)
{
    struct Case
    {
        const char* list;
        const int32_t* values;
        size_t count;
        int32_t stored;
        int32_t itemID;
    };
    const Case cases[] = {
        { "network", vofflineToleranceValues.data(), vofflineToleranceValues.size(), 3, 1 },
        { "network", vofflineToleranceValues.data(), vofflineToleranceValues.size(), 4, 2 },
        { "network", vofflineToleranceValues.data(), vofflineToleranceValues.size(), 12, 3 },
        { "network", vofflineToleranceValues.data(), vofflineToleranceValues.size(), 13, 0 },
        { "sync", vperiodicReadValues.data(), vperiodicReadValues.size(), 0, 1 },
        { "sync", vperiodicReadValues.data(), vperiodicReadValues.size(), 45, 5 },
        { "sync", vperiodicReadValues.data(), vperiodicReadValues.size(), 300, 7 },
        { "sync", vperiodicReadValues.data(), vperiodicReadValues.size(), 400, 0 },
        { "debug", vdebugLevelValues.data(), vdebugLevelValues.size(), 1, 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(vfindRowAtLeast(c.values, c.count, c.stored), c.itemID) << c.list << " " << c.stored;
    EXPECT_EQ(vfindRowEqual(vsimplifyCountValues.data(), vsimplifyCountValues.size(), 0), 3);
    EXPECT_EQ(vfindRowEqual(vsimplifyCountValues.data(), vsimplifyCountValues.size(), 7), 0);
    EXPECT_EQ(vpreferenceScreenWidth(580), 556);
    EXPECT_EQ(vpreferenceScreenWidth(300), 430) << "narrower dialogs scroll";
}

TEST_F(VConsolePreferenceDialogTest, TheGeneralPageShowsTheSettingsAndWritesOnlyWhatChanged)
{
    auto& settings = VSystemSettings::getInstance();
    settings.VsetOfflineTolerance(4);
    settings.VsetDSP3rdPartyPeriodicRead(45);
    settings.VsetRegion(0);
    auto& dialog = VConsolePreferenceDialog::getInstance();
    auto& general = dialog.VgetGeneralScreen();
    dialog.VloadSettings();

    EXPECT_EQ(general.VgetNetworkBox().getText(), vgetText(267));
    EXPECT_EQ(general.VgetSyncBox().getText(), vgetText(270));
    EXPECT_EQ(general.VgetRegionBox().getSelectedId(), 0) << "\"All\" is not offered";
    EXPECT_EQ(general.VgetDataFolderLabel().getText(), settings.VgetDataFolder());
    EXPECT_EQ(general.getHeight(), 330);
    EXPECT_FALSE(settings.VisDirty()) << "showing writes nothing";

    settings.VsetDSP3rdPartyPeriodicRead(400);
    general.VloadSettings();
    EXPECT_EQ(general.VgetSyncBox().getText(), vgetText(270)) << "above the last row: the box stays as it was";

    // The row already chosen writes nothing; another writes and marks.
    vchoose(general.VgetNetworkBox(), 2);
    EXPECT_EQ(settings.VgetOfflineTolerance(), 4);
    EXPECT_FALSE(settings.VisDirty());
    vchoose(general.VgetRegionBox(), 8);
    EXPECT_EQ(settings.VgetRegion(), 7) << "\"Others\"";
    EXPECT_TRUE(settings.VisDirty());
    settings.VsetDirty(false);
    general.VgetStartupToggle().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(settings.VisDirty()) << "the toggle marks on every click";

    ASSERT_TRUE(dialog.VsaveWhenChanged());
    const auto saved = vsettingsFile().loadFileAsString();
    EXPECT_TRUE(saved.contains("OFFLINE_TORANCE=\"4\"")) << "kept as stored";
    EXPECT_TRUE(saved.contains("REGION=\"7\""));
    EXPECT_FALSE(settings.VisDirty());
}

TEST_F(VConsolePreferenceDialogTest, DoneWritesNothingWithoutChangesAndAFailedWriteKeepsTheMarkAndWarns)
{
    auto& settings = VSystemSettings::getInstance();
    auto& dialog = VConsolePreferenceDialog::getInstance();
    vsettingsFile().deleteFile();
    int writes = 0;
    dialog.VsetSaveSettings([&] { ++writes; return false; });

    EXPECT_TRUE(dialog.VsaveWhenChanged());
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(boxes.getNumAsked(), 0);

    settings.VsetEditingSimplifyCount(5);
    settings.VsetDirty(true);
    boxes.pressButton(vgetText(79));
    EXPECT_FALSE(dialog.VsaveWhenChanged());
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(settings.VisDirty()) << "the changes stay marked for the next save";
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked()[0].message, vgetMessage(259));

    dialog.VsetSaveSettings(nullptr);
    EXPECT_TRUE(dialog.VsaveWhenChanged());
    EXPECT_FALSE(settings.VisDirty());
    EXPECT_TRUE(vsettingsFile().loadFileAsString().contains("CONSOLE_EDITING_SIMPLIFY_COUNT=\"5\""));
}

TEST_F(VConsolePreferenceDialogTest, DoneClosesTheShownDialogWithZeroAfterSaving)
{
    VRecordedResults results(true);
    auto& settings = VSystemSettings::getInstance();
    auto& dialog = VConsolePreferenceDialog::getInstance();
    dialog.VshowPreferences();
    ASSERT_NE(vtopModalDialogWindow(), nullptr);
    EXPECT_EQ(vtopModalDialogWindow()->getName(), vgetText(236));
    EXPECT_FALSE(vtopModalDialogWindow()->escapeKeyPressed()) << "Escape does not close the preferences";
    settings.VsetDisplayStartup(! settings.VisDisplayStartup());
    settings.VsetDirty(true);
    dialog.VgetDoneButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(results.results, (std::vector<std::pair<int32_t, int32_t>> { { 4, 0 } }));
    EXPECT_FALSE(settings.VisDirty());
    EXPECT_TRUE(vsettingsFile().existsAsFile());
}

TEST_F(VConsolePreferenceDialogTest, ATabShownIsRefreshedAndTheLayoutKeepsPagesAtLeast430Wide)
{
    auto& settings = VSystemSettings::getInstance();
    auto& dialog = VConsolePreferenceDialog::getInstance();
    settings.VsetEditingSimplifyCount(7);
    dialog.setCurrentTabIndex(1);
    EXPECT_EQ(dialog.VgetLastShownTab(), 1);
    auto& editing = dialog.VgetEditingScreen();
    EXPECT_EQ(editing.VgetSimplifyBox().getSelectedId(), 0) << "7 is no row";
    EXPECT_EQ(editing.getHeight(), 280);
    vchoose(editing.VgetSimplifyBox(), 2);
    EXPECT_EQ(settings.VgetEditingSimplifyCount(), 10);

    dialog.setSize(400, 300);
    EXPECT_EQ(editing.getWidth(), 430);
    EXPECT_EQ(dialog.VgetScrollWindow(1).getWidth(), 396);
    EXPECT_EQ(dialog.VgetScrollWindow(1).getHeight(), 221);
    EXPECT_EQ(dialog.VgetDoneButton().getBounds(), juce::Rectangle<int>(163, 241, 70, 30));
}

TEST_F(VConsolePreferenceDialogTest, TheDebugLevelIsChosenForThisRunOnlyAndStartsAtErrors)
{
    auto& settings = VSystemSettings::getInstance();
    auto& dialog = VConsolePreferenceDialog::getInstance();
    dialog.setCurrentTabIndex(2);
    auto& debug = dialog.VgetDebugScreen();
    EXPECT_EQ(debug.VgetLevelBox().getText(), vgetText(390)) << "\"Log Error Only\" at the start";
    EXPECT_EQ(debug.VgetLocationLabel().getText(), settings.VgetDataFolder());
    EXPECT_EQ(debug.VgetLevelBox().getNumItems(), 5) << "no fine tuning level";

    vchoose(debug.VgetLevelBox(), 5);
    EXPECT_EQ(VDebugLog::getInstance().VgetLevel(), VDebugLogLevel::debug);
    EXPECT_FALSE(settings.VisDirty()) << "the level is never saved";
    ASSERT_TRUE(settings.VsaveSettings());
    EXPECT_FALSE(vsettingsFile().loadFileAsString().containsIgnoreCase("debug"));
    vchoose(debug.VgetLevelBox(), 1);
    EXPECT_EQ(VDebugLog::getInstance().VgetLogFile(), juce::File()) << "\"Disable Log\" closes the file";
}

TEST_F(VConsolePreferenceDialogTest, FontChoicesArePreviewedUntilApplyAndAreKeptPerLanguage)
{
    auto& settings = VSystemSettings::getInstance();
    auto& dialog = VConsolePreferenceDialog::getInstance();
    dialog.setCurrentTabIndex(1);
    auto& editing = dialog.VgetEditingScreen();
    const int32_t storedSize = settings.VgetFontSize();
    EXPECT_FALSE(editing.VgetApplyButton().isEnabled());

    // The stored size again: nothing to apply. Another: Apply is offered, nothing stored yet.
    vchoose(editing.VgetFontSizeBox(), storedSize + 1);
    EXPECT_FALSE(editing.VisApplyPending());
    const int32_t otherSize = storedSize == 0 ? 1 : 0;
    vchoose(editing.VgetFontSizeBox(), otherSize + 1);
    EXPECT_TRUE(editing.VisApplyPending());
    EXPECT_TRUE(editing.VgetApplyButton().isEnabled());
    EXPECT_EQ(settings.VgetFontSize(), storedSize);
    EXPECT_FLOAT_EQ(editing.VgetPreview().getFont().getHeight(), VLookAndFeel::VgetFontHeightForSize(otherSize));

    editing.VgetApplyButton().triggerClick();
    ASSERT_TRUE(vdeliverPostedMessages());
    if (VLookAndFeel::VgetDefault() != nullptr)
    {
        EXPECT_EQ(settings.VgetFontSize(), otherSize);
        EXPECT_TRUE(settings.VisDirty());
    }
    EXPECT_FALSE(editing.VisApplyPending());
    EXPECT_FLOAT_EQ(editing.VgetPreview().getFont().getHeight(), 15.0f) << "the preview is 15 points after Apply";
}
