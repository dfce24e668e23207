#include "ui/dialogs/console/VConsole3rdPartyControlConfigDialog.h"
#include "ui/dialogs/console/VConsoleNativeControlStringDialog.h"

#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VModelRegistration.h"
#include "panels/VControlMiniDialComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Screen = VConsole3rdPartyControlConfigScreen;

class VControlElementDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
    }
    void TearDown() override { deleteAllDialogs(); }

    /** A dial on one DSP parameter, bound to no module. */
    static std::unique_ptr<VControlMiniDialComponent> vdial()
    {
        const auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113001\" MAX=\"80\" MIN=\"-20\"><DSP_CONTROL MN=\"Gain 1\" "
                                                "MID=\"4\" DEVICE_PERM_ID=\"7\" MT=\"3\" C=\"1\" A=\"0\" P=\"2\"/></COMPONENT>");
        auto control = vcreateObjectAs<VControlMiniDialComponent>(113001, nullptr);
        if (element == nullptr || control == nullptr || ! control->VloadXML(element.get()))
            return nullptr;
        return control;
    }

    static void vtype(Screen& screen, const juce::String& text)
    {
        auto& field = screen.VgetField(Screen::controlName);
        field.setText(text, false);
        screen.textEditorTextChanged(field);
    }

    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VControlElementDialogsTest, TypedNamesWithForbiddenOrControlCharactersAreRefusedAsTheyAreTyped)
{
    auto control = vdial();
    ASSERT_NE(control, nullptr);
    auto& screen = VConsole3rdPartyControlConfigDialog::getInstance().VgetScreen();
    screen.VsetControlComponent(control.get());
    EXPECT_EQ(screen.getHeight(), 325);
    EXPECT_EQ(screen.VgetField(Screen::controlName).getText(), "");
    EXPECT_TRUE(screen.VgetField(Screen::controlName).isEnabled());
    EXPECT_FALSE(screen.VgetField(Screen::maxRaw).isEnabled());
    EXPECT_EQ(screen.VgetField(Screen::maxRaw).getText(), "80");
    EXPECT_EQ(screen.VgetField(Screen::minRaw).getText(), "-20");
    // Bound to no definition: "None", "Read Only", "Yes", "Yes".
    EXPECT_EQ(screen.VgetField(Screen::dataType).getText(), vgetText(453));
    EXPECT_EQ(screen.VgetField(Screen::capability).getText(), vgetText(504));
    EXPECT_EQ(screen.VgetField(Screen::supportToggle).getText(), vgetText(81));

    struct Case
    {
        const char* typed;
        juce::String message;
    };
    const Case cases[] = {
        { "a b", vgetMessage(154) + " " },
        { "\"x\"=1 2", vgetMessage(154) + "=\" " }, // each character once, in the order = " blank
        { "x=", vgetMessage(154) + "=" },
        { "Tab\tA", vgetMessage(269) },
        { "Escape\x1b" "B", vgetMessage(269) }, // (a one-line field takes no line break, a paste brings others)
    };
    for (const auto& c : cases)
    {
        const auto asked = boxes.getNumAsked();
        vtype(screen, c.typed);
        ASSERT_EQ(boxes.getNumAsked(), asked + 1) << c.typed;
        EXPECT_EQ(boxes.getAsked().back().message, c.message) << c.typed;
        EXPECT_EQ(screen.VgetField(Screen::controlName).getText(), "") << "back to the current name";
    }
    const auto asked = boxes.getNumAsked();
    vtype(screen, "Lobby_level");
    EXPECT_EQ(boxes.getNumAsked(), asked);
}

TEST_F(VControlElementDialogsTest, ANameTheModelRefusesIsReportedAndOkStillCloses)
{
    auto control = vdial();
    ASSERT_NE(control, nullptr);
    auto& dialog = VConsole3rdPartyControlConfigDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VsetControlComponent(control.get());
    VRecordedResults results;
    dialog.VaddResultListener(&results);

    // Without a module the device cannot be asked: Return reports the name as used and keeps the field.
    screen.VgetField(Screen::controlName).setText("Lobby", false);
    screen.textEditorReturnKeyPressed(screen.VgetField(Screen::controlName));
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(155));
    EXPECT_TRUE(results.results.empty());

    // Ok tries to create it, reports message 152 and closes with 1.
    screen.VgetField(Screen::controlName).setText("Lobby", false);
    dialog.buttonClicked(&dialog.VgetOkButton());
    ASSERT_EQ(boxes.getNumAsked(), 2);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(152));
    EXPECT_EQ(screen.VgetCurrentName(), "");
    dialog.buttonClicked(&dialog.VgetCancelButton());
    dialog.VremoveResultListener(&results);
    EXPECT_EQ(results.results, (std::vector<std::pair<int32_t, int32_t>> { { -1, 1 }, { -1, 0 } }));
}

TEST_F(VControlElementDialogsTest, NativeStringsShowBothSectionsOrOnlyTheReadOneAndNothingOfAnEarlierControl)
{
    auto& dialog = VConsoleNativeControlStringDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    auto control = vdial();
    ASSERT_NE(control, nullptr);
    dialog.VsetControlComponent(control.get());
    EXPECT_TRUE(screen.VshowsWrite());
    EXPECT_TRUE(screen.VshowsRead());
    EXPECT_EQ(screen.VgetWriteTop(), 90);
    EXPECT_EQ(screen.VgetReadTop(), 180);
    EXPECT_EQ(screen.getHeight(), 270);
    EXPECT_EQ(screen.VgetReadField().getBounds(), juce::Rectangle<int>(75, 200, 435, 40));
    // Without a bound proxy both texts are empty.
    EXPECT_EQ(screen.VgetWriteText(), "");
    EXPECT_EQ(screen.VgetReadField().getText(), "");

    dialog.VsetControlComponent(nullptr);
    EXPECT_FALSE(screen.VshowsWrite());
    EXPECT_FALSE(screen.VshowsRead());
    EXPECT_EQ(screen.getHeight(), 90);
}
