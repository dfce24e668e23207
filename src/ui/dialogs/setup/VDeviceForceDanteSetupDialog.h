#pragma once

#include "VDeviceSetupTabbedDialog.h"

/** The setup dialog of an own device whose model has a Dante interface that has not been found on the network:
    General, Network and the Dante network set-up that the device itself carries out. */
class VDeviceForceDanteSetupDialog : public VDeviceSetupTabbedDialog
{
public:
    static VDeviceForceDanteSetupDialog* getInstance();
    static void deleteInstance();

    ~VDeviceForceDanteSetupDialog() override;

    /** The device shown, the previous one released; the caller stores it before VattachDeviceToCurrentScreen. */
    void VsetDevice(VPhysicalDevice* device)
    {
        VreleaseCurrentScreen();
        VholdPhysicalDevice(device);
    }
    /** Gives the stored device to the current tab's screen. */
    void VattachDeviceToCurrentScreen() { VattachCurrentTab(); }

private:
    VDeviceForceDanteSetupDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceForceDanteSetupDialog)
};
