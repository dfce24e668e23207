#include "VDanteDeviceSetupDialog.h"

#include "VDanteDeviceSetupChannelScreen.h"
#include "VDanteDeviceSetupConfigScreen.h"
#include "VDanteDeviceSetupGeneralScreen.h"
#include "VDanteDeviceSetupNetworkScreen.h"
#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDanteDeviceSetupDialog>& vholder()
{
    static VSingletonHolder<VDanteDeviceSetupDialog> holder("VDanteDeviceSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}

/** The tabs, in their order. */
std::vector<VSetupTab> vmakeTabs()
{
    std::vector<VSetupTab> tabs;
    tabs.push_back({ 186, std::make_unique<VDanteDeviceSetupGeneralScreen>() });
    tabs.push_back({ 187, std::make_unique<VDanteDeviceSetupNetworkScreen>() });
    tabs.push_back({ 354, std::make_unique<VDanteDeviceSetupConfigScreen>() });
    tabs.push_back({ 190, std::make_unique<VDanteDeviceSetupChannelScreen>() });
    return tabs;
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

VDanteDeviceSetupDialog::VDanteDeviceSetupDialog() : VDeviceSetupTabbedDialog(vmakeTabs(), true) {}

VDanteDeviceSetupDialog::~VDanteDeviceSetupDialog() = default;

void VDanteDeviceSetupDialog::VsetPhysicalDevice(VPhysicalDevice* device)
{
    // the earlier device is let go first, also when no object can be made for this one
    VreleaseCurrentScreen();
    VholdPhysicalDevice(device);
    VmakeOwnDanteDevice();
    if (VhasDeviceToShow())
        VattachCurrentTab();
}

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
