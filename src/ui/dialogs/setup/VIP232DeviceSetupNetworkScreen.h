#pragma once

#include "VIP232BridgeRecord.h"
#include "VNetworkSettingsScreen.h"

/** The Network tab of the serial-bridge setup dialog: the bridge's IP address, Ethernet port, subnet mask and
    gateway, changed in edit mode and sent as the whole bridge record. Apply checks each field for its form and
    meaning (ports are digits, 1 to 65535), asks before sending (warning when the address leaves the console's
    subnet), and the change counts as carried out when the bridge reports it. Nothing can be changed before the
    bridge has reported its record. Owned by its dialog; message thread only. */
class VIP232DeviceSetupNetworkScreen : public VNetworkSettingsScreen
{
public:
    VIP232DeviceSetupNetworkScreen();

    void VsetPhysicalDevice(VPhysicalDevice* device) override;
    /** The base release, then the working copy is let go. */
    void VreleasePhysicalDevice() override;

    /** A report refreshes the fields (outside editing), takes the bridge's first record and enables Change. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online) override;

    /** Outside edit mode, reads the bridge's values into the screen. */
    void VrefreshFromDevice() { VrefreshInterfaceFields(); }
    /** Enables or disables the four editors. */
    void VsetFieldsEditable(bool editable) { VsetInterfaceEditable(editable); }
    /** Tests the four editors in order and takes their values; false at the first bad one. */
    bool VcollectNetworkSettings() { return VreadInterfaceFields(); }

    const VIP232DeviceID::Ptr& VgetWorkingCopy() const noexcept { return workingCopy; }
    using VNetworkSettingsScreen::VgetPortEditor;

private:
    bool vshowsSettingsOf(const VPhysicalDevice* device) const override;
    bool vcanChange() const override { return workingCopy != nullptr; }
    bool vsettingsUseDHCP() const override { return workingCopy != nullptr && workingCopy->VisDHCP(); }
    bool vreadyToSend() override { return workingCopy != nullptr; }
    bool vsend() override;
    void veditingChanged(bool nowEditing) override;
    uint16_t vreportedPort() const override;
    void vupdateChangeButton();

    VIP232DeviceID::Ptr workingCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceSetupNetworkScreen)
};
