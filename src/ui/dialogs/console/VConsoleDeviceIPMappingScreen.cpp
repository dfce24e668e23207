#include "ui/dialogs/console/VConsoleDeviceIPMappingScreen.h"

#include "devices/identities/VDeviceGenericParameterID.h"
#include "net/VGenericProtocolDefinition.h"

namespace
{
constexpr int32_t vmargin = 10;
constexpr int32_t vlabelWidth = 200;
constexpr const char* vipLabelText = "Control IP Address";
} // namespace

VConsoleDeviceIPMappingScreen::VConsoleDeviceIPMappingScreen()
{
    ipLabel.setText(vipLabelText, juce::dontSendNotification);
    ipLabel.setColour(juce::Label::textColourId, juce::Colours::black);
    addAndMakeVisible(ipLabel);
    addAndMakeVisible(ipEditor);
}

VConsoleDeviceIPMappingScreen::~VConsoleDeviceIPMappingScreen() = default;

void VConsoleDeviceIPMappingScreen::VsetMappingData(const juce::String& controlIP,
                                                    VDeviceGenericParameterID* attributes,
                                                    const std::vector<VGenericParameterDeclaration>* parameters)
{
    attributeList = attributes;
    parameterList = parameters;
    ipEditor.setText(controlIP, false);
    nameLabels.clear();
    valueEditors.clear();
    if (parameters != nullptr)
        for (size_t index = 0; index < parameters->size(); ++index)
        {
            auto label = std::make_unique<juce::Label>();
            label->setText((*parameters)[index].name, juce::dontSendNotification);
            label->setColour(juce::Label::textColourId, juce::Colours::black);
            auto editor = std::make_unique<juce::TextEditor>();
            if (attributes != nullptr && static_cast<int32_t>(index) < attributes->VgetEntryCount())
                editor->setText(attributes->VgetDevAttrText(static_cast<uint32_t>(index)), false);
            addAndMakeVisible(*label);
            addAndMakeVisible(*editor);
            nameLabels.push_back(std::move(label));
            valueEditors.push_back(std::move(editor));
        }
    resized();
}

juce::TextEditor* VConsoleDeviceIPMappingScreen::VgetValueEditor(int32_t row) const
{
    return row >= 0 && row < VgetRowCount() ? valueEditors[static_cast<size_t>(row)].get() : nullptr;
}

bool VConsoleDeviceIPMappingScreen::VapplyParameters()
{
    if (attributeList == nullptr || parameterList == nullptr)
        return true;
    bool allTaken = true;
    for (size_t index = 0; index < valueEditors.size() && index < parameterList->size(); ++index)
    {
        const auto type = (*parameterList)[index].type;
        VDeviceGenericParameterID typed;
        if (! VGenericProtocolDefinition::VappendTypedDefault(typed, type, valueEditors[index]->getText().trim())
            || ! attributeList->VsetDevAttrOfType(type, static_cast<uint32_t>(index), typed.VgetEntryStart(0),
                                                  typed.VgetEntrySize(0)))
            allTaken = false;
    }
    return allTaken;
}

void VConsoleDeviceIPMappingScreen::resized()
{
    auto y = vmargin;
    const auto valueWidth = juce::jmax(40, getWidth() - 3 * vmargin - vlabelWidth);
    ipLabel.setBounds(vmargin, y, vlabelWidth, rowHeight - 3);
    ipEditor.setBounds(2 * vmargin + vlabelWidth, y, valueWidth, rowHeight - 3);
    for (size_t index = 0; index < valueEditors.size(); ++index)
    {
        y += rowHeight;
        nameLabels[index]->setBounds(vmargin, y, vlabelWidth, rowHeight - 3);
        valueEditors[index]->setBounds(2 * vmargin + vlabelWidth, y, valueWidth, rowHeight - 3);
    }
}

void VConsoleDeviceIPMappingScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xFFD3D3D3));
}
