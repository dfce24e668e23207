#pragma once

#include "VAddressFields.h"
#include "VDeviceSetupScreen.h"
#include "VIP232BridgeRecord.h"
#include "VRequestConfirmation.h"
#include "VSetupFieldChecks.h"

/** The Network tab of the serial-bridge setup dialog: the bridge's IP address, Ethernet port, subnet mask and
    gateway, changed in edit mode and sent as the whole bridge record. Apply checks each field for its form and
    meaning (ports are digits, 1 to 65535), asks before sending (warning when the address leaves the console's
    subnet), and the change counts as carried out when the bridge reports it. Nothing can be changed before the
    bridge has reported its record. Owned by its dialog; message thread only. */
class VIP232DeviceSetupNetworkScreen : public VDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    VIP232DeviceSetupNetworkScreen();
    ~VIP232DeviceSetupNetworkScreen() override;

    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    void VreleasePhysicalDevice() override;

    /** A report refreshes the fields (outside editing), takes the bridge's first record and enables Change. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void VrefreshFromDevice();
    void VsetFieldsEditable(bool editable);
    bool VcollectNetworkSettings();

    void VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces);

    bool VisEditing() const noexcept { return editing; }
    bool VisWaitingForDevice() const noexcept { return confirmation.VisWaiting(); }
    const VIP232DeviceID::Ptr& VgetWorkingCopy() const noexcept { return workingCopy; }
    juce::TextEditor& VgetAddressEditor() noexcept { return addressEditor; }
    juce::TextEditor& VgetPortEditor() noexcept { return portEditor; }
    juce::TextEditor& VgetMaskEditor() noexcept { return maskEditor; }
    juce::TextEditor& VgetGatewayEditor() noexcept { return gatewayEditor; }
    juce::TextButton& VgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

private:
    /** The address, mask or gateway editor with its stored value and the bridge's. */
    VAddressField vfield(juce::TextEditor& editor);
    bool vreadPort(bool store);
    /** True when the settings were sent; a refused or failed Apply shows the bridge's values again. */
    bool vapply();
    void vupdateChangeButton();
    void vleaveEditing();

    VIP232DeviceID::Ptr workingCopy;
    bool sectionShown = false;
    int32_t sectionTop = 10;
    bool editing = false;
    juce::TextEditor addressEditor, portEditor, maskEditor, gatewayEditor;
    juce::TextButton changeButton, applyButton, cancelButton;
    uint16_t port = 0;
    VIPBytes address {}, mask {}, gateway {};
    VIPBytes sentAddress {}, sentMask {}, sentGateway {};
    uint16_t sentPort = 0;
    VRequestConfirmation confirmation;
    std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>> consoleInterfaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceSetupNetworkScreen)
};
