// The dialogs of the start-up sequence and About: the start-up menu, the region setup, the network interface
// choice and the About dialog, each with its results, what it stores and its geometry.

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "core/settings/VSystemSettings.h"
#include "core/text/VEditionTables.h"
#include "support/VTestConfigHome.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

class VStartUpDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitSettings();
    }
    void TearDown() override
    {
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        deleteAllDialogs();
        VSystemSettings::getInstance().VinitDefaults();
    }

    juce::File vsettingsFile() const { return home.getDataFolder().getChildFile(VSystemSettings::settingsFileName); }

    /** Shows the dialog as its opener does, presses the window's close button and returns what the registry got. */
    static VResults vcloseByTitleBar(VBaseDialog& dialog, const char* className)
    {
        VRecordedResults registry(true);
        vshowConsoleDialog(dialog, className);
        auto* window = vtopModalDialogWindow();
        if (window == nullptr)
            return {};
        window->closeButtonPressed();
        vrunMessageLoopUntil([&] { return ! registry.results.empty(); });
        vrunMessageLoopUntil(vnoModalWindowLeft);
        return registry.results;
    }

    VTestConfigHome home;
};
} // namespace

TEST_F(VStartUpDialogsTest, TheStartUpLogoFitsInto150By50KeepingItsRatio)
{
    struct Case
    {
        int32_t width, height, drawnWidth, drawnHeight;
    };
    const Case cases[] = { { 300, 60, 150, 30 }, { 100, 100, 50, 50 }, { 120, 40, 120, 40 },
                           { 360, 120, 150, 50 }, { 600, 100, 150, 25 }, { 0, 40, 0, 0 }, { 40, -1, 0, 0 } };
    for (const auto& row : cases)
        EXPECT_EQ(VConsoleStartUpDialog::VfitLogo(row.width, row.height),
                  juce::Point<int>(row.drawnWidth, row.drawnHeight))
            << row.width << " x " << row.height;
}

TEST_F(VStartUpDialogsTest, EveryStartUpButtonStoresTheBoxSavesAndClosesWithItsResult)
{
    struct Case
    {
        const char* name;
        int32_t button; // 0 to 3 the four ways, 4 Exit
        bool ticked;
        int32_t result;
        const char* stored;
    };
    const Case cases[] = {
        { "new project", 0, false, 1, "TRUE" },    { "open project", 1, true, 2, "FALSE" },
        { "network view", 2, false, 3, "TRUE" },   { "Dante view, ticked", 3, true, 4, "FALSE" },
        { "Exit, unticked, still saves", 4, false, -1, "TRUE" },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        vsettingsFile().deleteFile();
        VConsoleStartUpDialog::deleteInstance();
        auto& dialog = VConsoleStartUpDialog::getInstance();
        VRecordedResults own;
        dialog.VaddResultListener(&own);
        dialog.VsetDialogId(3);
        EXPECT_FALSE(dialog.VgetSkipBox().getToggleState()) << "never ticked from the settings";
        if (row.ticked)
            dialog.VgetSkipBox().triggerClick();
        EXPECT_FALSE(vsettingsFile().exists()) << "ticking the box alone stores nothing";
        auto& button = row.button < 4 ? dialog.VgetChoiceButton(row.button) : dialog.VgetExitButton();
        button.triggerClick();
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! own.results.empty(); }));
        EXPECT_EQ(own.results, (VResults { { 3, row.result } }));
        EXPECT_EQ(VSystemSettings::getInstance().VisDisplayStartup(), juce::String(row.stored) == "TRUE");
        EXPECT_FALSE(VSystemSettings::getInstance().VisDirty());
        ASSERT_TRUE(vsettingsFile().existsAsFile()) << "saved at once";
        // The next run reads what was saved (the file writes a flag only when it is set).
        VSystemSettings::getInstance().VinitDefaults();
        ASSERT_TRUE(VSystemSettings::getInstance().VloadSettings());
        EXPECT_EQ(VSystemSettings::getInstance().VisDisplayStartup(), juce::String(row.stored) == "TRUE");
        dialog.VremoveResultListener(&own);
    }
}

TEST_F(VStartUpDialogsTest, ClosingTheMenusWindowGivesZeroAndStoresNothing)
{
    vsettingsFile().deleteFile();
    auto& dialog = VConsoleStartUpDialog::getInstance();
    dialog.VgetSkipBox().setToggleState(true, juce::dontSendNotification);
    EXPECT_EQ(vcloseByTitleBar(dialog, "VConsoleStartUpDialog"), (VResults { { 3, 0 } }));
    EXPECT_TRUE(VSystemSettings::getInstance().VisDisplayStartup());
    EXPECT_FALSE(vsettingsFile().exists());
}

TEST_F(VStartUpDialogsTest, TheMenuShowsTheEditionsLogoAndTitleAndStretchesWithItsWidth)
{
    auto& dialog = VConsoleStartUpDialog::getInstance();
    dialog.VsetBranding(vgetEditionLogoName(), vgetEditionText(2) + vgetText(525));
    EXPECT_EQ(dialog.VgetTitleLabel().getText(), "Tenoro Console Startup");
    ASSERT_TRUE(dialog.VgetLogo().isValid());
    EXPECT_EQ(dialog.VgetLogo().getWidth(), 360);
    EXPECT_EQ(dialog.VgetLogo().getHeight(), 120);
    const auto drawn = dialog.createComponentSnapshot(dialog.getLocalBounds(), false);
    EXPECT_LT(drawn.getPixelAt(55, 25).getBrightness(), 0.3f) << "the logo's black field at (50, 20)";
    EXPECT_GT(drawn.getPixelAt(300, 50).getBrightness(), 0.6f) << "nothing drawn right of the 150-pixel logo";

    dialog.VsetBranding("NoSuchImage_png", "Other");
    EXPECT_EQ(dialog.VgetLogo().getWidth(), 360) << "an unknown name keeps the logo";
    dialog.VsetBranding({}, "Other");
    EXPECT_FALSE(dialog.VgetLogo().isValid());

    dialog.setSize(900, 430);
    EXPECT_EQ(dialog.VgetExitButton().getRight(), 890);
    // The choice buttons 150 px wide, or as wide as their longest caption needs; the descriptions 20 px right of
    // them, to 50 px from the edge.
    const auto button = dialog.VgetChoiceButton(1).getBounds();
    EXPECT_EQ(button.withWidth(150), juce::Rectangle<int>(50, 170, 150, 30));
    EXPECT_GE(button.getWidth(), 150);
    EXPECT_EQ(dialog.VgetDescription(3).getBounds(),
              juce::Rectangle<int>(button.getRight() + 20, 320, 850 - button.getRight() - 20, 30));
}

TEST_F(VStartUpDialogsTest, TheRegionDialogOffersTheSevenRegionsAndReportsTheChosenOne)
{
    auto& dialog = VConsoleRegionSetupDialog::getInstance();
    dialog.VfillRegionList();
    auto& choice = dialog.VgetRegionChoice();
    ASSERT_EQ(choice.getNumItems(), 7);
    EXPECT_EQ(choice.getItemText(0), "Europe");
    EXPECT_EQ(choice.getItemId(0), 2);
    EXPECT_EQ(choice.getItemText(6), "Others");
    EXPECT_EQ(choice.getItemId(6), 8);
    EXPECT_EQ(dialog.VgetSelectedRegion(), 1);

    VRecordedResults own;
    dialog.VaddResultListener(&own);
    dialog.VsetDialogId(2);
    choice.setSelectedId(8);
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! own.results.empty(); }));
    EXPECT_EQ(own.results, (VResults { { 2, 7 } })) << "Others";
    dialog.VremoveResultListener(&own);

    dialog.VfillRegionList();
    EXPECT_EQ(vcloseByTitleBar(dialog, "VConsoleRegionSetupDialog"), (VResults { { 2, 0 } }));
    EXPECT_EQ(dialog.VgetSelectedRegion(), 1) << "closed without a choice: Europe";
}

TEST_F(VStartUpDialogsTest, TheInterfaceDialogListsTheAddressesInOrderAndReportsThePlaceChosen)
{
    auto& dialog = VNetworkInterfaceSelectionDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VsetInterfaceList({});
    EXPECT_EQ(screen.VgetSelectedId(), 0);

    dialog.VsetInterfaceList({ "192.168.1.10", "10.0.0.5" });
    auto& choice = screen.VgetAddressChoice();
    ASSERT_EQ(choice.getNumItems(), 2);
    EXPECT_EQ(choice.getItemText(0), "192.168.1.10");
    EXPECT_EQ(choice.getItemId(1), 2);
    EXPECT_EQ(screen.VgetSelectedId(), 1);

    VRecordedResults own;
    dialog.VaddResultListener(&own);
    dialog.VsetDialogId(1);
    choice.setSelectedId(2);
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! own.results.empty(); }));
    EXPECT_EQ(own.results, (VResults { { 1, 2 } }));
    dialog.VremoveResultListener(&own);
    EXPECT_EQ(vcloseByTitleBar(dialog, "VNetworkInterfaceSelectionDialog"), (VResults { { 1, 0 } }));
}

TEST_F(VStartUpDialogsTest, TheInterfaceScreenCentresItsColumnInAWideAndHighParent)
{
    juce::Component parent;
    VNetworkInterfaceSelectionScreen screen;
    parent.addAndMakeVisible(screen);
    struct Case
    {
        int32_t width, height;
        juce::Rectangle<int> label, choice;
        int32_t screenHeight;
    };
    const Case cases[] = {
        { 800, 400, { 175, 132, 450, 90 }, { 225, 242, 350, 25 }, 400 },
        { 300, 100, { 0, 20, 300, 90 }, { 50, 130, 200, 25 }, 175 },
    };
    for (const auto& row : cases)
    {
        parent.setSize(row.width, row.height);
        screen.setBounds(0, 0, row.width, 10);
        screen.VupdateContentHeight();
        screen.resized();
        EXPECT_EQ(screen.getHeight(), row.screenHeight);
        EXPECT_EQ(screen.VgetMessageLabel().getBounds(), row.label);
        EXPECT_EQ(screen.VgetAddressChoice().getBounds(), row.choice);
    }
}

TEST_F(VStartUpDialogsTest, TheAboutColumnScalesTheLogoAndStaysCentred)
{
    // The geometry of the column for other logo sizes than the console's.
    EXPECT_EQ(VAboutScreen::VgetColumnWidth(250), 230);
    EXPECT_EQ(VAboutScreen::VgetColumnWidth(600), 270);
    EXPECT_EQ(VAboutScreen::VgetScaledLogoHeight(230, 540, 180), 76);
    EXPECT_EQ(VAboutScreen::VgetScaledLogoHeight(230, 0, 180), 0);

    auto& dialog = VAboutDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VsetApplicationInfo({}, "Tenoro Console 1.5.0", vgetEditionText(1));
    dialog.setSize(250, 300);
    EXPECT_EQ(screen.VgetContentHeight(), 85);
    EXPECT_EQ(screen.VgetNameLabel().getY() - screen.VgetVerticalOffset(), 20);

    dialog.VsetApplicationInfo(vgetEditionLogoName(), "Tenoro Console 1.5.0", vgetEditionText(1));
    dialog.setSize(250, 150); // no room to centre: the content from the top
    EXPECT_EQ(screen.VgetContentHeight(), 161) << "360 x 120 drawn 230 x 76";
    EXPECT_EQ(screen.VgetVerticalOffset(), 0);
    EXPECT_EQ(screen.VgetNameLabel().getBounds(), juce::Rectangle<int>(10, 96, 230, 25));
    EXPECT_EQ(screen.VgetNoticeLabel().getBounds(), juce::Rectangle<int>(10, 131, 230, 20));
    const auto drawn = screen.createComponentSnapshot(screen.getLocalBounds(), false);
    EXPECT_LT(drawn.getPixelAt(14, 14).getBrightness(), 0.3f) << "the logo from (10, 10)";

    dialog.setSize(400, 500);
    EXPECT_EQ(screen.VgetNameLabel().getWidth(), 270);
    EXPECT_EQ(screen.VgetNameLabel().getX(), 65);
    EXPECT_EQ(screen.getHeight(), 450) << "the parent's height";
    EXPECT_EQ(screen.VgetVerticalOffset(), (450 - screen.VgetContentHeight()) / 2);
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>(165, 460, 70, 30));

    VRecordedResults registry(true);
    vshowConsoleDialog(dialog, "VAboutDialog");
    ASSERT_NE(vtopModalDialogWindow(), nullptr);
    dialog.VgetOkButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_TRUE(registry.results.empty()) << "About is shown with id 0: nobody is told";
}
