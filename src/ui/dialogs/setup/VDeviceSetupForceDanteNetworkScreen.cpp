#include "VDeviceSetupForceDanteNetworkScreen.h"

#include "VAddressFields.h"
#include "VSetupScreenLook.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "boxes/VMessageBoxes.h"
#include "ui/kit/VLookAndFeel.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
constexpr uint8_t zeroAddress[4] = { 0, 0, 0, 0 };

} // namespace

VDeviceSetupForceDanteNetworkScreen::VDeviceSetupForceDanteNetworkScreen()
{
    for (auto* editor : { &addressEditor, &maskEditor, &gatewayEditor })
    {
        vprepareEditor(*editor);
        editor->addListener(this);
    }
    dhcpToggle.setButtonText(vgetText(234));
    dhcpToggle.setClickingTogglesState(true);
    changeButton.setButtonText(vgetText(228));
    applyButton.setButtonText(vgetText(225));
    cancelButton.setButtonText(vgetText(80));
    for (juce::Button* button : std::initializer_list<juce::Button*> { &dhcpToggle, &changeButton, &applyButton,
                                                                       &cancelButton })
        button->addListener(this);

    confirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? 231 : notConfirmedMessage));
        VrefreshInterfaceFields();
        repaint();
    };
}

VDeviceSetupForceDanteNetworkScreen::~VDeviceSetupForceDanteNetworkScreen()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VDeviceSetupForceDanteNetworkScreen::VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces)
{
    consoleInterfaces = std::move(interfaces);
}

void VDeviceSetupForceDanteNetworkScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    editing = false;
    sectionShown = device != nullptr;
    const bool online = device != nullptr && device->VisOnline();
    int32_t height = 80;
    if (sectionShown)
    {
        VrefreshInterfaceFields();
        for (juce::Component* child : std::initializer_list<juce::Component*> { &addressEditor, &maskEditor,
                                                                                &gatewayEditor, &dhcpToggle })
            vshowChild(*this, *child);
        VsetInterfaceEditable(false);
        sectionTop = 80;
        height = 270;
        vshowChild(*this, changeButton);
        changeButton.setEnabled(online);
        vremoveChild(*this, applyButton);
        vremoveChild(*this, cancelButton);
    }
    else
    {
        for (juce::Component* child : std::initializer_list<juce::Component*> { &addressEditor, &maskEditor,
                                                                                &gatewayEditor, &dhcpToggle,
                                                                                &changeButton, &applyButton,
                                                                                &cancelButton })
            vremoveChild(*this, *child);
    }
    setBounds(0, 0, getWidth(), height);
    resized();
    repaint();
}

void VDeviceSetupForceDanteNetworkScreen::VreleasePhysicalDevice()
{
    editing = false;
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VDeviceSetupForceDanteNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    VrefreshInterfaceFields();
    confirmation.VdeviceReported();
}

void VDeviceSetupForceDanteNetworkScreen::VdanteDetailChangedHandler()
{
    VrefreshInterfaceFields();
    repaint();
}

void VDeviceSetupForceDanteNetworkScreen::VrefreshInterfaceFields()
{
    auto* device = VgetPhysicalDevice();
    if (editing || device == nullptr)
        return;
    address = vtoIPBytes(device->VgetDanteDeviceIp(0));
    mask = vtoIPBytes(device->VgetDanteDeviceSubnetMask(0));
    gateway = vtoIPBytes(device->VgetDanteDeviceGateway(0));
    dhcp = device->VgetDanteDeviceDHCP(0);
    addressEditor.setText(vipToText(address.data()), true);
    maskEditor.setText(vipToText(mask.data()), true);
    gatewayEditor.setText(vipToText(gateway.data()), true);
    dhcpToggle.setToggleState(dhcp, juce::dontSendNotification);
    dhcpToggle.setButtonText(vgetText(dhcp ? 234 : 235));
}

void VDeviceSetupForceDanteNetworkScreen::VsetInterfaceEditable(bool editable)
{
    dhcpToggle.setEnabled(editable);
    const bool open = editable && ! dhcp;
    for (auto* editor : { &addressEditor, &maskEditor, &gatewayEditor })
        vsetFieldOpen(*editor, open);
}

VAddressField VDeviceSetupForceDanteNetworkScreen::vfield(juce::TextEditor& editor)
{
    // looked up when asked: a refused text is restored after its warning, during which the device may go
    if (&editor == &maskEditor)
        return { editor, mask, [this] {
                    auto* device = VgetPhysicalDevice();
                    return device != nullptr ? device->VgetDanteDeviceSubnetMask(0) : nullptr;
                } };
    if (&editor == &gatewayEditor)
        return { editor, gateway, [this] {
                    auto* device = VgetPhysicalDevice();
                    return device != nullptr ? device->VgetDanteDeviceGateway(0) : nullptr;
                } };
    return { editor, address, [this] {
                auto* device = VgetPhysicalDevice();
                return device != nullptr ? device->VgetDanteDeviceIp(0) : nullptr;
            } };
}

bool VDeviceSetupForceDanteNetworkScreen::VreadInterfaceFields()
{
    dhcp = dhcpToggle.getToggleState();
    return vreadNetworkFields(vfield(addressEditor), vfield(maskEditor), vfield(gatewayEditor), dhcp);
}

void VDeviceSetupForceDanteNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (&editor == &addressEditor || &editor == &maskEditor || &editor == &gatewayEditor)
        vreadAddressField(vfield(editor));
}

bool VDeviceSetupForceDanteNetworkScreen::vapply()
{
    auto* device = VgetPhysicalDevice();
    if (device == nullptr || ! VreadInterfaceFields() || ! VisStillAttached(device))
        return false;
    if (! vshowOkCancelBox(vnetworkChangeQuestion(108, device->VgetDanteDeviceName(), address, dhcp, consoleInterfaces))
        || ! VisStillAttached(device))
        return false;
    auto* castorin = VgetCastorinDevice();
    if (castorin == nullptr || ! VaskLoginWhenNeeded())
        return false;
    if (! castorin->VsetDanteNetworkConfig(address.data(), mask.data(), gateway.data(), dhcp, zeroAddress,
                                           zeroAddress, zeroAddress, true))
    {
        vshowInformationMessage(vgetMessage(55));
        return false;
    }
    castorin->VcheckForRemoveDanteDevice();
    sentAddress = address;
    sentDHCP = dhcp;
    confirmation.VstartWaiting([this] {
        auto* attached = VgetPhysicalDevice();
        return attached != nullptr && attached->VgetDanteDeviceDHCP(0) == sentDHCP
               && (sentDHCP || vtoIPBytes(attached->VgetDanteDeviceIp(0)) == sentAddress);
    });
    return true;
}

void VDeviceSetupForceDanteNetworkScreen::vleaveEditing()
{
    editing = false;
    VsetInterfaceEditable(false);
    vshowEditingButtons(*this, changeButton, applyButton, cancelButton, false);
}

void VDeviceSetupForceDanteNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button == &dhcpToggle)
    {
        dhcp = dhcpToggle.getToggleState();
        dhcpToggle.setButtonText(vgetText(dhcp ? 234 : 235));
        VsetInterfaceEditable(true);
    }
    else if (button == &changeButton)
    {
        editing = true;
        VsetInterfaceEditable(true);
        if (addressEditor.isShowing()) // a screen not on screen yet (or in a test) cannot take the focus
            addressEditor.grabKeyboardFocus();
        vshowEditingButtons(*this, changeButton, applyButton, cancelButton, true);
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

void VDeviceSetupForceDanteNetworkScreen::resized()
{
    if (! sectionShown)
        return;
    const int32_t width = getWidth();
    const int32_t half = (width - 265) / 2;
    const int32_t top = sectionTop;
    addressEditor.setBounds(valueX, top + 45, half - 5, rowHeight);
    maskEditor.setBounds(valueX, top + 70, half - 5, rowHeight);
    gatewayEditor.setBounds(valueX, top + 95, half - 5, rowHeight);
    dhcpToggle.setBounds(valueX, top + 120, half - 5, rowHeight);
    changeButton.setBounds((width - 150) / 2, top + 145, 150, 25);
    applyButton.setBounds(width / 2 - 130, top + 145, 80, 25);
    cancelButton.setBounds(width / 2 + 50, top + 145, 80, 25);
}

void VDeviceSetupForceDanteNetworkScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    const int32_t half = (width - 265) / 2;
    const int32_t top = sectionTop;
    g.fillAll(juce::Colour(background));
    if (sectionShown)
    {
        vdrawSection(g, width, top, 180, vgetText(187));
        if (confirmation.VisWaiting())
            vdrawSectionState(g, width, top, vgetMessage(requestSentMessage));
    }
    VLookAndFeel::VdrawCaption(g, vgetText(654), { 50, 20, width - 100, 50 }, juce::Justification::centred,
                               vlabelFont(), juce::Colour(explanation), juce::Colour(background));
    if (! sectionShown)
        return;
    g.setFont(vlabelFont());
    g.setColour(juce::Colour(label));
    g.drawText(vgetText(168) + "1", valueX, top + 20, half - 5, rowHeight, juce::Justification::centred, true);
    vdrawLabel(g, vgetText(22), top + 45);
    vdrawLabel(g, vgetText(231), top + 70);
    vdrawLabel(g, vgetText(232), top + 95);
    vdrawLabel(g, vgetText(233), top + 120);
}
