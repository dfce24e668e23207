#pragma once

#include "identities/VDSP3rdPartyParameterID.h"
#include "model/VComponentWatch.h"
#include "ui/dialogs/console/VConsoleScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>

class VControlBaseComponent;
class VDSP3rdPartyTestProcessor;

/** What the device control screen shows of one command under its text box: the bytes as they go to the device,
    the typed item above each byte and the marks. Refreshed from the working copy after every change, so that
    painting only draws. */
struct V3rdPartyCommandPreview
{
    juce::MemoryBlock bytes;
    juce::StringArray items;     // the typed item over each byte ("" for the start, end and extra bytes)
    juce::StringArray hexTexts;  // two hex digits per byte
    bool startUsed = false;
    int32_t count() const noexcept { return static_cast<int32_t>(bytes.getSize()); }
};

/** Edits the 3rd-party parameter of one panel control: the device's address, port and transport, the value
    format and range, and the write command, the read command and its expected reply as typed texts with their
    framing, checksum and value positions, each shown as the bytes that go to the device. Every edit changes a
    working copy only; VapplyToRecord writes it into the control's record. Offers a TCP connection test of the
    address and opens the control testing dialog for the write and read commands.

    Observes the control and its record, owns neither, and lets go of both when the control is destroyed while
    shown (nothing is written then); owns the working copy and the connection-test thread, which the destructor
    stops before the copy goes. Message thread. */
class VConsole3rdPartyScreen : public juce::Component,
                               public juce::Button::Listener,
                               public juce::TextEditor::Listener,
                               public juce::ComboBox::Listener,
                               public juce::Timer
{
public:
    static constexpr int32_t section1Top = 10;
    static constexpr int32_t section2Top = 125;
    static constexpr int32_t section3Top = 240;
    static constexpr int32_t boundHeight = section3Top + 700;
    static constexpr int32_t noneByteItem = 1000;
    static constexpr int32_t crItem = 1001;
    static constexpr int32_t lfItem = 1002;

    VConsole3rdPartyScreen();
    ~VConsole3rdPartyScreen() override;

    /** Binds the control and its record (either null unbinds): the working copy takes the record, the test
        state returns to idle, every widget shows the copy and the screen takes its full height. */
    void VsetControlComponent(VControlBaseComponent* control, VDSP3rdPartyParameterID* record, bool readAllowed,
                              bool writeAllowed);
    /** The working copy into the record, then the control fills its unset range from it. Nothing when the bound
        control has been destroyed meanwhile or no longer holds the record. */
    void VapplyToRecord();
    /** Drops the binding, deletes an ended connection test and stops the timer. */
    void Vrelease();

    /** Refills the checksum and value position lists from the ranges the working copy offers. */
    void VupdatePositionLists();
    /** Every widget shows the working copy, with the rules of what is shown and enabled; then a repaint. */
    void VupdateControls();

    /** A typed maximum or minimum as the record stores it: false (with the codec's message) for a text that is
        not a number, or whose stored integer would not fit 32 bits. */
    bool VparseLimitText(const juce::String& text, int32_t& stored, juce::String& refusal) const;

    VDSP3rdPartyParameterID& VgetWorkingCopy() noexcept { return working; }
    const VDSP3rdPartyParameterID& VgetWorkingCopy() const noexcept { return working; }
    VDSP3rdPartyParameterID* VgetRecord() const noexcept { return record; }
    /** The previews: 0 write command, 1 read command, 2 expected reply. */
    const V3rdPartyCommandPreview& VgetPreview(int32_t which) const { return previews[static_cast<size_t>(which)]; }
    /** The top of the first hex row of preview which (as VgetPreview). */
    int32_t VgetPreviewHexTop(int32_t which) const noexcept;
    /** The screen's height when bound: boundHeight, and more where a long command's preview needs the room. */
    int32_t VgetBoundHeight() const noexcept
    {
        return boundHeight + previewGrowth[0] + previewGrowth[1] + previewGrowth[2];
    }
    bool VisConnectionTestRunning() const;

    /** The captions of the previews: 2 * which for "Entered Command", 2 * which + 1 for "Hex". */
    juce::Label& VgetPreviewLabel(int32_t index) noexcept { return previewLabels[static_cast<size_t>(index)]; }
    juce::TextEditor& VgetAddressBox() noexcept { return addressBox; }
    juce::TextEditor& VgetPortBox() noexcept { return portBox; }
    juce::TextEditor& VgetMaxBox() noexcept { return maxBox; }
    juce::TextEditor& VgetMinBox() noexcept { return minBox; }
    juce::TextEditor& VgetWriteBox() noexcept { return writeBox; }
    juce::TextEditor& VgetReadBox() noexcept { return readBox; }
    juce::TextEditor& VgetReplyBox() noexcept { return replyBox; }
    juce::ComboBox& VgetProtocolList() noexcept { return protocolList; }
    juce::ComboBox& VgetValueFormatList() noexcept { return valueFormatList; }
    juce::ComboBox& VgetDecimalList() noexcept { return decimalList; }
    juce::ComboBox& VgetSourceFormatList() noexcept { return sourceFormatList; }
    juce::ComboBox& VgetChecksumList() noexcept { return checksumList; }
    juce::ComboBox& VgetChecksumStartList() noexcept { return checksumStartList; }
    juce::ComboBox& VgetChecksumLengthList() noexcept { return checksumLengthList; }
    juce::ComboBox& VgetStartByteList() noexcept { return startByteList; }
    juce::ComboBox& VgetEndByteList() noexcept { return endByteList; }
    juce::ComboBox& VgetWriteValueStartList() noexcept { return writeValueStartList; }
    juce::ComboBox& VgetWriteValueLengthList() noexcept { return writeValueLengthList; }
    juce::ComboBox& VgetReplyValueStartList() noexcept { return replyValueStartList; }
    juce::ComboBox& VgetReplyValueLengthList() noexcept { return replyValueLengthList; }
    juce::ToggleButton& VgetKeepToggle() noexcept { return keepToggle; }
    juce::ToggleButton& VgetWriteToggle() noexcept { return writeToggle; }
    juce::ToggleButton& VgetReadToggle() noexcept { return readToggle; }
    juce::TextButton& VgetConnectionTestButton() noexcept { return connectionTestButton; }
    juce::TextButton& VgetTestWriteButton() noexcept { return testWriteButton; }
    juce::TextButton& VgetTestReadButton() noexcept { return testReadButton; }
    juce::Label& VgetConnectionStatus() noexcept { return connectionStatus; }

    void paint(juce::Graphics& g) override;
    void resized() override;
    /** Lays the screen out again: the preview captions take their fonts' heights. */
    void lookAndFeelChanged() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorTextChanged(juce::TextEditor& editor) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void textEditorEscapeKeyPressed(juce::TextEditor& editor) override;
    void textEditorFocusLost(juce::TextEditor& editor) override;
    void comboBoxChanged(juce::ComboBox* box) override;
    void timerCallback() override;

private:
    /** A text box's edit taken: on Return (returned true) a new address or port keeps the test state. */
    void vcommitText(juce::TextEditor& editor, bool returned);
    void vcommitCommandText(juce::TextEditor& editor);
    void vstartConnectionTest();
    void vopenTest(bool read);
    void vrefreshPreviews();
    void vshowConnectionState();
    bool vshowsConnectionTest() const;
    void vpaintPreview(juce::Graphics& g, const V3rdPartyCommandPreview& preview, int32_t itemTop, bool reply,
                       bool valueToo) const;
    /** Where a column of widgets starts: at columnX, or further right when a caption from firstX needs it. */
    static int32_t vlabelColumn(std::initializer_list<const juce::Label*> labels, int32_t firstX, int32_t columnX);
    static void vfillPositionPair(juce::ComboBox& starts, juce::ComboBox& lengths, bool offered, int32_t first,
                                  int32_t last, int32_t shortest, int32_t longest);

    VDSP3rdPartyParameterID working;
    VDSP3rdPartyParameterID* record = nullptr;
    VComponentWatch<VControlBaseComponent> control;
    /** Whether the record belongs to a control (else the caller keeps the record alive itself). */
    bool boundToControl = false;
    bool readAllowed = false;
    bool writeAllowed = false;
    // The connection test tries a copy of the address and port, so that editing never races the thread; the
    // thread is declared after the copy, so that it goes first.
    std::unique_ptr<VDSP3rdPartyParameterID> connectionTestCopy;
    std::unique_ptr<VDSP3rdPartyTestProcessor> connectionTest;
    /** Whether the running connection test is still for the address and port shown. */
    bool connectionTestCurrent = false;
    bool updating = false;
    std::array<V3rdPartyCommandPreview, 3> previews;
    /** The pixels each preview needs below its room of three rows; the widgets under it move down by as much. */
    std::array<int32_t, 3> previewGrowth {};

    juce::Label addressLabel, portLabel, protocolLabel, valueFormatLabel, maxLabel, minLabel, decimalLabel,
        sourceFormatLabel, checksumLabel, checksumStartLabel, checksumLengthLabel, writeLabel, readLabel,
        replyLabel, connectionStatus;
    std::array<juce::Label, 6> positionLabels;  // caption, "Start at", "Length" of the write and reply areas
    std::array<juce::Label, 6> previewLabels;   // "Entered Command" and "Hex" of the three previews
    juce::TextEditor addressBox, portBox, maxBox, minBox, writeBox, readBox, replyBox;
    juce::ComboBox protocolList, valueFormatList, decimalList, sourceFormatList, checksumList, checksumStartList,
        checksumLengthList, startByteList, endByteList, writeValueStartList, writeValueLengthList,
        replyValueStartList, replyValueLengthList;
    juce::ToggleButton keepToggle, writeToggle, readToggle;
    juce::TextButton connectionTestButton, testWriteButton, testReadButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyScreen)
};

/** The 3rd-party device control dialog: the screen above in a scroll window, Ok (the working copy into the
    record, closes with 0) and Cancel (closes with 1, the record unchanged); the window's close button answers
    as Cancel. The control views show it with dialog id 4 and mark their control changed on (4, 0).

    One instance (getInstance), made on first use and deleted at shutdown (deleteAllDialogs). Message thread. */
class VConsole3rdPartyDialog : public VConsoleScreenDialog<VConsole3rdPartyScreen>
{
public:
    static constexpr int32_t okResult = 0;
    static constexpr int32_t cancelResult = 1;

    static VConsole3rdPartyDialog& getInstance();
    static void deleteInstance();

    /** Binds the control and its record to the screen. */
    void VsetControlComponent(VControlBaseComponent* control, VDSP3rdPartyParameterID* record, bool readAllowed,
                              bool writeAllowed);

    void buttonClicked(juce::Button* button) override;
    int32_t VgetDismissedResult() const override { return cancelResult; }
    /** The window's close button or Escape let go of the control and its record, as Cancel does. */
    void VdialogDismissed() override;

private:
    VConsole3rdPartyDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConsole3rdPartyDialog)
};
