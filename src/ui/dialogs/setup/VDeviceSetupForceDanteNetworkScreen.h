#pragma once

#include "VAddressFields.h"
#include "VDeviceSetupScreen.h"
#include "VRequestConfirmation.h"
#include "VSetupFieldChecks.h"
#include "devices/VDanteDetailListener.h"

/** The Dante Network Setup tab of the dialog for an own processor-family device whose Dante interface was not
    found on the network: it shows the primary Dante interface's settings as the device reports them in its own
    identity, says in red why it is there, and forces a new address, mask, gateway and DHCP choice onto that
    interface (the secondary one goes to DHCP) through the device's own protocol. The fields are checked for
    their form and meaning before the user is asked; the change counts as carried out when the device reports
    it. Owned by its dialog; message thread only. */
class VDeviceSetupForceDanteNetworkScreen : public VDeviceSetupScreen,
                                            public VDanteDetailListener,
                                            public juce::TextEditor::Listener
{
public:
    VDeviceSetupForceDanteNetworkScreen();
    ~VDeviceSetupForceDanteNetworkScreen() override;

    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    void VreleasePhysicalDevice() override;

    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VdanteDetailChangedHandler() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    void VrefreshInterfaceFields();
    bool VreadInterfaceFields();
    void VsetInterfaceEditable(bool editable);

    /** The console's interfaces, for the subnet warning; the host's own unless a test sets others. */
    void VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces);

    bool VisEditing() const noexcept { return editing; }
    bool VisWaitingForDevice() const noexcept { return confirmation.VisWaiting(); }
    juce::TextEditor& VgetAddressEditor() noexcept { return addressEditor; }
    juce::TextEditor& VgetMaskEditor() noexcept { return maskEditor; }
    juce::TextEditor& VgetGatewayEditor() noexcept { return gatewayEditor; }
    juce::ToggleButton& VgetDHCPToggle() noexcept { return dhcpToggle; }
    juce::TextButton& VgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

private:
    /** The address, mask or gateway editor with its stored value and the device's. */
    VAddressField vfield(juce::TextEditor& editor);
    /** True when the settings were sent; a refused or failed Apply shows the device's values again. */
    bool vapply();
    void vleaveEditing();

    bool sectionShown = false;
    int32_t sectionTop = 70;
    bool editing = false;
    juce::TextEditor addressEditor, maskEditor, gatewayEditor;
    juce::ToggleButton dhcpToggle;
    juce::TextButton changeButton, applyButton, cancelButton;
    VIPBytes address {}, mask {}, gateway {};
    bool dhcp = false;
    VIPBytes sentAddress {};
    bool sentDHCP = false;
    VRequestConfirmation confirmation;
    std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>> consoleInterfaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupForceDanteNetworkScreen)
};
