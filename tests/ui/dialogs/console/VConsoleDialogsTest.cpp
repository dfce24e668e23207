// The pattern every console dialog follows: one instance made on first use, its table row, the shared layout of a
// dialog with one screen, and the shutdown that deletes the dialogs in their order.

#include "ui/dialogs/console/VConsoleDialogs.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestConfigHome.h"
#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsolePreferenceDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/dialogs/console/VConsolePresetManagerDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"
#include "ui/dialogs/setup/VAsyncControlPageSizeDialog.h"
#include "ui/dialogs/setup/VAsyncUserInputDialog.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
/** Stands for a dialog of the deletion order that this program does not build: records what still lives when it
    goes. */
struct VDeletionProbe
{
    explicit VDeletionProbe(std::vector<juce::StringArray>& log) : record(log) {}
    ~VDeletionProbe() { record.push_back(VSingletonRegistry::VgetLiveInstanceNames()); }
    std::vector<juce::StringArray>& record;
};

template <int Index>
VSingletonHolder<VDeletionProbe>& vprobeHolder(const char* name)
{
    static VSingletonHolder<VDeletionProbe> holder(name, VShutdownRank::consoleDialogs);
    return holder;
}

class VConsoleDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        deleteAllDialogs();
    }
    void TearDown() override { deleteAllDialogs(); }
};
} // namespace

TEST_F(VConsoleDialogsTest, EveryDialogOfTheOrderHasItsRowAndTheSetupDialogsComeFirst)
{
    const auto& order = vgetDialogDeletionOrder();
    ASSERT_EQ(order.size(), 7 + static_cast<int>(vgetConsoleDialogTable().size()));
    EXPECT_EQ(order[0], "VAsyncUserInputDialog");
    EXPECT_EQ(order[6], "VIP232DeviceSetupDialog");
    EXPECT_EQ(order[7], "VConsoleStartUpDialog");
    EXPECT_EQ(order[order.size() - 1], "VConsoleNativeControlStringDialog");

    struct Row
    {
        const char* name;
        int32_t id, title, width, height;
        bool escape;
    };
    const Row rows[] = {
        { "VConsoleStartUpDialog", 3, 524, 650, 430, false },
        { "VNetworkInterfaceSelectionDialog", 1, 206, 460, 250, false },
        { "VConsoleRegionSetupDialog", 2, 532, 500, 230, false },
        { "VAboutDialog", 0, 204, 250, 300, false },
        { "VConsoleDocumentDataDialog", 6, 105, 630, 490, false },
        { "VConsoleProjectPasswordDialog", 7, 440, 550, 150, false },
        { "VConsolePresetDetailDialog", 3, 553, 760, 580, true },
        { "VConsoleNewPresetDialog", 1, 307, 480, 260, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto* found = vfindConsoleDialog(row.name);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->dialogId, row.id);
        EXPECT_EQ(found->titleTextID, row.title);
        EXPECT_EQ(juce::Point<int>(found->width, found->height), juce::Point<int>(row.width, row.height));
        EXPECT_EQ(found->escapeCloses, row.escape);
    }
    EXPECT_EQ(vfindConsoleDialog("VAsyncUserInputDialog"), nullptr);
}

TEST_F(VConsoleDialogsTest, DeletingWithNoDialogMadeDeletesNothing)
{
    EXPECT_EQ(deleteAllDialogs(), 0);
    EXPECT_EQ(deleteAllDialogs(), 0);
}

TEST_F(VConsoleDialogsTest, DeletingGoesInTheOrderAndLeavesNoDialog)
{
    std::vector<juce::StringArray> log;
    auto& setupProbe = vprobeHolder<0>("VDeviceSetupDialog");
    auto& middleProbe = vprobeHolder<1>("VConsole3rdPartyTestDialog");
    auto& lastProbe = vprobeHolder<2>("VConsoleNativeControlStringDialog");
    lastProbe.VgetOrCreate([&] { return std::make_unique<VDeletionProbe>(log); });
    middleProbe.VgetOrCreate([&] { return std::make_unique<VDeletionProbe>(log); });
    setupProbe.VgetOrCreate([&] { return std::make_unique<VDeletionProbe>(log); });
    // Made in another order than the shutdown's.
    auto& document = VConsoleDocumentDataDialog::getInstance();
    auto& preset = VConsoleNewPresetDialog::getInstance();
    VAsyncUserInputDialog::getInstance();
    VNetworkInterfaceSelectionDialog::getInstance();
    VConsoleProjectPasswordDialog::getInstance();
    VAboutDialog::getInstance();
    VConsoleRegionSetupDialog::getInstance();
    VConsoleStartUpDialog::getInstance();
    VAsyncControlPageSizeDialog::getInstance();
    EXPECT_EQ(&VConsoleDocumentDataDialog::getInstance(), &document) << "one instance, reused";
    EXPECT_EQ(&VConsoleNewPresetDialog::getInstance(), &preset);

    EXPECT_EQ(deleteAllDialogs(), 12) << "every dialog built here and the three stand-ins";
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].contains("VAsyncUserInputDialog")) << "the text-input dialog goes before the device setup";
    EXPECT_FALSE(log[0].contains("VAsyncControlPageSizeDialog"));
    EXPECT_TRUE(log[0].contains("VConsoleDocumentDataDialog")) << "the setup dialogs go before the console's";
    EXPECT_FALSE(log[1].contains("VConsoleNewPresetDialog"));
    EXPECT_FALSE(log[1].contains("VConsoleDocumentDataDialog"));
    EXPECT_FALSE(log[1].contains("VConsoleProjectPasswordDialog")) << "the password dialog goes before the 3rd-party ones";
    EXPECT_TRUE(log[1].contains("VConsoleNativeControlStringDialog"));
    for (const auto& name : vgetDialogDeletionOrder())
        EXPECT_FALSE(log[2].contains(name)) << name << " outlives the last of the order";
    EXPECT_EQ(setupProbe.VgetWithoutCreating(), nullptr);
    EXPECT_EQ(deleteAllDialogs(), 0);
}

TEST(VConsoleDialogLayoutTest, TheScreenNeverGetsNarrowerThanTheInitialWidthAndTheButtonsStayOnTheVisibleWidth)
{
    struct Case
    {
        const char* name;
        int32_t width, height, buttons;
        juce::Rectangle<int> scroll;
        int32_t screenWidth;
        juce::Rectangle<int> first, second;
        int32_t firstWidth = 70, secondWidth = 70;
    };
    const Case cases[] = {
        { "at its size, one button", 670, 400, 1, { 0, 0, 666, 346 }, 650, { 298, 361, 70, 30 }, {} },
        { "wider, two buttons", 904, 500, 2, { 0, 0, 900, 446 }, 880, { 340, 461, 70, 30 }, { 490, 461, 70, 30 } },
        { "narrower: the screen keeps its width", 404, 300, 1, { 0, 0, 400, 246 }, 650, { 165, 261, 70, 30 }, {} },
        { "narrower, two buttons, odd width", 405, 300, 2, { 0, 0, 401, 246 }, 650, { 90, 261, 70, 30 },
          { 240, 261, 70, 30 } },
        { "captions wider than 70 px: the buttons grow away from the middle", 904, 500, 2, { 0, 0, 900, 446 }, 880,
          { 314, 461, 96, 30 }, { 490, 461, 120, 30 }, 96, 120 },
        { "one wide button stays centred", 670, 400, 1, { 0, 0, 666, 346 }, 650, { 283, 361, 100, 30 }, {}, 100 },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        const auto layout = vlayoutScreenDialog(row.width, row.height, 670, row.buttons, row.firstWidth, row.secondWidth);
        EXPECT_EQ(layout.scrollWindow, row.scroll);
        EXPECT_EQ(layout.screenWidth, row.screenWidth);
        EXPECT_EQ(layout.firstButton, row.first);
        EXPECT_EQ(layout.secondButton, row.second);
    }
}

TEST_F(VConsoleDialogsTest, TheProjectAndSystemDialogsAreShownResizableUnderTheirTitleAndEscapeAsTheTableSays)
{
    const VTestConfigHome home;
    ASSERT_TRUE(home.isValid());
    VSystemSettings::getInstance().VinitSettings();
    const VScriptedMessageBoxes boxes; // the refused copy's warning
    vregisterModelClasses(VObjectFactory::VgetInstance());
    VProjectContainer project;
    project.VobjectInitialize();
    ASSERT_TRUE(project.VgetPresetList()->VaddProjectPresetData(0, "Morning", true));
    auto& manager = VConsolePresetManagerDialog::getInstance();

    struct Case
    {
        const char* name;
        std::function<void()> open;
        juce::Component* content;
        const char* title;
        bool escapeCloses;
        std::pair<int32_t, int32_t> escapeResult; // what Escape tells the registry, when it closes the dialog
    };
    const Case cases[] = {
        { "preferences", [] { VConsolePreferenceDialog::getInstance().VshowPreferences(); },
          &VConsolePreferenceDialog::getInstance(), "System Preference", false, {} },
        { "preset manager", [&] { manager.VshowPresetManager(project); }, &manager, "System Preset Manager", false,
          {} },
        { "copy of a preset", [&] { manager.VgetScreen().VcopyPreset(0); }, &VConsoleNewPresetDialog::getInstance(),
          "Copy Preset", true, { 2, -1 } },
        { "details of a preset", [&] { manager.VgetScreen().VshowPresetDetails(0); },
          &VConsolePresetDetailDialog::getInstance(), "Preset Details", true, { 3, 0 } },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.name);
        VRecordedResults results(true);
        row.open();
        auto* window = vtopModalDialogWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getContentComponent(), row.content);
        EXPECT_TRUE(window->isResizable());
        EXPECT_EQ(window->getName(), row.title);
        static_cast<juce::Component*>(window)->keyPressed(juce::KeyPress(juce::KeyPress::escapeKey));
        ASSERT_TRUE(vdeliverPostedMessages());
        if (row.escapeCloses)
        {
            EXPECT_TRUE(vnoModalWindowLeft());
            EXPECT_EQ(results.results, (std::vector<std::pair<int32_t, int32_t>> { row.escapeResult }));
        }
        else
        {
            EXPECT_EQ(vtopModalDialogWindow(), window) << "Escape leaves it open";
            EXPECT_TRUE(results.results.empty());
        }
        while (auto* open = vtopModalDialogWindow())
        {
            open->exitModalState(0);
            vdeliverPostedMessages();
        }
    }
}
