#pragma once

#include "VDanteTabbedSetupDialog.h"

/** The setup dialog of an own device whose Dante interface has been found: its General and Network tabs, then
    the Dante tabs, which work on a Dante device object that the dialog makes for the device (and say that no
    Dante device was found when none can be made). */
class VDeviceWithDanteSetupDialog : public VDanteTabbedSetupDialog
{
public:
    static VDeviceWithDanteSetupDialog* getInstance();
    static void deleteInstance();

    ~VDeviceWithDanteSetupDialog() override;

private:
    VDeviceWithDanteSetupDialog();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDeviceWithDanteSetupDialog)
};
