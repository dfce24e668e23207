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
            vrunMessageLoopUntil([] { return false; }, 50);
        }
        VConsolePreferenceDialog::VdeleteInstance();
        VConsolePresetManagerDialog::VdeleteInstance();
        VConsoleNewPresetDialog::VdeleteInstance();
        VConsolePresetDetailDialog::VdeleteInstance();
    }

    static bool vwaitForWindow()
    {
        auto* window = vtopModalDialogWindow();
        if (window == nullptr
            || ! vrunMessageLoopUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }))
            return false;
        vrunMessageLoopUntil([] { return false; }, 300);
        return true;
    }

    static bool vclick(juce::Point<int> at)
    {
        return vrunXdotool({ "mousemove", "--sync", juce::String(at.x), juce::String(at.y), "sleep", "0.1", "click",
                             "1", "sleep", "0.2" });
    }

    static bool vkeys(const juce::StringArray& keys)
    {
        juce::StringArray steps { "key", "--delay", "60" };
        steps.addArray(keys);
        return vrunXdotool(steps);
    }

    /** Brings the pointer onto the button until the button sees it, then clicks: a window on top again after
        another closed takes pointer events only once the pointer has come in (a click at once was lost). */
    static bool vpressButton(juce::Component& button)
    {
        return vmovePointerInto(button) && vrunXdotool({ "click", "1", "sleep", "0.2" });
    }

    /** Clicks into the field and types the text over what it held. */
    static bool vtypeInto(juce::TextEditor& field, const juce::String& text)
    {
        return vclick(field.getScreenBounds().getCentre()) && vkeys({ "ctrl+a" })
               && vrunXdotool({ "type", "--delay", "40", text });
    }

    /** Waits until the dialog is the top modal window and mapped. */
    static bool vwaitForDialogOnTop(juce::Component& dialog)
    {
        return vrunMessageLoopUntil([&] {
                   auto* top = vtopModalDialogWindow();
                   return top != nullptr && top->getContentComponent() == &dialog;
               }, 3000)
               && vwaitForWindow();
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
    ASSERT_TRUE(vclick(bar.getTabButton(2)->getScreenBounds().getCentre()));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.getCurrentTabIndex() == 2; }, 3000));
    EXPECT_EQ(dialog.VgetLastShownTab(), 2);
    ASSERT_TRUE(vkeys({ "Escape" }));
    vrunMessageLoopUntil([] { return false; }, 300);
    EXPECT_NE(vtopModalDialogWindow(), nullptr) << "Escape leaves the preferences open";

    ASSERT_TRUE(vclick(bar.getTabButton(0)->getScreenBounds().getCentre()));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog.getCurrentTabIndex() == 0; }, 3000));
    // From the region list by Tab over the language list to the start-up box, ticked by Return.
    const bool startup = VSystemSettings::getInstance().VisDisplayStartup();
    const int32_t region = VSystemSettings::getInstance().VgetRegion();
    ASSERT_TRUE(vclick(dialog.VgetGeneralScreen().VgetRegionBox().getScreenBounds().getCentre()));
    // The list opens as a window of its own: Escape once it is up, Tab once it has gone (keys sent to a list still
    // opening, or to one closing, went astray on a loaded machine).
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() != nullptr; }, 3000));
    vrunMessageLoopUntil([] { return false; }, 200); // mapped and given the keyboard
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([] { return vopenMenuWindow() == nullptr; }, 3000));
    ASSERT_TRUE(vrunMessageLoopUntil([] {
        auto* window = vtopModalDialogWindow();
        return window != nullptr && window->getPeer() != nullptr && window->getPeer()->isFocused();
    }, 3000)) << "the keyboard back with the dialog";
    ASSERT_TRUE(vkeys({ "Tab", "Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return VSystemSettings::getInstance().VisDisplayStartup() != startup; }, 3000));

    EXPECT_EQ(VSystemSettings::getInstance().VgetRegion(), region) << "Escape closed the list unchanged";
    EXPECT_NE(vtopModalDialogWindow(), nullptr) << "Escape in a list leaves the preferences open";

    ASSERT_TRUE(vpressButton(dialog.VgetDoneButton()));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft, 3000));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! results.results.empty(); }, 3000));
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
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return presets.VfindProjectPreset(0)->VgetName() == "Hall"; }, 3000))
        << screen.VgetNameField(0).getText();

    // Copy to opens the new preset dialog on top; Escape answers Cancel and nothing is added.
    ASSERT_TRUE(vclick(screen.VgetCopyButton(0).getScreenBounds().getCentre()));
    ASSERT_TRUE(vwaitForDialogOnTop(VConsoleNewPresetDialog::getInstance()));
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetCopySource() == -1; }, 3000));
    // The copy refusal is a warning box of its own: close it as the user would, once it is up (on a loaded
    // machine it came after a fixed pause, and the click on Done then went to the box).
    const auto warningUp = [] {
        auto* top = juce::ModalComponentManager::getInstance()->getModalComponent(0);
        return top != nullptr && dynamic_cast<juce::DialogWindow*>(top) == nullptr;
    };
    if (vrunMessageLoopUntil(warningUp, 2000))
    {
        vrunMessageLoopUntil([] { return false; }, 300); // mapped and focused by the window manager
        ASSERT_TRUE(vkeys({ "Return" }));
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! warningUp(); }, 3000));
    }
    EXPECT_EQ(presets.VfindProjectPreset(1), nullptr);

    ASSERT_TRUE(vwaitForDialogOnTop(dialog));
    ASSERT_TRUE(vpressButton(dialog.VgetDoneButton()));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft, 3000));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() >= 2; }, 3000));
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
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return presets.VfindProjectPreset(0)->VgetNoMute(); }, 3000));
    EXPECT_EQ(presets.VfindProjectPreset(0)->VgetName(), "Noon");
    EXPECT_TRUE(screen.VgetMuteToggle(0).getToggleState());

    // The copy dialog: its name typed, Tab to its mute box, Return ticks it, Shift+Tab back and Return for Ok.
    ASSERT_TRUE(vclick(screen.VgetCopyButton(0).getScreenBounds().getCentre()));
    auto& copy = VConsoleNewPresetDialog::getInstance();
    ASSERT_TRUE(vwaitForDialogOnTop(copy));
    const bool muteBefore = copy.VgetMuteToggle().getToggleState();
    ASSERT_TRUE(vtypeInto(copy.VgetNameEditor(), "Dusk"));
    // A button pressed by a key clicks on a later turn of the message loop: the tick is seen before the next keys,
    // as a user sees it (keys queued behind it on a loaded machine reached Ok first and the tick came too late).
    ASSERT_TRUE(vkeys({ "Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return copy.VgetMuteToggle().getToggleState() != muteBefore; }, 3000));
    ASSERT_TRUE(vkeys({ "shift+Tab", "Return" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return presets.VfindProjectPreset(1) != nullptr; }, 3000));
    EXPECT_EQ(presets.VfindProjectPreset(1)->VgetName(), "Dusk");
    EXPECT_NE(presets.VfindProjectPreset(1)->VgetNoMute(), muteBefore) << "the ticked mute box reached the preset";
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetNameField(1).isEnabled(); }, 3000)) << "its row is filled";

    // The details of the new preset open over the manager, Escape closes them and leaves the manager open.
    ASSERT_TRUE(vclick(screen.VgetDetailButton(1).getScreenBounds().getCentre()));
    ASSERT_TRUE(vwaitForDialogOnTop(VConsolePresetDetailDialog::getInstance()));
    ASSERT_TRUE(vkeys({ "Escape" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* top = vtopModalDialogWindow();
        return top != nullptr && top->getContentComponent() == &dialog;
    }, 3000));
    ASSERT_TRUE(vkeys({ "Escape" }));
    vrunMessageLoopUntil([] { return false; }, 300);
    EXPECT_NE(vtopModalDialogWindow(), nullptr) << "Escape leaves the manager open";

    ASSERT_TRUE(vpressButton(dialog.VgetDoneButton()));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft, 3000));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return results.results.size() >= 3; }, 3000));
    EXPECT_EQ(results.results, (VResults { { 2, 1 }, { 3, 0 }, { 5, 0 } }));
}
