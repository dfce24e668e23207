// The property input boxes: what each kind reports for a user's edit, the rules of typing, the mixed-values
// marker and the choices, the file box's layout and choice, the action list and the percentage bar.

#include "core/text/VLocalisedText.h"
#include "core/util/VConstants.h"
#include "support/VTestConfigHome.h"
#include "support/VTestWindowSystem.h"
#include "ui/kit/VBaseActionButton.h"
#include "ui/kit/VBaseActionList.h"
#include "ui/kit/VBasePercentageBar.h"
#include "ui/kit/VBooleanCheckBox.h"
#include "ui/kit/VBooleanComboBox.h"
#include "ui/kit/VColorComboBox.h"
#include "ui/kit/VDateSelectorBox.h"
#include "ui/kit/VFileSelectionBox.h"
#include "ui/kit/VInt32InputTextBox.h"
#include "ui/kit/VInt64InputTextBox.h"
#include "ui/kit/VMultilineInputTextBox.h"
#include "ui/kit/VNumberComboBox.h"
#include "ui/kit/VPasswordInputTextBox.h"
#include "ui/kit/VScreenshotSupport.h"
#include "ui/kit/VStringComboBox.h"
#include "ui/kit/VStringInputTextBox.h"
#include "ui/kit/VTimeSelectorBox.h"
#include "ui/kit/VViewTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace
{
/** Records every report as (row id, value). */
class VRecordingBoxListener : public VPropertyInputBoxListener
{
public:
    void VpropertyValueChanged(int32_t rowId, const juce::var& value) override { reports.emplace_back(rowId, value); }
    std::vector<std::pair<int32_t, juce::var>> reports;
};

/** Lets the editor's, combo's and button's posted notices arrive. */
void vdeliverNotices()
{
    vdeliverPostedMessages();
}

/** Types the text as the editor's whole content, as a keystroke would leave it, and lets the box see it. */
void vtype(VBaseInputTextBox& box, const juce::String& text)
{
    box.VgetEditor().setText(text, true);
    vdeliverNotices();
}

void vpressReturn(VBaseInputTextBox& box)
{
    box.textEditorReturnKeyPressed(box.VgetEditor());
}

juce::String vtypeName(const juce::var& value)
{
    if (value.isBool())
        return "bool";
    if (value.isInt())
        return "int32";
    if (value.isInt64())
        return "int64";
    if (value.isString())
        return "string";
    return "other";
}

/** A PNG file of the run's temporary folder, deleted with the helper. */
struct VTemporaryPicture
{
    VTemporaryPicture() { file.replaceWithText("png"); }
    ~VTemporaryPicture() { file.deleteFile(); }
    juce::File file { juce::File::getSpecialLocation(juce::File::tempDirectory).getNonexistentChildFile("picture", ".png") };
};

struct VBoxEdit
{
    const char* kind;
    std::function<std::unique_ptr<VPropertyInputBox>()> make;
    std::function<void(VPropertyInputBox&)> edit;
    juce::var expected;
};

template <typename Box>
Box& vas(VPropertyInputBox& box)
{
    return dynamic_cast<Box&>(box);
}
} // namespace

TEST(VPropertyInputBoxTest, EveryKindReportsItsRowIdAndTheEditedValue)
{
    VTemporaryPicture picture;
    const juce::StringArray actionItems { "first", "second", "third" };
    const std::vector<VBoxEdit> edits {
        { "string", [] { return std::make_unique<VStringInputTextBox>(); },
          [](VPropertyInputBox& box) {
              vtype(vas<VBaseInputTextBox>(box), "Main hall");
              vpressReturn(vas<VBaseInputTextBox>(box));
          },
          juce::var("Main hall") },
        { "multi-line", [] { return std::make_unique<VMultilineInputTextBox>(); },
          [](VPropertyInputBox& box) {
              auto& text = vas<VBaseInputTextBox>(box);
              vtype(text, "two\nlines");
              text.textEditorFocusLost(text.VgetEditor());
          },
          juce::var("two\nlines") },
        { "password", [] { return std::make_unique<VPasswordInputTextBox>(); },
          [](VPropertyInputBox& box) {
              vtype(vas<VBaseInputTextBox>(box), "s3cret");
              vpressReturn(vas<VBaseInputTextBox>(box));
          },
          juce::var("s3cret") },
        { "time", [] { return std::make_unique<VTimeSelectorBox>(); },
          [](VPropertyInputBox& box) {
              vas<VTimeSelectorBox>(box).VsetFormat("hh:mm");
              vtype(vas<VBaseInputTextBox>(box), "12:30");
              vpressReturn(vas<VBaseInputTextBox>(box));
          },
          juce::var("12:30") },
        { "date", [] { return std::make_unique<VDateSelectorBox>(); },
          [](VPropertyInputBox& box) {
              vas<VDateSelectorBox>(box).VsetFormat("yyyy-mm-dd");
              vtype(vas<VBaseInputTextBox>(box), "2026-12-28");
              vpressReturn(vas<VBaseInputTextBox>(box));
          },
          juce::var("2026-12-28") },
        { "32-bit", [] { return std::make_unique<VInt32InputTextBox>(); },
          [](VPropertyInputBox& box) {
              vtype(vas<VBaseInputTextBox>(box), "-42");
              vpressReturn(vas<VBaseInputTextBox>(box));
          },
          juce::var(-42) },
        { "64-bit", [] { return std::make_unique<VInt64InputTextBox>(); },
          [](VPropertyInputBox& box) {
              vtype(vas<VBaseInputTextBox>(box), "5000000000");
              vpressReturn(vas<VBaseInputTextBox>(box));
          },
          juce::var(static_cast<juce::int64>(5000000000LL)) },
        { "colour", [] { return std::make_unique<VColorComboBox>(); },
          [](VPropertyInputBox& box) { vas<VBaseComboBox>(box).VgetComboBox().setSelectedItemIndex(9); },
          juce::var("Red") },
        { "boolean choice", [] { return std::make_unique<VBooleanComboBox>(); },
          [](VPropertyInputBox& box) {
              vas<VBooleanComboBox>(box).VsetValue(true);
              vdeliverNotices();
              vas<VBaseComboBox>(box).VgetComboBox().setSelectedItemIndex(2);
          },
          juce::var(false) },
        { "number choice",
          [] {
              auto box = std::make_unique<VNumberComboBox>();
              box->VsetItems({ "One", "Two" }, { 10, 20 });
              return box;
          },
          [](VPropertyInputBox& box) { vas<VBaseComboBox>(box).VgetComboBox().setSelectedItemIndex(2); },
          juce::var(20) },
        { "text choice",
          [] {
              auto box = std::make_unique<VStringComboBox>();
              box->VsetItems({ "Left", "Right" }, { 1, 2 });
              return box;
          },
          [](VPropertyInputBox& box) { vas<VBaseComboBox>(box).VgetComboBox().setSelectedItemIndex(1); },
          juce::var("Left") },
        { "check box", [] { return std::make_unique<VBooleanCheckBox>(); },
          [](VPropertyInputBox& box) { vas<VBooleanCheckBox>(box).VgetToggle().triggerClick(); }, juce::var(true) },
        { "file choice", [] { return std::make_unique<VFileSelectionBox>(); },
          [&picture](VPropertyInputBox& box) { vas<VFileSelectionBox>(box).VapplyChosenFile(picture.file); },
          juce::var(picture.file.getFullPathName()) },
        { "file cleared",
          [&picture] {
              auto box = std::make_unique<VFileSelectionBox>();
              box->VsetValue(picture.file.getFullPathName());
              return box;
          },
          [](VPropertyInputBox& box) { vas<VFileSelectionBox>(box).VgetClearButton().triggerClick(); },
          juce::var(juce::String()) },
        { "action list",
          [&actionItems] {
              auto box = std::make_unique<VBaseActionList>();
              box->VsetItems(&actionItems);
              return box;
          },
          [](VPropertyInputBox& box) { vas<VBaseActionList>(box).VgetDeleteButton(1).triggerClick(); }, juce::var(1) },
        { "action button",
          [] {
              auto box = std::make_unique<VBaseActionButton>();
              box->VsetText("Reset");
              return box;
          },
          [](VPropertyInputBox& box) { dynamic_cast<juce::Button*>(box.VgetComponent())->triggerClick(); },
          juce::var("Reset") },
    };

    int32_t rowId = 100;
    for (const auto& edit : edits)
    {
        SCOPED_TRACE(edit.kind);
        auto box = edit.make();
        box->VsetRowId(++rowId);
        VRecordingBoxListener listener;
        box->VaddListener(&listener);
        box->VaddListener(&listener); // added once
        box->VaddListener(nullptr);
        vdeliverNotices(); // what the setup posted is no edit
        edit.edit(*box);
        vdeliverNotices();
        ASSERT_EQ(listener.reports.size(), 1u);
        EXPECT_EQ(listener.reports[0].first, rowId);
        EXPECT_EQ(vtypeName(listener.reports[0].second), vtypeName(edit.expected));
        EXPECT_EQ(listener.reports[0].second.toString(), edit.expected.toString());
    }
}

TEST(VPropertyInputBoxTest, ListenersAreToldLastAddedFirstAndMayLeaveMeanwhile)
{
    VStringInputTextBox box;
    std::vector<int> order;
    struct Leaving : VPropertyInputBoxListener
    {
        Leaving(VPropertyInputBox& b, std::vector<int>& o, int n) : box(b), order(o), number(n) {}
        void VpropertyValueChanged(int32_t, const juce::var&) override
        {
            order.push_back(number);
            box.VremoveListener(this);
        }
        VPropertyInputBox& box;
        std::vector<int>& order;
        int number;
    } first { box, order, 1 }, second { box, order, 2 };
    box.VaddListener(&first);
    box.VaddListener(&second);
    vtype(box, "a");
    vpressReturn(box);
    EXPECT_EQ(order, (std::vector<int> { 2, 1 }));
    vtype(box, "b");
    vpressReturn(box);
    EXPECT_EQ(order.size(), 2u);
}

TEST(VPropertyInputBoxTest, NumberBoxesRefuseWhatTheRuleDoesNotAdmit)
{
    // Typed one key after the other, a refused key never stays.
    VInt64InputTextBox typed;
    for (const auto& [keys, shown] : std::vector<std::pair<const char*, const char*>> {
             { "1", "1" }, { "12", "12" }, { "12-", "12" }, { "123", "123" }, { "-123", "-123" }, { "+123", "+123" },
             { "+123a", "+123" }, { "+1+", "+123" } })
    {
        vtype(typed, keys);
        EXPECT_EQ(typed.VgetEditor().getText(), shown) << keys;
    }

    struct Case
    {
        const char* text;
        bool in64;
        bool in32;
    };
    const Case cases[] {
        { "", true, true },
        { "-", true, true },
        { "+7", true, true },
        { "1152921504606846975", true, false },
        { "-1152921504606846975", true, false },
        { "1152921504606846976", false, false },
        { "99999999999999999999999", false, false },
        { "2147483647", true, true },
        { "2147483648", true, false },
        { "-2147483648", true, true },
        { "-2147483649", true, false },
        { "1 2", false, false },
        { "1+2", false, false },
    };
    VInt64InputTextBox wide;
    VInt32InputTextBox narrow;
    for (const auto& c : cases)
    {
        EXPECT_EQ(wide.VisValidText(c.text), c.in64) << c.text;
        EXPECT_EQ(narrow.VisValidText(c.text), c.in32) << c.text;
    }

    // A key that would take the 32-bit box past its range is refused where the user types it.
    vtype(narrow, "214748364");
    vtype(narrow, "2147483649");
    EXPECT_EQ(narrow.VgetEditor().getText(), "214748364");
}

TEST(VPropertyInputBoxTest, ANumberBoxLeftWithoutADigitShowsItsValueAgainAndReportsNothing)
{
    struct Box
    {
        const char* kind;
        std::function<std::unique_ptr<VNumberInputTextBox>()> make; // holds 15
    };
    const std::vector<Box> boxes {
        { "32-bit",
          [] {
              auto box = std::make_unique<VInt32InputTextBox>();
              box->VsetValue(15);
              return box;
          } },
        { "64-bit",
          [] {
              auto box = std::make_unique<VInt64InputTextBox>();
              box->VsetValue(15);
              return box;
          } },
    };
    for (const auto& kind : boxes)
    {
        for (const auto* text : { "", "-", "+" })
        {
            for (const bool byFocus : { false, true })
            {
                SCOPED_TRACE(juce::String(kind.kind) + " \"" + text + "\"" + (byFocus ? " focus lost" : " Return"));
                auto box = kind.make();
                VRecordingBoxListener listener;
                box->VaddListener(&listener);
                vdeliverNotices();
                vtype(*box, text);
                if (byFocus)
                    box->textEditorFocusLost(box->VgetEditor());
                else
                    vpressReturn(*box);
                EXPECT_TRUE(listener.reports.empty());
                EXPECT_EQ(box->VgetEditor().getText(), "15");
                EXPECT_EQ(box->VgetCurrentText(), "15");
            }
        }

        // A zero typed is a number: it is reported.
        auto box = kind.make();
        VRecordingBoxListener listener;
        box->VaddListener(&listener);
        vdeliverNotices();
        vtype(*box, "-0");
        vpressReturn(*box);
        ASSERT_EQ(listener.reports.size(), 1u) << kind.kind;
        EXPECT_EQ(static_cast<juce::int64>(listener.reports[0].second), 0) << kind.kind;
    }

    // A box of mixed values shows the marker again.
    VInt32InputTextBox mixed;
    VRecordingBoxListener listener;
    mixed.VaddListener(&listener);
    mixed.VsetMultipleSelection(true, false);
    mixed.VsetValue(7);
    vdeliverNotices();
    vtype(mixed, "-");
    vpressReturn(mixed);
    EXPECT_TRUE(listener.reports.empty());
    EXPECT_EQ(mixed.VgetEditor().getText(), vmixedValuesMarker);
}

TEST(VPropertyInputBoxTest, TypingIntoTheMixedMarkerKeepsTheTypedTextAndAlwaysReportsIt)
{
    VInt32InputTextBox number;
    VStringInputTextBox text;
    VRecordingBoxListener listener;
    for (VBaseInputTextBox* box : { static_cast<VBaseInputTextBox*>(&number), static_cast<VBaseInputTextBox*>(&text) })
    {
        box->VaddListener(&listener);
        box->VsetMultipleSelection(false, true);
    }
    number.VsetValue(7);
    text.VsetValue("7");
    number.VsetMultipleSelection(true, false);
    text.VsetMultipleSelection(true, false);
    number.VsetValue(7);
    text.VsetValue("7");
    vdeliverNotices();
    for (VBaseInputTextBox* box : { static_cast<VBaseInputTextBox*>(&number), static_cast<VBaseInputTextBox*>(&text) })
    {
        EXPECT_EQ(box->VgetEditor().getText(), vmixedValuesMarker);
        vpressReturn(*box); // the marker is never a value
        box->VgetEditor().setCaretPosition(4);
        box->VgetEditor().insertTextAtCaret("7");
        vdeliverNotices();
        EXPECT_EQ(box->VgetEditor().getText(), "7");
        vpressReturn(*box);
    }
    ASSERT_EQ(listener.reports.size(), 2u);
    EXPECT_EQ(listener.reports[0].second, juce::var(7));
    EXPECT_EQ(listener.reports[1].second, juce::var("7"));
}

TEST(VPropertyInputBoxTest, EscapeReturnsToTheTextTheOwnerSetLast)
{
    VStringInputTextBox text;
    VTimeSelectorBox time;
    time.VsetFormat("hh:mm");
    VRecordingBoxListener listener;
    text.VaddListener(&listener);
    time.VaddListener(&listener);
    text.VsetValue("Lobby");
    time.VsetValue("noon"); // a stored value the pattern would not admit still comes back
    vdeliverNotices();
    for (auto* box : { static_cast<VBaseInputTextBox*>(&text), static_cast<VBaseInputTextBox*>(&time) })
    {
        const auto before = box->VgetEditor().getText();
        vtype(*box, "1");
        EXPECT_EQ(box->VgetEditor().getText(), "1");
        box->textEditorEscapeKeyPressed(box->VgetEditor());
        vdeliverNotices();
        EXPECT_EQ(box->VgetEditor().getText(), before);
        vpressReturn(*box);
    }
    EXPECT_TRUE(listener.reports.empty());
}

TEST(VPropertyInputBoxTest, TimeAndDateBoxesTakeTypingOnlyWithAPatternAndReportOnlyCompleteTexts)
{
    VDateSelectorBox date;
    VRecordingBoxListener listener;
    date.VaddListener(&listener);
    EXPECT_TRUE(date.VgetEditor().isReadOnly());
    date.VsetFormat("yyyy-mm-dd");
    EXPECT_FALSE(date.VgetEditor().isReadOnly());
    date.VsetValue("2026-01-01");
    vdeliverNotices();
    for (const auto& [keys, shown] : std::vector<std::pair<const char*, const char*>> {
             { "2", "2" }, { "2x", "2" }, { "2027-", "2027-" }, { "2027-0", "2027-0" }, { "2027-0a", "2027-0" },
             { "2027-01-011", "2027-0" } })
    {
        vtype(date, keys);
        EXPECT_EQ(date.VgetEditor().getText(), shown) << keys;
    }
    vpressReturn(date); // incomplete: back to the stored date, nothing reported
    vdeliverNotices();
    EXPECT_EQ(date.VgetEditor().getText(), "2026-01-01");
    EXPECT_TRUE(listener.reports.empty());
    vtype(date, "2027-03-04");
    vpressReturn(date);
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].second, juce::var("2027-03-04"));
    date.VsetFormat({});
    EXPECT_TRUE(date.VgetEditor().isReadOnly());
}

TEST(VPropertyInputBoxTest, TheMultiLineBoxReportsOnlyWhenItLosesTheFocus)
{
    VMultilineInputTextBox box;
    VRecordingBoxListener listener;
    box.VaddListener(&listener);
    vtype(box, "one");
    box.VgetEditor().setCaretPosition(3);
    EXPECT_TRUE(box.VgetEditor().keyPressed(juce::KeyPress(juce::KeyPress::returnKey)));
    vdeliverNotices();
    EXPECT_EQ(box.VgetEditor().getText(), "one\n");
    EXPECT_TRUE(listener.reports.empty());
    box.textEditorFocusLost(box.VgetEditor());
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(listener.reports[0].second, juce::var("one\n"));
}

TEST(VPropertyInputBoxTest, ThePasswordBoxMasksItsTextAndLetsNothingBeCopied)
{
    juce::LookAndFeel_V3 lookAndFeel;
    VPasswordInputTextBox box;
    box.VsetValue("s3cret");
    EXPECT_EQ(box.VgetEditor().getPasswordCharacter(), VPasswordInputTextBox::maskCharacter);

    // What it paints is the same whatever the secret, as long as it has as many characters, and it is not blank.
    VPasswordInputTextBox other;
    other.VsetValue("xxxxxx");
    VPasswordInputTextBox empty;
    for (auto* editor : { &box.VgetEditor(), &other.VgetEditor(), &empty.VgetEditor() })
    {
        editor->setLookAndFeel(&lookAndFeel);
        editor->setBounds(0, 0, 120, 18);
    }
    const auto painted = box.VgetEditor().createComponentSnapshot({ 0, 0, 120, 18 });
    EXPECT_EQ(vcountDifferingPixels(painted, other.VgetEditor().createComponentSnapshot({ 0, 0, 120, 18 })), 0);
    EXPECT_GT(vcountDifferingPixels(painted, empty.VgetEditor().createComponentSnapshot({ 0, 0, 120, 18 })), 10);

    juce::SystemClipboard::copyTextToClipboard("before");
    box.VgetEditor().selectAll();
    box.VgetEditor().copy();
    EXPECT_EQ(juce::SystemClipboard::getTextFromClipboard(), "before");
    for (auto* editor : { &box.VgetEditor(), &other.VgetEditor(), &empty.VgetEditor() })
        editor->setLookAndFeel(nullptr);
}

TEST(VPropertyInputBoxTest, ComboItemsAreReplacedOnlyWhenTheyDiffer)
{
    VNumberComboBox box;
    box.VsetItems({ "One", "Two" }, { 1, 2 });
    box.VsetValue(2);
    EXPECT_EQ(box.VgetSelectedIndex(), 2);
    EXPECT_EQ(box.VgetComboBox().getNumItems(), 3);
    EXPECT_EQ(box.VgetComboBox().getItemText(0), vmixedValuesMarker);
    EXPECT_EQ(box.VgetComboBox().getItemId(0), vnoValueNumber);
    box.VsetItems({ "One", "Two" }, { 1, 2 });
    EXPECT_EQ(box.VgetSelectedIndex(), 2);
    EXPECT_EQ(box.VgetComboBox().getSelectedItemIndex(), 2);
    box.VsetItems({ "One", "Two" }, { 1, 3 });
    EXPECT_EQ(box.VgetSelectedIndex(), 0);
    EXPECT_EQ(box.VgetComboBox().getSelectedItemIndex(), -1);
}

TEST(VPropertyInputBoxTest, ComboItemsTheMenuSkipsShiftNoLaterItem)
{
    // The combo holds no item without a text or with the id 0; the items after one still report and show as
    // themselves.
    struct Case
    {
        const char* what;
        juce::StringArray texts;
        juce::Array<int32_t> ids;
    };
    const std::vector<Case> cases {
        { "an empty text", { "One", "", "Three", "Four" }, { 1, 2, 3, 4 } },
        { "the id 0", { "One", "Two", "Three", "Four" }, { 1, 0, 3, 4 } },
        { "ids missing from a shorter list", { "", "One", "Three", "Four", "Five" }, { 0, 1, 3, 4 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        VNumberComboBox number;
        VStringComboBox text;
        VRecordingBoxListener listener;
        number.VsetItems(c.texts, c.ids);
        text.VsetItems(c.texts, c.ids);
        number.VaddListener(&listener);
        text.VaddListener(&listener);
        ASSERT_EQ(number.VgetComboBox().getNumItems(), 4) << "the marker, One, Three and Four";

        // Chosen in the menu: the third position is "Four".
        number.VgetComboBox().setSelectedItemIndex(3, juce::sendNotificationSync);
        text.VgetComboBox().setSelectedItemIndex(3, juce::sendNotificationSync);
        vdeliverNotices();
        ASSERT_EQ(listener.reports.size(), 2u);
        EXPECT_EQ(listener.reports[0].second, juce::var(4));
        EXPECT_EQ(listener.reports[1].second, juce::var("Four"));

        // Set by the owner: the combo shows the item, and its notice reports nothing.
        number.VsetValue(3);
        text.VsetValue("Three");
        vdeliverNotices();
        EXPECT_EQ(number.VgetComboBox().getText(), "Three");
        EXPECT_EQ(text.VgetComboBox().getText(), "Three");
        EXPECT_EQ(listener.reports.size(), 2u);
    }
}

TEST(VPropertyInputBoxTest, ComboItemsOfRepeatedIdsAreEachSelectedAndReportedAsThemselves)
{
    const juce::StringArray texts { "Left", "Right", "Both", "Neither" };
    const juce::Array<int32_t> ids { 5, 5, 5, vnoValueNumber };
    VStringComboBox text;
    VNumberComboBox number;
    VRecordingBoxListener listener;
    text.VsetItems(texts, ids);
    number.VsetItems(texts, ids);
    text.VaddListener(&listener);
    number.VaddListener(&listener);

    // Set by the owner: each item shows itself, not the first of its id.
    for (const auto& item : { "Right", "Both", "Neither" })
    {
        text.VsetValue(item);
        vdeliverNotices();
        EXPECT_EQ(text.VgetComboBox().getText(), item);
    }

    // Chosen in the menu: the third position is "Both", the fourth "Neither", not the marker of the same id.
    text.VgetComboBox().setSelectedItemIndex(3, juce::sendNotificationSync);
    text.VgetComboBox().setSelectedItemIndex(4, juce::sendNotificationSync);
    number.VgetComboBox().setSelectedItemIndex(2, juce::sendNotificationSync);
    vdeliverNotices();
    ASSERT_EQ(listener.reports.size(), 3u);
    EXPECT_EQ(listener.reports[0].second, juce::var("Both"));
    EXPECT_EQ(listener.reports[1].second, juce::var("Neither"));
    EXPECT_EQ(listener.reports[2].second, juce::var(5));
    EXPECT_EQ(number.VgetComboBox().getText(), "Right");
}

TEST(VPropertyInputBoxTest, ChoicesAreFoundByNameAsEachKindCompares)
{
    VColorComboBox colour;
    colour.VsetValue("red");
    EXPECT_EQ(colour.VgetComboBox().getText(), "Red");
    EXPECT_EQ(colour.VgetComboBox().getNumItems(), 30);

    VStringComboBox text;
    text.VsetItems({ "Red", "Blue" }, { 1, 2 });
    text.VsetValue("Blue");
    EXPECT_EQ(text.VgetSelectedIndex(), 2);
    text.VsetValue("red");
    EXPECT_EQ(text.VgetSelectedIndex(), 0);
    EXPECT_EQ(text.VgetComboBox().getText(), vmixedValuesMarker);
}

TEST(VPropertyInputBoxTest, ColourNamesAreShownInTheLanguageAndStoredAsTheyAre)
{
    // The English texts are the stored names, one id per colour in the table's order.
    for (const auto& colour : VColourNameTable)
    {
        EXPECT_EQ(vgetTextTable().vgetText(VColorComboBox::firstColourTextID + colour.itemId - 1, 0),
                  juce::String(colour.name.data(), colour.name.size()));
    }
    struct Case
    {
        int32_t language;
        const char* darkGrey;
    };
    const Case cases[] = { { 0, "DarkGrey" }, { 3, "Dunkelgrau" }, { 1, "深灰色" } };
    for (const auto& c : cases)
    {
        vsetTextLanguage(c.language);
        VColorComboBox colour;
        VRecordingBoxListener listener;
        colour.VaddListener(&listener);
        colour.VsetValue("darkgrey");
        EXPECT_EQ(colour.VgetComboBox().getText(), juce::String::fromUTF8(c.darkGrey)) << c.language;
        colour.VgetComboBox().setSelectedItemIndex(9, juce::sendNotificationSync);
        vdeliverNotices();
        ASSERT_EQ(listener.reports.size(), 1u) << c.language;
        EXPECT_EQ(listener.reports[0].second, juce::var("Red")) << c.language;
        EXPECT_EQ(colour.VgetValue(), "Red") << c.language;
        colour.VremoveListener(&listener);
    }
    vsetTextLanguage(0);
}

TEST(VPropertyInputBoxTest, TheMarkerAndTheNoValueItemAreNeverReported)
{
    VNumberComboBox box;
    VRecordingBoxListener listener;
    box.VaddListener(&listener);
    box.VsetItems({ "None", "One" }, { vnoValueNumber, 1 });
    box.VgetComboBox().setSelectedItemIndex(0);
    box.VgetComboBox().setSelectedItemIndex(1);
    vdeliverNotices();
    EXPECT_TRUE(listener.reports.empty());
    box.VgetComboBox().setSelectedItemIndex(2);
    vdeliverNotices();
    ASSERT_EQ(listener.reports.size(), 1u);
    // The owner's own selection is no edit.
    box.VsetValue(vnoValueNumber);
    box.VsetMultipleSelection(true, false);
    box.VsetValue(1);
    vdeliverNotices();
    EXPECT_EQ(listener.reports.size(), 1u);
}

TEST(VPropertyInputBoxTest, AValueShownAsMixedIsShownAgainWhenTheObjectsAgree)
{
    // The boxes hold the value given while mixed; given it again for one object, they must still replace the
    // marker, or the sheet would show "<-->" for a value that all objects share.
    VNumberComboBox number;
    number.VsetItems({ "One", "Two" }, { 1, 2 });
    VBooleanComboBox choice;
    VBooleanCheckBox check;
    VFileSelectionBox file;
    for (VPropertyInputBox* box : std::initializer_list<VPropertyInputBox*> { &number, &choice, &check, &file })
        box->VsetMultipleSelection(true, false);
    number.VsetValue(2);
    choice.VsetValue(true);
    check.VshowMixedValues();
    file.VsetValue("a.png");
    EXPECT_EQ(number.VgetComboBox().getText(), vmixedValuesMarker);
    EXPECT_EQ(choice.VgetComboBox().getText(), vmixedValuesMarker);
    EXPECT_EQ(check.VgetToggle().getButtonText(), vmixedValuesMarker);
    EXPECT_EQ(file.VgetPathEditor().getText(), vmixedValuesMarker);
    for (VPropertyInputBox* box : std::initializer_list<VPropertyInputBox*> { &number, &choice, &check, &file })
        box->VsetMultipleSelection(false, true);
    number.VsetValue(2);
    choice.VsetValue(true);
    check.VsetValue(false);
    file.VsetValue("a.png");
    EXPECT_EQ(number.VgetComboBox().getText(), "Two");
    EXPECT_EQ(choice.VgetComboBox().getText(), "True");
    EXPECT_EQ(check.VgetToggle().getButtonText(), "OFF");
    EXPECT_EQ(file.VgetPathEditor().getText(), "a.png");
}

TEST(VPropertyInputBoxTest, TheMixedMarkerIsWhatTheBoxShows)
{
    juce::LookAndFeel_V3 lookAndFeel;
    VStringInputTextBox text;
    VStringInputTextBox reference;
    VStringInputTextBox blank;
    for (auto* box : { &text, &reference, &blank })
    {
        box->VgetEditor().setLookAndFeel(&lookAndFeel);
        box->VsetBounds(0, 0, 80, 18);
    }
    text.VsetMultipleSelection(true, false);
    text.VsetValue("ignored");
    reference.VgetEditor().setText(vmixedValuesMarker, false);
    const auto painted = text.VgetEditor().createComponentSnapshot({ 0, 0, 80, 18 });
    EXPECT_EQ(vcountDifferingPixels(painted, reference.VgetEditor().createComponentSnapshot({ 0, 0, 80, 18 })), 0);
    EXPECT_GT(vcountDifferingPixels(painted, blank.VgetEditor().createComponentSnapshot({ 0, 0, 80, 18 })), 10);
    EXPECT_EQ(text.VgetValue(), vmixedValuesMarker);
    for (auto* box : { &text, &reference, &blank })
        box->VgetEditor().setLookAndFeel(nullptr);
}

TEST(VPropertyInputBoxTest, BoxesPlaceShowAndColourTheirWidget)
{
    VInt32InputTextBox text;
    text.VsetBounds(5, 6, 70, 18);
    text.VsetTopLeftPosition(15, 16);
    text.VsetSize(90, 20);
    EXPECT_EQ(text.VgetComponent()->getBounds(), juce::Rectangle<int>(15, 16, 90, 20));
    text.VsetVisible(true);
    EXPECT_TRUE(text.VgetComponent()->isVisible());
    text.VsetEnabled(false);
    EXPECT_EQ(text.VgetEditor().findColour(juce::TextEditor::backgroundColourId), juce::Colour(vboxDisabledColour));
    EXPECT_FALSE(text.VgetEditor().isEnabled());

    VFileSelectionBox file;
    file.VsetBounds(10, 20, 230, 36);
    EXPECT_EQ(file.VgetComponent()->getBounds(), juce::Rectangle<int>(10, 20, 230, 36));
    EXPECT_EQ(file.VgetPathEditor().getBounds(), juce::Rectangle<int>(0, 0, 230, 18));
    EXPECT_EQ(file.VgetSelectButton().getBounds(), juce::Rectangle<int>(30, 19, 100, 17));
    EXPECT_EQ(file.VgetClearButton().getBounds(), juce::Rectangle<int>(130, 19, 100, 17));
    file.VsetSize(131, 37);
    EXPECT_EQ(file.VgetSelectButton().getBounds(), juce::Rectangle<int>(30, 19, 50, 17));
    EXPECT_EQ(file.VgetClearButton().getBounds(), juce::Rectangle<int>(81, 19, 50, 17));
    file.VsetEnabled(false);
    EXPECT_FALSE(file.VgetSelectButton().isEnabled());
    EXPECT_EQ(file.VgetPathEditor().findColour(juce::TextEditor::backgroundColourId), juce::Colour(vboxDisabledColour));
}

TEST(VPropertyInputBoxTest, FileAndActionListButtonsDrawTheirCaptionsAtFullSizeWhereTheirBoxesHaveRoom)
{
    // "选择...", "清除" and "删除" were drawn at the caption rule's minimum in their 17 and 18 px buttons at the
    // largest size: the file box asks for the height that gives them their full size, and keeps 36 px where it is
    // not needed; the action list's buttons take the height of their 28 px rows that they need.
    VTestConfigHome configHome;
    vstartTestWindowSystem();
    for (const auto& [languageIndex, code, fontSize, small] : vscreenshotCases)
    {
        SCOPED_TRACE(juce::String(code) + (small ? " small" : " large"));
        const VScopedScreenLanguage language(languageIndex, fontSize);
        const int32_t needed = VFileSelectionBox::VgetNeededHeight(36);
        VFileSelectionBox file;
        file.VsetBounds(0, 0, 225, needed);
        if (small)
        {
            EXPECT_EQ(needed, 36) << "the usual row";
        }
        EXPECT_GE(file.VgetPathEditor().getHeight(), needed / 2);
        for (auto* button : { &file.VgetSelectButton(), &file.VgetClearButton() })
        {
            const float full = button->getLookAndFeel().getTextButtonFont(*button, 17).getHeight();
            EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(*button), std::min(full, std::max(full * 0.9f, 10.0f)))
                << button->getButtonText();
            EXPECT_LE(button->getBottom(), needed);
            EXPECT_GE(button->getY(), file.VgetPathEditor().getBottom());
        }

        juce::StringArray items { "Mikrofon 1", "Mikrofon 2" };
        VBaseActionList list;
        list.VsetItems(&items);
        list.VsetBounds(0, 0, 225, 18 + 35 * 2);
        for (int32_t row = 0; row < 2; ++row)
        {
            auto& button = list.VgetDeleteButton(row);
            const float full = button.getLookAndFeel().getTextButtonFont(button, 18).getHeight();
            EXPECT_GE(VCaptionProbe::VgetDrawnCaptionHeight(button), std::min(full, std::max(full * 0.9f, 10.0f)));
            EXPECT_EQ(button.getY(), 18 + 35 * row);
            EXPECT_LE(button.getBottom(), 18 + 35 * row + 28) << "inside its row";
            EXPECT_EQ(button.getRight(), 223);
            if (small)
            {
                EXPECT_EQ(button.getHeight(), 18) << "the usual height";
            }
        }
    }
}

TEST(VPropertyInputBoxTest, AFileChoiceIsTakenOnlyForAnExistingFileThatDiffers)
{
    VTemporaryPicture picture;
    const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory);
    VFileSelectionBox box;
    VRecordingBoxListener listener;
    box.VaddListener(&listener);
    box.VapplyChosenFile(juce::File());
    box.VapplyChosenFile(folder);
    box.VapplyChosenFile(folder.getChildFile("missing.png"));
    EXPECT_TRUE(listener.reports.empty());
    box.VapplyChosenFile(picture.file);
    box.VapplyChosenFile(picture.file);
    ASSERT_EQ(listener.reports.size(), 1u);
    EXPECT_EQ(box.VgetPathEditor().getText(), picture.file.getFullPathName());
}

TEST(VPropertyInputBoxTest, SelectOpensOneChooserWithoutWaitingAndTheBoxMayGoWhileItIsOpen)
{
    auto box = std::make_unique<VFileSelectionBox>();
    box->VgetSelectButton().triggerClick();
    vdeliverNotices();
    auto* chooser = box->VgetOpenChooser();
    ASSERT_NE(chooser, nullptr);
    box->VgetSelectButton().triggerClick();
    vdeliverNotices();
    EXPECT_EQ(box->VgetOpenChooser(), chooser);
    box.reset();
    vdeliverNotices();
}

TEST(VPropertyInputBoxTest, ADeleteCaptionTooLongForItsButtonWidensTheButtonsToTheLeft)
{
    // German at the largest font: "Delete" would be cut to its first letter in 30 px.
    VTestConfigHome configHome;
    const VScopedScreenLanguage german(3, 0);
    juce::StringArray items { "Mikrofon 1", "Mikrofon 2" };
    VBaseActionList list;
    list.VsetItems(&items);
    list.VsetBounds(0, 0, 200, 18 + 35 * 2);
    const auto first = list.VgetDeleteButton(0).getBounds();
    EXPECT_GT(first.getWidth(), 30);
    EXPECT_EQ(first.getRight(), 198);
    EXPECT_EQ(list.VgetDeleteButton(1).getBounds().withY(first.getY()), first);
}

TEST(VPropertyInputBoxTest, AnActionListPaintsEveryRowButHasButtonsForTheFirst32)
{
    juce::StringArray items;
    for (int index = 0; index < 40; ++index)
        items.add("Item " + juce::String(index));
    VBaseActionList list;
    list.VsetItems(&items);
    list.VsetBounds(0, 0, 200, 18 + 35 * 40);
    int shown = 0;
    for (int index = 0; index < VBaseActionList::buttonCount; ++index)
        shown += list.VgetDeleteButton(index).getParentComponent() == &list ? 1 : 0;
    EXPECT_EQ(shown, 32);
    // At least 30 px wide, ending 2 px before the edge; wider where the caption needs it.
    const auto last = list.VgetDeleteButton(31).getBounds();
    EXPECT_EQ(last.withX(0).withWidth(30), juce::Rectangle<int>(0, 18 + 35 * 31, 30, 18));
    EXPECT_EQ(last.getRight(), 198);
    EXPECT_EQ(last.getWidth(), VLookAndFeel::VgetButtonWidthForCaption(list.VgetDeleteButton(31), 30, 18));
    const auto painted = list.createComponentSnapshot(list.getLocalBounds());
    // Row 39 has no button but its frame: the bottom of its grey rectangle, below the text.
    EXPECT_EQ(painted.getPixelAt(100, 18 + 35 * 39 + 25), juce::Colour(vboxDisabledColour));
    EXPECT_NE(painted.getPixelAt(100, 18 + 35 * 39 + 30), juce::Colour(vboxDisabledColour));

    items.removeRange(3, 37);
    list.VsetItems(&items);
    shown = 0;
    for (int index = 0; index < VBaseActionList::buttonCount; ++index)
        shown += list.VgetDeleteButton(index).getParentComponent() == &list ? 1 : 0;
    EXPECT_EQ(shown, 3);
    list.VshowMixedValues();
    EXPECT_EQ(list.VgetRowCount(), 0);
    EXPECT_EQ(list.VgetDeleteButton(0).getParentComponent(), nullptr);
}

TEST(VPropertyInputBoxTest, APercentageShowsItsTextAndTheColourOfItsLevel)
{
    struct Case
    {
        double percent;
        const char* text;
        double progress;
        uint32_t colour;
    };
    const Case cases[] {
        { 100.0, "100.00%", 0.9999, VBasePercentageBar::highLevelColour },
        { 95.0, "95.00%", 0.95, VBasePercentageBar::lowLevelColour },
        { 45.5, "45.50%", 0.455, VBasePercentageBar::normalColour },
        { 5.0, "5.00%", 0.05, VBasePercentageBar::normalColour },
        { 130.0, "130.00%", 0.9999, VBasePercentageBar::highLevelColour },
    };
    VBasePercentageBar bar;
    bar.VsetLevels(0.9, 0.999);
    VRecordingBoxListener listener;
    bar.VaddListener(&listener);
    for (const auto& c : cases)
    {
        bar.VsetValue(c.percent);
        EXPECT_EQ(bar.VgetText(), c.text);
        EXPECT_DOUBLE_EQ(bar.VgetProgress(), c.progress) << c.percent;
        EXPECT_EQ(bar.VgetBar().findColour(juce::ProgressBar::foregroundColourId), juce::Colour(c.colour)) << c.percent;
    }
    // Without levels the bar stays grey.
    VBasePercentageBar plain;
    plain.VsetValue(100.0);
    EXPECT_EQ(plain.VgetBar().findColour(juce::ProgressBar::foregroundColourId), juce::Colour(VBasePercentageBar::normalColour));
    EXPECT_TRUE(listener.reports.empty());
}
