#include "boxes/VMessageBoxes.h"

#include "boxes/VMessageBoxPresenter.h"
#include "core/text/VLocalisedText.h"
#include "support/VScriptedMessageBoxes.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
/** A question box as a function from the message to its answer, the bools as 0 and 1. */
using VAskFunction = std::function<int32_t(const juce::String&)>;

const VAskFunction askYesNo = [](const juce::String& message) { return int32_t { vshowYesNoBox(message) }; };
const VAskFunction askOkCancel = [](const juce::String& message) { return int32_t { vshowOkCancelBox(message) }; };
const VAskFunction askWarning = [](const juce::String& message) { return int32_t { vshowWarningBox(message) }; };
const VAskFunction askYesNoCancel = [](const juce::String& message) { return vshowYesNoCancelBox(message); };

/** A presenter that answers every box with one fixed result and says whether it could show it. */
class VFixedAnswerPresenter : public VMessageBoxPresenter
{
public:
    VFixedAnswerPresenter(bool shownIn, int32_t resultIn, const juce::String& textIn = {})
        : shown(shownIn), result(resultIn), text(textIn), previous(vsetMessageBoxPresenter(this))
    {
    }
    ~VFixedAnswerPresenter() override { vsetMessageBoxPresenter(previous); }

    bool VpresentModalBox(const VMessageBoxRequest&, VMessageBoxAnswer& answer) override
    {
        answer = { result, text };
        return shown;
    }
    bool VpresentNotice(const VMessageBoxRequest&) override { return shown; }

private:
    bool shown;
    int32_t result;
    juce::String text;
    VMessageBoxPresenter* previous;
};
}  // namespace

TEST(VMessageBoxes, EachQuestionAnswersByTheButtonPressed)
{
    const struct
    {
        const char* name;
        VAskFunction ask;
        const char* caption;  // null: the box is closed without a button
        int32_t expected;
    } cases[] = {
        { "yes/no", askYesNo, "Yes", 1 },
        { "yes/no", askYesNo, "No", 0 },
        { "yes/no", askYesNo, nullptr, 0 },
        { "ok/cancel", askOkCancel, "Ok", 1 },
        { "ok/cancel", askOkCancel, "Cancel", 0 },
        { "ok/cancel", askOkCancel, nullptr, 0 },
        { "warning", askWarning, "Ok", 1 },
        { "warning", askWarning, "Cancel", 0 },
        { "warning", askWarning, nullptr, 0 },
        { "yes/no/cancel", askYesNoCancel, "Yes", 1 },
        { "yes/no/cancel", askYesNoCancel, "No", 2 },
        { "yes/no/cancel", askYesNoCancel, "Cancel", 0 },
        { "yes/no/cancel", askYesNoCancel, nullptr, 0 },
    };
    for (const auto& testCase : cases)
    {
        VScriptedMessageBoxes boxes;
        if (testCase.caption != nullptr)
            boxes.pressButton(testCase.caption);
        EXPECT_EQ(testCase.ask("Proceed?"), testCase.expected)
            << testCase.name << " " << (testCase.caption != nullptr ? testCase.caption : "(closed)");
        EXPECT_EQ(boxes.getNumAsked(), 1);
        EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
    }
}

TEST(VMessageBoxes, EachBoxShowsItsTitleIconAndButtons)
{
    const struct
    {
        const char* name;
        std::function<void()> show;
        VMessageBoxKind kind;
        VMessageBoxIcon icon;
        const char* title;
        juce::StringArray captions;
        std::vector<int32_t> results;
    } cases[] = {
        { "information", [] { vshowInformationMessage("Message"); }, VMessageBoxKind::information,
          VMessageBoxIcon::information, "Application Information", { "Ok" }, { 0 } },
        { "yes/no", [] { vshowYesNoBox("Message"); }, VMessageBoxKind::yesNo, VMessageBoxIcon::question,
          "Please Select", { "Yes", "No" }, { 1, 0 } },
        { "ok/cancel", [] { vshowOkCancelBox("Message"); }, VMessageBoxKind::okCancel, VMessageBoxIcon::question,
          "Please Select", { "Ok", "Cancel" }, { 1, 0 } },
        { "warning", [] { vshowWarningBox("Message"); }, VMessageBoxKind::warning, VMessageBoxIcon::warning,
          "Warning Detected!", { "Ok", "Cancel" }, { 1, 0 } },
        { "yes/no/cancel", [] { vshowYesNoCancelBox("Message"); }, VMessageBoxKind::yesNoCancel,
          VMessageBoxIcon::question, "Please Select", { "Yes", "No", "Cancel" }, { 1, 2, 0 } },
        { "text input",
          [] {
              juce::String text;
              vshowTextInputDialog("Change Password", "Message", text);
          },
          VMessageBoxKind::textInput, VMessageBoxIcon::question, "Change Password", { "Ok", "Cancel" }, { 1, 0 } },
    };
    for (const auto& testCase : cases)
    {
        VScriptedMessageBoxes boxes;
        testCase.show();
        ASSERT_EQ(boxes.getNumAsked(), 1) << testCase.name;
        const auto& request = boxes.getAsked().front();
        EXPECT_EQ(request.kind, testCase.kind) << testCase.name;
        EXPECT_EQ(request.icon, testCase.icon) << testCase.name;
        EXPECT_EQ(request.title, testCase.title) << testCase.name;
        EXPECT_EQ(request.message, "Message") << testCase.name;
        EXPECT_EQ(VScriptedMessageBoxes::getCaptions(request), testCase.captions) << testCase.name;
        std::vector<int32_t> results;
        for (const auto& button : request.buttons)
            results.push_back(button.result);
        EXPECT_EQ(results, testCase.results) << testCase.name;

        // Escape always reaches the button that answers the negative, and only that one.
        for (const auto& button : request.buttons)
            EXPECT_EQ(button.pressedByEscape, button.result == 0) << testCase.name << " " << button.caption;
    }
}

TEST(VMessageBoxes, ReturnPressesTheAffirmativeButtonExceptInTheThreeWayQuestion)
{
    VScriptedMessageBoxes boxes;
    vshowOkCancelBox("Save?");
    vshowYesNoCancelBox("Save?");
    juce::String text;
    vshowTextInputDialog("Title", "Name?", text);

    ASSERT_EQ(boxes.getNumAsked(), 3);
    const auto& okCancel = boxes.getAsked()[0].buttons;
    EXPECT_TRUE(okCancel[0].pressedByReturn);
    EXPECT_FALSE(okCancel[1].pressedByReturn);
    for (const auto& button : boxes.getAsked()[1].buttons)
        EXPECT_FALSE(button.pressedByReturn) << button.caption;
    EXPECT_TRUE(boxes.getAsked()[2].buttons[0].pressedByReturn);
}

TEST(VMessageBoxes, TitlesAndCaptionsFollowTheTextLanguage)
{
    vsetTextLanguage(3);
    VScriptedMessageBoxes boxes;
    vshowYesNoCancelBox("Speichern?");
    vshowWarningBox("Achtung");
    vsetTextLanguage(0);

    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked()[0].title, juce::String(juce::CharPointer_UTF8("Bitte ausw\xc3\xa4hlen")));
    EXPECT_EQ(VScriptedMessageBoxes::getCaptions(boxes.getAsked()[0]),
              juce::StringArray({ "Ja", "Nein", "Abbrechen" }));
    EXPECT_EQ(boxes.getAsked()[1].title, "Warnung erkannt!");
    EXPECT_EQ(VScriptedMessageBoxes::getCaptions(boxes.getAsked()[1]), juce::StringArray({ "OK", "Abbrechen" }));
}

TEST(VMessageBoxes, TextInputTakesTheTextOnlyWhenConfirmed)
{
    const struct
    {
        const char* name;
        const char* typed;    // null: nothing typed
        const char* caption;  // null: closed without a button
        bool expected;
        const char* textAfter;
    } cases[] = {
        { "typed and Ok", "New name", "Ok", true, "New name" },
        { "Ok unchanged", nullptr, "Ok", true, "Old name" },
        { "emptied and Ok", "", "Ok", true, "" },
        { "typed and Cancel", "New name", "Cancel", false, "Old name" },
        { "closed", nullptr, nullptr, false, "Old name" },
    };
    for (const auto& testCase : cases)
    {
        VScriptedMessageBoxes boxes;
        if (testCase.typed != nullptr)
            boxes.typeTextAndPress(testCase.typed, testCase.caption);
        else if (testCase.caption != nullptr)
            boxes.pressButton(testCase.caption);

        juce::String text = "Old name";
        EXPECT_EQ(vshowTextInputDialog("Rename", "Enter a name", text), testCase.expected) << testCase.name;
        EXPECT_EQ(text, testCase.textAfter) << testCase.name;

        ASSERT_EQ(boxes.getNumAsked(), 1);
        const auto& request = boxes.getAsked().front();
        EXPECT_TRUE(request.hasTextField);
        EXPECT_EQ(request.text, "Old name") << "the field starts with the given text";
    }
}

TEST(VMessageBoxes, PasswordEntryIsMaskedAndPlainEntryIsNot)
{
    VScriptedMessageBoxes boxes;
    boxes.typeTextAndPress("secret", "Ok");
    juce::String password;
    EXPECT_TRUE(vshowTextInputDialog("Change Password", "Please enter project password", password,
                                     VTextInputEntry::masked));
    EXPECT_EQ(password, "secret");

    juce::String name;
    vshowTextInputDialog("Rename", "Enter a name", name);

    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_TRUE(boxes.getAsked()[0].maskedEntry);
    EXPECT_FALSE(boxes.getAsked()[1].maskedEntry);
}

TEST(VMessageBoxes, NoticeReturnsWithoutTakingAScriptedAnswer)
{
    VScriptedMessageBoxes boxes;
    boxes.pressButton("Yes");
    vshowInformationMessage("Download finished");
    EXPECT_TRUE(vshowYesNoBox("Go online?"));
    EXPECT_EQ(boxes.getNumAsked(), 2);
}

TEST(VMessageBoxes, WithoutPresenterEveryBoxAnswersTheSafeNegativeAndFormsADiagnostic)
{
    ASSERT_EQ(vgetMessageBoxPresenter(), nullptr);

    EXPECT_FALSE(vshowYesNoBox("Delete the device?"));
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowYesNoBox: "));
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().endsWith("Delete the device?"));

    EXPECT_FALSE(vshowOkCancelBox("Save the project?"));
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowOkCancelBox: "));
    EXPECT_FALSE(vshowWarningBox("Name cannot be empty"));
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowWarningBox: "));
    EXPECT_EQ(vshowYesNoCancelBox("Project not saved"), 0);
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowYesNoCancelBox: "));

    juce::String text = "kept";
    EXPECT_FALSE(vshowTextInputDialog("Password", "Enter the password", text, VTextInputEntry::masked));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowTextInputDialog: "));

    vshowInformationMessage("Finished");
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowInformationMessage: "));
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().endsWith("Finished"));
}

TEST(VMessageBoxes, BoxThatCannotBeShownIgnoresThePresentersAnswer)
{
    VFixedAnswerPresenter presenter(false, 1, "typed");
    EXPECT_FALSE(vshowYesNoBox("Reload the devices?"));
    EXPECT_TRUE(vgetLastMessageBoxDiagnostic().startsWith("vshowYesNoBox: "));
    EXPECT_EQ(vshowYesNoCancelBox("Save?"), 0);
    juce::String text = "kept";
    EXPECT_FALSE(vshowTextInputDialog("Title", "Name?", text));
    EXPECT_EQ(text, "kept");
}

TEST(VMessageBoxes, ThreeWayQuestionTakesAnUnknownResultAsCancel)
{
    for (const int32_t result : { -1, 3, 99 })
    {
        VFixedAnswerPresenter presenter(true, result);
        EXPECT_EQ(vshowYesNoCancelBox("Save?"), 0) << result;
    }
}

TEST(VScriptedMessageBoxes, PutsThePreviousPresenterBackWhenItGoes)
{
    VScriptedMessageBoxes outer;
    {
        VScriptedMessageBoxes inner;
        vshowWarningBox("inner");
        EXPECT_EQ(inner.getNumAsked(), 1);
    }
    vshowWarningBox("outer");
    EXPECT_EQ(outer.getNumAsked(), 1);
    EXPECT_EQ(outer.getAsked().front().message, "outer");
}
