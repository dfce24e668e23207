#include "ui/kit/VAlertWindowBoxPresenter.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VScreenshotSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <thread>
#include <unistd.h>

namespace
{
juce::AlertWindow* vtopModalAlertWindow()
{
    return dynamic_cast<juce::AlertWindow*>(juce::ModalComponentManager::getInstance()->getModalComponent(0));
}

juce::StringArray vbuttonCaptions(juce::AlertWindow& window)
{
    juce::StringArray captions;
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child))
            captions.add(button->getButtonText());
    return captions;
}

juce::TextButton* vfindButton(juce::AlertWindow& window, const juce::String& caption)
{
    for (auto* child : window.getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == caption)
            return button;
    return nullptr;
}

/** Plays the user of the next alert window: waits on the message thread until the box's modal loop shows it
    and it is ready for a user (on the screen, its text field holding the keyboard focus), remembers what it
    showed, then does what the test asks (by default clicks the button with the given caption). A window
    without that button, or one that never gets ready, is closed with -1, so that a failing test cannot hang. */
class VAlertWindowUser : private juce::Timer
{
public:
    explicit VAlertWindowUser(std::function<void(juce::AlertWindow&)> actIn)
        : act(std::move(actIn))
    {
        startTimer(10);
    }

    static std::function<void(juce::AlertWindow&)> clicking(const juce::String& caption)
    {
        return [caption](juce::AlertWindow& window) {
            if (auto* button = vfindButton(window, caption))
                button->triggerClick();
            else
                window.exitModalState(-1);
        };
    }

    ~VAlertWindowUser() override { stopTimer(); }

    bool sawWindow = false;
    bool neverReady = false;
    juce::String title;
    juce::StringArray captions;
    juce::juce_wchar passwordCharacter = 0;
    juce::String fieldText;

private:
    void timerCallback() override
    {
        auto* window = vtopModalAlertWindow();
        if (window == nullptr)
            return;
        // A user acts on what is on the screen: a window that is mapped, with the keyboard focus in its text
        // field. Typing before that races with the window system, whose focus arrives late under load.
        auto* textField = window->getTextEditor(VAlertWindowBoxPresenter::textFieldName);
        const bool showing = window->isShowing() && window->getPeer() != nullptr;
        if (showing && textField != nullptr && ! textField->hasKeyboardFocus(false))
            textField->grabKeyboardFocus(); // as a click into the field would; taken once the window has the focus
        const bool ready = showing && (textField == nullptr || textField->hasKeyboardFocus(false));
        if (! ready)
        {
            if (readySince == 0)
                readySince = juce::Time::getMillisecondCounter();
            if (juce::Time::getMillisecondCounter() - readySince < readyTimeoutMs)
                return;
            stopTimer();
            neverReady = true;
            window->exitModalState(-1);
            return;
        }
        stopTimer();
        sawWindow = true;
        title = window->getName();
        captions = vbuttonCaptions(*window);
        if (auto* field = window->getTextEditor(VAlertWindowBoxPresenter::textFieldName))
        {
            passwordCharacter = field->getPasswordCharacter();
            fieldText = field->getText();
        }
        act(*window);
    }

    static constexpr juce::uint32 readyTimeoutMs = 10000;
    juce::uint32 readySince = 0;
    std::function<void(juce::AlertWindow&)> act;
};

void vpressKey(juce::AlertWindow& window, int keyCode)
{
    static_cast<juce::Component&>(window).keyPressed(juce::KeyPress(keyCode));
}

// Each test shows real alert windows through the presenter, installed for the test's length.
class AlertWindowBoxOnDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vstartTestWindowSystem();
        previous = vsetMessageBoxPresenter(&presenter);
    }
    void TearDown() override
    {
        vsetMessageBoxPresenter(previous);
        EXPECT_TRUE(vrunMessageLoopUntil([] { return juce::ModalComponentManager::getInstance()->getNumModalComponents() == 0; }))
            << "a box was left open";
    }

    VAlertWindowBoxPresenter presenter;
    VMessageBoxPresenter* previous = nullptr;
};

using VAskFunction = std::function<int32_t()>;
}  // namespace

TEST_F(AlertWindowBoxOnDisplay, ClickedButtonIsTheAnswer)
{
    const VAskFunction yesNo = [] { return int32_t { vshowYesNoBox("Reload?") }; };
    const VAskFunction okCancel = [] { return int32_t { vshowOkCancelBox("Save?") }; };
    const VAskFunction warning = [] { return int32_t { vshowWarningBox("Name cannot be empty") }; };
    const VAskFunction yesNoCancel = [] { return vshowYesNoCancelBox("Project not saved"); };
    const struct
    {
        const char* name;
        VAskFunction ask;
        const char* title;
        juce::StringArray captions;
        const char* clicked;
        int32_t expected;
    } cases[] = {
        { "yes/no", yesNo, "Please Select", { "Yes", "No" }, "Yes", 1 },
        { "yes/no", yesNo, "Please Select", { "Yes", "No" }, "No", 0 },
        { "ok/cancel", okCancel, "Please Select", { "Ok", "Cancel" }, "Ok", 1 },
        { "ok/cancel", okCancel, "Please Select", { "Ok", "Cancel" }, "Cancel", 0 },
        { "warning", warning, "Warning Detected!", { "Ok", "Cancel" }, "Ok", 1 },
        { "yes/no/cancel", yesNoCancel, "Please Select", { "Yes", "No", "Cancel" }, "Yes", 1 },
        { "yes/no/cancel", yesNoCancel, "Please Select", { "Yes", "No", "Cancel" }, "No", 2 },
        { "yes/no/cancel", yesNoCancel, "Please Select", { "Yes", "No", "Cancel" }, "Cancel", 0 },
    };
    for (const auto& testCase : cases)
    {
        VAlertWindowUser user(VAlertWindowUser::clicking(testCase.clicked));
        EXPECT_EQ(testCase.ask(), testCase.expected) << testCase.name << " " << testCase.clicked;
        EXPECT_TRUE(user.sawWindow) << testCase.name;
        EXPECT_FALSE(user.neverReady) << testCase.name;
        EXPECT_EQ(user.title, testCase.title) << testCase.name;
        EXPECT_EQ(user.captions, testCase.captions) << testCase.name;
    }
}

TEST_F(AlertWindowBoxOnDisplay, EscapeAnswersTheNegative)
{
    const auto pressEscape = [](juce::AlertWindow& window) { vpressKey(window, juce::KeyPress::escapeKey); };
    {
        VAlertWindowUser user(pressEscape);
        EXPECT_FALSE(vshowOkCancelBox("Save?"));
    }
    {
        VAlertWindowUser user(pressEscape);
        EXPECT_EQ(vshowYesNoCancelBox("Save?"), 0);
    }
}

TEST_F(AlertWindowBoxOnDisplay, TextInputTakesTheTypedTextOnReturnAndKeepsTheOldOneOnEscape)
{
    const auto typeThen = [](int keyCode) {
        return [keyCode](juce::AlertWindow& window) {
            auto* field = window.getTextEditor(VAlertWindowBoxPresenter::textFieldName);
            field->selectAll();
            field->insertTextAtCaret("Amplifier 2");
            EXPECT_EQ(field->getText(), "Amplifier 2");
            vpressKey(window, keyCode);
        };
    };

    juce::String text = "Amplifier";
    {
        VAlertWindowUser user(typeThen(juce::KeyPress::escapeKey));
        EXPECT_FALSE(vshowTextInputDialog("Rename", "Enter a name", text));
        EXPECT_EQ(user.fieldText, "Amplifier") << "the field starts with the given text";
        EXPECT_EQ(user.captions, juce::StringArray({ "Ok", "Cancel" }));
        EXPECT_EQ(user.passwordCharacter, 0);
        EXPECT_FALSE(user.neverReady);
    }
    EXPECT_EQ(text, "Amplifier");
    {
        VAlertWindowUser user(typeThen(juce::KeyPress::returnKey));
        EXPECT_TRUE(vshowTextInputDialog("Rename", "Enter a name", text));
        EXPECT_EQ(user.title, "Rename");
        EXPECT_FALSE(user.neverReady);
    }
    EXPECT_EQ(text, "Amplifier 2");
}

TEST_F(AlertWindowBoxOnDisplay, ATextInputBoxOpensWithTheFocusInItsFieldAndTabGoesOnToTheButtons)
{
    // Watches the box the way a user sees it, without touching the focus: once it is on the screen, where the
    // focus is; then types and answers with Return.
    struct Watch : juce::Timer
    {
        void timerCallback() override
        {
            auto* window = vtopModalAlertWindow();
            if (window == nullptr)
                return;
            if (! window->isShowing() || window->getPeer() == nullptr)
            {
                if (++waits > 1000) // never shown: closed, so that the test cannot hang
                    window->exitModalState(-1);
                return;
            }
            stopTimer();
            auto* field = window->getTextEditor(VAlertWindowBoxPresenter::textFieldName);
            fieldFocused = field != nullptr && field->hasKeyboardFocus(false);
            if (auto traverser = window->createKeyboardFocusTraverser())
                if (auto* next = traverser->getNextComponent(field))
                    afterField = dynamic_cast<juce::TextButton*>(next) != nullptr ? "a button" : "other";
            if (field != nullptr)
                field->insertTextAtCaret("pw");
            vpressKey(*window, juce::KeyPress::returnKey);
        }
        int waits = 0;
        bool fieldFocused = false;
        juce::String afterField;
    } watch;
    watch.startTimer(10);

    juce::String password;
    EXPECT_TRUE(vshowTextInputDialog("Change Password", "Please enter project password", password,
                                     VTextInputEntry::masked));
    EXPECT_TRUE(watch.fieldFocused) << "typing goes into the field at once, not onto Ok";
    EXPECT_EQ(watch.afterField, "a button");
    EXPECT_EQ(password, "pw");
}

TEST_F(AlertWindowBoxOnDisplay, TextTypedAtOnceIsNotReplacedByTheFirstTextOnTheNextLoopTurn)
{
    VMessageBoxRequest request;
    request.kind = VMessageBoxKind::textInput;
    request.title = "Rename";
    request.message = "Enter a name";
    request.buttons = { { "Ok", 1, true, false }, { "Cancel", 0, false, true } };
    request.hasTextField = true;
    request.text = "Amplifier";
    auto window = VAlertWindowBoxPresenter::VcreateAlertWindow(request);
    auto* field = window->getTextEditor(VAlertWindowBoxPresenter::textFieldName);
    field->selectAll();
    field->insertTextAtCaret("Amplifier 2");
    ASSERT_TRUE(vdeliverPostedMessages());
    EXPECT_EQ(window->getTextEditorContents(VAlertWindowBoxPresenter::textFieldName), "Amplifier 2");
}

TEST_F(AlertWindowBoxOnDisplay, AFieldThatMissedTheFocusWhenTheBoxOpenedTakesItOnceTheWindowHasIt)
{
    // Under load the window manager gives a new window the focus only after it went modal, and JUCE can then hand
    // it to a button: the field takes it as soon as the window has it, once; a later move by the user stays.
    VMessageBoxRequest request;
    request.kind = VMessageBoxKind::textInput;
    request.title = "Password";
    request.message = "Enter the password";
    request.buttons = { { "Ok", 1, true, false }, { "Cancel", 0, false, true } };
    request.hasTextField = true;
    request.maskedEntry = true;
    auto window = VAlertWindowBoxPresenter::VcreateAlertWindow(request);
    auto* field = window->getTextEditor(VAlertWindowBoxPresenter::textFieldName);
    juce::Button* ok = nullptr;
    for (auto* child : window->getChildren())
        if (auto* button = dynamic_cast<juce::TextButton*>(child); button != nullptr && button->getButtonText() == "Ok")
            ok = button;
    ASSERT_NE(ok, nullptr);
    // The focus the window takes lands on the button: the field is passed over while the window opens.
    field->setWantsKeyboardFocus(false);
    window->enterModalState(true);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return window->isShowing() && ok->hasKeyboardFocus(false); }))
        << "the button did not take the window's focus";
    field->setWantsKeyboardFocus(true);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return field->hasKeyboardFocus(false); }))
        << "the focus stayed off the field";

    // The window's watch looks every 10 ms: by the time a timer of 50 ms has fired it has seen the field's focus,
    // and after the user's move it would have taken the focus back.
    ASSERT_TRUE(vrunMessageLoopUntilTimerFired(50));
    ok->grabKeyboardFocus(); // the user's Tab to the button
    ASSERT_TRUE(vrunMessageLoopUntilTimerFired(50));
    EXPECT_TRUE(ok->hasKeyboardFocus(false)) << "the user's move was undone";
    window->exitModalState(0);
}

TEST_F(AlertWindowBoxOnDisplay, PasswordFieldMasksWhatIsTyped)
{
    juce::String password;
    VAlertWindowUser user([](juce::AlertWindow& window) {
        window.getTextEditor(VAlertWindowBoxPresenter::textFieldName)->insertTextAtCaret("secret");
        vfindButton(window, "Ok")->triggerClick();
    });
    EXPECT_TRUE(vshowTextInputDialog("Change Password", "Please enter project password", password,
                                     VTextInputEntry::masked));
    EXPECT_NE(user.passwordCharacter, 0);
    EXPECT_EQ(password, "secret") << "the mask hides the text on screen, not from the caller";
}

TEST_F(AlertWindowBoxOnDisplay, MaskedPasswordsOfEqualLengthLookTheSame)
{
    const auto snapshot = [](const juce::String& typed, bool masked) {
        VMessageBoxRequest request;
        request.kind = VMessageBoxKind::textInput;
        request.icon = VMessageBoxIcon::question;
        request.title = "Change Password";
        request.message = "Please enter project password";
        request.buttons = { { "Ok", 1, true, false }, { "Cancel", 0, false, true } };
        request.hasTextField = true;
        request.text = typed;
        request.maskedEntry = masked;
        auto window = VAlertWindowBoxPresenter::VcreateAlertWindow(request);
        return window->createComponentSnapshot(window->getLocalBounds());
    };
    const auto samePixels = [](const juce::Image& a, const juce::Image& b) {
        if (a.getBounds() != b.getBounds())
            return false;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt(x, y) != b.getPixelAt(x, y))
                    return false;
        return true;
    };

    EXPECT_TRUE(samePixels(snapshot("secret", true), snapshot("qwerty", true)));
    EXPECT_FALSE(samePixels(snapshot("secret", false), snapshot("qwerty", false))) << "plain text shows";
}

TEST_F(AlertWindowBoxOnDisplay, InformationMessageReturnsBeforeTheUserClosesIt)
{
    vshowInformationMessage("Download finished");

    auto* window = vtopModalAlertWindow();
    ASSERT_NE(window, nullptr) << "the notice is on screen after the call returned";
    EXPECT_EQ(window->getName(), "Application Information");
    EXPECT_EQ(vbuttonCaptions(*window), juce::StringArray({ "Ok" }));

    vfindButton(*window, "Ok")->triggerClick();
    EXPECT_TRUE(vrunMessageLoopUntil([] { return vtopModalAlertWindow() == nullptr; }));
}

TEST_F(AlertWindowBoxOnDisplay, BoxAskedFromAnotherThreadIsRefused)
{
    VMessageBoxRequest request;
    request.kind = VMessageBoxKind::okCancel;
    request.buttons = { { "Ok", 1, true, false }, { "Cancel", 0, false, true } };
    VMessageBoxAnswer answer;
    bool shown = true, noticeShown = true;
    std::thread worker([&] {
        shown = presenter.VpresentModalBox(request, answer);
        noticeShown = presenter.VpresentNotice(request);
    });
    worker.join();
    EXPECT_FALSE(shown);
    EXPECT_FALSE(noticeShown);
    EXPECT_EQ(vtopModalAlertWindow(), nullptr);
}

TEST_F(AlertWindowBoxOnDisplay, BoxAskedOnceTheConsoleQuitsIsRefusedAtOnce)
{
    // Once the quit is posted JUCE posts no message, and a box's button ends its loop through one: the box would
    // never close. In a child process: the loop quits once per process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    VMessageBoxRequest request;
    request.kind = VMessageBoxKind::okCancel;
    request.buttons = { { "Ok", 1, true, false }, { "Cancel", 0, false, true } };
    VMessageBoxAnswer answer;
    EXPECT_EXIT(
        {
            alarm(20); // a box that never closes fails the test instead of holding it
            juce::MessageManager::getInstance()->stopDispatchLoop();
            const bool shown = presenter.VpresentModalBox(request, answer);
            std::_Exit(! shown && vtopModalAlertWindow() == nullptr ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(AlertWindowBoxOnDisplay, EveryIconIsDrawnWholeInsideItsBoxBesideTheTitle)
{
    // The boxes as the box layer asks them: each icon, with one button, three buttons and a text field.
    const struct
    {
        const char* name;
        std::function<void()> ask;
    } boxes[] = {
        { "warning", [] { vshowWarningBox(vgetMessage(47)); } },
        { "information", [] { vshowInformationMessage(vgetMessage(133)); } },
        { "question", [] { vshowYesNoBox(vgetMessage(48)); } },
        { "three-buttons", [] { vshowYesNoCancelBox(vgetMessage(48)); } },
        { "password", [] {
             juce::String typed;
             vshowTextInputDialog(vgetText(223), vgetMessage(130), typed, VTextInputEntry::masked);
         } },
    };
    for (const auto& picture : vscreenshotCases)
    {
        const VScopedScreenLanguage language(picture.language, picture.fontSizeIndex);
        for (const auto& box : boxes)
        {
            const auto name = juce::String("alert-box-") + box.name + "-" + picture.code
                              + (picture.small ? "-small" : "-large") + ".png";
            SCOPED_TRACE(name);
            VScriptedMessageBoxes recorder;
            box.ask();
            ASSERT_EQ(recorder.getNumAsked(), 1);
            auto window = VAlertWindowBoxPresenter::VcreateAlertWindow(recorder.getAsked().front());
            const auto image = window->createComponentSnapshot(window->getLocalBounds());
            EXPECT_TRUE(vsaveScreenshot(image, name));

            // What the box paints left of its text and above its buttons and field is the icon alone.
            int32_t childrenTop = window->getHeight();
            for (auto* child : window->getChildren())
                if (child->isVisible() && dynamic_cast<juce::Label*>(child) == nullptr) // not the screen readers' text
                    childrenTop = std::min(childrenTop, child->getY());
            const auto background = window->findColour(juce::AlertWindow::backgroundColourId);
            juce::Rectangle<int> icon;
            for (int y = 1; y < childrenTop; ++y)
                for (int x = 1; x < 90; ++x)
                    if (image.getPixelAt(x, y) != background)
                        icon = icon.isEmpty() ? juce::Rectangle<int>(x, y, 1, 1)
                                              : icon.getUnion(juce::Rectangle<int>(x, y, 1, 1));
            ASSERT_FALSE(icon.isEmpty()) << "no icon drawn";
            EXPECT_GE(icon.getX(), 10) << icon.toString() << ": reaches the box's left edge";
            EXPECT_GE(icon.getY(), 10) << icon.toString() << ": reaches the box's top edge";
            EXPECT_LE(icon.getRight(), 90) << icon.toString() << ": reaches into the text";
            EXPECT_LE(icon.getBottom(), childrenTop - 3) << icon.toString() << ": reaches the buttons or the field";
            EXPECT_LE(std::max(icon.getWidth(), icon.getHeight()), VLookAndFeel::alertIconSize + 1) << icon.toString();
        }
    }
}

TEST_F(AlertWindowBoxOnDisplay, TheBoxTextFollowsTheFontSizeAsItsButtonsDo)
{
    // JUCE drew the title and the message at one size whatever the setting: at the largest size a 13 px message
    // stood beside 19.5 px buttons. The box is as wide as its message line, so it grows with the message's font.
    for (const auto& language : { std::pair { 0, "en" }, std::pair { 3, "de" } })
    {
        int32_t widths[2] {};
        for (const int32_t fontSizeIndex : { 3, 0 })
        {
            const VScopedScreenLanguage scoped(language.first, fontSizeIndex);
            VScriptedMessageBoxes recorder;
            vshowInformationMessage(vgetMessage(133));
            ASSERT_EQ(recorder.getNumAsked(), 1);
            auto window = VAlertWindowBoxPresenter::VcreateAlertWindow(recorder.getAsked().front());
            widths[fontSizeIndex == 0 ? 1 : 0] = window->getWidth();
        }
        // (the message line grows by 60 % and more; the smallest box is JUCE's least width, 350)
        // A field's text follows too, as far as the field JUCE lays out 22 px high holds it whole.
        for (const int32_t fontSizeIndex : { 3, 0 })
        {
            const VScopedScreenLanguage scoped(language.first, fontSizeIndex);
            VScriptedMessageBoxes recorder;
            juce::String typed;
            vshowTextInputDialog(vgetText(223), vgetMessage(130), typed, VTextInputEntry::masked);
            ASSERT_EQ(recorder.getNumAsked(), 1);
            auto window = VAlertWindowBoxPresenter::VcreateAlertWindow(recorder.getAsked().front());
            juce::TextEditor* field = nullptr;
            for (auto* child : window->getChildren())
                if (auto* editor = dynamic_cast<juce::TextEditor*>(child))
                    field = editor;
            ASSERT_NE(field, nullptr);
            EXPECT_LE(field->getFont().getHeight() + static_cast<float>(field->getTopIndent() + field->getBorder().getTopAndBottom()),
                      static_cast<float>(field->getHeight()))
                << language.second << ", font size " << fontSizeIndex;
        }
        EXPECT_GT(widths[1], widths[0] + 100) << language.second << ": smallest " << widths[0] << ", largest "
                                                << widths[1];
    }
}
