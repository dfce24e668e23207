// The preferences and the preset dialogs in real modal windows under a window manager, driven by the real
// keyboard and mouse (xdotool on the test display): tabs clicked, Tab from control to control, Escape ignored by
// the preferences and the manager and taken as Cancel by the new preset and detail dialogs, a preset renamed by
// typing and Return, Done clicked.

#include "ui/dialogs/console/VConsoleNewPresetDialog.h"
#include "ui/dialogs/console/VConsolePreferenceDialog.h"
#include "ui/dialogs/console/VConsolePresetDetailDialog.h"
#include "ui/dialogs/console/VConsolePresetManagerDialog.h"

#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainer.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowManager.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

class VPreferencePresetGestureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (vhasXdotool())
        {
            vstartTestWindowSystem();
            manager = std::make_unique<VScopedTestWindowManager>();
        }
    }
    static void TearDownTestSuite() { manager.reset(); }

    void SetUp() override
    {
        if (! vhasXdotool())
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(home.isValid());
        VSystemSettings::getInstance().VinitSettings();
        vregisterModelClasses(VObjectFactory::VgetInstance());
    }
    void TearDown() override
    {
        while (auto* window = juce::ModalComponentManager::getInstance()->getModalComponent(0))
        {
            window->exitModalState(0);
            vdeliverPostedMessages();
        }
        VConsolePreferenceDialog::VdeleteInstance();
        VConsolePresetManagerDialog::VdeleteInstance();
        VConsoleNewPresetDialog::VdeleteInstance();
        VConsolePresetDetailDialog::VdeleteInstance();
    }

    /** Waits until the top modal window is on the screen and has the keyboard from the window manager. */
    static bool vwaitForWindow()
    {
        auto* window = vtopModalDialogWindow();
        return window != nullptr && vwaitForWindowOnScreen(*window, true);
    }

    static bool vkeys(const juce::StringArray& keys)
    {
        juce::StringArray steps { "key", "--delay", "60" };
        steps.addArray(keys);
        return vrunXdotool(steps);
    }

    /** Clicks into the field until it has the keyboard (and its window the window manager's focus, which the
        keys go to), then types the text over what it held and waits until the field shows it. */
    static bool vtypeInto(juce::TextEditor& field, const juce::String& text)
    {
        const auto focused = [&] {
            return field.hasKeyboardFocus(true) && field.getPeer() != nullptr && field.getPeer()->isFocused();
        };
        return vclickOnScreenUntil(field, focused) && vkeys({ "ctrl+a" })
               && vrunXdotool({ "type", "--delay", "40", text })
               && vrunMessageLoopUntil([&] { return field.getText() == text; });
    }

    /** Waits until the dialog is the top modal window and mapped. */
    static bool vwaitForDialogOnTop(juce::Component& dialog)
    {
        return vrunMessageLoopUntil([&] { return visOnTop(dialog); }) && vwaitForWindow();
    }

    static bool visOnTop(juce::Component& dialog)
    {
        auto* top = vtopModalDialogWindow();
        return top != nullptr && top->getContentComponent() == &dialog;
    }

    /** The project's preset list with preset 1 "Morning" (mute as given), shown in the preset manager. */
    VProjectPresetContainer* vshowManagerWithMorning(bool mute)
    {
        // Made here, after SetUp has registered the model's classes.
        project = std::make_unique<VProjectContainer>();
        project->VobjectInitialize();
        auto* presets = project->VgetPresetList();
        if (presets == nullptr || ! presets->VaddProjectPresetData(0, "Morning", mute))
            return nullptr;
        VConsolePresetManagerDialog::getInstance().VshowPresetManager(*project);
        return vwaitForWindow() ? presets : nullptr;
    }

    inline static std::unique_ptr<VScopedTestWindowManager> manager;
    VTestConfigHome home;
    std::unique_ptr<VProjectContainer> project;
    VRecordedResults results { true };
};
} // namespace

TEST_F(VPreferencePresetGestureTest, TabsAreClickedEscapeIsIgnoredAndDoneClosesWithZero)
{
    const VScopedPointer pointer;
    auto& dialog = VConsolePreferenceDialog::getInstance();
    dialog.setCurrentTabIndex(0);
    dialog.VshowPreferences();
    ASSERT_TRUE(vwaitForWindow());

    auto& bar = dialog.getTabbedButtonBar();
    ASSERT_TRUE(vclickOnScreenUntil(*bar.getTabButton(2), [&] { return dialog.getCurrentTabIndex() == 2; }));
    EXPECT_EQ(dialog.VgetLastShownTab(), 2);
    // Escape, then a click on the first tab: events come in order, so once the click has switched the tab the
    // Escape has been seen.
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vclickOnScreenUntil(*bar.getTabButton(0), [&] { return dialog.getCurrentTabIndex() == 0; }));
    EXPECT_NE(vtopModalDialogWindow(), nullptr) << "Escape leaves the preferences open";
    // From the region list by Tab over the language list to the start-up box, ticked by Return.
    const bool startup = VSystemSettings::getInstance().VisDisplayStartup();
    const int32_t region = VSystemSettings::getInstance().VgetRegion();
    // The list opens as a window of its own: Escape once it is on the screen, Tab once it has gone (keys sent to a
    // list still opening, or to one closing, went astray on a loaded machine).
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetGeneralScreen().VgetRegionBox(),
                                    [] { return vopenMenuWindow() != nullptr; }));
    ASSERT_TRUE(vopenMenuWindow() != nullptr && vwaitForWindowOnScreen(*vopenMenuWindow()));
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }));
    ASSERT_TRUE(vwaitForWindow()) << "the keyboard back with the dialog";
    ASSERT_TRUE(vkeys({ "Tab", "Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return VSystemSettings::getInstance().VisDisplayStartup() != startup; }));

    EXPECT_EQ(VSystemSettings::getInstance().VgetRegion(), region) << "Escape closed the list unchanged";
    EXPECT_NE(vtopModalDialogWindow(), nullptr) << "Escape in a list leaves the preferences open";

    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetDoneButton(), vnoModalWindowLeft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! results.results.empty(); }));
    EXPECT_EQ(results.results, (VResults { { 4, 0 } }));
    EXPECT_FALSE(VSystemSettings::getInstance().VisDirty()) << "Done wrote the change";
}

TEST_F(VPreferencePresetGestureTest, APresetIsRenamedByTypingAndANewPresetDialogTakesEscapeAsCancel)
{
    const VScopedPointer pointer;
    auto* list = vshowManagerWithMorning(true);
    ASSERT_NE(list, nullptr);
    auto& presets = *list;
    auto& dialog = VConsolePresetManagerDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    ASSERT_TRUE(vtypeInto(screen.VgetNameField(0), "Hall"));
    ASSERT_TRUE(vkeys({ "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return presets.VfindProjectPreset(0)->VgetName() == "Hall"; }))
        << screen.VgetNameField(0).getText();

    // Copy to opens the new preset dialog on top; Escape answers Cancel and nothing is added.
    auto& copy = VConsoleNewPresetDialog::getInstance();
    ASSERT_TRUE(vclickOnScreenUntil(screen.VgetCopyButton(0), [&] { return visOnTop(copy); }));
    ASSERT_TRUE(vwaitForDialogOnTop(copy));
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetCopySource() == -1; }));
    // The refusal of a cancelled copy goes to the box layer, which has no presenter here: no box comes.
    vdeliverPostedMessages();
    EXPECT_EQ(presets.VfindProjectPreset(1), nullptr);

    ASSERT_TRUE(vwaitForDialogOnTop(dialog));
    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetDoneButton(), vnoModalWindowLeft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() >= 2; }));
    EXPECT_EQ(results.results.front(), std::make_pair(2, -1)) << "the new preset dialog answered Cancel";
    EXPECT_EQ(results.results.back(), std::make_pair(5, 0));
}

TEST_F(VPreferencePresetGestureTest, TabWalksARowAndTheNewPresetDialogAndEscapeClosesTheDetails)
{
    const VScopedPointer pointer;
    auto* list = vshowManagerWithMorning(false);
    ASSERT_NE(list, nullptr);
    auto& presets = *list;
    auto& dialog = VConsolePresetManagerDialog::getInstance();
    auto& screen = dialog.VgetScreen();

    // Renamed, then Tab (which commits the name) to the row's mute box, ticked by Return.
    ASSERT_TRUE(vtypeInto(screen.VgetNameField(0), "Noon"));
    ASSERT_TRUE(vkeys({ "Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return presets.VfindProjectPreset(0)->VgetNoMute(); }));
    EXPECT_EQ(presets.VfindProjectPreset(0)->VgetName(), "Noon");
    EXPECT_TRUE(screen.VgetMuteToggle(0).getToggleState());

    // The copy dialog: its name typed, Tab to its mute box, Return ticks it, Shift+Tab back and Return for Ok.
    auto& copy = VConsoleNewPresetDialog::getInstance();
    ASSERT_TRUE(vclickOnScreenUntil(screen.VgetCopyButton(0), [&] { return visOnTop(copy); }));
    ASSERT_TRUE(vwaitForDialogOnTop(copy));
    const bool muteBefore = copy.VgetMuteToggle().getToggleState();
    ASSERT_TRUE(vtypeInto(copy.VgetNameEditor(), "Dusk"));
    // A button pressed by a key clicks on a later turn of the message loop: the tick is seen before the next keys,
    // as a user sees it (keys queued behind it on a loaded machine reached Ok first and the tick came too late).
    ASSERT_TRUE(vkeys({ "Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return copy.VgetMuteToggle().getToggleState() != muteBefore; }));
    ASSERT_TRUE(vkeys({ "shift+Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return presets.VfindProjectPreset(1) != nullptr; }));
    EXPECT_EQ(presets.VfindProjectPreset(1)->VgetName(), "Dusk");
    EXPECT_NE(presets.VfindProjectPreset(1)->VgetNoMute(), muteBefore) << "the ticked mute box reached the preset";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetNameField(1).isEnabled(); })) << "its row is filled";

    // The details of the new preset open over the manager, Escape closes them and leaves the manager open.
    auto& details = VConsolePresetDetailDialog::getInstance();
    ASSERT_TRUE(vclickOnScreenUntil(screen.VgetDetailButton(1), [&] { return visOnTop(details); }));
    ASSERT_TRUE(vwaitForDialogOnTop(details));
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return visOnTop(dialog); }));
    // A second Escape goes to the manager, which ignores it: a click into a name field after it (events come in
    // order) finds the manager still open.
    ASSERT_TRUE(vwaitForDialogOnTop(dialog));
    auto& field = screen.VgetNameField(0);
    ASSERT_FALSE(field.hasKeyboardFocus(true));
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vclickOnScreenUntil(field, [&] { return field.hasKeyboardFocus(true); }));
    EXPECT_TRUE(visOnTop(dialog)) << "Escape leaves the manager open";

    ASSERT_TRUE(vclickOnScreenUntil(dialog.VgetDoneButton(), vnoModalWindowLeft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() >= 3; }));
    EXPECT_EQ(results.results, (VResults { { 2, 1 }, { 3, 0 }, { 5, 0 } }));
}
