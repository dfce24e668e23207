#include "ui/dialogs/console/VConsoleGenericControlDialog.h"

#include "boxes/VMessageBoxes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/lifetime/VSingletonHolder.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "core/util/VNumberText.h"
#include "core/util/VTextHelpers.h"
#include "net/VGenericProtocolDefinition.h"
#include "panels/VControlBaseComponent.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"

#include <cmath>

namespace
{
using Screen = VConsoleGenericControlScreen;

// "Device IP", "Control Value Max", "Control Value Min", "Num of decimal", "Protocol", "Write Message",
// "Write Reply Message", "Read Message", "Read Reply Message"
constexpr std::array<int32_t, Screen::fieldCount> vlabelTextIDs { 429, 783, 784, 785, 431, 630, 631, 632, 633 };
// "Generic Control Device Config", "3rd Party Control Data Value Format", "Generic Protocol Config",
// "Parameter Values"
constexpr std::array<int32_t, 4> vsectionTextIDs { 634, 428, 635, 636 };
constexpr int32_t vnoneTextID = 453;
constexpr int32_t vunknownTextID = 60;
constexpr int32_t vinvalidAddressMessageID = 53;
constexpr int32_t vmaxBelowMinMessageID = 145;
constexpr int32_t vminAboveMaxMessageID = 146;
constexpr int32_t vwholeNumberMessageID = 265;

VSingletonHolder<VConsoleGenericControlDialog>& vholder()
{
    static VSingletonHolder<VConsoleGenericControlDialog> holder("VConsoleGenericControlDialog",
                                                                 VShutdownRank::consoleDialogs);
    return holder;
}

void vstyleList(juce::ComboBox& list)
{
    list.setJustificationType(juce::Justification::centredLeft);
    list.setColour(juce::ComboBox::backgroundColourId, VConsoleDialogColours::fieldBackground);
    list.setColour(juce::ComboBox::textColourId, juce::Colours::black);
}

const VGenericProtocolDefinition* vfindProtocol(uint32_t protocolID)
{
    if (protocolID == 0 || protocolID > static_cast<uint32_t>(INT32_MAX))
        return nullptr;
    return dynamic_cast<const VGenericProtocolDefinition*>(
        VDefinitionLibraryManager::VgetInstance().VgetDefinition(static_cast<int32_t>(protocolID)));
}
} // namespace

// --- the screen -------------------------------------------------------------------------------------------------

VConsoleGenericControlScreen::VConsoleGenericControlScreen()
{
    for (size_t index = 0; index < labels.size(); ++index)
    {
        labels[index].setText(vgetText(vlabelTextIDs[index]), juce::dontSendNotification);
        vstyleDialogCaption(labels[index]);
        addAndMakeVisible(labels[index]);
    }
    for (auto field : { deviceIP, valueMax, valueMin })
    {
        auto& editor = VgetEditor(field);
        vstyleDialogField(editor);
        editor.setTitle(VgetLabel(field).getText());
        editor.addListener(this);
        addAndMakeVisible(editor);
    }
    for (int32_t decimal = 0; decimal <= 3; ++decimal)
        decimalList.addItem(juce::String(decimal), decimal + 1);
    for (auto field : { decimals, protocol, writeMessage, writeReplyMessage, readMessage, readReplyMessage })
    {
        auto& list = VgetList(field);
        vstyleList(list);
        list.setTitle(VgetLabel(field).getText());
        list.addListener(this);
        addAndMakeVisible(list);
    }
    vfillProtocolList();
    vrefillMessageLists(vgetText(vnoneTextID), false);
    setSize(765, 370);
}

VConsoleGenericControlScreen::~VConsoleGenericControlScreen()
{
    for (auto* editor : { &ipEditor, &maxEditor, &minEditor })
        editor->removeListener(this);
}

juce::TextEditor& VConsoleGenericControlScreen::VgetEditor(Field field) noexcept
{
    return field == valueMax ? maxEditor : field == valueMin ? minEditor : ipEditor;
}

juce::ComboBox& VConsoleGenericControlScreen::VgetList(Field field) noexcept
{
    if (field >= writeMessage && field <= readReplyMessage)
        return messageLists[static_cast<size_t>(field - writeMessage)];
    return field == protocol ? protocolList : decimalList;
}

void VConsoleGenericControlScreen::vfillProtocolList()
{
    protocolList.clear(juce::dontSendNotification);
    protocolList.addItem(vgetText(vnoneTextID), noProtocolItem);
    for (const auto* entry :
         VDefinitionLibraryManager::VgetInstance().VgetDefinitionList(VDefinitionLibraryManager::genericProtocolLibrary))
        if (entry != nullptr && entry->VgetID() != noProtocolItem && entry->VgetID() != 0)
            protocolList.addItem(entry->VgetName(), entry->VgetID());
}

void VConsoleGenericControlScreen::vrefillMessageLists(const juce::String& firstItemText, bool withMessages)
{
    for (auto& list : messageLists)
    {
        list.clear(juce::dontSendNotification);
        if (firstItemText.isNotEmpty())
            list.addItem(firstItemText, noMessageItem);
        if (withMessages)
            for (int index = 0; index < messageIDs.size(); ++index)
                if (messageIDs[index] != 0 && messageIDs[index] != noMessageItem)
                    list.addItem(messageNames[index], messageIDs[index]);
    }
}

uint32_t VConsoleGenericControlScreen::vgetMessageID(Field field) const
{
    switch (field)
    {
        case writeMessage: return working.VgetWriteMsgID();
        case writeReplyMessage: return working.VgetWriteReplyID();
        case readMessage: return working.VgetReadMsgID();
        case readReplyMessage: return working.VgetReadReplyID();
        default: return 0;
    }
}

void VConsoleGenericControlScreen::vdropMissingMessageIDs()
{
    // As a list that lost its selected item reports it: the field of an id the list no longer offers becomes 0.
    for (auto field : { writeMessage, writeReplyMessage, readMessage, readReplyMessage })
    {
        const auto id = vgetMessageID(field);
        const auto& list = messageLists[static_cast<size_t>(field - writeMessage)];
        if (id != 0 && (id > static_cast<uint32_t>(INT32_MAX) || list.indexOfItemId(static_cast<int>(id)) < 0))
        {
            bool changed = false;
            switch (field)
            {
                case writeMessage: working.VsetWriteMsgID(0, changed); break;
                case writeReplyMessage: working.VsetWriteReplyID(0, changed); break;
                case readMessage: working.VsetReadMsgID(0, changed); break;
                default: working.VsetReadReplyID(0, changed); break;
            }
        }
    }
}

void VConsoleGenericControlScreen::VsetControlComponent(VControlBaseComponent* controlToEdit,
                                                        VDSPGenericParameterID* identity)
{
    control.Vwatch(controlToEdit);
    boundToControl = controlToEdit != nullptr;
    target = identity;
    if (target != nullptr)
        working.VcopyFrom(*target);
    if (working.VgetProtocol() == 0)
    {
        definition = nullptr;
        keyParameters = nullptr;
        keyParameterCount = 0;
        messageIDs.clear();
        messageNames.clear();
        vrefillMessageLists(vgetText(vnoneTextID), false);
        vdropMissingMessageIDs();
    }
    else if (const auto* found = vfindProtocol(working.VgetProtocol()))
    {
        definition = found;
        messageIDs.clear();
        messageNames.clear();
        found->VgetMessageList(messageIDs, messageNames);
        keyParameters = &found->VgetKeyParameters();
        keyParameterCount = static_cast<int32_t>(keyParameters->size());
        vrefillMessageLists(vgetText(vnoneTextID), true);
        vdropMissingMessageIDs();
    }
    else
    {
        // An unknown protocol (no library names it): nothing of another protocol is offered, and the control's
        // stored message ids are kept as they are.
        definition = nullptr;
        keyParameters = nullptr;
        keyParameterCount = 0;
        messageIDs.clear();
        messageNames.clear();
        vrefillMessageLists(vgetText(vnoneTextID), false);
    }
    vrebuildRows();
    vshowSelections();
    vshowValues();
    vupdateHeight();
}

void VConsoleGenericControlScreen::vprotocolChanged()
{
    const int selected = protocolList.getSelectedId();
    if (selected == 0)
        return;
    const uint32_t chosen = selected == noProtocolItem ? 0u : static_cast<uint32_t>(selected);
    bool changed = false;
    working.VsetProtocol(chosen, changed);
    if (changed)
    {
        if (chosen == 0)
        {
            // The key values stay in the identity; only the rows go.
            definition = nullptr;
            keyParameters = nullptr;
            keyParameterCount = 0;
            messageIDs.clear();
            messageNames.clear();
            vrefillMessageLists(vgetText(vunknownTextID), false);
            vdropMissingMessageIDs();
        }
        else if (const auto* found = vfindProtocol(chosen))
        {
            definition = found;
            messageIDs.clear();
            messageNames.clear();
            found->VgetMessageList(messageIDs, messageNames);
            found->VinitKeyAttributes(working);
            keyParameters = &found->VgetKeyParameters();
            keyParameterCount = static_cast<int32_t>(keyParameters->size());
            vrefillMessageLists({}, true);
            vdropMissingMessageIDs();
        }
        vrebuildRows();
        vupdateHeight();
    }
    vshowSelections();
    vshowValues();
}

void VConsoleGenericControlScreen::vrebuildRows()
{
    rows.VsetParameters(keyParameters);
    resized();
    repaint();
}

void VConsoleGenericControlScreen::vshowSelections()
{
    const auto decimal = working.VgetDSPDecimal();
    if (decimal >= 0 && decimal <= 3)
        decimalList.setSelectedId(decimal + 1, juce::dontSendNotification);
    else
        decimalList.setText(juce::String(decimal), juce::dontSendNotification); // no item: the value stays
    const auto protocolID = working.VgetProtocol();
    if (protocolID == 0)
        protocolList.setSelectedId(noProtocolItem, juce::dontSendNotification);
    else if (protocolID <= static_cast<uint32_t>(INT32_MAX) && protocolList.indexOfItemId(static_cast<int>(protocolID)) >= 0)
        protocolList.setSelectedId(static_cast<int>(protocolID), juce::dontSendNotification);
    else
        protocolList.setSelectedId(0, juce::dontSendNotification);
    for (auto field : { writeMessage, writeReplyMessage, readMessage, readReplyMessage })
    {
        auto& list = VgetList(field);
        const auto id = vgetMessageID(field);
        list.setSelectedId(id == 0 ? noMessageItem : static_cast<int>(id), juce::dontSendNotification);
    }
}

void VConsoleGenericControlScreen::vshowValues()
{
    ipEditor.setText(working.VgetIP(), false);
    maxEditor.setText(juce::String(working.VgetDSPMax()), false);
    minEditor.setText(juce::String(working.VgetDSPMin()), false);
    rows.VshowValues(working.VgetKeyAttributes());
}

void VConsoleGenericControlScreen::vupdateHeight()
{
    setSize(getWidth(), 360 + rowHeight * keyParameterCount);
}

void VConsoleGenericControlScreen::comboBoxChanged(juce::ComboBox* list)
{
    if (list == &protocolList)
    {
        vprotocolChanged();
        return;
    }
    if (list == &decimalList)
    {
        const int selected = decimalList.getSelectedId();
        // A stored count the list does not offer shows as text without an item: it stays until one is picked.
        if (selected == 0)
            return;
        bool changed = false;
        const int32_t decimal = selected - 1;
        if (decimal != working.VgetDSPDecimal() && decimal <= 4 && working.VsetDSPDecimal(decimal, changed))
            vshowSelections();
        return;
    }
    for (auto field : { writeMessage, writeReplyMessage, readMessage, readReplyMessage })
        if (list == &VgetList(field))
            vstoreMessage(field);
}

void VConsoleGenericControlScreen::vstoreMessage(Field field)
{
    const int selected = VgetList(field).getSelectedId();
    const uint32_t id = selected == noMessageItem || selected == 0 ? 0u : static_cast<uint32_t>(selected);
    bool changed = false;
    switch (field)
    {
        case writeMessage: working.VsetWriteMsgID(id, changed); break;
        case writeReplyMessage: working.VsetWriteReplyID(id, changed); break;
        case readMessage: working.VsetReadMsgID(id, changed); break;
        default: working.VsetReadReplyID(id, changed); break;
    }
    vshowSelections();
    vshowValues();
}

void VConsoleGenericControlScreen::vstoreRange(bool maximum, const juce::String& text)
{
    const auto typed = text.trim();
    if (! visDecimalText(typed))
        return;
    const double rounded = std::floor(vparseDouble(typed) + 0.5);
    if (! (rounded >= static_cast<double>(INT32_MIN) && rounded <= static_cast<double>(INT32_MAX)))
    {
        vshowWarningBox(vgetMessage(vwholeNumberMessageID) + "[-2147483648, 2147483647]");
        return;
    }
    const auto value = static_cast<int32_t>(rounded);
    bool changed = false;
    if (maximum ? ! working.VsetDSPMax(value, changed) : ! working.VsetDSPMin(value, changed))
        vshowWarningBox(vgetMessage(maximum ? vmaxBelowMinMessageID : vminAboveMaxMessageID));
    else if (changed)
        vshowSelections();
}

void VConsoleGenericControlScreen::VstoreEditedField(juce::TextEditor& editor)
{
    if (target != nullptr)
    {
        if (&editor == &ipEditor)
        {
            const auto typed = editor.getText().trim();
            if (typed.isNotEmpty())
            {
                if (vtextToIPValue(typed) != 0)
                    working.VsetIP(typed);
                else
                    vshowWarningBox(vgetMessage(vinvalidAddressMessageID));
            }
        }
        else if (&editor == &maxEditor || &editor == &minEditor)
        {
            vstoreRange(&editor == &maxEditor, editor.getText());
        }
        else
        {
            rows.VstoreValue(rows.VfindRow(editor), working.VgetKeyAttributes());
        }
    }
    vshowValues();
}

void VConsoleGenericControlScreen::VapplyToControl()
{
    if (target == nullptr)
        return;
    // A model change while the dialog was up may have deleted the control, and with it the identity.
    if (boundToControl && (control == nullptr || ! control->VgetParameterIDs().contains(target)))
        return;
    target->VcopyFrom(working);
    target->VcomputeKey64();
    target->VcomputeKey32();
    if (control != nullptr)
    {
        control->VrebuildParameterKeySet();
        control->VinitRangeFromGenericParameter();
    }
}

void VConsoleGenericControlScreen::paint(juce::Graphics& g)
{
    g.fillAll(VConsoleDialogColours::background);
    const auto w = static_cast<float>(getWidth());
    const std::array<float, 4> heights { 55.0f, 80.0f, 155.0f, static_cast<float>(rowHeight * keyParameterCount + 30) };
    g.setFont(juce::Font(VFontHeight12()));
    for (size_t section = 0; section < sectionTops.size(); ++section)
    {
        const auto top = sectionTops[section];
        g.setColour(VConsoleDialogColours::frame);
        g.drawRoundedRectangle(50.0f, static_cast<float>(top), w - 100.0f, heights[section], 5.0f, 1.0f);
        g.setColour(VConsoleDialogColours::sectionCaption);
        // The heading may use the frame's width: long translations stay whole.
        g.drawText(vgetText(vsectionTextIDs[section]), 55, top + 2, getWidth() - 110, 15, juce::Justification::centredLeft,
                   true);
    }
}

void VConsoleGenericControlScreen::resized()
{
    const int w = getWidth();
    // A caption is 100 px wide, or as wide as it needs in the language and font size: the captions of the left
    // column share the widest one's width, from 5 px inside the sections' frame at the most; the fields follow
    // them, 200 px wide and never beyond the frame.
    const auto needed = [this](Field field) { return vgetOneLineWidth(labels[static_cast<size_t>(field)]); };
    int leftWidth = 100;
    for (auto field : { deviceIP, valueMax, decimals, protocol, writeMessage, writeReplyMessage, readMessage,
                        readReplyMessage })
        leftWidth = juce::jmax(leftWidth, needed(field));
    const int leftX = juce::jmax(55, 170 - leftWidth);
    const auto place = [this, w](Field field, int x, int y, juce::Component& widget, int labelWidth) {
        labels[static_cast<size_t>(field)].setBounds(x, y, labelWidth, 20);
        const int widgetX = x + labelWidth + 5;
        widget.setBounds(widgetX, y, juce::jmax(40, juce::jmin(200, w - 55 - widgetX)), 20);
    };
    place(deviceIP, leftX, sectionTops[0] + 20, ipEditor, leftWidth);
    place(valueMax, leftX, sectionTops[1] + 20, maxEditor, leftWidth);
    place(valueMin, w / 2 + 20, sectionTops[1] + 20, minEditor, juce::jmax(100, needed(valueMin)));
    place(decimals, leftX, sectionTops[1] + 45, decimalList, leftWidth);
    place(protocol, leftX, sectionTops[2] + 20, protocolList, leftWidth);
    for (auto field : { writeMessage, writeReplyMessage, readMessage, readReplyMessage })
        place(field, leftX, sectionTops[2] + 20 + rowHeight * (field - protocol), VgetList(field), leftWidth);
    // the value fields end 5 px inside the section's frame (w - 50), not 30 px beyond it
    rows.VsetBounds(sectionTops[3] + 20, juce::jmax(0, w - 400));
}

// --- the dialog -------------------------------------------------------------------------------------------------

VConsoleGenericControlDialog& VConsoleGenericControlDialog::getInstance()
{
    return vholder().VgetOrCreate(
        [] { return std::unique_ptr<VConsoleGenericControlDialog>(new VConsoleGenericControlDialog()); });
}

void VConsoleGenericControlDialog::VdeleteInstance() { vholder().VdeleteInstance(); }

VConsoleGenericControlDialog::VConsoleGenericControlDialog() : VConsoleScreenDialog(initialWidth, 2)
{
    setSize(initialWidth, 610);
}

void VConsoleGenericControlDialog::VsetControlComponent(VControlBaseComponent* controlToEdit,
                                                        VDSPGenericParameterID* identityToEdit)
{
    screen->VsetControlComponent(controlToEdit, identityToEdit);
}

void VConsoleGenericControlDialog::buttonClicked(juce::Button* button)
{
    if (button == &okButton)
    {
        screen->VapplyToControl();
        VdeliverResult(okResult);
    }
    else if (button == &cancelButton)
    {
        VdeliverResult(cancelResult);
    }
}

