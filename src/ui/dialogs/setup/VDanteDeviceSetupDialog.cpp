#include "VDanteDeviceSetupDialog.h"

#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDanteDeviceSetupDialog>& vholder()
{
    static VSingletonHolder<VDanteDeviceSetupDialog> holder("VDanteDeviceSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}
} // namespace

VDanteDeviceSetupDialog* VDanteDeviceSetupDialog::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDanteDeviceSetupDialog>(new VDanteDeviceSetupDialog()); });
}

void VDanteDeviceSetupDialog::deleteInstance()
{
    vholder().VdeleteInstance();
}

VDanteDeviceSetupDialog::VDanteDeviceSetupDialog() : VDanteTabbedSetupDialog(false) {}

VDanteDeviceSetupDialog::~VDanteDeviceSetupDialog() = default;

void VDanteDeviceSetupDialog::VsetDanteDevice(VDanteConnectionDetailDevice* device)
{
    // forgets the physical device and deletes the object made for it
    VreleaseCurrentScreen();
    VholdGivenDanteDevice(device);
    if (VhasDeviceToShow())
        VattachCurrentTab();
}

bool VDanteDeviceSetupDialog::VhasDeviceToShow() const
{
    return VgetDanteDevice() != nullptr;
}
