#include "ui/dialogs/console/VConsoleGenericControlDialog.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "model/VModelRegistration.h"
#include "net/VNetRegistration.h"
#include "panels/VControlMiniButtonComponent.h"
#include "panels/VPanelsRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using Screen = VConsoleGenericControlScreen;
constexpr int32_t vrouting = 2000001;    // keys Output and Function (u8), messages 1 to 6
constexpr int32_t vlevelSetter = 2000006; // one u8 key, messages 1 to 3

class VGenericControlDialogTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterPanelsClasses(factory);
        vregisterNetClasses(factory);
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        ASSERT_TRUE(VDefinitionLibraryManager::VgetInstance().VloadAllLibraries());
    }
    static void TearDownTestSuite() { VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries(); }
    void TearDown() override { deleteAllDialogs(); }

    /** A generic control read from the attributes of its identity. */
    void vmakeControl(const juce::String& attributes)
    {
        juce::String reason;
        const auto element = vparseDocumentText("<COMPONENT DEF_ID=\"113000\" GENERIC=\"TRUE\"><GENERIC_CONTROL"
                                                    + attributes + "/></COMPONENT>",
                                                &reason);
        ASSERT_NE(element, nullptr) << reason;
        control = vcreateObjectAs<VControlMiniButtonComponent>(113000, nullptr);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->VloadXML(element.get()));
        identity = dynamic_cast<VDSPGenericParameterID*>(control->VgetFirstParameterID());
        ASSERT_NE(identity, nullptr);
    }

    Screen& vopen()
    {
        auto& dialog = VConsoleGenericControlDialog::getInstance();
        dialog.VsetControlComponent(control.get(), identity);
        return dialog.VgetScreen();
    }

    static void vtype(Screen& screen, juce::TextEditor& editor, const juce::String& text)
    {
        editor.setText(text, false);
        screen.textEditorReturnKeyPressed(editor);
    }

    static void vchoose(Screen& screen, Screen::Field field, int itemID)
    {
        screen.VgetList(field).setSelectedId(itemID, juce::dontSendNotification);
        screen.comboBoxChanged(&screen.VgetList(field));
    }

    static juce::StringArray vitems(juce::ComboBox& list)
    {
        juce::StringArray items;
        for (int index = 0; index < list.getNumItems(); ++index)
            items.add(juce::String(list.getItemId(index)) + " " + list.getItemText(index));
        return items;
    }

    std::unique_ptr<VControlMiniButtonComponent> control;
    VDSPGenericParameterID* identity = nullptr;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VGenericControlDialogTest, AControlWithoutProtocolOpensWithNoneEverywhereAndNoRows)
{
    vmakeControl(" IP=\"10.0.0.8\" DSP_MAX=\"100\" DSP_MIN=\"0\"");
    auto& screen = vopen();
    EXPECT_EQ(screen.VgetList(Screen::protocol).getSelectedId(), Screen::noProtocolItem);
    for (auto field : { Screen::writeMessage, Screen::writeReplyMessage, Screen::readMessage, Screen::readReplyMessage })
    {
        EXPECT_EQ(vitems(screen.VgetList(field)), juce::StringArray { "-1 None" });
        EXPECT_EQ(screen.VgetList(field).getSelectedId(), Screen::noMessageItem);
    }
    EXPECT_EQ(screen.VgetKeyParameterCount(), 0);
    EXPECT_EQ(screen.getHeight(), 360);
    EXPECT_EQ(screen.VgetEditor(Screen::deviceIP).getText(), "10.0.0.8");
    EXPECT_EQ(screen.VgetEditor(Screen::valueMax).getText(), "100");
    // The protocol list: None, then the library's ten protocols.
    EXPECT_EQ(screen.VgetList(Screen::protocol).getItemId(0), Screen::noProtocolItem);
    EXPECT_EQ(screen.VgetList(Screen::protocol).getNumItems(), 11);
    EXPECT_GE(screen.VgetList(Screen::protocol).indexOfItemId(vrouting), 1);
}

TEST_F(VGenericControlDialogTest, ChoosingAProtocolGivesItsKeyRowsWithDefaultsAndKeepsOnlyMessagesItHas)
{
    vmakeControl(" PROTOCOL=\"0\"");
    auto& screen = vopen();
    vchoose(screen, Screen::protocol, vrouting);
    ASSERT_EQ(screen.VgetKeyParameterCount(), 2);
    EXPECT_EQ(screen.getHeight(), 410);
    EXPECT_EQ(screen.VgetNameLabel(1)->getText(), "Function :");
    EXPECT_EQ(screen.VgetTypeLabel(1)->getText(), "Unsigned 8 bit Integer");
    EXPECT_EQ(screen.VgetValueEditor(0)->getText(), "1");
    EXPECT_EQ(screen.VgetValueEditor(1)->getY(), 375);
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetKeyAttributes().VgetEntryCount(), 2);
    // A chosen protocol's lists hold its messages only.
    EXPECT_EQ(screen.VgetList(Screen::writeMessage).getNumItems(), 6);
    EXPECT_EQ(screen.VgetList(Screen::writeMessage).getItemText(0), "Route Input");

    vchoose(screen, Screen::writeMessage, 6);
    vchoose(screen, Screen::readMessage, 2);
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetWriteMsgID(), 6u);

    // Another protocol without message 6: write becomes 0, read 2 stays selected.
    vchoose(screen, Screen::protocol, vlevelSetter);
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetWriteMsgID(), 0u);
    EXPECT_EQ(screen.VgetList(Screen::writeMessage).getSelectedId(), 0) << "no selection";
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetReadMsgID(), 2u);
    EXPECT_EQ(screen.VgetList(Screen::readMessage).getSelectedId(), 2);
    EXPECT_EQ(screen.VgetKeyParameterCount(), 1);
    EXPECT_EQ(screen.VgetValueEditor(1), nullptr);

    // None: every list offers "Unknown" alone and every message id is 0.
    vchoose(screen, Screen::protocol, Screen::noProtocolItem);
    for (auto field : { Screen::writeMessage, Screen::writeReplyMessage, Screen::readMessage, Screen::readReplyMessage })
        EXPECT_EQ(vitems(screen.VgetList(field)), juce::StringArray { "-1 Unknown" });
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetReadMsgID(), 0u);
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetProtocol(), 0u);
    EXPECT_EQ(screen.getHeight(), 360);
}

TEST_F(VGenericControlDialogTest, KeyValuesAreTypedThroughTheCodecAndRefusedTextsKeepTheValue)
{
    vmakeControl(" PROTOCOL=\"2000001\" WRITE_MSG_ID=\"1\"><KEY_ATTR T=\"2\" V=\"1\"/><KEY_ATTR T=\"2\" V=\"1\"/"
                 "></GENERIC_CONTROL><GENERIC_CONTROL IP=\"1.1.1.1\"");
    auto& screen = vopen();
    ASSERT_EQ(screen.VgetKeyParameterCount(), 2);
    EXPECT_EQ(screen.VgetList(Screen::writeMessage).getSelectedId(), 1);
    struct Case
    {
        const char* typed;
        const char* shown;
        int32_t boxes;
    };
    // The old console stored 300 as 44 and -1 as 255.
    const Case cases[] = { { "300", "1", 1 }, { "-1", "1", 1 }, { "abc", "1", 1 }, { " 200 ", "200", 0 }, { "255", "255", 0 } };
    for (const auto& c : cases)
    {
        const auto asked = boxes.getNumAsked();
        vtype(screen, *screen.VgetValueEditor(0), c.typed);
        EXPECT_EQ(screen.VgetValueEditor(0)->getText(), c.shown) << c.typed;
        ASSERT_EQ(boxes.getNumAsked(), asked + c.boxes) << c.typed;
        if (c.boxes > 0)
        {
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(265) + "[0, 255]");
        }
    }
    // Escape drops a typed text.
    screen.VgetValueEditor(1)->setText("9", false);
    screen.textEditorEscapeKeyPressed(*screen.VgetValueEditor(1));
    EXPECT_EQ(screen.VgetValueEditor(1)->getText(), "1");
}

TEST_F(VGenericControlDialogTest, TheRangeIsRoundedHalfUpAndAnInvertedOneIsRefused)
{
    vmakeControl(" DSP_MAX=\"100\" DSP_MIN=\"0\"");
    auto& screen = vopen();
    auto& maximum = screen.VgetEditor(Screen::valueMax);
    auto& minimum = screen.VgetEditor(Screen::valueMin);
    vtype(screen, maximum, "12.5");
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetDSPMax(), 13);
    vtype(screen, minimum, "-2.5");
    EXPECT_EQ(screen.VgetWorkingIdentity().VgetDSPMin(), -2);
    vtype(screen, maximum, "1e3");
    EXPECT_EQ(maximum.getText(), "13") << "not a decimal text: ignored";
    EXPECT_EQ(boxes.getNumAsked(), 0);
    vtype(screen, maximum, "-5");
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(145));
    EXPECT_EQ(maximum.getText(), "13");
    vtype(screen, minimum, "50");
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(146));
    vtype(screen, maximum, "99999999999");
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(265) + "[-2147483648, 2147483647]");
    EXPECT_EQ(maximum.getText(), "13");

    vtype(screen, screen.VgetEditor(Screen::deviceIP), "0.0.0.0");
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53));
    EXPECT_EQ(screen.VgetEditor(Screen::deviceIP).getText(), "");
}

TEST_F(VGenericControlDialogTest, OkCopiesTheEditsAndFillsTheUnsetRangeCancelLeavesTheControl)
{
    vmakeControl(" PROTOCOL=\"2000001\" DSP_MAX=\"50\" DSP_MIN=\"-10\"><KEY_ATTR T=\"2\" V=\"1\"/><KEY_ATTR T=\"2\" "
                 "V=\"1\"/></GENERIC_CONTROL><GENERIC_CONTROL IP=\"1.1.1.1\"");
    ASSERT_EQ(control->VgetMax(), VControlBaseComponent::unsetMax);
    auto& dialog = VConsoleGenericControlDialog::getInstance();
    auto& screen = vopen();
    VRecordedResults results;
    dialog.VaddResultListener(&results);
    vtype(screen, screen.VgetEditor(Screen::deviceIP), "10.0.0.20");
    vtype(screen, *screen.VgetValueEditor(0), "3");
    dialog.buttonClicked(&dialog.VgetCancelButton());
    EXPECT_EQ(identity->VgetIP(), "");
    EXPECT_EQ(control->VgetMax(), VControlBaseComponent::unsetMax);

    vopen();
    vtype(screen, screen.VgetEditor(Screen::deviceIP), "10.0.0.20");
    vtype(screen, *screen.VgetValueEditor(0), "3");
    const auto oldKey = identity->VgetKey64();
    dialog.buttonClicked(&dialog.VgetOkButton());
    dialog.VremoveResultListener(&results);
    EXPECT_EQ(results.results, (std::vector<std::pair<int32_t, int32_t>> { { -1, 1 }, { -1, 0 } }));
    EXPECT_EQ(identity->VgetIP(), "10.0.0.20");
    uint8_t output = 0;
    ASSERT_TRUE(identity->VgetKeyAttrUInt8(0, output));
    EXPECT_EQ(output, 3);
    EXPECT_NE(identity->VgetKey64(), oldKey) << "the key follows the edited key values";
    EXPECT_TRUE(control->VhasParameterKey(identity->VgetKey32()));
    EXPECT_EQ(control->VgetMax(), 50);
    EXPECT_EQ(control->VgetMin(), -10);
    EXPECT_EQ(control->VgetStep(), 1);
}
