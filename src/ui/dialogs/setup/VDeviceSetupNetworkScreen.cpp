#include "VDeviceSetupNetworkScreen.h"

#include "VAddressFields.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinPhysicalDevice.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
constexpr int32_t changeQuestionMessage = 257;


int32_t vtestStateMessage(int32_t state)
{
    switch (state)
    {
        case VCastorinDeviceProxy::testRunning: return 60;
        case VCastorinDeviceProxy::testPassed: return 57;
        case VCastorinDeviceProxy::testFailed: return 58;
        default: return 56;
    }
}
} // namespace

VDeviceSetupNetworkScreen::VDeviceSetupNetworkScreen()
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
    tcpTestButton.setButtonText(vgetText(226));
    udpTestButton.setButtonText(vgetText(227));
    for (juce::Button* button : std::initializer_list<juce::Button*> { &dhcpToggle, &changeButton, &applyButton,
                                                                       &cancelButton, &tcpTestButton, &udpTestButton })
        button->addListener(this);

    confirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? 54 : notConfirmedMessage));
        VrefreshInterfaceFields();
        repaint();
    };
}

VDeviceSetupNetworkScreen::~VDeviceSetupNetworkScreen()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VDeviceSetupNetworkScreen::VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces)
{
    consoleInterfaces = std::move(interfaces);
}

void VDeviceSetupNetworkScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    editing = false;
    auto* castorin = VgetCastorinDevice();
    networkSectionShown = castorin != nullptr;
    testSectionShown = castorin != nullptr && castorin->VsupportNetworkTest();
    const bool online = device != nullptr && device->VisOnline();

    int32_t y = 10;
    if (networkSectionShown)
    {
        networkSectionTop = 10;
        y = 175;
        for (juce::Component* child : std::initializer_list<juce::Component*> { &addressEditor, &maskEditor,
                                                                                &gatewayEditor, &dhcpToggle })
            vshowChild(*this, *child);
        VrefreshInterfaceFields();
        VsetInterfaceEditable(false);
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
    if (testSectionShown)
    {
        testSectionTop = y;
        y += 90;
        vshowChild(*this, tcpTestButton);
        vshowChild(*this, udpTestButton);
        tcpTestButton.setEnabled(online);
        udpTestButton.setEnabled(online);
    }
    else
    {
        vremoveChild(*this, tcpTestButton);
        vremoveChild(*this, udpTestButton);
    }
    setBounds(0, 0, getWidth(), y);
    resized();
    repaint();
}

void VDeviceSetupNetworkScreen::VreleasePhysicalDevice()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VDeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    VrefreshInterfaceFields();
    confirmation.VdeviceReported();
}

void VDeviceSetupNetworkScreen::VrefreshInterfaceFields()
{
    auto* device = VgetCastorinDevice();
    if (editing || device == nullptr)
        return;
    address = vtoIPBytes(device->VgetDeviceIP());
    mask = vtoIPBytes(device->VgetDeviceSubnetMask());
    gateway = vtoIPBytes(device->VgetDeviceGateway());
    dhcp = device->VisDeviceDHCP();
    addressEditor.setText(vipToText(address.data()), true);
    maskEditor.setText(vipToText(mask.data()), true);
    gatewayEditor.setText(vipToText(gateway.data()), true);
    dhcpToggle.setToggleState(dhcp, juce::dontSendNotification);
    dhcpToggle.setButtonText(vgetText(dhcp ? 234 : 235));
}

void VDeviceSetupNetworkScreen::VsetInterfaceEditable(bool editable)
{
    const bool addressEditable = editable && ! dhcp;
    for (auto* editor : { &addressEditor, &maskEditor, &gatewayEditor })
        vsetFieldOpen(*editor, addressEditable);
    dhcpToggle.setEnabled(editable);
}

VAddressField VDeviceSetupNetworkScreen::vfield(juce::TextEditor& editor)
{
    // looked up when asked: a refused text is restored after its warning, during which the device may go
    if (&editor == &maskEditor)
        return { editor, mask, [this] {
                    auto* device = VgetCastorinDevice();
                    return device != nullptr ? device->VgetDeviceSubnetMask() : nullptr;
                } };
    if (&editor == &gatewayEditor)
        return { editor, gateway, [this] {
                    auto* device = VgetCastorinDevice();
                    return device != nullptr ? device->VgetDeviceGateway() : nullptr;
                } };
    return { editor, address, [this] {
                auto* device = VgetCastorinDevice();
                return device != nullptr ? device->VgetDeviceIP() : nullptr;
            } };
}

bool VDeviceSetupNetworkScreen::VreadInterfaceFields()
{
    if (VgetCastorinDevice() == nullptr)
        return true;
    // the toggle first: with DHCP on the typed addresses are not judged for their meaning
    dhcp = dhcpToggle.getToggleState();
    return vreadNetworkFields(vfield(addressEditor), vfield(maskEditor), vfield(gatewayEditor), dhcp);
}

void VDeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (VgetCastorinDevice() != nullptr
        && (&editor == &addressEditor || &editor == &maskEditor || &editor == &gatewayEditor))
        vreadAddressField(vfield(editor));
}

void VDeviceSetupNetworkScreen::vleaveEditing()
{
    editing = false;
    VsetInterfaceEditable(false);
    vshowEditingButtons(*this, changeButton, applyButton, cancelButton, false);
    auto* device = VgetPhysicalDevice();
    const bool online = device != nullptr && device->VisOnline();
    tcpTestButton.setEnabled(online);
    udpTestButton.setEnabled(online);
}

bool VDeviceSetupNetworkScreen::vapply()
{
    auto* device = VgetCastorinDevice();
    if (device == nullptr || ! VreadInterfaceFields() || ! VisStillAttached(device))
        return false;

    if (! vshowOkCancelBox(vnetworkChangeQuestion(changeQuestionMessage, device->VgetDeviceName(), address, dhcp,
                                                  consoleInterfaces))
        || ! VisStillAttached(device) || ! VaskLoginWhenNeeded())
        return false;

    if (! device->VsetNetworkConfig(address.data(), mask.data(), gateway.data(), dhcp))
    {
        vshowInformationMessage(vgetMessage(55));
        editing = false;
        VrefreshInterfaceFields();
        return false;
    }
    sentAddress = address;
    sentMask = mask;
    sentGateway = gateway;
    sentDHCP = dhcp;
    // the device may come back under its new address: any report that shows the settings confirms them
    confirmation.VstartWaiting([this] {
        auto* attached = VgetCastorinDevice();
        if (attached == nullptr || attached->VisDeviceDHCP() != sentDHCP)
            return false;
        return sentDHCP
               || (vtoIPBytes(attached->VgetDeviceIP()) == sentAddress && vtoIPBytes(attached->VgetDeviceSubnetMask()) == sentMask
                   && vtoIPBytes(attached->VgetDeviceGateway()) == sentGateway);
    });
    return true;
}

void VDeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    auto* device = VgetCastorinDevice();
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
        tcpTestButton.setEnabled(false);
        udpTestButton.setEnabled(false);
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
    else if (button == &tcpTestButton && device != nullptr && VaskLoginWhenNeeded())
    {
        device->VstartTCPConnectionTest();
    }
    else if (button == &udpTestButton && device != nullptr && VaskLoginWhenNeeded())
    {
        device->VstartUDPConnectionTest();
    }
    resized();
    repaint();
}

juce::String VDeviceSetupNetworkScreen::vtestStateText(bool udp) const
{
    auto* device = VgetCastorinDevice();
    const int32_t state = device == nullptr ? VCastorinPhysicalDevice::noTestState
                          : udp             ? device->VgetUDPTestState()
                                            : device->VgetTCPTestState();
    if (state == VCastorinPhysicalDevice::noTestState)
        return vgetMessage(59);
    return vgetMessage(vtestStateMessage(state));
}

void VDeviceSetupNetworkScreen::resized()
{
    const int32_t width = getWidth();
    if (networkSectionShown)
    {
        const int32_t top = networkSectionTop;
        addressEditor.setBounds(valueX, top + 20, width - 265, rowHeight);
        maskEditor.setBounds(valueX, top + 45, width - 265, rowHeight);
        gatewayEditor.setBounds(valueX, top + 70, width - 265, rowHeight);
        dhcpToggle.setBounds(valueX, top + 95, width - 265, rowHeight);
        changeButton.setBounds((width - 150) / 2, top + 120, 150, 25);
        applyButton.setBounds(width / 2 - 130, top + 120, 80, 25);
        cancelButton.setBounds(width / 2 + 50, top + 120, 80, 25);
    }
    if (testSectionShown)
    {
        tcpTestButton.setBounds(labelX, testSectionTop + 20, 100, rowHeight);
        udpTestButton.setBounds(labelX, testSectionTop + 45, 100, rowHeight);
    }
}

void VDeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    const int32_t width = getWidth();
    g.fillAll(juce::Colour(background));
    if (networkSectionShown)
    {
        const int32_t top = networkSectionTop;
        vdrawSection(g, width, top, 155, vgetText(229));
        if (confirmation.VisWaiting())
            vdrawSectionState(g, width, top, vgetMessage(requestSentMessage));
        vdrawLabel(g, vgetText(22), top + 20);
        vdrawLabel(g, vgetText(231), top + 45);
        vdrawLabel(g, vgetText(232), top + 70);
        vdrawLabel(g, vgetText(233), top + 95);
    }
    if (testSectionShown)
    {
        vdrawSection(g, width, testSectionTop, 80, vgetText(230));
        if (VgetPhysicalDevice() != nullptr)
        {
            vdrawValue(g, vtestStateText(false), valueX, testSectionTop + 20, width - 265);
            vdrawValue(g, vtestStateText(true), valueX, testSectionTop + 45, width - 265);
        }
    }
}
