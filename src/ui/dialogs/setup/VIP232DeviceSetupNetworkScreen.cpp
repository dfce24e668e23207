#include "VIP232DeviceSetupNetworkScreen.h"

#include "VAddressFields.h"
#include "VSetupScreenLook.h"
#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "proxy/VIP232PhysicalDevice.h"

using namespace VSetupScreenLook;

namespace
{
constexpr int32_t requestSentMessage = 250;
constexpr int32_t notConfirmedMessage = 251;
constexpr int32_t badPortMessage = 256;
constexpr int32_t changeQuestionMessage = 257;
} // namespace

VIP232DeviceSetupNetworkScreen::VIP232DeviceSetupNetworkScreen()
{
    for (auto* editor : { &addressEditor, &portEditor, &maskEditor, &gatewayEditor })
    {
        vprepareEditor(*editor);
        editor->addListener(this);
    }
    changeButton.setButtonText(vgetText(228));
    applyButton.setButtonText(vgetText(225));
    cancelButton.setButtonText(vgetText(80));
    for (auto* button : { &changeButton, &applyButton, &cancelButton })
        button->addListener(this);
    confirmation.onOutcome = [this](bool confirmed) {
        vshowInformationMessage(vgetMessage(confirmed ? 54 : notConfirmedMessage));
        VrefreshFromDevice();
        repaint();
    };
}

VIP232DeviceSetupNetworkScreen::~VIP232DeviceSetupNetworkScreen()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
}

void VIP232DeviceSetupNetworkScreen::VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces)
{
    consoleInterfaces = std::move(interfaces);
}

void VIP232DeviceSetupNetworkScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VsetPhysicalDevice(device);
    workingCopy = vcopyBridgeRecord(device);
    sectionShown = dynamic_cast<VIP232PhysicalDevice*>(device) != nullptr;
    editing = false;
    const bool online = device != nullptr && device->VisOnline();
    int32_t height = 10;
    if (sectionShown)
    {
        sectionTop = 10;
        for (auto* editor : { &addressEditor, &portEditor, &maskEditor, &gatewayEditor })
            vshowChild(*this, *editor);
        VrefreshFromDevice();
        VsetFieldsEditable(false);
        vshowChild(*this, changeButton);
        // nothing is sent before the bridge has reported its record
        changeButton.setEnabled(online && workingCopy != nullptr);
        vremoveChild(*this, applyButton);
        vremoveChild(*this, cancelButton);
        height = 175;
    }
    else
    {
        for (juce::Component* child : std::initializer_list<juce::Component*> { &addressEditor, &portEditor,
                                                                                &maskEditor, &gatewayEditor,
                                                                                &changeButton, &applyButton,
                                                                                &cancelButton })
            vremoveChild(*this, *child);
    }
    setBounds(0, 0, getWidth(), height);
    resized();
    repaint();
}

void VIP232DeviceSetupNetworkScreen::VreleasePhysicalDevice()
{
    confirmation.Vcancel();
    VDeviceSetupScreen::VreleasePhysicalDevice();
    workingCopy = nullptr;
}

void VIP232DeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster*)
{
    if (workingCopy == nullptr)
        workingCopy = vcopyBridgeRecord(VgetPhysicalDevice());
    VrefreshFromDevice();
    vupdateChangeButton();
    confirmation.VdeviceReported();
}

void VIP232DeviceSetupNetworkScreen::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
{
    vupdateChangeButton();
    VDeviceSetupScreen::VphysicalDeviceOnlineStatusChanged(device, online);
}

void VIP232DeviceSetupNetworkScreen::vupdateChangeButton()
{
    // nothing is sent before the bridge has reported its record
    auto* device = VgetPhysicalDevice();
    if (! editing && sectionShown && device != nullptr)
        changeButton.setEnabled(device->VisOnline() && workingCopy != nullptr);
}

void VIP232DeviceSetupNetworkScreen::VrefreshFromDevice()
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (editing || bridge == nullptr)
        return;
    address = vtoIPBytes(bridge->VgetDeviceIP());
    mask = vtoIPBytes(bridge->VgetDeviceSubnetMask());
    gateway = vtoIPBytes(bridge->VgetDeviceGateway());
    port = bridge->VgetIP232DevicePort();
    addressEditor.setText(vipToText(address.data()), true);
    portEditor.setText(juce::String(port), true);
    maskEditor.setText(vipToText(mask.data()), true);
    gatewayEditor.setText(vipToText(gateway.data()), true);
}

void VIP232DeviceSetupNetworkScreen::VsetFieldsEditable(bool editable)
{
    for (auto* editor : { &addressEditor, &portEditor, &maskEditor, &gatewayEditor })
        vsetFieldOpen(*editor, editable);
}

VAddressField VIP232DeviceSetupNetworkScreen::vfield(juce::TextEditor& editor)
{
    // looked up when asked: a refused text is restored after its warning, during which the bridge may go
    if (&editor == &maskEditor)
        return { editor, mask, [this] {
                    auto* device = VgetPhysicalDevice();
                    return device != nullptr ? device->VgetDeviceSubnetMask() : nullptr;
                } };
    if (&editor == &gatewayEditor)
        return { editor, gateway, [this] {
                    auto* device = VgetPhysicalDevice();
                    return device != nullptr ? device->VgetDeviceGateway() : nullptr;
                } };
    return { editor, address, [this] {
                auto* device = VgetPhysicalDevice();
                return device != nullptr ? device->VgetDeviceIP() : nullptr;
            } };
}

bool VIP232DeviceSetupNetworkScreen::vreadPort(bool store)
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

bool VIP232DeviceSetupNetworkScreen::VcollectNetworkSettings()
{
    if (dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice()) == nullptr)
        return true;
    // in the order of the screen: the address, the port, then mask and gateway with the address's meaning
    const bool dhcp = workingCopy != nullptr && workingCopy->VisDHCP();
    return vreadAddressField(vfield(addressEditor)) && vreadPort(true)
           && vreadNetworkFields(vfield(addressEditor), vfield(maskEditor), vfield(gatewayEditor), dhcp);
}

void VIP232DeviceSetupNetworkScreen::textEditorReturnKeyPressed(juce::TextEditor& editor)
{
    if (dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice()) == nullptr)
        return;
    if (&editor == &portEditor)
        vreadPort(false);
    else if (&editor == &addressEditor || &editor == &maskEditor || &editor == &gatewayEditor)
        vreadAddressField(vfield(editor));
}

bool VIP232DeviceSetupNetworkScreen::vapply()
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (bridge == nullptr || workingCopy == nullptr || ! VcollectNetworkSettings() || ! VisStillAttached(bridge))
        return false;
    if (! vshowOkCancelBox(vnetworkChangeQuestion(changeQuestionMessage, bridge->VgetDeviceName(), address,
                                                  workingCopy->VisDHCP(), consoleInterfaces))
        || ! VisStillAttached(bridge) || workingCopy == nullptr)
        return false;

    workingCopy->VsetIP(address.data());
    workingCopy->VsetSubnetMask(mask.data());
    workingCopy->VsetGateway(gateway.data());
    workingCopy->VsetDevicePort(port);
    if (! bridge->VsendIP232Config(workingCopy))
    {
        // the edits were not sent: the working copy is the bridge's again
        workingCopy = vcopyBridgeRecord(bridge);
        vshowInformationMessage(vgetMessage(55));
        return false;
    }
    sentAddress = address;
    sentMask = mask;
    sentGateway = gateway;
    sentPort = port;
    confirmation.VstartWaiting([this] {
        auto* attached = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
        return attached != nullptr && vtoIPBytes(attached->VgetDeviceIP()) == sentAddress
               && vtoIPBytes(attached->VgetDeviceSubnetMask()) == sentMask
               && vtoIPBytes(attached->VgetDeviceGateway()) == sentGateway
               && attached->VgetIP232DevicePort() == sentPort;
    });
    return true;
}

void VIP232DeviceSetupNetworkScreen::vleaveEditing()
{
    editing = false;
    VsetFieldsEditable(false);
    vshowEditingButtons(*this, changeButton, applyButton, cancelButton, false);
}

void VIP232DeviceSetupNetworkScreen::buttonClicked(juce::Button* button)
{
    if (button == &changeButton)
    {
        editing = true;
        VsetFieldsEditable(true);
        if (addressEditor.isShowing()) // a screen not on screen yet (or in a test) cannot take the focus
            addressEditor.grabKeyboardFocus();
        vshowEditingButtons(*this, changeButton, applyButton, cancelButton, true);
    }
    else if (button == &applyButton)
    {
        const bool sent = vapply();
        vleaveEditing();
        if (! sent)
            VrefreshFromDevice(); // what was not sent is not shown as the bridge's
        vupdateChangeButton();
    }
    else if (button == &cancelButton)
    {
        editing = false;
        VrefreshFromDevice();
        vleaveEditing();
    }
    resized();
    repaint();
}

void VIP232DeviceSetupNetworkScreen::resized()
{
    if (! sectionShown)
        return;
    const int32_t width = getWidth();
    const int32_t top = sectionTop;
    addressEditor.setBounds(valueX, top + 20, width - 265, rowHeight);
    portEditor.setBounds(valueX, top + 45, width - 265, rowHeight);
    maskEditor.setBounds(valueX, top + 70, width - 265, rowHeight);
    gatewayEditor.setBounds(valueX, top + 95, width - 265, rowHeight);
    changeButton.setBounds((width - 150) / 2, top + 120, 150, 25);
    applyButton.setBounds(width / 2 - 130, top + 120, 80, 25);
    cancelButton.setBounds(width / 2 + 50, top + 120, 80, 25);
}

void VIP232DeviceSetupNetworkScreen::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(background));
    if (! sectionShown)
        return;
    const int32_t width = getWidth();
    const int32_t top = sectionTop;
    vdrawSection(g, width, top, 155, vgetText(604));
    if (confirmation.VisWaiting())
        vdrawSectionState(g, width, top, vgetMessage(requestSentMessage));
    vdrawLabel(g, vgetText(22), top + 20);
    vdrawLabel(g, vgetText(612), top + 45);
    vdrawLabel(g, vgetText(231), top + 70);
    vdrawLabel(g, vgetText(232), top + 95);
}
