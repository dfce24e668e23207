#include "ui/dialogs/console/VConsoleDeviceIPMappingDialog.h"

#include "core/text/VLocalisedText.h"
#include "identities/VDeviceGenericParameterID.h"
#include "net/VGenericProtocolDefinition.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDialogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class VDeviceIPMappingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        definitions = { { 1, 1, "Key", "" }, { 2, 3, "Port", "" }, { 3, 12, "Label", "" } };
        const uint8_t key[] = { 0x01, 0xA2, 0xFF };
        parameters.VaddDevAttrBytes(key, 3);
        parameters.VaddDevAttrUInt16(5000);
        parameters.VaddDevAttrString("Hall");
    }
    void TearDown() override { deleteAllDialogs(); }

    VConsoleDeviceIPMappingScreen& vopen(const juce::String& address = "10.0.0.5")
    {
        auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
        dialog.VsetMappingData(address, &parameters, &definitions);
        return dialog.VgetScreen();
    }

    /** Types the text into the editor and presses Return. */
    static void vtype(VConsoleDeviceIPMappingScreen& screen, juce::TextEditor& editor, const juce::String& text)
    {
        editor.setText(text, false);
        screen.textEditorReturnKeyPressed(editor);
    }

    std::vector<VGenericParameterDeclaration> definitions;
    VDeviceGenericParameterID parameters;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VDeviceIPMappingTest, ThreeDefinitionsGiveThreeRowsInA640By255Dialog)
{
    auto& screen = vopen();
    ASSERT_EQ(screen.VgetRowCount(), 3);
    EXPECT_EQ(screen.getHeight(), 180);
    for (int32_t row = 0; row < 3; ++row)
        EXPECT_EQ(screen.VgetValueEditor(row)->getY(), 95 + 25 * row);
    EXPECT_EQ(screen.VgetNameLabel(1)->getText(), "Port :");
    EXPECT_EQ(screen.VgetTypeLabel(1)->getText(), "Unsigned 16 bit Integer");
    EXPECT_EQ(screen.VgetValueEditor(0)->getText(), "01 a2 ff");
    EXPECT_EQ(screen.VgetValueEditor(1)->getText(), "5000");
    EXPECT_EQ(screen.VgetValueEditor(2)->getText(), "Hall");

    // The opener's size for three rows, laid out as every console dialog.
    auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
    dialog.setSize(640, 180 + 25 * 3);
    EXPECT_EQ(dialog.getHeight(), 255);
    EXPECT_EQ(dialog.VgetScrollWindow().getHeight(), 201);
    EXPECT_EQ(screen.getWidth(), 620);
    EXPECT_EQ(dialog.VgetOkButton().getBounds(), juce::Rectangle<int>(208, 216, 70, 30));
    EXPECT_EQ(dialog.VgetCancelButton().getBounds(), juce::Rectangle<int>(358, 216, 70, 30));

    // Without definitions: one box, 65 high, and the rows of the last showing are gone.
    dialog.VsetMappingData("10.0.0.5", nullptr, nullptr);
    EXPECT_EQ(screen.VgetRowCount(), 0);
    EXPECT_EQ(screen.getHeight(), 65);
    EXPECT_EQ(screen.VgetValueEditor(0), nullptr);
    EXPECT_FALSE(screen.VhasParameters());
}

TEST_F(VDeviceIPMappingTest, AnInvalidOrZeroAddressIsRefusedWithMessage53AndTheOldOneStays)
{
    auto& screen = vopen();
    for (const auto* typed : { "0.0.0.0", "10.0.0", "abc", "256.1.1.1" })
    {
        const auto asked = boxes.getNumAsked();
        vtype(screen, screen.VgetAddressEditor(), typed);
        ASSERT_EQ(boxes.getNumAsked(), asked + 1) << typed;
        EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(53));
        EXPECT_EQ(screen.VgetAddressEditor().getText(), "10.0.0.5") << typed;
        EXPECT_EQ(VConsoleDeviceIPMappingDialog::getInstance().VgetControlIP(), "10.0.0.5");
    }
    // An emptied field stores nothing and says nothing; the old address comes back.
    const auto asked = boxes.getNumAsked();
    screen.VgetAddressEditor().setText("", false);
    screen.textEditorFocusLost(screen.VgetAddressEditor());
    EXPECT_EQ(boxes.getNumAsked(), asked);
    EXPECT_EQ(screen.VgetAddressEditor().getText(), "10.0.0.5");

    vtype(screen, screen.VgetAddressEditor(), " 192.168.1.20 ");
    EXPECT_EQ(VConsoleDeviceIPMappingDialog::getInstance().VgetControlIP(), "192.168.1.20");
}

TEST_F(VDeviceIPMappingTest, ValuesAreTypedThroughTheCodecIntoTheWorkingCopyUntilOk)
{
    auto& screen = vopen();
    auto& dialog = VConsoleDeviceIPMappingDialog::getInstance();
    vtype(screen, *screen.VgetValueEditor(0), "0A 0b");
    EXPECT_EQ(screen.VgetValueEditor(0)->getText(), "0a 0b");

    // Out of range: the type's message, the stored value stays (300 does not become 44).
    vtype(screen, *screen.VgetValueEditor(1), "70000");
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(265) + "[0, 65535]");
    EXPECT_EQ(screen.VgetValueEditor(1)->getText(), "5000");
    vtype(screen, *screen.VgetValueEditor(1), "65535");
    vtype(screen, *screen.VgetValueEditor(2), "Foyer");

    // Escape drops what is typed in any editor.
    screen.VgetValueEditor(2)->setText("half typed", false);
    screen.textEditorEscapeKeyPressed(*screen.VgetValueEditor(2));
    EXPECT_EQ(screen.VgetValueEditor(2)->getText(), "Foyer");

    // Nothing reached the device yet; Cancel keeps it so.
    uint16_t port = 0;
    ASSERT_TRUE(parameters.VgetDevAttrUInt16(1, port));
    EXPECT_EQ(port, 5000);
    VRecordedResults results;
    dialog.VaddResultListener(&results);
    dialog.buttonClicked(&dialog.VgetCancelButton());
    ASSERT_TRUE(parameters.VgetDevAttrUInt16(1, port));
    EXPECT_EQ(port, 5000);

    // Ok copies every edited row at once.
    vopen();
    vtype(screen, *screen.VgetValueEditor(1), "65535");
    vtype(screen, *screen.VgetValueEditor(2), "Foyer");
    dialog.buttonClicked(&dialog.VgetOkButton());
    dialog.VremoveResultListener(&results);
    ASSERT_EQ(results.results.size(), 2u);
    EXPECT_EQ(results.results[0].second, VConsoleDeviceIPMappingDialog::cancelResult);
    EXPECT_EQ(results.results[1].second, VConsoleDeviceIPMappingDialog::okResult);
    ASSERT_TRUE(parameters.VgetDevAttrUInt16(1, port));
    EXPECT_EQ(port, 65535);
    juce::String label;
    ASSERT_TRUE(parameters.VgetDevAttrString(2, label));
    EXPECT_EQ(label, "Foyer");
}

TEST_F(VDeviceIPMappingTest, RowsBeyondTheDevicesListOrOfAnotherTypeShowNothingAndDropTheirEdits)
{
    definitions.push_back({ 4, 8, "Extra", "" });
    definitions[2].type = 7; // the list holds a text there
    auto& screen = vopen();
    ASSERT_EQ(screen.VgetRowCount(), 4);
    EXPECT_EQ(screen.VgetValueEditor(2)->getText(), "");
    EXPECT_EQ(screen.VgetValueEditor(3)->getText(), "");
    vtype(screen, *screen.VgetValueEditor(3), "12");
    vtype(screen, *screen.VgetValueEditor(2), "-3");
    EXPECT_EQ(screen.VgetValueEditor(3)->getText(), "");
    EXPECT_EQ(screen.VgetValueEditor(2)->getText(), "");
    EXPECT_EQ(screen.VgetWorkingCopy().VgetEntryCount(), 3);
    EXPECT_EQ(boxes.getNumAsked(), 0);
}

TEST_F(VDeviceIPMappingTest, AValueTheListHasNoRoomLeftForIsRefusedWithABoxAndTheOldValueStays)
{
    // The first entry takes all but 4 bytes of the list's room (its row, of another type, shows nothing).
    definitions = { { 1, 3, "Port", "" }, { 2, 12, "Label", "" } };
    parameters = VDeviceGenericParameterID();
    const std::vector<uint8_t> filler(VDeviceGenericParameterID::maximumCapacity - 4, 0x5a);
    ASSERT_EQ(parameters.VaddDevAttrBytes(filler.data(), static_cast<uint32_t>(filler.size())), 0);
    ASSERT_GE(parameters.VaddDevAttrString("ab"), 0);
    auto& screen = vopen();
    ASSERT_EQ(screen.VgetRowCount(), 2);

    vtype(screen, *screen.VgetValueEditor(1), "abcd"); // two bytes more: room for them
    EXPECT_EQ(boxes.getNumAsked(), 0);
    EXPECT_EQ(screen.VgetValueEditor(1)->getText(), "abcd");
    vtype(screen, *screen.VgetValueEditor(1), "abcdefgh");
    ASSERT_EQ(boxes.getNumAsked(), 1) << "dropped without a word";
    EXPECT_EQ(boxes.getAsked().back().kind, VMessageBoxKind::warning);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(270));
    EXPECT_EQ(screen.VgetValueEditor(1)->getText(), "abcd");
}
