#pragma once

#include "VAddressFields.h"
#include "VDeviceSetupScreen.h"
#include "VRequestConfirmation.h"
#include "VSetupFieldChecks.h"

/** The Network tab of the setup dialogs of the console's own devices. For a processor-family device it shows
    the control network settings (address, mask, gateway, DHCP), lets the user change them and send them, and
    offers the TCP and UDP connectivity tests where the model has them; any other device gets an empty screen.
    Apply checks each field for its form and its meaning, asks before sending (warning when the new address
    leaves the console's subnet), and the change counts as carried out only when the device reports the new
    settings. Owned by its dialog; message thread only. */
class VDeviceSetupNetworkScreen : public VDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    VDeviceSetupNetworkScreen();
    ~VDeviceSetupNetworkScreen() override;

    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    void VreleasePhysicalDevice() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Unless editing, the device's values into the stored fields and the widgets. */
    void VrefreshInterfaceFields();
    /** The DHCP toggle open when editable, the address editors when editable and DHCP is off. */
    void VsetInterfaceEditable(bool editable);
    /** Parses and checks the three editors; false at the first bad one, which is answered and set back. */
    bool VreadInterfaceFields();

    /** The console's interfaces, for the subnet warning; the host's own unless a test sets others. */
    void VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces);

    bool VisEditing() const noexcept { return editing; }
    bool VisWaitingForDevice() const noexcept { return confirmation.VisWaiting(); }
    bool VisTestSectionShown() const noexcept { return testSectionShown; }
    juce::TextEditor& VgetAddressEditor() noexcept { return addressEditor; }
    juce::TextEditor& VgetMaskEditor() noexcept { return maskEditor; }
    juce::TextEditor& VgetGatewayEditor() noexcept { return gatewayEditor; }
    juce::ToggleButton& VgetDHCPToggle() noexcept { return dhcpToggle; }
    juce::TextButton& VgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& VgetTCPTestButton() noexcept { return tcpTestButton; }
    juce::TextButton& VgetUDPTestButton() noexcept { return udpTestButton; }

private:
    /** The address, mask or gateway editor with its stored value and the device's. */
    VAddressField vfield(juce::TextEditor& editor);
    void vleaveEditing();
    /** True when the settings were sent; a refused or failed Apply shows the device's values again. */
    bool vapply();
    juce::String vtestStateText(bool udp) const;

    bool networkSectionShown = false;
    bool testSectionShown = false;
    int32_t networkSectionTop = 0;
    int32_t testSectionTop = 0;
    bool editing = false;
    juce::TextEditor addressEditor, maskEditor, gatewayEditor;
    juce::ToggleButton dhcpToggle;
    juce::TextButton changeButton, applyButton, cancelButton, tcpTestButton, udpTestButton;
    VIPBytes address {}, mask {}, gateway {};
    bool dhcp = false;
    VIPBytes sentAddress {}, sentMask {}, sentGateway {};
    bool sentDHCP = false;
    VRequestConfirmation confirmation;
    std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>> consoleInterfaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupNetworkScreen)
};
