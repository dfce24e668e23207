#include "ui/dialogs/console/VConsoleDeviceIPMappingScreen.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "model/VTypedValueCodec.h"
#include "net/VGenericProtocolDefinition.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/boxes/VMessageBoxes.h"

namespace
{
constexpr int32_t vaddressLabelTextID = 429;   // "Device IP"
constexpr int32_t vaddressHeadingTextID = 641; // "Please enter the IP address for device control network interface"
constexpr int32_t vparameterHeadingTextID = 656; // "Device Specific Parameters"
constexpr int32_t vinvalidAddressMessageID = 53;


} // namespace

VConsoleDeviceIPMappingScreen::VConsoleDeviceIPMappingScreen()
{
    addressLabel.setText(vgetText(vaddressLabelTextID), juce::dontSendNotification);
    vstyleDialogCaption(addressLabel);
    addAndMakeVisible(addressLabel);
    vstyleDialogField(addressEditor);
    addressEditor.setTitle(addressLabel.getText());
    addressEditor.addListener(this);
    addAndMakeVisible(addressEditor);
    setSize(620, 65);
}

VConsoleDeviceIPMappingScreen::~VConsoleDeviceIPMappingScreen()
{
    addressEditor.removeListener(this);
    for (auto& editor : valueEditors)
        editor->removeListener(this);
}

void VConsoleDeviceIPMappingScreen::VsetMappingData(const juce::String& controlIP,
                                                    VDeviceGenericParameterID* parameters,
                                                    const std::vector<VGenericParameterDeclaration>* parameterDefinitions)
{
    definitions = parameterDefinitions;
    storedAddress = controlIP;
    callerParameters = parameters;
    if (parameters != nullptr)
        workingCopy.VcopyAttributes(parameters);
    rowCount = definitions != nullptr ? static_cast<int32_t>(definitions->size()) : 0;
    VbuildParameterRows();
    VshowValues();
    hasParameters = rowCount > 0;
    setSize(getWidth(), hasParameters ? 105 + rowHeight * rowCount : 65);
    resized();
    repaint();
}

void VConsoleDeviceIPMappingScreen::VbuildParameterRows()
{
    const auto rows = static_cast<size_t>(definitions != nullptr ? rowCount : 0);
    for (size_t row = rows; row < valueEditors.size(); ++row)
        valueEditors[row]->removeListener(this);
    nameLabels.resize(std::min(nameLabels.size(), rows));
    typeLabels.resize(std::min(typeLabels.size(), rows));
    valueEditors.resize(std::min(valueEditors.size(), rows));
    for (size_t row = 0; row < rows; ++row)
    {
        if (row == nameLabels.size())
        {
            nameLabels.push_back(std::make_unique<juce::Label>());
            typeLabels.push_back(std::make_unique<juce::Label>());
            valueEditors.push_back(std::make_unique<juce::TextEditor>());
            vstyleDialogCaption(*nameLabels.back());
            vstyleDialogCaption(*typeLabels.back());
            vstyleDialogField(*valueEditors.back());
            valueEditors.back()->addListener(this);
            addAndMakeVisible(*nameLabels.back());
            addAndMakeVisible(*typeLabels.back());
            addAndMakeVisible(*valueEditors.back());
        }
        const auto& definition = (*definitions)[row];
        nameLabels[row]->setText(definition.name + " :", juce::dontSendNotification);
        typeLabels[row]->setText(VgetTypedValueTypeName(definition.type), juce::dontSendNotification);
        valueEditors[row]->setTitle(definition.name);
    }
}

int32_t VConsoleDeviceIPMappingScreen::vtypeOfRow(int32_t row) const
{
    return definitions != nullptr && row >= 0 && row < static_cast<int32_t>(definitions->size())
               ? (*definitions)[static_cast<size_t>(row)].type
               : 0;
}

void VConsoleDeviceIPMappingScreen::VshowValues()
{
    addressEditor.setText(storedAddress, false);
    for (size_t row = 0; row < valueEditors.size(); ++row)
    {
        const auto index = static_cast<uint32_t>(row);
        const auto type = vtypeOfRow(static_cast<int32_t>(row));
        // A missing entry, or one of another type (a list saved with another protocol version), shows nothing.
        const bool matches = static_cast<int32_t>(row) < workingCopy.VgetEntryCount()
                             && workingCopy.VgetEntryType(index) == type;
        valueEditors[row]->setText(matches ? VformatTypedValue(type, workingCopy.VgetEntryStart(index),
                                                               workingCopy.VgetEntrySize(index))
                                           : juce::String(),
                                   false);
    }
}

void VConsoleDeviceIPMappingScreen::VstoreEditedField(juce::TextEditor& editor)
{
    if (&editor == &addressEditor)
    {
        const auto typed = editor.getText().trim();
        if (typed.isNotEmpty())
        {
            uint8_t address[4] {};
            if (vtextToIP(typed, address) && vtextToIPValue(typed) != 0)
                storedAddress = typed;
            else
                vshowWarningBox(vgetMessage(vinvalidAddressMessageID));
        }
    }
    else
    {
        for (size_t row = 0; row < valueEditors.size(); ++row)
        {
            if (valueEditors[row].get() != &editor)
                continue;
            const auto type = vtypeOfRow(static_cast<int32_t>(row));
            const auto value = VparseTypedValue(type, editor.getText());
            if (value.VisRefused())
                vshowWarningBox(value.VgetMessageText());
            else if (value.VisAccepted())
                // Refused without a word when the entry is missing or of another type.
                workingCopy.VsetDevAttrOfType(type, static_cast<uint32_t>(row), value.bytes.data(),
                                              static_cast<uint32_t>(value.bytes.size()));
            break;
        }
    }
    VshowValues();
}

void VConsoleDeviceIPMappingScreen::VcopyParameters()
{
    if (callerParameters != nullptr)
        callerParameters->VcopyAttributes(&workingCopy);
}

void VConsoleDeviceIPMappingScreen::VsetIPText(const juce::String& text)
{
    storedAddress = text;
    addressEditor.setText(text, false);
}

juce::TextEditor* VConsoleDeviceIPMappingScreen::VgetValueEditor(int32_t row) const
{
    return row >= 0 && row < static_cast<int32_t>(valueEditors.size()) ? valueEditors[static_cast<size_t>(row)].get()
                                                                         : nullptr;
}

const juce::Label* VConsoleDeviceIPMappingScreen::VgetNameLabel(int32_t row) const
{
    return row >= 0 && row < static_cast<int32_t>(nameLabels.size()) ? nameLabels[static_cast<size_t>(row)].get()
                                                                       : nullptr;
}

const juce::Label* VConsoleDeviceIPMappingScreen::VgetTypeLabel(int32_t row) const
{
    return row >= 0 && row < static_cast<int32_t>(typeLabels.size()) ? typeLabels[static_cast<size_t>(row)].get()
                                                                       : nullptr;
}

void VConsoleDeviceIPMappingScreen::resized()
{
    const int w = getWidth();
    addressLabel.setBounds(70, 30, 100, 20);
    addressEditor.setBounds(175, 30, w - 245, 20);
    for (size_t row = 0; row < valueEditors.size(); ++row)
    {
        const int y = 95 + rowHeight * static_cast<int>(row);
        nameLabels[row]->setBounds(70, y, 100, 20);
        typeLabels[row]->setBounds(175, y, 150, 20);
        valueEditors[row]->setBounds(345, y, w - 415, 20);
    }
}

void VConsoleDeviceIPMappingScreen::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    g.fillAll(VConsoleDialogColours::background);
    g.setColour(VConsoleDialogColours::frame);
    g.drawRoundedRectangle(50.0f, static_cast<float>(addressBoxTop), w - 100.0f, 55.0f, 5.0f, 1.0f);
    if (hasParameters)
        g.drawRoundedRectangle(50.0f, static_cast<float>(parameterBoxTop), w - 100.0f,
                               static_cast<float>(30 + rowHeight * rowCount), 5.0f, 1.0f);
    g.setColour(VConsoleDialogColours::sectionCaption);
    g.setFont(juce::Font(VFontHeight12()));
    // The headings may use the frames' width: long translations stay whole.
    g.drawText(vgetText(vaddressHeadingTextID), 55, 12, getWidth() - 110, 15, juce::Justification::centredLeft, true);
    if (hasParameters)
        g.drawText(vgetText(vparameterHeadingTextID), 55, 77, getWidth() - 110, 15, juce::Justification::centredLeft,
                   true);
}
