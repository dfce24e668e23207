#pragma once

#include "VDanteTabbedSetupDialog.h"

/** The setup dialog of a stand-alone Dante device, or of a Dante device object of the Dante view: the Dante
    tabs only. For a physical device the dialog makes and owns the Dante device object; one of the Dante view is
    observed and never deleted by the dialog. */
class VDanteDeviceSetupDialog : public VDanteTabbedSetupDialog
{
public:
    static VDanteDeviceSetupDialog* getInstance();
    static void deleteInstance();

    ~VDanteDeviceSetupDialog() override;

    /** A Dante device object of the Dante view; the object made for an earlier physical device is deleted. */
    void VsetDanteDevice(VDanteConnectionDetailDevice* device);

private:
    VDanteDeviceSetupDialog();
    /** The Dante tabs need a Dante device object, given or own. */
    bool VhasDeviceToShow() const override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDeviceSetupDialog)
};
