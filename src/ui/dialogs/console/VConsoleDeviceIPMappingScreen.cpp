#include "ui/dialogs/console/VConsoleDeviceIPMappingScreen.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "net/VGenericProtocolDefinition.h"
#include "ui/dialogs/console/VConsoleDialogs.h"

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
}

void VConsoleDeviceIPMappingScreen::VsetMappingData(const juce::String& controlIP,
                                                    VDeviceGenericParameterID* parameters,
                                                    const std::vector<VGenericParameterDeclaration>* parameterDefinitions,
                                                    VComponent* owner)
{
    device.Vwatch(owner);
    boundToDevice = owner != nullptr;
    definitions = parameterDefinitions;
    storedAddress = controlIP;
    callerParameters = parameters;
    if (parameters != nullptr)
        workingCopy.VcopyAttributes(parameters);
    else
        workingCopy = VDeviceGenericParameterID(); // nothing of the device shown before
    VbuildParameterRows();
    VshowValues();
    hasParameters = rows.VgetRowCount() > 0;
    setSize(getWidth(), hasParameters ? 105 + rowHeight * rows.VgetRowCount() : 65);
    resized();
    repaint();
}

void VConsoleDeviceIPMappingScreen::VbuildParameterRows()
{
    rows.VsetParameters(definitions);
}

void VConsoleDeviceIPMappingScreen::VshowValues()
{
    addressEditor.setText(storedAddress, false);
    rows.VshowValues(workingCopy);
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
        rows.VstoreValue(rows.VfindRow(editor), workingCopy);
    }
    VshowValues();
}

void VConsoleDeviceIPMappingScreen::VcopyParameters()
{
    // A model change while the dialog was up may have deleted the device, and with it the list.
    if (callerParameters != nullptr && (! boundToDevice || device != nullptr))
        callerParameters->VcopyAttributes(&workingCopy);
}

void VConsoleDeviceIPMappingScreen::VsetIPText(const juce::String& text)
{
    storedAddress = text;
    addressEditor.setText(text, false);
}

void VConsoleDeviceIPMappingScreen::resized()
{
    const int w = getWidth();
    addressLabel.setBounds(70, 30, 100, 20);
    addressEditor.setBounds(175, 30, w - 245, 20);
    rows.VsetBounds(95, w - 415);
}

void VConsoleDeviceIPMappingScreen::paint(juce::Graphics& g)
{
    const auto w = static_cast<float>(getWidth());
    g.fillAll(VConsoleDialogColours::background);
    g.setColour(VConsoleDialogColours::frame);
    g.drawRoundedRectangle(50.0f, static_cast<float>(addressBoxTop), w - 100.0f, 55.0f, 5.0f, 1.0f);
    if (hasParameters)
        g.drawRoundedRectangle(50.0f, static_cast<float>(parameterBoxTop), w - 100.0f,
                               static_cast<float>(30 + rowHeight * rows.VgetRowCount()), 5.0f, 1.0f);
    // The headings may use the frames' width: long translations stay whole.
    vdrawSectionHeading(g, vgetText(vaddressHeadingTextID), { 55, 12, getWidth() - 110, 15 },
                        VConsoleDialogColours::background);
    if (hasParameters)
        vdrawSectionHeading(g, vgetText(vparameterHeadingTextID), { 55, 77, getWidth() - 110, 15 },
                            VConsoleDialogColours::background);
}
