#pragma once

#include "VDeviceSetupTabbedDialog.h"

/** The setup dialog of a device of the console's own families without a Dante interface: General and Network. */
class VDeviceSetupDialog : public VDeviceSetupTabbedDialog
{
public:
    static VDeviceSetupDialog* getInstance();
    static void deleteInstance();

    ~VDeviceSetupDialog() override;

    /** The device shown, the previous one released; the caller stores it before VattachDeviceToCurrentScreen. */
    void VsetDevice(VPhysicalDevice* device)
    {
        VreleaseCurrentScreen();
        VholdPhysicalDevice(device);
    }
    /** Gives the stored device to the current tab's screen. */
    void VattachDeviceToCurrentScreen() { VattachCurrentTab(); }

private:
    VDeviceSetupDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceSetupDialog)
};
