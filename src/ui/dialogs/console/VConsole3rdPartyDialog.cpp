#include "ui/dialogs/console/VConsole3rdPartyDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "core/util/VNumberText.h"
#include "model/VTypedValueCodec.h"
#include "panels/VControlBaseComponent.h"
#include "proxy/VDSP3rdPartyTestProcessor.h"
#include "ui/dialogs/console/VConsole3rdPartyBytePreview.h"
#include "ui/dialogs/console/VConsole3rdPartyTestDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VScaledFonts.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
using Identity = VDSP3rdPartyParameterID;

constexpr int32_t vsection1TextID = 427;  // "3rd Party Control Device Config"
constexpr int32_t vsection2TextID = 428;  // "3rd Party Control Data Value Format"
constexpr int32_t vsection3TextID = 476;  // "3rd Party Control Commands"
constexpr int32_t vnoneTextID = 453;
constexpr int32_t vstartByteTextID = 442; // "Message Start Byte"
constexpr int32_t vendByteTextID = 444;   // "Message End Byte"
constexpr int32_t vtestWriteTextID = 482;
constexpr int32_t vtestReadTextID = 483;

constexpr int32_t vbadAddressID = 53;
constexpr int32_t vbadPortID = 143;
constexpr int32_t vmaxBelowMinID = 145;
constexpr int32_t vminAboveMaxID = 146;
constexpr int32_t vbadCommandID = 147;
constexpr int32_t vstillRunningID = 158;

// The connection test's state texts (UI texts 510 to 513) and colours, by state.
constexpr int32_t vstateTextIDs[] = { 510, 511, 512, 513 };
const juce::Colour vstateColours[] = { juce::Colour(50, 50, 50), juce::Colour(0, 0, 255), juce::Colour(0, 128, 0),
                                       juce::Colour(255, 0, 0) };

const juce::Colour vlabelColour { 50, 50, 50 };
const juce::Colour vfieldColour { 238, 238, 238 };
const juce::Colour vdisabledFieldColour { 154, 154, 154 };
const juce::Colour vareaColour { 85, 85, 85 };
const juce::Colour vsectionFill { 221, 221, 221 };

// Rows of section 3, below its top.
constexpr int32_t vbyteListRow = 105;
constexpr int32_t vwriteAreaTop = 130;
constexpr int32_t vwriteAreaHeight = 195;
constexpr int32_t vwriteRow = 145;
constexpr int32_t vwritePositionRow = 170;
constexpr int32_t vwritePreviewRow = 195;
constexpr int32_t vtestWriteRow = 295;
constexpr int32_t vreadAreaTop = 330;
constexpr int32_t vreadAreaHeight = 345;
constexpr int32_t vreadRow = 345;
constexpr int32_t vreadPreviewRow = 395;
constexpr int32_t vreplyRow = 495;
constexpr int32_t vreplyPositionRow = 520;
constexpr int32_t vreplyPreviewRow = 545;
constexpr int32_t vtestReadRow = 645;

VSingletonHolder<VConsole3rdPartyDialog>& vholder()
{
    static VSingletonHolder<VConsole3rdPartyDialog> holder("VConsole3rdPartyDialog", VShutdownRank::consoleDialogs);
    return holder;
}

void vsetUpLabel(juce::Component& owner, juce::Label& label, const juce::String& text,
                 juce::Justification justification = juce::Justification::centredRight)
{
    label.setText(text, juce::dontSendNotification);
    label.setJustificationType(justification);
    vsetScaledFont(label, 15.0f);
    label.setColour(juce::Label::textColourId, vlabelColour);
    label.setBorderSize({ 0, 2, 0, 4 });
    owner.addAndMakeVisible(label);
}

void vsetUpList(juce::Component& owner, juce::ComboBox& list, juce::ComboBox::Listener* listener)
{
    list.setColour(juce::ComboBox::backgroundColourId, vfieldColour);
    list.setColour(juce::ComboBox::textColourId, juce::Colours::black);
    list.addListener(listener);
    owner.addAndMakeVisible(list);
}

void vsetUpBox(juce::Component& owner, juce::TextEditor& box, juce::TextEditor::Listener* listener)
{
    box.setColour(juce::TextEditor::backgroundColourId, vfieldColour);
    box.setColour(juce::TextEditor::textColourId, juce::Colours::black);
    vsetScaledFont(box, 15.0f);
    box.addListener(listener);
    owner.addAndMakeVisible(box);
}

void vshowText(juce::TextEditor& box, const juce::String& text)
{
    // Only a text that differs is set: the box being typed in keeps its caret.
    if (box.getText() == text)
        return;
    box.setText(text, false);
    // JUCE leaves the caret at the end, scrolled to: a command longer than its box would show only its end.
    if (! box.hasKeyboardFocus(true))
        box.moveCaretToTop(false);
}

void vshowEnabled(juce::TextEditor& box, bool enabled)
{
    box.setEnabled(enabled);
    box.setColour(juce::TextEditor::backgroundColourId, enabled ? vfieldColour : vdisabledFieldColour);
}

void vselect(juce::ComboBox& list, int32_t id)
{
    if (list.getSelectedId() != id)
        list.setSelectedId(id, juce::dontSendNotification);
}

/** Digits, at most one ".", a "-" only first: the only texts a maximum or minimum is read from. */
bool visDecimalText(const juce::String& text)
{
    if (text.isEmpty())
        return false;
    bool point = false;
    bool digit = false;
    for (int index = 0; index < text.length(); ++index)
    {
        const auto character = text[index];
        if (character >= '0' && character <= '9')
            digit = true;
        else if (character == '.' && ! point)
            point = true;
        else if (! (character == '-' && index == 0))
            return false;
    }
    return digit;
}

bool visUsableAddress(const juce::String& text)
{
    uint8_t address[4] = {};
    return vtextToIP(text, address) && (address[0] | address[1] | address[2] | address[3]) != 0;
}
} // namespace

VConsole3rdPartyScreen::VConsole3rdPartyScreen()
{
    vsetUpLabel(*this, addressLabel, vgetText(429));
    vsetUpLabel(*this, portLabel, vgetText(430));
    vsetUpLabel(*this, protocolLabel, vgetText(431));
    vsetUpLabel(*this, valueFormatLabel, vgetText(433));
    vsetUpLabel(*this, maxLabel, vgetText(783));
    vsetUpLabel(*this, minLabel, vgetText(784));
    vsetUpLabel(*this, decimalLabel, vgetText(785));
    vsetUpLabel(*this, sourceFormatLabel, vgetText(432));
    vsetUpLabel(*this, checksumLabel, vgetText(445));
    vsetUpLabel(*this, checksumStartLabel, vgetText(446));
    vsetUpLabel(*this, checksumLengthLabel, vgetText(447));
    vsetUpLabel(*this, writeLabel, vgetText(434));
    vsetUpLabel(*this, readLabel, vgetText(436));
    vsetUpLabel(*this, replyLabel, vgetText(437));
    vsetUpLabel(*this, connectionStatus, {}, juce::Justification::centredLeft);
    for (size_t area = 0; area < 2; ++area)
    {
        vsetUpLabel(*this, positionLabels[area * 3], vgetText(471), juce::Justification::centredLeft);
        vsetUpLabel(*this, positionLabels[area * 3 + 1], vgetText(446));
        vsetUpLabel(*this, positionLabels[area * 3 + 2], vgetText(447));
    }
    for (size_t preview = 0; preview < 3; ++preview)
    {
        vsetUpLabel(*this, previewLabels[preview * 2], vgetText(480));
        vsetUpLabel(*this, previewLabels[preview * 2 + 1], vgetText(478));
        vsetScaledFont(previewLabels[preview * 2], 12.0f);
        vsetScaledFont(previewLabels[preview * 2 + 1], 12.0f);
    }

    for (auto* box : { &addressBox, &portBox, &maxBox, &minBox, &writeBox, &readBox, &replyBox })
        vsetUpBox(*this, *box, this);
    portBox.setInputRestrictions(0, "0123456789");

    for (auto* list : { &protocolList, &valueFormatList, &decimalList, &sourceFormatList, &checksumList,
                        &checksumStartList, &checksumLengthList, &startByteList, &endByteList, &writeValueStartList,
                        &writeValueLengthList, &replyValueStartList, &replyValueLengthList })
        vsetUpList(*this, *list, this);
    protocolList.addItem(vgetText(451), 1);
    protocolList.addItem(vgetText(452), 2);
    const int32_t valueFormatTexts[] = { vnoneTextID, 466, 467, 468, 469, 460 };
    for (int32_t index = 0; index < 6; ++index)
        valueFormatList.addItem(vgetText(valueFormatTexts[index]), index + 1);
    for (int32_t decimals = 0; decimals <= 3; ++decimals)
        decimalList.addItem(juce::String(decimals), decimals + 1);
    sourceFormatList.addItem(vgetText(461), 1);
    sourceFormatList.addItem(vgetText(463), 2);
    const int32_t checksumTexts[] = { vnoneTextID, 458, 459, 460 };
    for (int32_t index = 0; index < 4; ++index)
        checksumList.addItem(vgetText(checksumTexts[index]), index + 1);
    startByteList.addItem(vgetText(vnoneTextID), noneByteItem);
    endByteList.addItem(vgetText(vnoneTextID), noneByteItem);
    endByteList.addItem("CR", crItem);
    endByteList.addItem("LF", lfItem);
    for (int32_t byte = 1; byte <= 255; ++byte)
    {
        startByteList.addItem(vget3rdPartyHexText(static_cast<uint8_t>(byte)), byte);
        endByteList.addItem(vget3rdPartyHexText(static_cast<uint8_t>(byte)), byte);
    }

    keepToggle.setButtonText(vgetText(450));
    for (auto* toggle : { &keepToggle, &writeToggle, &readToggle })
    {
        toggle->setColour(juce::ToggleButton::textColourId, vlabelColour);
        toggle->addListener(this);
        addAndMakeVisible(*toggle);
    }
    connectionTestButton.setButtonText(vgetText(509));
    testWriteButton.setButtonText(vgetText(vtestWriteTextID));
    testReadButton.setButtonText(vgetText(vtestReadTextID));
    for (auto* button : { &connectionTestButton, &testWriteButton, &testReadButton })
    {
        button->addListener(this);
        addAndMakeVisible(*button);
    }
    setSize(765, 370);
}

VConsole3rdPartyScreen::~VConsole3rdPartyScreen()
{
    stopTimer();
    record = nullptr;
    control.Vwatch(nullptr);
    // Stops a connection test still running (10 s at most) before the copy it tries goes.
    connectionTest.reset();
    connectionTestCopy.reset();
}

bool VConsole3rdPartyScreen::VisConnectionTestRunning() const
{
    return connectionTest != nullptr && connectionTest->isThreadRunning();
}

void VConsole3rdPartyScreen::VsetControlComponent(VControlBaseComponent* controlToEdit, VDSP3rdPartyParameterID* recordToEdit,
                                                  bool mayRead, bool mayWrite)
{
    control.Vwatch(controlToEdit);
    boundToControl = controlToEdit != nullptr;
    record = recordToEdit;
    readAllowed = mayRead;
    writeAllowed = mayWrite;
    if (record != nullptr)
        working.VcopyFrom(*record);
    working.VsetTestState(Identity::testIdle);
    connectionTestCurrent = false;
    VupdatePositionLists();
    VupdateControls();
    setSize(getWidth(), record != nullptr ? VgetBoundHeight() : 370);
    resized();
}

void VConsole3rdPartyScreen::VapplyToRecord()
{
    if (record == nullptr)
        return;
    // A model change while the dialog was up may have deleted the control, and with it the record.
    if (boundToControl && (control == nullptr || ! control->VgetParameterIDs().contains(record)))
        return;
    record->VcopyFrom(working);
    if (control != nullptr)
        control->VinitRangeFrom3rdPartyParameter();
}

void VConsole3rdPartyScreen::Vrelease()
{
    record = nullptr;
    control.Vwatch(nullptr);
    boundToControl = false;
    if (connectionTest != nullptr && ! connectionTest->isThreadRunning())
    {
        connectionTest.reset();
        connectionTestCopy.reset();
    }
    connectionTestCurrent = false;
    stopTimer();
}

// --- position lists ------------------------------------------------------------------------------------------------

void VConsole3rdPartyScreen::vfillPositionPair(juce::ComboBox& starts, juce::ComboBox& lengths, bool offered,
                                               int32_t first, int32_t last, int32_t shortest, int32_t longest)
{
    starts.clear(juce::dontSendNotification);
    lengths.clear(juce::dontSendNotification);
    starts.setEnabled(offered);
    lengths.setEnabled(offered);
    if (! offered)
        return;
    if (first >= 1)
        for (int32_t position = first; position <= last; ++position)
            starts.addItem(juce::String(position), position);
    if (shortest >= 1)
        for (int32_t length = shortest; length <= longest; ++length)
            lengths.addItem(juce::String(length), length);
}

void VConsole3rdPartyScreen::VupdatePositionLists()
{
    int32_t first = 0, last = 0, shortest = 0, longest = 0;
    bool offered = working.VgetChecksumRange(first, last, shortest, longest);
    vfillPositionPair(checksumStartList, checksumLengthList, offered, first, last, shortest, longest);
    offered = working.VgetWriteValueRange(first, last, shortest, longest);
    vfillPositionPair(writeValueStartList, writeValueLengthList, offered, first, last, shortest, longest);
    offered = working.VgetReplyValueRange(first, last, shortest, longest);
    vfillPositionPair(replyValueStartList, replyValueLengthList, offered, first, last, shortest, longest);
}

// --- showing the working copy ----------------------------------------------------------------------------------------

bool VConsole3rdPartyScreen::vshowsConnectionTest() const
{
    return working.VgetTransport() == Identity::tcp && visUsableAddress(working.VgetIP()) && working.VgetPort() >= 1
           && working.VgetPort() <= 65535;
}

void VConsole3rdPartyScreen::vshowConnectionState()
{
    const auto state = juce::jlimit(0, 3, working.VgetTestState());
    connectionStatus.setText(vgetText(vstateTextIDs[state]), juce::dontSendNotification);
    connectionStatus.setColour(juce::Label::textColourId, vstateColours[state]);
    connectionTestButton.setEnabled(state != Identity::testRunning);
}

void VConsole3rdPartyScreen::vrefreshPreviews()
{
    const juce::String* texts[] = { &working.VgetWriteText(), &working.VgetReadText(), &working.VgetReplyText() };
    const juce::MemoryBlock* blocks[] = { &working.VgetWriteBytes(), &working.VgetReadBytes(),
                                          &working.VgetReplyBytes() };
    const bool startUsed = working.VgetStartType() != 0;
    const int32_t endLength = working.VgetEndType() != 0 ? juce::jmax(1, working.VgetEndLength()) : 0;
    for (size_t which = 0; which < previews.size(); ++which)
    {
        auto& preview = previews[which];
        preview.bytes = *blocks[which];
        preview.startUsed = startUsed && ! preview.bytes.isEmpty();
        juce::MemoryBlock scratch;
        juce::StringArray tokens;
        working.VparseCommandText(*texts[which], scratch, tokens, true);
        preview.items.clearQuick();
        preview.hexTexts.clearQuick();
        const int32_t count = preview.count();
        const auto* data = static_cast<const uint8_t*>(preview.bytes.getData());
        for (int32_t index = 0; index < count; ++index)
        {
            preview.hexTexts.add(vget3rdPartyHexText(data[index]));
            const int32_t item = preview.startUsed ? index - 1 : index;
            const bool framing = item < 0 || index >= count - endLength;
            preview.items.add(! framing && item < tokens.size() ? tokens[item] : juce::String());
        }
        // Three rows fit above the widgets under a preview; a start byte stands before the first row.
        previewGrowth[which] = vget3rdPartyGridGrowth(count - (preview.startUsed ? 1 : 0), 3);
    }
}

void VConsole3rdPartyScreen::VupdateControls()
{
    const juce::ScopedValueSetter<bool> guard(updating, true);
    const bool tcp = working.VgetTransport() == Identity::tcp;
    // A read the control may not make, or one over UDP, is never left switched on.
    if (working.VisReadEnabled() && ! (readAllowed && tcp))
    {
        bool changed = false;
        working.VsetReadEnabled(false, changed);
        if (changed)
            VupdatePositionLists();
    }

    vshowText(addressBox, working.VgetIP());
    vshowText(portBox, juce::String(working.VgetPort()));
    vselect(protocolList, working.VgetTransport() + 1);
    keepToggle.setToggleState(working.VisTCPKeep(), juce::dontSendNotification);
    vselect(valueFormatList, working.VgetValueFormat() + 1);
    vshowText(maxBox, working.VgetDSPValueTextByFormat(working.VgetDSPMax()));
    vshowText(minBox, working.VgetDSPValueTextByFormat(working.VgetDSPMin()));
    const auto decimals = working.VgetDSPDecimal();
    if (decimals >= 0 && decimals <= 3)
        vselect(decimalList, decimals + 1);
    else
        decimalList.setText(juce::String(decimals), juce::dontSendNotification);
    const auto stringFormat = working.VgetStringFormat();
    // A text form the dialog does not offer shows no entry and stays as it is.
    vselect(sourceFormatList, stringFormat == Identity::asciiText || stringFormat == Identity::hexBlank ? stringFormat + 1 : 0);
    vselect(checksumList, working.VgetChecksumKind() + 1);
    vselect(startByteList, working.VgetStartType() == 1 ? working.VgetCustomStartByte() : noneByteItem);
    // CR+LF, which the list does not offer, shows no entry.
    vselect(endByteList, working.VgetEndType() == Identity::endCustom ? working.VgetCustomEndByte()
                                                                      : noneByteItem + working.VgetEndType());
    vselect(checksumStartList, juce::jmax(0, working.VgetChecksumStart()));
    vselect(checksumLengthList, juce::jmax(0, working.VgetChecksumLength()));
    vselect(writeValueStartList, juce::jmax(0, working.VgetWriteValueStart()));
    vselect(writeValueLengthList, juce::jmax(0, working.VgetWriteValueLength()));
    vselect(replyValueStartList, juce::jmax(0, working.VgetReplyValueStart()));
    vselect(replyValueLengthList, juce::jmax(0, working.VgetReplyValueLength()));
    vshowText(writeBox, working.VgetWriteText());
    vshowText(readBox, working.VgetReadText());
    vshowText(replyBox, working.VgetReplyText());

    keepToggle.setVisible(tcp);
    const bool valueUsed = working.VgetValueFormat() != 0;
    for (juce::Component* part : { static_cast<juce::Component*>(&maxLabel), static_cast<juce::Component*>(&maxBox),
                                   static_cast<juce::Component*>(&minLabel), static_cast<juce::Component*>(&minBox) })
        part->setVisible(valueUsed);
    decimalLabel.setVisible(working.VgetValueFormat() == Identity::decimalValue);
    decimalList.setVisible(working.VgetValueFormat() == Identity::decimalValue);
    const bool checksumField = working.VgetChecksumKind() == Identity::sumFromFirstByte
                               || working.VgetChecksumKind() == Identity::sumAfterStartByte;
    for (juce::Component* part : { static_cast<juce::Component*>(&checksumStartLabel),
                                   static_cast<juce::Component*>(&checksumLengthLabel),
                                   static_cast<juce::Component*>(&checksumStartList),
                                   static_cast<juce::Component*>(&checksumLengthList) })
        part->setVisible(checksumField);

    const bool writeOn = writeAllowed && working.VisWriteEnabled();
    writeToggle.setToggleState(writeOn, juce::dontSendNotification);
    writeToggle.setEnabled(writeAllowed);
    vshowEnabled(writeBox, writeOn);
    const bool writeShown = writeOn && ! working.VgetWriteBytes().isEmpty();
    previewLabels[0].setVisible(writeShown);
    previewLabels[1].setVisible(writeShown);
    writeValueStartList.setVisible(writeShown && valueUsed);
    writeValueLengthList.setVisible(writeShown && valueUsed);
    writeValueStartList.setEnabled(writeShown && writeValueStartList.getNumItems() > 0);
    writeValueLengthList.setEnabled(writeShown && writeValueLengthList.getNumItems() > 0);
    testWriteButton.setVisible(writeShown);

    const bool readOn = readAllowed && working.VisReadEnabled() && tcp;
    readToggle.setToggleState(readOn, juce::dontSendNotification);
    readToggle.setEnabled(readAllowed && tcp);
    vshowEnabled(readBox, readOn);
    vshowEnabled(replyBox, readOn);
    const bool readShown = readOn && ! working.VgetReadBytes().isEmpty();
    previewLabels[2].setVisible(readShown);
    previewLabels[3].setVisible(readShown);
    const bool replyShown = readOn && ! working.VgetReplyBytes().isEmpty();
    previewLabels[4].setVisible(replyShown);
    previewLabels[5].setVisible(replyShown);
    replyValueStartList.setVisible(replyShown && valueUsed);
    replyValueLengthList.setVisible(replyShown && valueUsed);
    replyValueStartList.setEnabled(replyShown && replyValueStartList.getNumItems() > 0);
    replyValueLengthList.setEnabled(readOn && replyValueLengthList.getNumItems() > 0);
    testReadButton.setVisible(readShown && replyShown);

    const bool positionsShown = valueUsed && (writeShown || replyShown);
    for (auto& label : positionLabels)
        label.setVisible(positionsShown);

    const bool testShown = vshowsConnectionTest();
    connectionTestButton.setVisible(testShown);
    connectionStatus.setVisible(testShown);
    vshowConnectionState();
    const auto growthBefore = previewGrowth;
    vrefreshPreviews();
    if (record != nullptr && getHeight() != VgetBoundHeight())
        setSize(getWidth(), VgetBoundHeight());
    else if (previewGrowth != growthBefore)
        resized();
    repaint();
}

int32_t VConsole3rdPartyScreen::VgetPreviewHexTop(int32_t which) const noexcept
{
    const int32_t rows[] = { vwritePreviewRow, vreadPreviewRow + previewGrowth[0],
                             vreplyPreviewRow + previewGrowth[0] + previewGrowth[1] };
    return section3Top + rows[juce::jlimit(0, 2, which)] + v3rdPartyCellHeight;
}

// --- lists and buttons ------------------------------------------------------------------------------------------------

void VConsole3rdPartyScreen::comboBoxChanged(juce::ComboBox* box)
{
    if (updating || record == nullptr || box == nullptr)
        return;
    const int32_t id = box->getSelectedId();
    if (id == 0)
        return;
    bool changed = false;
    bool rebuildPositions = false;
    if (box == &protocolList)
    {
        working.VsetTransport(id - 1);
        if (working.VgetTransport() != Identity::tcp && working.VisReadEnabled())
        {
            working.VsetReadEnabled(false, changed);
            working.VrebuildAllBytes();
        }
        rebuildPositions = true;
    }
    else if (box == &valueFormatList)
        working.VsetValueFormat(id - 1, changed);
    else if (box == &decimalList)
        working.VsetDSPDecimal(id - 1, changed);
    else if (box == &sourceFormatList)
        working.VsetStringFormat(id - 1, changed);
    else if (box == &checksumList)
        working.VsetChecksumKind(id - 1, changed);
    else if (box == &checksumStartList)
        working.VsetChecksumStart(id, changed);
    else if (box == &checksumLengthList)
        working.VsetChecksumLength(id, changed);
    else if (box == &writeValueStartList)
        working.VsetWriteValueStart(id, changed);
    else if (box == &writeValueLengthList)
        working.VsetWriteValueLength(id, changed);
    else if (box == &replyValueStartList)
        working.VsetReplyValueStart(id, changed);
    else if (box == &replyValueLengthList)
        working.VsetReplyValueLength(id, changed);
    else if (box == &startByteList)
    {
        if (id >= noneByteItem)
            working.VsetStartType(id - noneByteItem, changed);
        else
        {
            bool typeChanged = false;
            working.VsetStartType(1, typeChanged);
            working.VsetCustomStartByte(static_cast<uint8_t>(id), changed);
            changed = changed || typeChanged;
        }
        rebuildPositions = true;
    }
    else if (box == &endByteList)
    {
        if (id >= noneByteItem)
            working.VsetEndType(id - noneByteItem, changed);
        else
        {
            bool typeChanged = false;
            working.VsetEndType(Identity::endCustom, typeChanged);
            working.VsetCustomEndByte(static_cast<uint8_t>(id), changed);
            changed = changed || typeChanged;
        }
        rebuildPositions = true;
    }
    if (changed || rebuildPositions)
        VupdatePositionLists();
    VupdateControls();
}

void VConsole3rdPartyScreen::buttonClicked(juce::Button* button)
{
    if (record == nullptr || button == nullptr)
        return;
    bool changed = false;
    if (button == &keepToggle)
        working.VsetTCPKeep(keepToggle.getToggleState());
    else if (button == &writeToggle)
    {
        if (writeToggle.getToggleState() != working.VisWriteEnabled())
        {
            working.VsetWriteEnabled(writeToggle.getToggleState(), changed);
            VupdatePositionLists();
        }
    }
    else if (button == &readToggle)
    {
        working.VsetReadEnabled(readToggle.getToggleState(), changed);
        if (changed)
            VupdatePositionLists();
    }
    else if (button == &testWriteButton)
        vopenTest(false);
    else if (button == &testReadButton)
        vopenTest(true);
    else if (button == &connectionTestButton)
        vstartConnectionTest();
    VupdateControls();
}

void VConsole3rdPartyScreen::vopenTest(bool read)
{
    auto& dialog = VConsole3rdPartyTestDialog::getInstance();
    dialog.VstartTest(&working, read);
    dialog.VshowTest(read);
}

void VConsole3rdPartyScreen::vstartConnectionTest()
{
    connectionTestButton.setEnabled(false);
    connectionStatus.setText(vgetText(vstateTextIDs[Identity::testRunning]), juce::dontSendNotification);
    connectionStatus.setColour(juce::Label::textColourId, vstateColours[Identity::testRunning]);
    if (VisConnectionTestRunning())
    {
        vshowWarningBox(vgetMessage(vstillRunningID));
        return;
    }
    connectionTest.reset();
    connectionTestCopy = std::make_unique<Identity>();
    connectionTestCopy->VcopyFrom(working);
    connectionTestCopy->VsetTestState(Identity::testRunning);
    working.VsetTestState(Identity::testRunning);
    connectionTestCurrent = true;
    connectionTest = std::make_unique<VDSP3rdPartyTestProcessor>(2, connectionTestCopy.get());
    connectionTest->startThread();
    startTimer(1000);
}

void VConsole3rdPartyScreen::timerCallback()
{
    if (connectionTestCurrent && connectionTestCopy != nullptr)
        working.VsetTestState(connectionTestCopy->VgetTestState());
    else if (working.VgetTestState() == Identity::testRunning && ! VisConnectionTestRunning())
        working.VsetTestState(Identity::testIdle);
    if (working.VgetTestState() == Identity::testRunning)
        startTimer(1000);
    else
        stopTimer();
    vshowConnectionState();
}

// --- text boxes ------------------------------------------------------------------------------------------------------

bool VConsole3rdPartyScreen::VparseLimitText(const juce::String& text, int32_t& stored, juce::String& refusal) const
{
    refusal.clear();
    const auto trimmed = text.trim();
    if (! visDecimalText(trimmed))
        return false;
    const auto number = VparseTypedValue(10, trimmed);
    if (! number.VisAccepted())
    {
        refusal = number.VgetMessageText();
        return false;
    }
    const double typed = vparseDouble(trimmed);
    const bool scaled = working.VgetValueFormat() == Identity::decimalValue && working.VgetDSPDecimal() >= 1
                        && working.VgetDSPDecimal() <= 4;
    const double rounded = std::floor(typed * (scaled ? std::pow(10.0, working.VgetDSPDecimal()) : 1.0) + 0.5);
    if (rounded < static_cast<double>(std::numeric_limits<int32_t>::min())
        || rounded > static_cast<double>(std::numeric_limits<int32_t>::max()))
    {
        // The stored integer is a 32-bit one: the codec names its range.
        refusal = VparseTypedValue(8, juce::String(rounded, 0)).VgetMessageText();
        return false;
    }
    stored = working.VconvertTypedToDSPValue(typed);
    return true;
}

void VConsole3rdPartyScreen::vcommitCommandText(juce::TextEditor& editor)
{
    const auto text = editor.getText();
    bool changed = false;
    if (&editor == &writeBox)
        working.VsetWriteText(text, changed);
    else if (&editor == &readBox)
        working.VsetReadText(text, changed);
    else
        working.VsetReplyText(text, changed);
    if (changed)
    {
        // The text stays stored even when it does not parse; the command keeps the bytes it had.
        juce::MemoryBlock scratch;
        juce::StringArray tokens;
        if (! working.VparseCommandText(text, scratch, tokens, false))
            vshowWarningBox(vgetMessage(vbadCommandID));
        VupdatePositionLists();
    }
}

void VConsole3rdPartyScreen::vcommitText(juce::TextEditor& editor, bool returned)
{
    if (record == nullptr)
        return;
    const auto text = editor.getText().trim();
    if (&editor == &addressBox)
    {
        if (text.isNotEmpty() && text != working.VgetIP())
        {
            if (! visUsableAddress(text))
                vshowWarningBox(vgetMessage(vbadAddressID));
            else
            {
                working.VsetIP(text);
                if (! returned)
                    working.VsetTestState(Identity::testIdle);
                connectionTestCurrent = false;
            }
        }
    }
    else if (&editor == &portBox)
    {
        const auto port = vparseDecimal64(text);
        if (port != static_cast<int64_t>(working.VgetPort()))
        {
            if (port < 1 || port > 65535)
                vshowWarningBox(vgetMessage(vbadPortID));
            else
            {
                working.VsetPort(static_cast<uint32_t>(port));
                if (! returned)
                    working.VsetTestState(Identity::testIdle);
                connectionTestCurrent = false;
            }
        }
    }
    else if (&editor == &maxBox || &editor == &minBox)
    {
        int32_t stored = 0;
        juce::String refusal;
        if (VparseLimitText(text, stored, refusal))
        {
            bool changed = false;
            const bool maximum = &editor == &maxBox;
            const bool accepted = maximum ? working.VsetDSPMax(stored, changed) : working.VsetDSPMin(stored, changed);
            if (! accepted)
                vshowWarningBox(vgetMessage(maximum ? vmaxBelowMinID : vminAboveMaxID));
            else if (changed)
                VupdatePositionLists();
        }
        else if (refusal.isNotEmpty())
        {
            vshowWarningBox(refusal);
        }
    }
    else
    {
        vcommitCommandText(editor);
    }
    VupdateControls();
}

void VConsole3rdPartyScreen::textEditorTextChanged(juce::TextEditor& editor)
{
    if (updating || record == nullptr)
        return;
    if (&editor == &writeBox || &editor == &readBox || &editor == &replyBox)
    {
        vcommitCommandText(editor);
        VupdateControls();
    }
}

void VConsole3rdPartyScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    vcommitText(editor, true);
}

void VConsole3rdPartyScreen::textEditorEscapeKeyPressed(juce::TextEditor& editor)
{
    // The stored values show again; a box that differs is set anew.
    editor.setText({}, false);
    VupdateControls();
}

void VConsole3rdPartyScreen::textEditorFocusLost(juce::TextEditor& editor)
{
    if (updating)
        return;
    vcommitText(editor, false);
}

// --- drawing --------------------------------------------------------------------------------------------------------

void VConsole3rdPartyScreen::vpaintPreview(juce::Graphics& g, const V3rdPartyCommandPreview& preview, int32_t itemTop,
                                           bool reply, bool valueToo) const
{
    const auto marks = vget3rdPartyCommandMarks(working, reply, valueToo);
    const int32_t count = preview.count();
    g.setFont(vget3rdPartyCellFont(VFontHeight12()));
    for (int32_t index = 0; index < count; ++index)
    {
        const auto hexCell = vget3rdPartyPreviewHexCell(index, preview.startUsed, itemTop + v3rdPartyCellHeight);
        const auto mark = vget3rdPartyByteMark(marks, index, count);
        if (mark != V3rdPartyByteMark::none)
        {
            g.setColour(vget3rdPartyMarkColour(mark));
            g.fillRect(hexCell);
        }
        g.setColour(juce::Colours::black);
        g.drawText(preview.hexTexts[index], hexCell, juce::Justification::centred, false);
        g.setColour(juce::Colours::red);
        g.drawText(preview.items[index], hexCell.translated(0, -v3rdPartyCellHeight), juce::Justification::centred,
                   false);
    }
}

void VConsole3rdPartyScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const float width = static_cast<float>(getWidth());
    const int32_t sectionTops[] = { section1Top, section2Top, section3Top };
    const float sectionHeights[] = { 105.0f, 105.0f, static_cast<float>(680 + VgetBoundHeight() - boundHeight) };
    const int32_t headings[] = { vsection1TextID, vsection2TextID, vsection3TextID };
    const int32_t sectionCount = record != nullptr ? 3 : 0;
    for (int32_t section = 0; section < sectionCount; ++section)
    {
        g.setColour(vsectionFill);
        g.fillRoundedRectangle(50.0f, static_cast<float>(sectionTops[section]), width - 100.0f, sectionHeights[section],
                               5.0f);
        vdrawSectionHeading(g, vgetText(headings[section]), { 55, sectionTops[section] + 2, getWidth() - 120, 15 },
                            vsectionFill);
    }
    if (record == nullptr)
        return;

    // The write and read areas: a full frame where the control may write, respectively read, a faint one where
    // it may not. (A filled dark area would leave the black preview digits unreadable.)
    const int32_t top = section3Top;
    const float areaWidth = width - 60.0f - 70.0f;
    const auto drawArea = [&](int32_t areaTop, int32_t areaHeight, bool allowed) {
        g.setColour(allowed ? vareaColour : vareaColour.withAlpha(0.5f));
        g.drawRoundedRectangle(70.0f, static_cast<float>(top + areaTop), areaWidth, static_cast<float>(areaHeight), 5.0f,
                               allowed ? 1.5f : 1.0f);
    };
    const int32_t writeGrowth = previewGrowth[0];
    const int32_t readGrowth = previewGrowth[1] + previewGrowth[2];
    drawArea(vwriteAreaTop, vwriteAreaHeight + writeGrowth, writeAllowed);
    drawArea(vreadAreaTop + writeGrowth, vreadAreaHeight + readGrowth, readAllowed);

    const int32_t endCaptionX = startByteList.getRight() + 10;
    for (const auto& [textId, box] : { std::pair { vstartByteTextID, juce::Rectangle<int>(55, top + 100, startByteList.getX() - 60, 30) },
                                       { vendByteTextID, { endCaptionX, top + 100, endByteList.getX() - 5 - endCaptionX, 30 } } })
        VLookAndFeel::VdrawCaption(g, vgetText(textId), box, juce::Justification::centredRight,
                                   juce::Font(VFontHeight15()), juce::Colours::black, vsectionFill);

    const auto frameAround = [&g](const juce::Component& part, juce::Colour colour) {
        g.setColour(colour);
        g.drawRoundedRectangle(part.getBounds().toFloat().expanded(3.0f), 5.0f, 2.0f);
    };
    const auto framingColour = vget3rdPartyMarkColour(V3rdPartyByteMark::framing);
    if (working.VgetStartType() != 0)
        frameAround(startByteList, framingColour);
    if (working.VgetEndType() != 0)
        frameAround(endByteList, framingColour);
    if (working.VgetChecksumKind() != Identity::noChecksum)
    {
        g.setColour(vget3rdPartyMarkColour(V3rdPartyByteMark::checksum));
        g.drawRoundedRectangle(juce::Rectangle<float>(66.0f, static_cast<float>(top + 42), width - 126.0f, 26.0f), 5.0f,
                               2.0f);
    }
    const bool valueUsed = working.VgetValueFormat() != 0;
    const auto valueColour = vget3rdPartyMarkColour(V3rdPartyByteMark::value);
    const bool writeOn = writeAllowed && working.VisWriteEnabled();
    const bool readOn = readAllowed && working.VisReadEnabled() && working.VgetTransport() == Identity::tcp;
    if (valueUsed && writeOn && ! working.VgetWriteBytes().isEmpty())
    {
        g.setColour(valueColour);
        g.drawRoundedRectangle(juce::Rectangle<float>(72.0f, static_cast<float>(top + vwritePositionRow - 3),
                                                      areaWidth - 4.0f, 26.0f),
                               5.0f, 2.0f);
    }
    if (valueUsed && readOn && ! working.VgetReplyBytes().isEmpty())
    {
        g.setColour(valueColour);
        g.drawRoundedRectangle(juce::Rectangle<float>(72.0f, static_cast<float>(replyValueStartList.getY() - 3),
                                                      areaWidth - 4.0f, 26.0f),
                               5.0f, 2.0f);
    }

    if (writeOn)
        vpaintPreview(g, previews[0], VgetPreviewHexTop(0) - v3rdPartyCellHeight, false, true);
    if (readOn)
    {
        vpaintPreview(g, previews[1], VgetPreviewHexTop(1) - v3rdPartyCellHeight, false, false);
        vpaintPreview(g, previews[2], VgetPreviewHexTop(2) - v3rdPartyCellHeight, true, true);
    }
}

int32_t VConsole3rdPartyScreen::vlabelColumn(std::initializer_list<const juce::Label*> labels, int32_t firstX,
                                             int32_t columnX)
{
    // The widgets stand where the layout puts them unless a caption in the current language and font needs more.
    float widest = 0.0f;
    for (const auto* label : labels)
        widest = juce::jmax(widest, label->getFont().getStringWidthFloat(label->getText()));
    return juce::jmax(columnX, firstX + static_cast<int32_t>(std::ceil(widest)) + 12);
}

void VConsole3rdPartyScreen::lookAndFeelChanged()
{
    resized();
}

void VConsole3rdPartyScreen::resized()
{
    const int32_t width = getWidth();
    const int32_t half = width / 2;

    // Sections 1 and 2 share their first column.
    const int32_t column = vlabelColumn({ &addressLabel, &portLabel, &protocolLabel, &valueFormatLabel, &maxLabel,
                                          &decimalLabel },
                                        55, 175);
    const auto caption = [column](juce::Label& label, int32_t y) { label.setBounds(55, y, column - 60, 20); };
    caption(addressLabel, section1Top + 20);
    addressBox.setBounds(column, section1Top + 20, 200, 20);
    const int32_t testX = juce::jmax(395, column + 220);
    // 140 x 20, or as large as the caption needs at full size: as high as the gap to the next row allows (nothing
    // stands below it in the port row) and as wide as half the room beside it, the rest being the state's.
    const int32_t testHeight = VLookAndFeel::VgetButtonHeightInRoom(connectionTestButton, 20, 24);
    const int32_t testWidth = VLookAndFeel::VgetButtonWidthInRoom(connectionTestButton, 140, testHeight,
                                                                  (width - 55 - testX) / 2);
    connectionTestButton.setBounds(testX, section1Top + 20, testWidth, testHeight);
    const int32_t statusX = testX + testWidth + 10;
    connectionStatus.setBounds(statusX, section1Top + 20, juce::jmax(100, width - 55 - statusX), 20);
    caption(portLabel, section1Top + 45);
    portBox.setBounds(column, section1Top + 45, 200, 20);
    caption(protocolLabel, section1Top + 70);
    protocolList.setBounds(column, section1Top + 70, 200, 20);
    keepToggle.setBounds(testX, section1Top + 70, width - 55 - testX, 20);

    caption(valueFormatLabel, section2Top + 20);
    valueFormatList.setBounds(column, section2Top + 20, juce::jmax(200, half - column - 10), 20);
    caption(maxLabel, section2Top + 45);
    maxBox.setBounds(column, section2Top + 45, 200, 20);
    const int32_t minColumn = vlabelColumn({ &minLabel }, half + 5, half + 125);
    minLabel.setBounds(half + 5, section2Top + 45, minColumn - half - 10, 20);
    minBox.setBounds(minColumn, section2Top + 45, juce::jmax(60, juce::jmin(200, width - 55 - minColumn)), 20);
    caption(decimalLabel, section2Top + 70);
    decimalList.setBounds(column, section2Top + 70, 200, 20);

    // Section 3.
    const int32_t top = section3Top;
    const int32_t commandColumn = vlabelColumn({ &sourceFormatLabel, &checksumLabel }, 55, 205);
    sourceFormatLabel.setBounds(55, top + 20, commandColumn - 60, 20);
    sourceFormatList.setBounds(commandColumn, top + 20, 200, 20);
    checksumLabel.setBounds(55, top + 45, commandColumn - 60, 20);
    checksumList.setBounds(commandColumn, top + 45, 200, 20);
    const int32_t startListX = juce::jmax(half + 85, commandColumn + 200 + 10 + 100);
    const int32_t lengthListX = juce::jmax(half + 235, startListX + 150);
    checksumStartLabel.setBounds(startListX - 105, top + 45, 100, 20);
    checksumStartList.setBounds(startListX, top + 45, 50, 20);
    checksumLengthLabel.setBounds(lengthListX - 95, top + 45, 90, 20);
    checksumLengthList.setBounds(lengthListX, top + 45, 50, 20);
    const auto byteCaption = juce::Font(VFontHeight15());
    const int32_t startByteX = juce::jmax(210, 60 + static_cast<int32_t>(std::ceil(byteCaption.getStringWidthFloat(
                                                   vgetText(vstartByteTextID)))) + 8);
    startByteList.setBounds(startByteX, top + vbyteListRow, 50, 20);
    endByteList.setBounds(width - 120, top + vbyteListRow, 50, 20);

    // Below a preview that needs more than its room of rows, everything moves down by the rows it adds.
    const int32_t readShift = previewGrowth[0];
    const int32_t replyShift = readShift + previewGrowth[1];
    const int32_t lastShift = replyShift + previewGrowth[2];
    const int32_t boxRight = width - 125;
    const int32_t commandCaption = vlabelColumn({ &writeLabel, &readLabel }, 72, 175);
    writeLabel.setBounds(72, top + vwriteRow, commandCaption - 77, 20);
    writeToggle.setBounds(commandCaption, top + vwriteRow, 30, 20);
    const int32_t boxX = juce::jmax(265, commandCaption + 40);
    writeBox.setBounds(boxX, top + vwriteRow, boxRight - boxX, 20);
    readLabel.setBounds(72, top + vreadRow + readShift, commandCaption - 77, 20);
    readToggle.setBounds(commandCaption, top + vreadRow + readShift, 30, 20);
    readBox.setBounds(boxX, top + vreadRow + readShift, boxRight - boxX, 20);
    replyLabel.setBounds(72, top + vreplyRow + replyShift, boxX - 77, 20);
    replyBox.setBounds(boxX, top + vreplyRow + replyShift, boxRight - boxX, 20);

    const int32_t positionRows[] = { vwritePositionRow, vreplyPositionRow + replyShift };
    juce::ComboBox* positionLists[] = { &writeValueStartList, &writeValueLengthList, &replyValueStartList,
                                        &replyValueLengthList };
    for (size_t area = 0; area < 2; ++area)
    {
        const int32_t y = top + positionRows[area];
        positionLabels[area * 3].setBounds(75, y, startListX - 105 - 80, 20);
        positionLabels[area * 3 + 1].setBounds(startListX - 105, y, 100, 20);
        positionLabels[area * 3 + 2].setBounds(lengthListX - 95, y, 90, 20);
        positionLists[area * 2]->setBounds(startListX, y, 50, 20);
        positionLists[area * 2 + 1]->setBounds(lengthListX, y, 50, 20);
    }
    for (int32_t preview = 0; preview < 3; ++preview)
    {
        // Each caption beside its row of cells, as high as its font needs where that is more than a cell: "Entered
        // Command" grows upwards into the room above the preview, "Hex" downwards beside the further hex rows.
        const int32_t hexTop = VgetPreviewHexTop(preview);
        const auto label = static_cast<size_t>(preview) * 2;
        const auto heightFor = [](const juce::Label& previewLabel) {
            return std::max(v3rdPartyCellHeight, static_cast<int32_t>(std::ceil(previewLabel.getFont().getHeight())));
        };
        const int32_t enteredHeight = heightFor(previewLabels[label]);
        previewLabels[label].setBounds(72, hexTop - enteredHeight, 158, enteredHeight);
        previewLabels[label + 1].setBounds(72, hexTop, 158, heightFor(previewLabels[label + 1]));
    }
    testWriteButton.setBounds(265, top + vtestWriteRow + readShift, 200, 25);
    testReadButton.setBounds(265, top + vtestReadRow + lastShift, 200, 25);
}

// --- the dialog ----------------------------------------------------------------------------------------------------

VConsole3rdPartyDialog& VConsole3rdPartyDialog::getInstance()
{
    return vholder().VgetOrCreate([] { return std::unique_ptr<VConsole3rdPartyDialog>(new VConsole3rdPartyDialog()); });
}

void VConsole3rdPartyDialog::deleteInstance() { vholder().VdeleteInstance(); }

VConsole3rdPartyDialog::VConsole3rdPartyDialog() : VConsoleScreenDialog(845, 2)
{
    const auto* row = vfindConsoleDialog("VConsole3rdPartyDialog");
    setSize(row != nullptr ? row->width : 845, row != nullptr ? row->height : 610);
}

void VConsole3rdPartyDialog::VsetControlComponent(VControlBaseComponent* controlToEdit,
                                                  VDSP3rdPartyParameterID* recordToEdit, bool readAllowed,
                                                  bool writeAllowed)
{
    screen->VsetControlComponent(controlToEdit, recordToEdit, readAllowed, writeAllowed);
}

void VConsole3rdPartyDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        screen->VapplyToRecord();
        VdeliverResult(okResult);
        screen->Vrelease();
    }
    else if (button == &cancelButton)
    {
        VdeliverResult(cancelResult);
        screen->Vrelease();
    }
}

void VConsole3rdPartyDialog::VdialogDismissed()
{
    screen->Vrelease();
}

