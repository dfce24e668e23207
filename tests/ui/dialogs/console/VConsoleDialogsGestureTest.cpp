// The console dialogs in real modal windows under a window manager, driven by the real keyboard and mouse
// (xdotool on the test display): Tab, Return and Escape, clicks on buttons, fields and lists, and the password
// prompts, whose fields show dots for what is typed.

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VEditionTables.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowManager.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"
#include "ui/kit/VAlertWindowBoxPresenter.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

namespace
{
using VResults = std::vector<std::pair<int32_t, int32_t>>;

class VConsoleDialogsGestureTest : public ::testing::Test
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
    }
    void TearDown() override
    {
        while (auto* window = juce::ModalComponentManager::getInstance()->getModalComponent(0))
        {
            window->exitModalState(0);
            vrunMessageLoopUntil([] { return false; }, 50);
        }
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        deleteAllDialogs();
        VSystemSettings::getInstance().VinitDefaults();
    }

    /** Shows the dialog as its opener does and waits until its window is mapped. */
    static bool vshow(VBaseDialog& dialog, const char* className, int32_t id = -1)
    {
        vshowConsoleDialog(dialog, className, id);
        auto* window = vtopModalDialogWindow();
        if (window == nullptr
            || ! vrunMessageLoopUntil([&] { return window->isShowing() && window->getPeer() != nullptr; }))
            return false;
        vrunMessageLoopUntil([] { return false; }, 400); // mapped and framed by the window manager
        return true;
    }

    /** Clicks the component's centre, then presses the keys (xdotool key names). */
    static bool vclickThenKeys(juce::Component& component, const juce::StringArray& keys)
    {
        const auto at = component.getScreenBounds().getCentre();
        juce::StringArray steps { "mousemove", juce::String(at.x), juce::String(at.y), "sleep", "0.15", "click", "1",
                                  "sleep", "0.3" };
        if (! keys.isEmpty())
        {
            steps.addArray({ "key", "--delay", "60" });
            steps.addArray(keys);
        }
        steps.addArray({ "sleep", "0.2" });
        return vrunXdotool(steps);
    }

    bool vwaitForResult(size_t count) const
    {
        return vrunMessageLoopUntil([&] { return results.results.size() >= count; }, 4000);
    }

    static inline std::unique_ptr<VScopedTestWindowManager> manager;
    VTestConfigHome home;
    VRecordedResults results { true };
};
} // namespace

TEST_F(VConsoleDialogsGestureTest, TheStartUpMenuTicksByMouseAndGoesByKeyboard)
{
    const VScopedPointer pointer;
    auto& dialog = VConsoleStartUpDialog::getInstance();
    dialog.VsetBranding(vgetEditionLogoName(), vgetEditionText(2) + vgetText(525));
    ASSERT_TRUE(vshow(dialog, "VConsoleStartUpDialog"));
    ASSERT_TRUE(vrunXdotool({ "key", "Escape", "sleep", "0.2" }));
    EXPECT_TRUE(results.results.empty()) << "Escape does nothing";
    // The box ticked by a click, then Shift+Tab back to "Start "Dante View"" and Return.
    ASSERT_TRUE(vclickThenKeys(dialog.VgetSkipBox(), { "shift+Tab", "Return" }));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results, (VResults { { 3, 4 } }));
    EXPECT_FALSE(VSystemSettings::getInstance().VisDisplayStartup());
    EXPECT_TRUE(home.getDataFolder().getChildFile(VSystemSettings::settingsFileName).existsAsFile());
}

TEST_F(VConsoleDialogsGestureTest, TheRegionAndInterfaceListsAreChosenByKeyboard)
{
    const VScopedPointer pointer;
    auto& region = VConsoleRegionSetupDialog::getInstance();
    region.VfillRegionList();
    ASSERT_TRUE(vshow(region, "VConsoleRegionSetupDialog"));
    // A click opens the list, Escape closes it, the arrow keys then step the choice; Tab to Ok and Return.
    ASSERT_TRUE(vclickThenKeys(region.VgetRegionChoice(),
                               { "Escape", "Down", "Down", "Down", "Down", "Down", "Down", "Tab", "Return" }));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(2, 7)) << "Others";

    auto& interfaces = VNetworkInterfaceSelectionDialog::getInstance();
    interfaces.VsetInterfaceList({ "192.168.1.10", "10.0.0.5" });
    ASSERT_TRUE(vshow(interfaces, "VNetworkInterfaceSelectionDialog"));
    ASSERT_TRUE(vclickThenKeys(interfaces.VgetScreen().VgetAddressChoice(), { "Escape", "Down", "Tab", "Return" }));
    ASSERT_TRUE(vwaitForResult(2));
    EXPECT_EQ(results.results.back(), std::make_pair(1, 2));
}

TEST_F(VConsoleDialogsGestureTest, AboutIgnoresEscapeAndClosesOnOk)
{
    const VScopedPointer pointer;
    auto& dialog = VAboutDialog::getInstance();
    dialog.VsetApplicationInfo(vgetEditionLogoName(), vgetEditionText(2) + " 1.5.0", vgetEditionText(1));
    ASSERT_TRUE(vshow(dialog, "VAboutDialog"));
    ASSERT_TRUE(vrunXdotool({ "key", "Escape", "sleep", "0.2" }));
    EXPECT_FALSE(vnoModalWindowLeft());
    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));
    EXPECT_TRUE(results.results.empty());
}

TEST_F(VConsoleDialogsGestureTest, DocumentDataIsTypedTabbedAndAppliedByOkOnly)
{
    const VScopedPointer pointer;
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
    ASSERT_NE(project, nullptr);
    project->VsetModified(false);
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    dialog.VsetDocumentData(project.get(), project.get());
    ASSERT_TRUE(vshow(dialog, "VConsoleDocumentDataDialog", 1));
    ASSERT_TRUE(vclickThenKeys(dialog.VgetField(VConsoleDocumentDataDialog::companyName),
                               { "A", "c", "m", "e", "Return", "Tab", "a", "Return", "b" }));
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::companyName).getText(), "Acme");
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::companyAddress).getText(), "a\nb")
        << "Tab to the address, where Return starts a line";
    ASSERT_TRUE(vrunXdotool({ "key", "Escape", "sleep", "0.2" }));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(1, 0)) << "Escape answers Cancel";
    EXPECT_EQ(project->VgetCompanyName(), "");
    EXPECT_FALSE(project->VisModified());
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));

    dialog.VsetDocumentData(project.get(), project.get());
    ASSERT_TRUE(vshow(dialog, "VConsoleDocumentDataDialog", 1));
    ASSERT_TRUE(vclickThenKeys(dialog.VgetField(VConsoleDocumentDataDialog::documentDate), { "3", "1", "s", "t" }));
    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vwaitForResult(2));
    EXPECT_EQ(results.results.back(), std::make_pair(1, 1));
    EXPECT_EQ(project->VgetDocumentDate(), "31st");
    EXPECT_TRUE(project->VisModified());
}

TEST_F(VConsoleDialogsGestureTest, ThePasswordPromptsShowDotsAndASecondChangeAsksForTheNewPassword)
{
    const VScopedPointer pointer;
    VAlertWindowBoxPresenter presenter;
    auto* previous = vsetMessageBoxPresenter(&presenter);
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
    ASSERT_NE(project, nullptr);
    auto& dialog = VConsoleProjectPasswordDialog::getInstance();
    dialog.VsetProject(project.get());
    ASSERT_TRUE(vshow(dialog, "VConsoleProjectPasswordDialog"));

    // The prompts run nested in the button's click, one after another. Each is answered once it is up with its
    // field focused, by keys the real keyboard types (a fixed pause before typing lost keys on a loaded machine);
    // meanwhile what the field shows is recorded.
    struct PromptAnswers : juce::Timer
    {
        void timerCallback() override
        {
            auto* alert = dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
            if (alert == nullptr || ! alert->isShowing())
                return;
            juce::TextEditor* field = nullptr;
            for (int index = 0; index < alert->getNumChildComponents() && field == nullptr; ++index)
                field = dynamic_cast<juce::TextEditor*>(alert->getChildComponent(index));
            if (field != nullptr && field->getText().isNotEmpty())
            {
                passwordCharacters.add(juce::String::charToString(field->getPasswordCharacter()));
                if (! picture.isValid())
                    picture = alert->createComponentSnapshot(alert->getLocalBounds());
            }
            if (answered.getComponent() == alert || (typing != nullptr && typing->isRunning()) || answers.empty())
                return;
            // A prompt opens with the focus in its field, once the window manager has given the window the
            // focus; only one that has not after two seconds is helped there, and counted.
            if (seen.getComponent() != alert)
            {
                seen = alert;
                seenSince = juce::Time::getMillisecondCounter();
            }
            if (field != nullptr && ! field->hasKeyboardFocus(false))
            {
                if (juce::Time::getMillisecondCounter() - seenSince < 2000)
                    return;
                ++unfocusedFields;
                field->grabKeyboardFocus();
                return;
            }
            juce::StringArray command { "xdotool", "sleep", "0.2", "key", "--delay", "60" };
            command.addArray(answers.front());
            command.add("Return");
            answers.erase(answers.begin());
            answered = alert;
            typing = std::make_unique<juce::ChildProcess>();
            if (! typing->start(command))
                failedToType = true;
        }
        bool vdone() const { return answers.empty() && (typing == nullptr || ! typing->isRunning()); }

        std::vector<juce::StringArray> answers;
        juce::Component::SafePointer<juce::Component> answered;
        juce::Component::SafePointer<juce::Component> seen;
        juce::uint32 seenSince = 0;
        int unfocusedFields = 0;
        std::unique_ptr<juce::ChildProcess> typing;
        bool failedToType = false;
        juce::StringArray passwordCharacters;
        juce::Image picture;
    } prompts;
    prompts.startTimer(100);
    const auto vnoPromptLeft = [] {
        return dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0)) == nullptr;
    };
    const auto clickChangeAndAnswer = [&](std::vector<juce::StringArray> answers) {
        prompts.answers = std::move(answers);
        const auto change = dialog.VgetScreen().VgetChangeButton().getScreenBounds().getCentre();
        return vrunXdotool({ "mousemove", juce::String(change.x), juce::String(change.y), "sleep", "0.15", "click",
                             "1" })
               && vrunMessageLoopUntil([&] { return prompts.vdone() && vnoPromptLeft(); }, 30000)
               && ! prompts.failedToType;
    };

    // new password, confirmed, the notice's Ok
    ASSERT_TRUE(clickChangeAndAnswer({ { "p", "w", "1" }, { "p", "w", "1" }, {} }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return project->VhasProjectPassword(); }, 10000));
    EXPECT_TRUE(project->VcheckProjectPassword("pw1"));
    EXPECT_EQ(dialog.VgetScreen().VgetChangeButton().getButtonText(), "Change Password");
    EXPECT_EQ(prompts.unfocusedFields, 0) << "a prompt opened with the focus elsewhere than in its field";
    ASSERT_FALSE(prompts.passwordCharacters.isEmpty());
    for (const auto& shown : prompts.passwordCharacters)
        EXPECT_NE(shown, juce::String::charToString(0)) << "a field that shows the password";
    if (prompts.picture.isValid())
        EXPECT_TRUE(vsaveScreenshot(prompts.picture, "project-password-prompt-masked.png"));

    // The second change asks for the password just set: a wrong one is refused with message 47.
    ASSERT_TRUE(clickChangeAndAnswer({ { "x" }, {} })); // a wrong password, the warning's Ok
    EXPECT_TRUE(project->VcheckProjectPassword("pw1")) << "unchanged";
    prompts.stopTimer();

    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(7, 0));
    vsetMessageBoxPresenter(previous);
}
