// The console dialogs in real modal windows under a window manager, driven by the real keyboard and mouse
// (xdotool on the test display): Tab, Return and Escape, clicks on buttons, fields and lists, and the password
// prompts, whose fields show dots for what is typed.

#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"
#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsoleGenericControlDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VEditionTables.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "net/V3rdPartyService.h"
#include "net/VGenericProtocolDefinition.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"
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
            vdeliverPostedMessages();
        }
        EXPECT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft)) << "a dialog was left open";
        deleteAllDialogs();
        VSystemSettings::getInstance().VinitDefaults();
    }

    /** Shows the dialog as its opener does and waits until the window manager has framed its window and given it
        the keyboard (keys go to the focused window, and the manager activates the new one in its own time). */
    static bool vshow(VBaseDialog& dialog, const char* className, int32_t id = -1)
    {
        vshowConsoleDialog(dialog, className, id);
        auto* window = vtopModalDialogWindow();
        return window != nullptr && vwaitForWindowOnScreen(*window, true);
    }

    bool vwaitForResult(size_t count) const
    {
        return vrunMessageLoopUntil([&] { return results.results.size() >= count; });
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
    // Escape does nothing: the one result below is the menu's answer to the keys after it.
    ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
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
    // Ignored: the click on Ok after it (events come in order) still finds the dialog.
    ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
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
    vrunMessageLoopUntil([&] { return dialog.VgetField(VConsoleDocumentDataDialog::companyAddress).getText() == "a\nb"; },
                         3000);
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::companyName).getText(), "Acme");
    EXPECT_EQ(dialog.VgetField(VConsoleDocumentDataDialog::companyAddress).getText(), "a\nb")
        << "Tab to the address, where Return starts a line";
    ASSERT_TRUE(vrunXdotool({ "key", "Escape" }));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(1, 0)) << "Escape answers Cancel";
    EXPECT_EQ(project->VgetCompanyName(), "");
    EXPECT_FALSE(project->VisModified());
    ASSERT_TRUE(vrunMessageLoopUntil(vnoModalWindowLeft));

    dialog.VsetDocumentData(project.get(), project.get());
    ASSERT_TRUE(vshow(dialog, "VConsoleDocumentDataDialog", 1));
    ASSERT_TRUE(vclickThenKeys(dialog.VgetField(VConsoleDocumentDataDialog::documentDate), { "3", "1", "s", "t" }));
    ASSERT_TRUE(vrunMessageLoopUntil(
        [&] { return dialog.VgetField(VConsoleDocumentDataDialog::documentDate).getText() == "31st"; }, 3000));
    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vwaitForResult(2));
    EXPECT_EQ(results.results.back(), std::make_pair(1, 1));
    EXPECT_EQ(project->VgetDocumentDate(), "31st");
    EXPECT_TRUE(project->VisModified());
}

TEST_F(VConsoleDialogsGestureTest, ThePasswordPromptsShowDotsAndASecondChangeAsksForTheNewPassword)
{
    const VScopedPointer pointer;
    // The prompts are drawn as the console draws them, in its own look.
    const VScopedScreenLanguage language(0, 1);
    VAlertWindowBoxPresenter presenter;
    auto* previous = vsetMessageBoxPresenter(&presenter);
    vregisterModelClasses(VObjectFactory::VgetInstance());
    auto project = vcreateObjectAs<VProjectContainer>(VTypeID::project, nullptr);
    ASSERT_NE(project, nullptr);
    auto& dialog = VConsoleProjectPasswordDialog::getInstance();
    dialog.VsetProject(project.get());
    ASSERT_TRUE(vshow(dialog, "VConsoleProjectPasswordDialog"));

    // The prompts run nested in the button's click, one after another. Each is answered once its window has the
    // focus and its field the keyboard, by keys the real keyboard types: first what goes into the field, then,
    // once the field shows all of it, Return. Meanwhile what the field shows is recorded.
    struct PromptAnswers : juce::Timer
    {
        void timerCallback() override
        {
            auto* alert = dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
            if (alert == nullptr || ! alert->isShowing() || alert->getPeer() == nullptr)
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
            if (typing != nullptr && typing->isRunning())
                return;
            const auto now = juce::Time::getMillisecondCounter();
            if (current.getComponent() != alert)
            {
                if (answers.empty())
                    return;
                // A new prompt: it takes the next answer.
                current = alert;
                answer = answers.front();
                answers.erase(answers.begin());
                typed = returned = false;
                focusedSince = 0;
            }
            // The window manager gives the window the focus in its own time; from then on the prompt's field
            // must have the keyboard. Only one that has not after two seconds is helped there, and counted.
            if (! alert->getPeer()->isFocused())
                return;
            if (focusedSince == 0)
                focusedSince = now;
            if (field != nullptr && ! field->hasKeyboardFocus(false))
            {
                if (now - focusedSince < 2000)
                    return;
                ++unfocusedFields;
                field->grabKeyboardFocus();
                return;
            }
            const auto text = answer.joinIntoString("");
            if (! typed && field != nullptr && text.isNotEmpty())
            {
                type(answer);
                typed = true;
                sentAt = now;
                return;
            }
            if (field != nullptr && field->getText() != text)
            {
                // A key lost on a loaded machine: the field is emptied and typed again.
                if (now - sentAt > 3000)
                {
                    field->clear();
                    typed = false;
                }
                return;
            }
            // Return, again when the prompt stays up long after it (a key lost).
            if (! returned || now - sentAt > 3000)
            {
                type({ "Return" });
                returned = true;
                sentAt = now;
            }
        }
        void type(const juce::StringArray& keys)
        {
            juce::StringArray command { "xdotool", "key", "--delay", "60" };
            command.addArray(keys);
            typing = std::make_unique<juce::ChildProcess>();
            if (! typing->start(command))
                failedToType = true;
        }
        bool vdone() const { return answers.empty() && (typing == nullptr || ! typing->isRunning()); }

        std::vector<juce::StringArray> answers;
        juce::StringArray answer;
        juce::Component::SafePointer<juce::Component> current;
        bool typed = false, returned = false;
        juce::uint32 focusedSince = 0, sentAt = 0;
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
    // The prompts run nested in the click, which is made once: on a loaded machine a click can take seconds to
    // arrive, and a second one would open the prompts again after the answers are used up.
    const auto clickChangeAndAnswer = [&](std::vector<juce::StringArray> answers) {
        prompts.answers = std::move(answers);
        auto& change = dialog.VgetScreen().VgetChangeButton();
        return vmovePointerInto(change) && vrunXdotool({ "click", "1" })
               && vrunMessageLoopUntil([&] { return prompts.vdone() && vnoPromptLeft(); }, 30000)
               && ! prompts.failedToType;
    };

    // new password, confirmed, the notice's Ok
    ASSERT_TRUE(clickChangeAndAnswer({ { "p", "w", "1" }, { "p", "w", "1" }, {} }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return project->VhasProjectPassword(); }));
    EXPECT_TRUE(project->VcheckProjectPassword("pw1"));
    EXPECT_EQ(dialog.VgetScreen().VgetChangeButton().getButtonText(), "Change Password");
    EXPECT_EQ(prompts.unfocusedFields, 0) << "a prompt opened with the focus elsewhere than in its field";
    ASSERT_FALSE(prompts.passwordCharacters.isEmpty());
    for (const auto& shown : prompts.passwordCharacters)
        EXPECT_NE(shown, juce::String::charToString(0)) << "a field that shows the password";
    if (prompts.picture.isValid())
    {
        EXPECT_TRUE(vsaveScreenshot(prompts.picture, "project-password-prompt-masked.png"));
        // Light as every other box of the console, not JUCE's dark default.
        const auto corner = prompts.picture.getPixelAt(prompts.picture.getWidth() - 5, prompts.picture.getHeight() / 2);
        EXPECT_GT(corner.getPerceivedBrightness(), 0.8f) << corner.toDisplayString(true);
    }

    // The second change asks for the password just set: a wrong one is refused with message 47.
    ASSERT_TRUE(clickChangeAndAnswer({ { "x" }, {} })); // a wrong password, the warning's Ok
    EXPECT_TRUE(project->VcheckProjectPassword("pw1")) << "unchanged";
    prompts.stopTimer();

    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(7, 0));
    vsetMessageBoxPresenter(previous);
}

namespace
{
template <typename Control>
std::unique_ptr<Control> vreadGestureControl(const char* text, int32_t typeID)
{
    auto& factory = VObjectFactory::VgetInstance();
    vregisterModelClasses(factory);
    vregisterPanelsClasses(factory);
    const auto element = vparseDocumentText(text);
    auto control = vcreateObjectAs<Control>(typeID, nullptr);
    if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
        return nullptr;
    return control;
}
} // namespace

TEST_F(VConsoleDialogsGestureTest, ADeviceParameterTypedAndTakenByTabReachesTheDeviceOnlyWithOk)
{
    const VScopedPointer pointer;
    const std::vector<VGenericParameterDeclaration> definitions { { 1, 3, "Port", "" }, { 2, 12, "Label", "" } };
    VDeviceGenericParameterID parameters;
    parameters.VaddDevAttrUInt16(5000);
    parameters.VaddDevAttrString("Hall");
    auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
    dialog.VsetMappingData("10.0.0.5", &parameters, &definitions);
    dialog.setSize(640, 230);
    ASSERT_TRUE(vshow(dialog, "VConsoleDeviceIPMappingDialog"));
    auto& port = *dialog.VgetScreen().VgetValueEditor(0);
    ASSERT_TRUE(vclickThenKeys(port, { "ctrl+a", "6", "0", "0", "0", "Tab" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return port.getText() == "6000"; }));
    uint16_t stored = 0;
    ASSERT_TRUE(parameters.VgetDevAttrUInt16(0, stored));
    EXPECT_EQ(stored, 5000) << "only the working copy holds the edit";
    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(100, 0));
    ASSERT_TRUE(parameters.VgetDevAttrUInt16(0, stored));
    EXPECT_EQ(stored, 6000);
}

TEST_F(VConsoleDialogsGestureTest, AGenericControlsAddressIsTypedAndCopiedByOk)
{
    const VScopedPointer pointer;
    vregisterNetClasses(VObjectFactory::VgetInstance());
    auto& libraries = VDefinitionLibraryManager::VgetInstance();
    libraries.VunloadAllLibraries();
    ASSERT_TRUE(libraries.VloadAllLibraries());
    auto control = vreadGestureControl<VControlMiniButtonComponent>(
        "<COMPONENT DEF_ID=\"113000\" GENERIC=\"TRUE\"><GENERIC_CONTROL IP=\"10.0.0.8\" PROTOCOL=\"2000001\">"
        "<KEY_ATTR T=\"2\" V=\"1\"/><KEY_ATTR T=\"2\" V=\"1\"/></GENERIC_CONTROL></COMPONENT>",
        113000);
    ASSERT_NE(control, nullptr);
    auto* identity = dynamic_cast<VDSPGenericParameterID*>(control->VgetFirstParameterID());
    ASSERT_NE(identity, nullptr);
    auto& dialog = VConsoleGenericControlDialog::getInstance();
    dialog.VsetControlComponent(control.get(), identity);
    ASSERT_TRUE(vshow(dialog, "VConsoleGenericControlDialog"));
    auto& address = dialog.VgetScreen().VgetEditor(VConsoleGenericControlScreen::deviceIP);
    ASSERT_TRUE(vclickThenKeys(address, { "ctrl+a", "1", "0", "period", "0", "period", "0", "period", "3", "0",
                                          "Return" }));
    auto& output = *dialog.VgetScreen().VgetValueEditor(0);
    ASSERT_TRUE(vclickThenKeys(output, { "ctrl+a", "7", "Return" }));
    ASSERT_TRUE(vclickThenKeys(dialog.VgetOkButton(), {}));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(5, 0));
    EXPECT_EQ(identity->VgetIP(), "10.0.0.30");
    uint8_t value = 0;
    ASSERT_TRUE(identity->VgetKeyAttrUInt8(0, value));
    EXPECT_EQ(value, 7);
    deleteAllDialogs();
    libraries.VunloadAllLibraries();
}

TEST_F(VConsoleDialogsGestureTest, ATypedElementNameIsDroppedByCancel)
{
    const VScopedPointer pointer;
    auto control = vreadGestureControl<VControlMiniDialComponent>(
        "<COMPONENT DEF_ID=\"113001\"><DSP_CONTROL MN=\"Gain 1\" MID=\"4\" DEVICE_PERM_ID=\"7\" MT=\"3\" C=\"1\" "
        "A=\"0\" P=\"2\"/></COMPONENT>",
        113001);
    ASSERT_NE(control, nullptr);
    auto& dialog = VConsole3rdPartyControlConfigDialog::getInstance();
    dialog.VsetControlComponent(control.get());
    ASSERT_TRUE(vshow(dialog, "VConsole3rdPartyControlConfigDialog"));
    auto& name = dialog.VgetScreen().VgetField(VConsole3rdPartyControlConfigScreen::controlName);
    ASSERT_TRUE(vclickThenKeys(name, { "L", "o", "b", "b", "y" }));
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return name.getText() == "Lobby"; })) << name.getText();
    ASSERT_TRUE(vclickThenKeys(dialog.VgetCancelButton(), {}));
    ASSERT_TRUE(vwaitForResult(1));
    EXPECT_EQ(results.results.back(), std::make_pair(2, 0));
    EXPECT_FALSE(control->VhasThirdPartyControlEntry());
}

TEST_F(VConsoleDialogsGestureTest, ACommandTypedIntoThe3rdPartyDialogIsPreviewedAndTestedAsTyped)
{
    const VScopedPointer pointer;
    // A UDP device on the local host: the write test sends nothing anywhere (no client is open in the tests).
    juce::XmlElement element("THIRD_PARTY_CONTROL");
    element.setAttribute("IP", "127.0.0.1");
    element.setAttribute("PORT", 9);
    element.setAttribute("TRANSPORT", 1);
    element.setAttribute("STRING_FORMAT", 1);
    element.setAttribute("END_TYPE", 1);
    element.setAttribute("WRITE_ENABLE", "TRUE");
    VDSP3rdPartyParameterID record;
    record.VloadXML(element);
    auto& dialog = VConsole3rdPartyDialog::getInstance();
    dialog.VsetControlComponent(nullptr, &record, true, true);
    auto& screen = dialog.VgetScreen();
    ASSERT_TRUE(vshow(dialog, "VConsole3rdPartyDialog", 4));
    EXPECT_FALSE(screen.VgetTestWriteButton().isVisible());

    ASSERT_TRUE(vclickThenKeys(screen.VgetWriteBox(), {}, true));
    ASSERT_TRUE(vrunXdotool({ "type", "--delay", "80", "41 42 43" }));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return screen.VgetWorkingCopy().VgetWriteText() == "41 42 43"; }))
        << "typed: \"" << screen.VgetWriteBox().getText() << "\" stored: \"" << screen.VgetWorkingCopy().VgetWriteText()
        << "\" focus: " << screen.VgetWriteBox().hasKeyboardFocus(true) << " enabled: " << screen.VgetWriteBox().isEnabled();
    EXPECT_EQ(juce::String::toHexString(screen.VgetPreview(0).bytes.getData(), 4), "41 42 43 0d");
    ASSERT_TRUE(screen.VgetTestWriteButton().isShowing());

    auto& testScreen = VConsole3rdPartyTestDialog::getInstance().VgetScreen();
    ASSERT_TRUE(vclickThenKeys(screen.VgetTestWriteButton(), {}));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return testScreen.VhasIdentity() && testScreen.isShowing(); }));
    EXPECT_FALSE(testScreen.VisReadTest());
    EXPECT_EQ(testScreen.VgetTestedIdentity()->VgetWriteText(), "41 42 43");
    // The record hears of nothing until Ok.
    EXPECT_TRUE(record.VgetWriteText().isEmpty());
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! testScreen.VisTestRunning(); }));
    V3rdPartyService::VdeleteInstance(); // made by the write test's try at sending
}
