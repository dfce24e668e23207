// The 3rd-party device control dialog and the control testing dialog without a device: the command bytes as they
// go out, the marks and cells of the previews, the refused addresses, ports and limits, what the control may do,
// and Ok and Cancel.

#include "ui/dialogs/console/VConsole3rdPartyBytePreview.h"
#include "ui/dialogs/console/VConsole3rdPartyDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VLookAndFeel.h"

#include "core/text/VLocalisedText.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "net/V3rdPartyService.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
using Identity = VDSP3rdPartyParameterID;

std::unique_ptr<Identity> vmakeRecord(const std::map<juce::String, juce::String>& attributes)
{
    juce::XmlElement element("THIRD_PARTY_CONTROL");
    element.setAttribute("IP", "192.0.2.20");
    element.setAttribute("PORT", 5000);
    element.setAttribute("WRITE_ENABLE", "TRUE");
    element.setAttribute("READ_ENABLE", "TRUE");
    for (const auto& [name, value] : attributes)
        element.setAttribute(name, value);
    auto record = std::make_unique<Identity>();
    record->VloadXML(element);
    return record;
}

juce::String vhexOf(const juce::MemoryBlock& block)
{
    return juce::String::toHexString(block.getData(), static_cast<int>(block.getSize()));
}

juce::StringArray vmessagesOf(const VScriptedMessageBoxes& boxes)
{
    juce::StringArray messages;
    for (const auto& request : boxes.getAsked())
        messages.add(request.message);
    return messages;
}

/** The screen of a fresh dialog bound to the record, as a dial would bind it. */
struct VBoundScreen
{
    explicit VBoundScreen(Identity& record, bool readAllowed = true, bool writeAllowed = true)
    {
        deleteAllDialogs();
        dialog = &VConsole3rdPartyDialog::getInstance();
        dialog->VsetControlComponent(nullptr, &record, readAllowed, writeAllowed);
    }
    ~VBoundScreen() { deleteAllDialogs(); }
    VConsole3rdPartyScreen& screen() { return dialog->VgetScreen(); }
    /** The text typed (the box tells of a change after the call returns, so the screen hears of it here), then
        the box left when focusLost. */
    void type(juce::TextEditor& box, const juce::String& text, bool focusLost = true)
    {
        box.setText(text, false);
        screen().textEditorTextChanged(box);
        if (focusLost)
            screen().textEditorFocusLost(box);
    }
    void choose(juce::ComboBox& list, int id)
    {
        list.setSelectedId(id, juce::dontSendNotification);
        screen().comboBoxChanged(&list);
    }
    VConsole3rdPartyDialog* dialog = nullptr;
};
} // namespace

TEST(VConsole3rdPartyDialog, TypedCommandsShowTheBytesExactlyAsSent)
{
    const struct
    {
        const char* label;
        std::map<juce::String, juce::String> attributes;
        const char* typed;
        const char* bytes;
        juce::StringArray items;
    } cases[] = {
        { "hex, no framing", { { "STRING_FORMAT", "1" } }, "02 50 57 52 03", "02 50 57 52 03",
          { "02", "50", "57", "52", "03" } },
        { "ascii", { { "STRING_FORMAT", "0" } }, "PWR?", "50 57 52 3f", { "P", "W", "R", "?" } },
        { "framed with a checksum",
          { { "STRING_FORMAT", "1" }, { "START_TYPE", "1" }, { "START_RAW", "1" }, { "END_TYPE", "1" },
            { "CHECK_SUM", "1" }, { "CHECK_SUM_START", "6" }, { "CHECK_SUM_LENGTH", "1" } },
          "02 50 57 52 00", "01 02 50 57 52 fc 0d", { "", "02", "50", "57", "52", "00", "" } },
        // LF has always gone out as 0x0f; the preview shows what the device gets.
        { "LF end", { { "STRING_FORMAT", "1" }, { "END_TYPE", "2" } }, "41", "41 0f", { "41", "" } },
        { "hex items with and without 0x", { { "STRING_FORMAT", "1" } }, "0x0A   0A zz", "0a 0a 00", { "0x0A", "0A", "zz" } },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        auto record = vmakeRecord(testCase.attributes);
        VBoundScreen bound(*record);
        bound.type(bound.screen().VgetWriteBox(), testCase.typed, false);
        const auto& preview = bound.screen().VgetPreview(0);
        EXPECT_EQ(vhexOf(preview.bytes), juce::String(testCase.bytes));
        EXPECT_EQ(preview.items, testCase.items);
        // Nothing reaches the record before Ok.
        EXPECT_TRUE(record->VgetWriteText().isEmpty());
    }
}

TEST(VConsole3rdPartyDialog, AFramedCommandMarksItsStartEndAndChecksumAndOffersItsPositions)
{
    auto record = vmakeRecord({ { "STRING_FORMAT", "1" }, { "START_TYPE", "1" }, { "START_RAW", "1" },
                                { "END_TYPE", "1" }, { "CHECK_SUM", "1" }, { "CHECK_SUM_START", "6" },
                                { "CHECK_SUM_LENGTH", "1" } });
    VBoundScreen bound(*record);
    auto& screen = bound.screen();
    bound.type(screen.VgetWriteBox(), "02 50 57 52 00", false);
    const auto marks = vget3rdPartyCommandMarks(screen.VgetWorkingCopy(), false, true);
    const auto count = screen.VgetPreview(0).count();
    ASSERT_EQ(count, 7);
    for (int index = 0; index < count; ++index)
        EXPECT_EQ(vget3rdPartyByteMark(marks, index, count),
                  index == 0 || index == 6 ? V3rdPartyByteMark::framing
                  : index == 5             ? V3rdPartyByteMark::checksum
                                           : V3rdPartyByteMark::none)
            << index;
    auto& starts = screen.VgetChecksumStartList();
    ASSERT_EQ(starts.getNumItems(), 5);
    EXPECT_EQ(starts.getItemText(0), "2");
    EXPECT_EQ(starts.getItemText(4), "6");
    EXPECT_EQ(starts.getSelectedId(), 6);

    // The processor checksum is the byte before the end byte.
    V3rdPartyCommandMarks processor;
    processor.startUsed = true;
    processor.endLength = 1;
    processor.checksumKind = Identity::processorChecksum;
    EXPECT_EQ(vget3rdPartyByteMark(processor, 4, 6), V3rdPartyByteMark::checksum);
    EXPECT_EQ(vget3rdPartyByteMark(processor, 5, 6), V3rdPartyByteMark::framing);
}

TEST(VConsole3rdPartyDialog, PreviewCellsWrapAfterFifteenBytesAndAStartByteTakesACellOfItsOwn)
{
    EXPECT_EQ(vget3rdPartyPreviewHexCell(0, false, 100), juce::Rectangle<int>(262, 100, 30, 14));
    EXPECT_EQ(vget3rdPartyPreviewHexCell(14, false, 100).getX(), 262 + 14 * 30);
    EXPECT_EQ(vget3rdPartyPreviewHexCell(15, false, 100), juce::Rectangle<int>(262, 130, 30, 14));
    EXPECT_EQ(vget3rdPartyPreviewHexCell(0, true, 100), juce::Rectangle<int>(232, 100, 30, 14));
    EXPECT_EQ(vget3rdPartyPreviewHexCell(15, true, 100), juce::Rectangle<int>(262 + 14 * 30, 100, 30, 14));
    EXPECT_EQ(vget3rdPartyPreviewHexCell(16, true, 100), juce::Rectangle<int>(262, 130, 30, 14));
    // The testing dialog's grid: a 20-byte command takes two rows.
    EXPECT_EQ(vget3rdPartyTestHexCell(14, 69), juce::Rectangle<int>(180 + 14 * 30, 69, 30, 14));
    EXPECT_EQ(vget3rdPartyTestHexCell(19, 69), juce::Rectangle<int>(180 + 4 * 30, 99, 30, 14));
    // A grid grows its screen by a row's pitch for each row past its room, and never shrinks it.
    EXPECT_EQ(vget3rdPartyGridGrowth(0, 3), 0);
    EXPECT_EQ(vget3rdPartyGridGrowth(45, 3), 0);
    EXPECT_EQ(vget3rdPartyGridGrowth(46, 3), 30);
    EXPECT_EQ(vget3rdPartyGridGrowth(100, 4), 90);
}

TEST(VConsole3rdPartyDialog, GridTextsStayInsideTheirCellsAtEveryFontSize)
{
    // The test dialog drew its bytes at 15 px times the scale: 19.5 px at the largest size, in cells 14 px high, so
    // that each character row ran into the hex row below it.
    for (const int32_t fontSize : { 0, 1, 2, 3 })
    {
        const float scale = VLookAndFeel::VgetFontHeightForSize(fontSize) / 15.0f;
        for (const float base : { 12.0f, 15.0f }) // the device dialog's preview, the test dialog's grids
        {
            const auto font = vget3rdPartyCellFont(base * scale);
            EXPECT_LE(font.getHeight(), static_cast<float>(v3rdPartyCellHeight)) << fontSize << ", " << base;
            EXPECT_GE(font.getHeight(), std::min(base * scale, static_cast<float>(v3rdPartyCellHeight)))
                << fontSize << ", " << base << ": as large as the cell allows";
            EXPECT_GE(font.getHeight(), VLookAndFeel::minimumCaptionHeight) << fontSize << ", " << base;
        }
    }
}

TEST(VConsole3rdPartyDialog, ABadCommandWarnsAtEachKeystrokeAndKeepsTheBytesThatParsed)
{
    auto record = vmakeRecord({ { "STRING_FORMAT", "1" } });
    VBoundScreen bound(*record);
    auto& screen = bound.screen();
    VScriptedMessageBoxes boxes;
    bound.type(screen.VgetWriteBox(), "41 42", false);
    bound.type(screen.VgetWriteBox(), "41 42 1", false);
    bound.type(screen.VgetWriteBox(), "41 42 100", false);
    bound.type(screen.VgetWriteBox(), "41 42 1000", false);
    const juce::StringArray twice { vgetMessage(147), vgetMessage(147) };
    EXPECT_EQ(vmessagesOf(boxes), twice);
    EXPECT_EQ(screen.VgetWorkingCopy().VgetWriteText(), "41 42 1000");
    EXPECT_EQ(vhexOf(screen.VgetPreview(0).bytes), "41 42 01");
}

TEST(VConsole3rdPartyDialog, AddressAndPortAreRefusedOutsideTheirRanges)
{
    auto record = vmakeRecord({});
    VBoundScreen bound(*record);
    auto& screen = bound.screen();
    VScriptedMessageBoxes boxes;
    const struct
    {
        bool address;
        const char* typed;
        int message; // 0: none
        const char* storedIP;
        uint32_t storedPort;
    } cases[] = {
        { true, "0.0.0.0", 53, "192.0.2.20", 5000 },
        { true, "300.1.1.1", 53, "192.0.2.20", 5000 },
        { true, "", 0, "192.0.2.20", 5000 },
        { true, "192.0.2.21", 0, "192.0.2.21", 5000 },
        { false, "65536", 143, "192.0.2.21", 5000 },
        { false, "0", 143, "192.0.2.21", 5000 },
        { false, "65535", 0, "192.0.2.21", 65535 },
        { false, "65535", 0, "192.0.2.21", 65535 },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.typed);
        const auto asked = boxes.getNumAsked();
        bound.type(testCase.address ? screen.VgetAddressBox() : screen.VgetPortBox(), testCase.typed);
        ASSERT_EQ(boxes.getNumAsked(), asked + (testCase.message != 0 ? 1 : 0));
        if (testCase.message != 0)
        {
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(testCase.message));
        }
        EXPECT_EQ(screen.VgetWorkingCopy().VgetIP(), testCase.storedIP);
        EXPECT_EQ(screen.VgetWorkingCopy().VgetPort(), testCase.storedPort);
        // A refused or empty text gives way to the stored one.
        EXPECT_EQ(screen.VgetAddressBox().getText(), testCase.storedIP);
        EXPECT_EQ(screen.VgetPortBox().getText(), juce::String(testCase.storedPort));
    }
    EXPECT_TRUE(screen.VgetConnectionTestButton().isVisible());
}

TEST(VConsole3rdPartyDialog, LimitsAreScaledByTheDecimalsAndRefusedOutsideTheirRange)
{
    auto record = vmakeRecord({ { "VALUE_FORMAT", "1" }, { "DSP_DECIMAL", "2" }, { "DSP_MAX", "1235" },
                                { "DSP_MIN", "0" } });
    VBoundScreen bound(*record);
    auto& screen = bound.screen();
    EXPECT_EQ(screen.VgetMaxBox().getText(), "12.35");
    VScriptedMessageBoxes boxes;
    const struct
    {
        bool maximum;
        const char* typed;
        int message;      // 0: none, -1: the codec's range refusal
        int32_t storedMax;
        int32_t storedMin;
    } cases[] = {
        { true, "20.5", 0, 2050, 0 },
        { true, "12.35", 0, 1235, 0 },
        { false, "-2.5", 0, 1235, -250 },
        { true, "-3", 145, 1235, -250 },
        { false, "13", 146, 1235, -250 },
        { true, "abc", 0, 1235, -250 },
        { true, "1.2.3", 0, 1235, -250 },
        { true, "3-5", 0, 1235, -250 },
        { true, "99999999999", -1, 1235, -250 },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.typed);
        const auto asked = boxes.getNumAsked();
        bound.type(testCase.maximum ? screen.VgetMaxBox() : screen.VgetMinBox(), testCase.typed);
        ASSERT_EQ(boxes.getNumAsked(), asked + (testCase.message != 0 ? 1 : 0));
        if (testCase.message > 0)
        {
            EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(testCase.message));
        }
        if (testCase.message < 0)
        {
            EXPECT_TRUE(boxes.getAsked().back().message.contains("2147483647")) << boxes.getAsked().back().message;
        }
        EXPECT_EQ(screen.VgetWorkingCopy().VgetDSPMax(), testCase.storedMax);
        EXPECT_EQ(screen.VgetWorkingCopy().VgetDSPMin(), testCase.storedMin);
    }
    // Without decimals a typed half rounds up: -2.5 is stored as -2.
    bound.choose(screen.VgetDecimalList(), 1);
    bound.type(screen.VgetMinBox(), "-2.5");
    EXPECT_EQ(screen.VgetWorkingCopy().VgetDSPMin(), -2);
}

TEST(VConsole3rdPartyDialog, WhatTheControlMayDoDecidesWhatCanBeEdited)
{
    auto record = vmakeRecord({ { "STRING_FORMAT", "0" }, { "VALUE_FORMAT", "1" }, { "WRITE_RAW", "VOL=000" },
                                { "READ_RAW", "VOL?" }, { "READ_RESULT_RAW", "VOL=000" } });
    {
        SCOPED_TRACE("an LED reads only");
        VBoundScreen bound(*record, true, false);
        auto& screen = bound.screen();
        EXPECT_FALSE(screen.VgetWriteToggle().isEnabled());
        EXPECT_FALSE(screen.VgetWriteBox().isEnabled());
        EXPECT_FALSE(screen.VgetTestWriteButton().isVisible());
        EXPECT_TRUE(screen.VgetReadToggle().getToggleState());
        EXPECT_TRUE(screen.VgetTestReadButton().isVisible());
    }
    {
        SCOPED_TRACE("a push button writes only");
        VBoundScreen bound(*record, false, true);
        auto& screen = bound.screen();
        EXPECT_FALSE(screen.VgetReadToggle().isEnabled());
        EXPECT_FALSE(screen.VgetReadToggle().getToggleState());
        EXPECT_TRUE(screen.VgetTestWriteButton().isVisible());
        EXPECT_FALSE(screen.VgetTestReadButton().isVisible());
    }
    {
        SCOPED_TRACE("UDP reads nothing");
        VBoundScreen bound(*record);
        auto& screen = bound.screen();
        EXPECT_TRUE(screen.VgetKeepToggle().isVisible());
        bound.choose(screen.VgetProtocolList(), 2);
        EXPECT_FALSE(screen.VgetWorkingCopy().VisReadEnabled());
        EXPECT_FALSE(screen.VgetReadToggle().isEnabled());
        EXPECT_FALSE(screen.VgetKeepToggle().isVisible());
        EXPECT_FALSE(screen.VgetConnectionTestButton().isVisible());
        EXPECT_FALSE(screen.VgetConnectionStatus().isVisible());
    }
    {
        SCOPED_TRACE("an empty write command");
        VBoundScreen bound(*record);
        auto& screen = bound.screen();
        bound.type(screen.VgetWriteBox(), "", false);
        EXPECT_FALSE(screen.VgetWriteValueStartList().isVisible());
        EXPECT_EQ(screen.VgetWriteValueStartList().getNumItems(), 0);
        EXPECT_FALSE(screen.VgetTestWriteButton().isVisible());
    }
}

TEST(VConsole3rdPartyDialog, AFixedWidthValueOffersOnlyItsLength)
{
    auto record = vmakeRecord({ { "STRING_FORMAT", "1" }, { "END_TYPE", "1" } });
    VBoundScreen bound(*record);
    auto& screen = bound.screen();
    bound.type(screen.VgetWriteBox(), "01 02 03 04 05", false);
    bound.choose(screen.VgetValueFormatList(), 4); // 16 bits
    auto& lengths = screen.VgetWriteValueLengthList();
    ASSERT_EQ(lengths.getNumItems(), 1);
    EXPECT_EQ(lengths.getItemId(0), 2);
    auto& starts = screen.VgetWriteValueStartList();
    ASSERT_GT(starts.getNumItems(), 0);
    // Six bytes with the end byte: the two value bytes start at 4 at the latest.
    EXPECT_EQ(starts.getItemId(starts.getNumItems() - 1), 4);
}

TEST(VConsole3rdPartyDialog, OkWritesTheWorkingCopyAndCancelLeavesTheRecord)
{
    for (const bool ok : { false, true })
    {
        SCOPED_TRACE(ok ? "Ok" : "Cancel");
        auto record = vmakeRecord({ { "STRING_FORMAT", "1" } });
        VBoundScreen bound(*record);
        bound.type(bound.screen().VgetWriteBox(), "01 02", false);
        bound.type(bound.screen().VgetPortBox(), "6000");
        (ok ? bound.dialog->VgetOkButton() : bound.dialog->VgetCancelButton()).triggerClick();
        ASSERT_TRUE(vdeliverPostedMessages());
        EXPECT_EQ(record->VgetWriteText(), ok ? "01 02" : "");
        EXPECT_EQ(record->VgetPort(), ok ? 6000u : 5000u);
    }
}

TEST(VConsole3rdPartyTestDialog, TheScreenTestsACopyAndShowsOnlyTheSentGridOverUDP)
{
    deleteAllDialogs();
    auto record = vmakeRecord({ { "STRING_FORMAT", "0" }, { "TRANSPORT", "1" }, { "WRITE_RAW", "PWR" },
                                { "IP", "127.0.0.1" }, { "PORT", "9" } });
    auto& dialog = VConsole3rdPartyTestDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VstartTest(record.get(), false);
    ASSERT_TRUE(screen.VhasIdentity());
    EXPECT_NE(screen.VgetTestedIdentity(), record.get());
    EXPECT_EQ(screen.getHeight(), VConsole3rdPartyTestScreen::contentTop + 375);
    for (int label = 0; label < 6; ++label)
        EXPECT_EQ(screen.VgetLabel(label).isVisible(), label < 3) << label;
    // The record may go at once: the test runs on its own copy.
    record.reset();
    EXPECT_TRUE(vwaitUntil([&] { return ! screen.VisTestRunning(); }));
    deleteAllDialogs();
    V3rdPartyService::VdeleteInstance(); // made by the test's try at sending
}

namespace
{
/** A hex command text of count bytes. */
juce::String vhexCommand(int count)
{
    juce::StringArray items;
    for (int index = 0; index < count; ++index)
        items.add(vget3rdPartyHexText(static_cast<uint8_t>(0x20 + index % 0x50)));
    return items.joinIntoString(" ");
}
} // namespace

TEST(VConsole3rdPartyDialog, ALongCommandPushesTheWidgetsBelowItsPreviewDown)
{
    // Seven rows of 15 against the three that fit: four rows more, 30 pixels each.
    constexpr int grown = 4 * 30;
    const struct
    {
        const char* label;
        int which; // the preview that gets the long command
    } cases[] = { { "write", 0 }, { "read", 1 }, { "reply", 2 } };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        auto record = vmakeRecord({ { "STRING_FORMAT", "1" }, { "WRITE_RAW", "01 02" }, { "READ_RAW", "03 04" },
                                    { "READ_RESULT_RAW", "05 06" } });
        VBoundScreen bound(*record);
        auto& screen = bound.screen();
        const int heightBefore = screen.getHeight();
        ASSERT_EQ(heightBefore, VConsole3rdPartyScreen::boundHeight);
        // The widgets under the previews, each with the last preview that lies above it.
        const struct
        {
            juce::Component* widget;
            int under;
        } below[] = { { &screen.VgetTestWriteButton(), 0 }, { &screen.VgetReadBox(), 0 }, { &screen.VgetReplyBox(), 1 },
                      { &screen.VgetReplyValueStartList(), 1 }, { &screen.VgetTestReadButton(), 2 } };
        std::vector<int> topsBefore;
        for (const auto& entry : below)
            topsBefore.push_back(entry.widget->getY());

        juce::TextEditor* boxes[] = { &screen.VgetWriteBox(), &screen.VgetReadBox(), &screen.VgetReplyBox() };
        bound.type(*boxes[testCase.which], vhexCommand(100));
        ASSERT_EQ(screen.VgetPreview(testCase.which).count(), 100);

        // The grid's last row ends above the widget that follows it; all below moved down by the added rows.
        const auto lastCell = vget3rdPartyPreviewHexCell(99, false, screen.VgetPreviewHexTop(testCase.which));
        const juce::Component* next[] = { &screen.VgetTestWriteButton(), &screen.VgetReplyBox(),
                                          &screen.VgetTestReadButton() };
        EXPECT_LT(lastCell.getBottom(), next[testCase.which]->getY());
        EXPECT_EQ(screen.getHeight(), heightBefore + grown);
        for (size_t index = 0; index < std::size(below); ++index)
            EXPECT_EQ(below[index].widget->getY(),
                      topsBefore[index] + (testCase.which <= below[index].under ? grown : 0))
                << index;
        EXPECT_EQ(screen.VgetPreviewHexTop(0), VConsole3rdPartyScreen::section3Top + 209);

        // Painted: the last row's digits show in their cell.
        const auto image = screen.createComponentSnapshot(screen.getLocalBounds());
        bool dark = false;
        for (int x = lastCell.getX(); x < lastCell.getRight(); ++x)
            for (int y = lastCell.getY(); y < lastCell.getBottom(); ++y)
                dark = dark || image.getPixelAt(x, y).getBrightness() < 0.3f;
        EXPECT_TRUE(dark);

        // A short command gives the room back.
        bound.type(*boxes[testCase.which], "01 02");
        EXPECT_EQ(screen.getHeight(), heightBefore);
        for (size_t index = 0; index < std::size(below); ++index)
            EXPECT_EQ(below[index].widget->getY(), topsBefore[index]) << index;
    }
}

TEST(VConsole3rdPartyTestDialog, LongSentAndReceivedGridsPushTheReplyAndStatusDown)
{
    deleteAllDialogs();
    // Over TCP with no network client the test ends at once without an exchange; the bytes are then put where the
    // test thread puts them.
    auto record = vmakeRecord({ { "STRING_FORMAT", "1" }, { "TRANSPORT", "0" }, { "WRITE_RAW", vhexCommand(100) },
                                { "IP", "127.0.0.1" }, { "PORT", "9" } });
    auto& dialog = VConsole3rdPartyTestDialog::getInstance();
    auto& screen = dialog.VgetScreen();
    dialog.VstartTest(record.get(), false);
    ASSERT_TRUE(vwaitUntil([&] { return ! screen.VisTestRunning(); }));
    const int top = VConsole3rdPartyTestScreen::contentTop;
    ASSERT_EQ(screen.getHeight(), top + 375);
    const int replyCaptionTop = screen.VgetLabel(3).getY();
    const int statusTop = screen.VgetStatusTop();

    auto* tested = const_cast<VDSP3rdPartyParameterID*>(screen.VgetTestedIdentity());
    ASSERT_NE(tested, nullptr);
    juce::MemoryBlock sent(100), received(99);
    for (size_t index = 0; index < 100; ++index)
        static_cast<uint8_t*>(sent.getData())[index] = static_cast<uint8_t>(0x30 + index % 40);
    received.copyFrom(sent.getData(), 0, 99);
    // Seven rows against the four that fit: three more for each grid.
    const struct
    {
        const char* label;
        bool withReply;
        int sentGrowth;
        int replyGrowth;
    } cases[] = { { "sent only", false, 90, 0 }, { "sent and reply", true, 90, 90 } };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        tested->VsetLastSentBytes(sent);
        tested->VsetLastReceivedBytes(testCase.withReply ? received : juce::MemoryBlock());
        screen.VrefreshFromTest();
        const int sentBottom = vget3rdPartyTestHexCell(99, screen.VgetGridHexTop(false)).getBottom();
        EXPECT_LT(sentBottom, screen.VgetLabel(3).getY());
        EXPECT_EQ(screen.VgetLabel(3).getY(), replyCaptionTop + testCase.sentGrowth);
        EXPECT_EQ(screen.VgetGridHexTop(true), top + 209 + testCase.sentGrowth);
        EXPECT_EQ(screen.VgetLabel(5).getY(), screen.VgetGridHexTop(true));
        EXPECT_EQ(screen.VgetStatusTop(), statusTop + testCase.sentGrowth + testCase.replyGrowth);
        if (testCase.withReply)
        {
            EXPECT_LT(vget3rdPartyTestHexCell(98, screen.VgetGridHexTop(true)).getBottom(), screen.VgetStatusTop());
        }
        EXPECT_EQ(screen.getHeight(), top + 375 + testCase.sentGrowth + testCase.replyGrowth);
        // The status line is painted where it now stands, below the grids.
        const auto image = screen.createComponentSnapshot(screen.getLocalBounds());
        bool red = false;
        for (int x = 70; x < 250; ++x)
            for (int y = screen.VgetStatusTop(); y < screen.VgetStatusTop() + 20; ++y)
            {
                const auto pixel = image.getPixelAt(x, y);
                red = red || (pixel.getRed() > 200 && pixel.getGreen() < 80);
            }
        EXPECT_TRUE(red);
    }
    // A command that fits takes the screen back to its own height.
    tested->VsetLastSentBytes(juce::MemoryBlock(20));
    tested->VsetLastReceivedBytes({});
    screen.VrefreshFromTest();
    EXPECT_EQ(screen.getHeight(), top + 375);
    EXPECT_EQ(screen.VgetLabel(3).getY(), replyCaptionTop);
    deleteAllDialogs();
    V3rdPartyService::VdeleteInstance();
}
