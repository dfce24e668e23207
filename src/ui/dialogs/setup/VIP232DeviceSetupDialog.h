#pragma once

#include "VDeviceSetupTabbedDialog.h"

class VIP232DeviceSetupGeneralScreen;
class VIP232DeviceSetupNetworkScreen;
class VIP232DeviceSetupSerialScreen;
class VPhysicalDevice;

/** The tabbed setup dialog of a serial bridge: General (identity, rename), Network (the bridge's address, port,
    mask and gateway) and Serial Interface (operating mode, serial line, target device). A singleton reused for
    every bridge; it owns its screens and attaches the bridge to the screen of the tab shown, moves the
    attachment with the tab and releases the bridge whenever it closes (Done, Escape or the window's close
    button) or the attached screen reports the bridge deleted (only the attached screen listens to the bridge).
    Made on the first getInstance and deleted with the other dialogs at shutdown. The dialog sends nothing itself:
    each screen sends its changes when the user applies them. Message thread only. */
class VIP232DeviceSetupDialog : public VDeviceSetupTabbedDialog
{
public:
    static VIP232DeviceSetupDialog* getInstance();
    static void deleteInstance();

    ~VIP232DeviceSetupDialog() override;

    /** The bridge shown; the caller stores it before VattachDeviceToCurrentScreen. */
    void VsetDevice(VPhysicalDevice* device) { VholdPhysicalDevice(device); }
    VPhysicalDevice* VgetDevice() const noexcept { return VgetPhysicalDevice(); }

    /** Gives the stored bridge to the current tab's screen. */
    void VattachDeviceToCurrentScreen() { VattachCurrentTab(); }

    VIP232DeviceSetupGeneralScreen& VgetGeneralScreen() const noexcept { return *generalScreen; }
    VIP232DeviceSetupNetworkScreen& VgetNetworkScreen() const noexcept { return *networkScreen; }
    VIP232DeviceSetupSerialScreen& VgetSerialScreen() const noexcept { return *serialScreen; }

private:
    VIP232DeviceSetupDialog();

    VIP232DeviceSetupGeneralScreen* generalScreen = nullptr; // owned by the base, as every tab's screen
    VIP232DeviceSetupNetworkScreen* networkScreen = nullptr;
    VIP232DeviceSetupSerialScreen* serialScreen = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232DeviceSetupDialog)
};
