#include "VNetworkSettingsScreen.h"

#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "proxy/VPhysicalDevice.h"
#include "ui/kit/VLookAndFeel.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
constexpr int32_t badPortMessage = 256;
constexpr int32_t notSentMessage = 55;
constexpr int32_t dhcpOnTextID = 234;
constexpr int32_t dhcpOffTextID = 235;
constexpr int32_t interfaceTextID = 168; // "Interface ", followed by its number
// the rows' captions: address, port, mask, gateway, DHCP
constexpr int32_t addressTextID = 22;
constexpr int32_t portTextID = 612;
constexpr int32_t maskTextID = 231;
constexpr int32_t gatewayTextID = 232;
constexpr int32_t dhcpTextID = 233;
constexpr int32_t rowStep = 25;
} // namespace

VNetworkSettingsScreen::VNetworkSettingsScreen(const Form& screenForm) : form(screenForm)
{
    for (auto* editor : { &addressEditor, &portEditor, &maskEditor, &gatewayEditor })
    {
        vprepareEditor(*editor);
        editor->addListener(this);
    }
    dhcpToggle.setButtonText(vgetText(dhcpOnTextID));
    dhcpToggle.setClickingTogglesState(true);
    changeButton.setButtonText(vgetText(228));
    applyButton.setButtonText(vgetText(225));
    cancelButton.setButtonText(vgetText(80));
    for (juce::Button* button :
         std::initializer_list<juce::Button*> { &dhcpToggle, &changeButton, &applyButton, &cancelButton })
        button->addListener(this);

    confirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? form.confirmedMessage : notConfirmedMessage));
        VrefreshInterfaceFields();
        repaint();
    };
}

VNetworkSettingsScreen::~VNetworkSettingsScreen()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VNetworkSettingsScreen::VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces)
{
    consoleInterfaces = std::move(interfaces);
}

juce::Array<juce::Component*> VNetworkSettingsScreen::vrows()
{
    juce::Array<juce::Component*> rows { &addressEditor };
    if (form.portField)
        rows.add(&portEditor);
    rows.add(&maskEditor);
    rows.add(&gatewayEditor);
    if (form.dhcpToggle)
        rows.add(&dhcpToggle);
    return rows;
}

juce::Array<int32_t> VNetworkSettingsScreen::vrowCaptions() const
{
    juce::Array<int32_t> captions { addressTextID };
    if (form.portField)
        captions.add(portTextID);
    captions.add(maskTextID);
    captions.add(gatewayTextID);
    if (form.dhcpToggle)
        captions.add(dhcpTextID);
    return captions;
}

int32_t VNetworkSettingsScreen::vfieldWidth() const
{
    // the Dante interface's fields fill the first of two interface columns
    return form.danteInterface ? vvalueWidth(getWidth()) / 2 - 5 : vvalueWidth(getWidth());
}

int32_t VNetworkSettingsScreen::vsectionHeight() const
{
    // four rows and the buttons, below a heading row over the Dante interface's column
    return form.danteInterface ? 180 : 155;
}

void VNetworkSettingsScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    editing = false;
    sectionShown = vshowsSettingsOf(device);
    const bool online = device != nullptr && device->VisOnline();
    int32_t y = form.sectionTop;
    if (sectionShown)
    {
        for (auto* row : vrows())
            vshowChild(*this, *row);
        VrefreshInterfaceFields();
        VsetInterfaceEditable(false);
        vshowChild(*this, changeButton);
        changeButton.setEnabled(online && vcanChange());
        vremoveChild(*this, applyButton);
        vremoveChild(*this, cancelButton);
        y += vsectionHeight() + 10;
    }
    else
    {
        for (juce::Component* child : std::initializer_list<juce::Component*> {
                 &addressEditor, &portEditor, &maskEditor, &gatewayEditor, &dhcpToggle, &changeButton, &applyButton,
                 &cancelButton })
            vremoveChild(*this, *child);
    }
    y = vlayOutBelowSection(y, online);
    setBounds(0, 0, getWidth(), y);
    resized();
    repaint();
}

int32_t VNetworkSettingsScreen::vlayOutBelowSection(int32_t y, bool)
{
    return y;
}

void VNetworkSettingsScreen::VreleasePhysicalDevice()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VNetworkSettingsScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    VrefreshInterfaceFields();
    confirmation.VdeviceReported();
}

const uint8_t* VNetworkSettingsScreen::vreported(Value value) const
{
    auto* device = VgetPhysicalDevice();
    if (! vshowsSettingsOf(device))
        return nullptr;
    switch (value)
    {
        case Value::mask: return form.danteInterface ? device->VgetDanteDeviceSubnetMask(0) : device->VgetDeviceSubnetMask();
        case Value::gateway: return form.danteInterface ? device->VgetDanteDeviceGateway(0) : device->VgetDeviceGateway();
        case Value::address: break;
    }
    return form.danteInterface ? device->VgetDanteDeviceIp(0) : device->VgetDeviceIP();
}

bool VNetworkSettingsScreen::vreportedDHCP() const
{
    auto* device = VgetPhysicalDevice();
    if (! form.dhcpToggle || ! vshowsSettingsOf(device))
        return false;
    return form.danteInterface ? device->VgetDanteDeviceDHCP(0) : device->VisDeviceDHCP();
}

void VNetworkSettingsScreen::VrefreshInterfaceFields()
{
    if (editing || ! vshowsSettingsOf(VgetPhysicalDevice()))
        return;
    address = vtoIPBytes(vreported(Value::address));
    mask = vtoIPBytes(vreported(Value::mask));
    gateway = vtoIPBytes(vreported(Value::gateway));
    addressEditor.setText(vipToText(address.data()), true);
    maskEditor.setText(vipToText(mask.data()), true);
    gatewayEditor.setText(vipToText(gateway.data()), true);
    if (form.portField)
    {
        port = vreportedPort();
        portEditor.setText(juce::String(port), true);
    }
    if (form.dhcpToggle)
    {
        dhcp = vreportedDHCP();
        dhcpToggle.setToggleState(dhcp, juce::dontSendNotification);
        dhcpToggle.setButtonText(vgetText(dhcp ? dhcpOnTextID : dhcpOffTextID));
    }
}

void VNetworkSettingsScreen::VsetInterfaceEditable(bool editable)
{
    dhcpToggle.setEnabled(editable);
    const bool open = editable && ! dhcp;
    for (auto* editor : { &addressEditor, &portEditor, &maskEditor, &gatewayEditor })
        vsetFieldOpen(*editor, open);
}

VAddressField VNetworkSettingsScreen::vfield(juce::TextEditor& editor)
{
    // looked up when asked: a refused text is restored after its warning, during which the device may go
    if (&editor == &maskEditor)
        return { editor, mask, [this] { return vreported(Value::mask); } };
    if (&editor == &gatewayEditor)
        return { editor, gateway, [this] { return vreported(Value::gateway); } };
    return { editor, address, [this] { return vreported(Value::address); } };
}

bool VNetworkSettingsScreen::vreadPort(bool store)
{
    uint16_t parsed = 0;
    if (vparsePortText(portEditor.getText(), parsed))
    {
        if (store)
            port = parsed;
        return true;
    }
    vshowWarningBox(vgetMessage(badPortMessage));
    portEditor.setText(juce::String(port), true);
    return false;
}

bool VNetworkSettingsScreen::VreadInterfaceFields()
{
    if (! vshowsSettingsOf(VgetPhysicalDevice()))
        return true;
    // the toggle first: with DHCP on the typed addresses are not judged for their meaning
    if (form.dhcpToggle)
        dhcp = dhcpToggle.getToggleState();
    // in the order of the screen: a port below the address is read before the mask and the gateway
    if (form.portField && ! (vreadAddressField(vfield(addressEditor)) && vreadPort(true)))
        return false;
    return vreadNetworkFields(vfield(addressEditor), vfield(maskEditor), vfield(gatewayEditor), vsettingsUseDHCP());
}

void VNetworkSettingsScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (! vshowsSettingsOf(VgetPhysicalDevice()))
        return;
    if (form.portField && &editor == &portEditor)
        vreadPort(false);
    else if (&editor == &addressEditor || &editor == &maskEditor || &editor == &gatewayEditor)
        vreadAddressField(vfield(editor));
}

void VNetworkSettingsScreen::veditingChanged(bool) {}

void VNetworkSettingsScreen::vleaveEditing()
{
    editing = false;
    VsetInterfaceEditable(false);
    vshowEditingButtons(*this, changeButton, applyButton, cancelButton, false);
    veditingChanged(false);
}

bool VNetworkSettingsScreen::vapply()
{
    auto* device = VgetPhysicalDevice();
    if (! vshowsSettingsOf(device) || ! vcanChange() || ! VreadInterfaceFields() || ! VisStillAttached(device))
        return false;
    const auto name = form.danteInterface ? device->VgetDanteDeviceName() : device->VgetDeviceName();
    if (! vshowOkCancelBox(vnetworkChangeQuestion(form.questionMessage, name, address, vsettingsUseDHCP(),
                                                  consoleInterfaces))
        || ! VisStillAttached(device) || ! vreadyToSend())
        return false;
    if (! vsend())
    {
        vshowInformationMessage(vgetMessage(notSentMessage));
        return false;
    }
    sentAddress = address;
    sentMask = mask;
    sentGateway = gateway;
    sentPort = port;
    sentDHCP = dhcp;
    // the device may come back under its new address: any report that shows the settings confirms them
    confirmation.VstartWaiting([this] { return vreportsSentSettings(); });
    return true;
}

bool VNetworkSettingsScreen::vreportsSentSettings() const
{
    if (! vshowsSettingsOf(VgetPhysicalDevice()))
        return false;
    if (form.dhcpToggle && vreportedDHCP() != sentDHCP)
        return false;
    if (form.dhcpToggle && sentDHCP)
        return true;
    if (vtoIPBytes(vreported(Value::address)) != sentAddress)
        return false;
    // the device's identity reports its Dante interface's address only
    if (form.danteInterface)
        return true;
    return vtoIPBytes(vreported(Value::mask)) == sentMask && vtoIPBytes(vreported(Value::gateway)) == sentGateway
           && (! form.portField || vreportedPort() == sentPort);
}

void VNetworkSettingsScreen::buttonClicked(juce::Button* button)
{
    if (button == &dhcpToggle)
    {
        dhcp = dhcpToggle.getToggleState();
        dhcpToggle.setButtonText(vgetText(dhcp ? dhcpOnTextID : dhcpOffTextID));
        VsetInterfaceEditable(true);
    }
    else if (button == &changeButton)
    {
        editing = true;
        VsetInterfaceEditable(true);
        if (addressEditor.isShowing()) // a screen not on screen yet (or in a test) cannot take the focus
            addressEditor.grabKeyboardFocus();
        vshowEditingButtons(*this, changeButton, applyButton, cancelButton, true);
        veditingChanged(true);
    }
    else if (button == &applyButton)
    {
        const bool sent = vapply();
        vleaveEditing();
        if (! sent)
            VrefreshInterfaceFields(); // what was not sent is not shown as the device's
    }
    else if (button == &cancelButton)
    {
        editing = false;
        VrefreshInterfaceFields();
        vleaveEditing();
    }
    resized();
    repaint();
}

void VNetworkSettingsScreen::resized()
{
    if (! sectionShown)
        return;
    int32_t y = form.sectionTop + (form.danteInterface ? 45 : 20);
    for (auto* row : vrows())
    {
        row->setBounds(valueX, y, vfieldWidth(), rowHeight);
        y += rowStep;
    }
    vlayOutEditingButtons(getWidth(), y, changeButton, applyButton, cancelButton);
}

void VNetworkSettingsScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    if (! sectionShown)
        return;
    const int32_t top = form.sectionTop;
    vdrawSection(g, getWidth(), top, vsectionHeight(), vgetText(form.sectionTextID),
                 confirmation.VisWaiting() ? vgetMessage(requestSentMessage) : juce::String());
    int32_t y = top + 20;
    if (form.danteInterface)
    {
        VLookAndFeel::VdrawCaption(g, vgetText(interfaceTextID) + "1", { valueX, y, vfieldWidth(), rowHeight },
                                   juce::Justification::centred, vlabelFont(), juce::Colour(label),
                                   juce::Colour(background));
        y += rowStep;
    }
    for (const auto caption : vrowCaptions())
    {
        vdrawLabel(g, vgetText(caption), y);
        y += rowStep;
    }
}
