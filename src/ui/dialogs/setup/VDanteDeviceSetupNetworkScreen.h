#pragma once

#include "VAddressFields.h"
#include "VDanteDeviceSetupScreen.h"
#include "VRequestConfirmation.h"
#include "VSetupFieldChecks.h"
#include "devices/VDanteDetailListener.h"

#include <array>
#include <optional>

class VPhysicalDevice;

/** The Dante Network Setup tab of the Dante setup dialogs: both Dante interfaces side by side (MAC, address,
    mask, gateway, DHCP), changed together and sent either inside the own device's network configuration (an
    own device whose Dante module was found) or interface by interface to the Dante control; below them the
    interfaces' utilisation and error counts, which the device is asked to report every second while the
    screen is attached, with a button that clears the counters. Fields are checked for their form and meaning
    before the user is asked; a change sent to the Dante control counts as carried out when the device reports
    it. Owned by its dialog; message thread only. */
class VDanteDeviceSetupNetworkScreen : public VDanteDeviceSetupScreen,
                                       public VDanteDetailListener,
                                       public juce::TextEditor::Listener
{
public:
    static constexpr int32_t interfaceSlots = 2;

    VDanteDeviceSetupNetworkScreen();
    ~VDanteDeviceSetupNetworkScreen() override;

    void VsetDanteDevice(VDanteConnectionDetailDevice* device, bool standAlone) override;
    void VreleaseDanteDevice() override;

    /** The object's destruction switches its device's polling off; the device's own only forgets it. */
    void VcomponentDestroyed(VComponent* component) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VdanteDetailChangedHandler() override;
    void buttonClicked(juce::Button* button) override;
    void textEditorReturnKeyPressed(juce::TextEditor& editor) override;
    void paint(juce::Graphics& g) override;
    void resized() override;

    /** Reloads the stored values and the fields from the device unless the user is editing. */
    void VrefreshInterfaceFields();
    /** Reads and checks the fields of every interface into the stored values; false at the first refused one. */
    bool VreadInterfaceFields();
    void VsetInterfaceEditable(int32_t interfaceIndex, bool editable);

    /** The console's interfaces, for the subnet warning; the host's own unless a test sets others. */
    void VsetConsoleInterfaces(juce::Array<std::pair<VIPBytes, VIPBytes>> interfaces);

    bool VisEditing() const noexcept { return editing; }
    /** The device the screen has asked to poll its statistics; null while it has asked none. */
    VPhysicalDevice* VgetPolledDevice() const noexcept { return polledDevice; }
    bool VisWaitingForDevice() const noexcept { return confirmation.VisWaiting(); }
    int32_t VgetInterfaceCount() const noexcept { return interfaceCount; }
    juce::TextEditor& VgetAddressEditor(int32_t i) noexcept { return addressEditors[(size_t) i]; }
    juce::TextEditor& VgetMaskEditor(int32_t i) noexcept { return maskEditors[(size_t) i]; }
    juce::TextEditor& VgetGatewayEditor(int32_t i) noexcept { return gatewayEditors[(size_t) i]; }
    juce::ToggleButton& VgetDHCPToggle(int32_t i) noexcept { return dhcpToggles[(size_t) i]; }
    juce::TextButton& VgetChangeButton() noexcept { return changeButton; }
    juce::TextButton& VgetApplyButton() noexcept { return applyButton; }
    juce::TextButton& VgetCancelButton() noexcept { return cancelButton; }
    juce::TextButton& VgetResetButton() noexcept { return resetButton; }

private:
    VPhysicalDevice* vphysicalDevice() const;
    /** The editor with its stored value and the device's own value of the same interface. */
    VAddressField vfield(juce::TextEditor& editor);
    /** Whether the object and its physical device are still the ones an action began with (a box runs a nested
        message loop in which either may go). */
    bool vstillAttached(const VDanteConnectionDetailDevice* object, const VPhysicalDevice* physical) const;
    void vapply();
    void vsendOverDeviceProtocol(VPhysicalDevice& physical);
    void vsendToDanteControl(VPhysicalDevice& physical);
    bool vdeviceShowsStoredValues(int32_t interfaceIndex) const;
    void vleaveEditing();
    void vsetPolling(bool polling);

    bool interfaceShown = false;
    bool statisticsShown = false;
    int32_t interfaceTop = 0;
    int32_t statisticsTop = 0;
    int32_t interfaceCount = 0;
    bool editing = false;
    std::array<juce::TextEditor, interfaceSlots> addressEditors, maskEditors, gatewayEditors;
    std::array<juce::ToggleButton, interfaceSlots> dhcpToggles;
    juce::TextButton changeButton, applyButton, cancelButton, resetButton;
    std::array<VIPBytes, interfaceSlots> addresses {}, masks {}, gateways {};
    std::array<bool, interfaceSlots> dhcpFlags { true, true };
    std::array<bool, interfaceSlots> sentInterfaces {};
    VRequestConfirmation confirmation;
    std::optional<juce::Array<std::pair<VIPBytes, VIPBytes>>> consoleInterfaces;
    VPhysicalDevice* polledDevice = nullptr; // not owned; watched for its destruction

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupNetworkScreen)
};
