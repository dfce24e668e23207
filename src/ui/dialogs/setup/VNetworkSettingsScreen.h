#pragma once

#include "VAddressFields.h"
#include "VDeviceSetupScreen.h"
#include "VRequestConfirmation.h"
#include "VSetupFieldChecks.h"

#include <cstdint>
#include <optional>

/** What the network settings screens share: one section with an address, a mask and a gateway (and, as the
    screen's form says, a DHCP toggle or an Ethernet port), read-only until Change, ended by Apply (checked field
    by field for form and meaning, asked with a warning when a static address leaves the console's subnet, sent,
    and counted as carried out only when the device reports the new settings) or Cancel (the device's values
    again). A screen derives from it, gives its form, says which devices it shows settings for and sends them.
    Owned by its dialog; message thread only. */
class VNetworkSettingsScreen : public VDeviceSetupScreen, public juce::TextEditor::Listener
{
public:
    /** How a screen's section looks and what it answers with. */
    struct Form
    {
        bool dhcpToggle = false;      // a DHCP toggle below the gateway
        bool portField = false;       // the Ethernet port between the address and the mask
        bool danteInterface = false;  // the primary Dante interface's settings, in the first of two columns
        int32_t sectionTextID = 0;    // the section's caption
        int32_t sectionTop = 10;
        int32_t confirmedMessage = 0; // told when the device reports what was sent
        int32_t questionMessage = 0;  // asked before sending
    };

    ~VNetworkSettingsScreen() override;

    /** Attaches the device and shows the section when the screen shows its settings, below it what
        vlayOutBelowSection adds; the screen's height follows. */
    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    void VreleasePhysicalDevice() override;

    /** A report refreshes the fields outside editing and may confirm a change sent. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Unless editing, the device's values into the stored fields and the widgets. */
    void VrefreshInterfaceFields();
    /** The DHCP toggle open when editable, the other fields when editable and DHCP is off. */
    void VsetInterfaceEditable(bool editable);
    /** Parses and checks the fields in the screen's order; false at the first bad one, which is answered and set
        back. True without a device whose settings the screen shows. */
    bool VreadInterfaceFields();

    /** The console's interfaces, for the subnet warning; the host's own unless a test sets others. */
    void VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces);

    bool VisEditing() const noexcept { return editing; }
    bool VisWaitingForDevice() const noexcept { return confirmation.VisWaiting(); }
    juce::TextEditor& VgetAddressEditor() noexcept { return addressEditor; }
    juce::TextEditor& VgetMaskEditor() noexcept { return maskEditor; }
    juce::TextEditor& VgetGatewayEditor() noexcept { return gatewayEditor; }
    juce::TextButton& VgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }

protected:
    explicit VNetworkSettingsScreen(const Form& screenForm);

    /** Whether the screen shows the settings of this device (null: none). */
    virtual bool vshowsSettingsOf(const VPhysicalDevice* device) const = 0;
    /** Whether a change may start; the device is attached and shown. */
    virtual bool vcanChange() const { return true; }
    /** The DHCP choice the fields are judged and sent with: the toggle's. */
    virtual bool vsettingsUseDHCP() const { return dhcp; }
    /** The last step before sending, after the question (a login where needed); false: nothing is sent. */
    virtual bool vreadyToSend() = 0;
    /** Sends the stored values to the device; false when they did not go out. */
    virtual bool vsend() = 0;
    /** Lays out what the screen shows below the section from y; the new bottom. */
    virtual int32_t vlayOutBelowSection(int32_t y, bool online);
    /** Change was pressed (editing true) or editing ended. */
    virtual void veditingChanged(bool nowEditing);
    /** The port the device reports. */
    virtual uint16_t vreportedPort() const { return 0; }

    juce::TextEditor& VgetPortEditor() noexcept { return portEditor; }
    juce::ToggleButton& VgetDHCPToggle() noexcept { return dhcpToggle; }

    bool VisSectionShown() const noexcept { return sectionShown; }

    VIPBytes address {}, mask {}, gateway {};
    uint16_t port = 0;
    bool editing = false;

private:
    enum class Value
    {
        address,
        mask,
        gateway
    };

    /** The address, mask or gateway editor with its stored value and the device's. */
    VAddressField vfield(juce::TextEditor& editor);
    const uint8_t* vreported(Value value) const;
    bool vreportedDHCP() const;
    bool vreadPort(bool store);
    /** The widgets of the section's rows, in order, and their captions. */
    juce::Array<juce::Component*> vrows();
    juce::Array<int32_t> vrowCaptions() const;
    int32_t vfieldWidth() const;
    int32_t vsectionHeight() const;
    /** True when the settings were sent; a refused or failed Apply shows the device's values again. */
    bool vapply();
    bool vreportsSentSettings() const;
    void vleaveEditing();

    const Form form;
    bool sectionShown = false;
    juce::TextEditor addressEditor, portEditor, maskEditor, gatewayEditor;
    juce::ToggleButton dhcpToggle;
    juce::TextButton changeButton, applyButton, cancelButton;
    bool dhcp = false;
    VIPBytes sentAddress {}, sentMask {}, sentGateway {};
    uint16_t sentPort = 0;
    bool sentDHCP = false;
    VRequestConfirmation confirmation;
    std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>> consoleInterfaces;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNetworkSettingsScreen)
};
