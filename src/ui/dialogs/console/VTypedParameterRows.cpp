#include "ui/dialogs/console/VTypedParameterRows.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "identities/VDeviceGenericParameterID.h"
#include "model/VTypedValueCodec.h"
#include "net/VGenericProtocolDefinition.h"
#include "ui/dialogs/console/VConsoleDialogs.h"

#include <cmath>

namespace
{
constexpr int32_t vnotStoredMessageID = 270;
template <typename Widget>
Widget* vrowOf(const std::vector<std::unique_ptr<Widget>>& widgets, int32_t row)
{
    return row >= 0 && row < static_cast<int32_t>(widgets.size()) ? widgets[static_cast<size_t>(row)].get() : nullptr;
}
} // namespace

VTypedParameterRows::VTypedParameterRows(juce::Component& owner, juce::TextEditor::Listener& editorListener)
    : screen(owner), listener(editorListener)
{
}

VTypedParameterRows::~VTypedParameterRows()
{
    for (auto& editor : valueEditors)
        editor->removeListener(&listener);
}

void VTypedParameterRows::VsetParameters(const std::vector<VGenericParameterDeclaration>* parameterDeclarations)
{
    declarations = parameterDeclarations;
    const size_t rows = declarations != nullptr ? declarations->size() : 0;
    for (size_t row = rows; row < valueEditors.size(); ++row)
        valueEditors[row]->removeListener(&listener);
    nameLabels.resize(std::min(nameLabels.size(), rows));
    typeLabels.resize(std::min(typeLabels.size(), rows));
    valueEditors.resize(std::min(valueEditors.size(), rows));
    for (size_t row = 0; row < rows; ++row)
    {
        if (row == valueEditors.size())
        {
            nameLabels.push_back(std::make_unique<juce::Label>());
            typeLabels.push_back(std::make_unique<juce::Label>());
            valueEditors.push_back(std::make_unique<juce::TextEditor>());
            vstyleDialogCaption(*nameLabels.back());
            vstyleDialogCaption(*typeLabels.back());
            vstyleDialogField(*valueEditors.back());
            valueEditors.back()->addListener(&listener);
            screen.addAndMakeVisible(*nameLabels.back());
            screen.addAndMakeVisible(*typeLabels.back());
            screen.addAndMakeVisible(*valueEditors.back());
        }
        const auto& declaration = (*declarations)[row];
        nameLabels[row]->setText(declaration.name + " :", juce::dontSendNotification);
        typeLabels[row]->setText(vgetDataTypeText(declaration.type), juce::dontSendNotification);
        valueEditors[row]->setTitle(declaration.name);
    }
}

int32_t VTypedParameterRows::vtypeOf(size_t row) const
{
    return declarations != nullptr && row < declarations->size() ? (*declarations)[row].type : 0;
}

void VTypedParameterRows::VshowValues(const VDeviceGenericParameterID& list)
{
    for (size_t row = 0; row < valueEditors.size(); ++row)
    {
        const auto index = static_cast<uint32_t>(row);
        const auto type = vtypeOf(row);
        // A list saved with another version of the protocol may lack the entry or hold another type there.
        const bool matches = static_cast<int32_t>(row) < list.VgetEntryCount() && list.VgetEntryType(index) == type;
        valueEditors[row]->setText(
            matches ? VformatTypedValue(type, list.VgetEntryStart(index), list.VgetEntrySize(index)) : juce::String(),
            false);
    }
}

int32_t VTypedParameterRows::VfindRow(const juce::TextEditor& editor) const
{
    for (size_t row = 0; row < valueEditors.size(); ++row)
        if (valueEditors[row].get() == &editor)
            return static_cast<int32_t>(row);
    return -1;
}

void VTypedParameterRows::VstoreValue(int32_t row, VDeviceGenericParameterID& list) const
{
    const auto* editor = vrowOf(valueEditors, row);
    if (editor == nullptr)
        return;
    const auto type = vtypeOf(static_cast<size_t>(row));
    const auto value = VparseTypedValue(type, editor->getText());
    if (value.VisRefused())
        vshowWarningBox(value.VgetMessageText());
    else if (value.VisAccepted())
    {
        const auto index = static_cast<uint32_t>(row);
        const bool stored = list.VsetDevAttrOfType(type, index, value.bytes.data(),
                                                   static_cast<uint32_t>(value.bytes.size()));
        // An entry of the row's type that refuses the value has no room left for it: said, not dropped. (A row
        // beyond the list, or of another type, shows nothing and takes nothing.)
        if (! stored && row < list.VgetEntryCount() && list.VgetEntryType(index) == type)
            vshowWarningBox(vgetMessage(vnotStoredMessageID));
    }
}

void VTypedParameterRows::VsetBounds(int32_t top, int32_t valueWidth)
{
    // The type column is 150 px, or as wide as its longest text needs in the language and font size
    // ("Vorzeichenlose 8-Bit-Ganzzahl"); the values give it the room and end where they would.
    int typeWidth = 150;
    for (const auto& label : typeLabels)
        typeWidth = juce::jmax(typeWidth, vgetOneLineWidth(*label));
    const int valueRight = 345 + valueWidth;
    const int valueX = 175 + typeWidth + 20;
    for (size_t row = 0; row < valueEditors.size(); ++row)
    {
        const int y = top + rowHeight * static_cast<int>(row);
        nameLabels[row]->setBounds(70, y, 100, 20);
        typeLabels[row]->setBounds(175, y, typeWidth, 20);
        valueEditors[row]->setBounds(valueX, y, juce::jmax(40, valueRight - valueX), 20);
    }
}

juce::TextEditor* VTypedParameterRows::VgetValueEditor(int32_t row) const { return vrowOf(valueEditors, row); }
const juce::Label* VTypedParameterRows::VgetNameLabel(int32_t row) const { return vrowOf(nameLabels, row); }
const juce::Label* VTypedParameterRows::VgetTypeLabel(int32_t row) const { return vrowOf(typeLabels, row); }
