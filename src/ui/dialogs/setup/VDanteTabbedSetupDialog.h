#pragma once

#include "VDeviceSetupTabbedDialog.h"

/** The tabbed setup dialog of a device that has a Dante interface: the Dante tabs (General, Network, Config,
    Channel), after the device's own General and Network tabs when the device is one of the console's own. The
    dialog makes and owns the Dante device object for the physical device it is given. */
class VDanteTabbedSetupDialog : public VDeviceSetupTabbedDialog
{
public:
    ~VDanteTabbedSetupDialog() override;

    /** Holds the device, makes its Dante device object and attaches the current tab when there is something to
        show. */
    void VsetPhysicalDevice(VPhysicalDevice* device);

protected:
    /** With the device tabs the own device's General and Network tabs come first; without them the dialog is
        stand-alone, its device only a Dante device. */
    explicit VDanteTabbedSetupDialog(bool withDeviceTabs);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteTabbedSetupDialog)
};
