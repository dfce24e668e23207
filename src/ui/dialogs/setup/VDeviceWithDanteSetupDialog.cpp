#include "VDeviceWithDanteSetupDialog.h"

#include "VDanteDeviceSetupChannelScreen.h"
#include "VDanteDeviceSetupConfigScreen.h"
#include "VDanteDeviceSetupGeneralScreen.h"
#include "VDanteDeviceSetupNetworkScreen.h"
#include "VDeviceSetupGeneralScreen.h"
#include "VDeviceSetupNetworkScreen.h"
#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDeviceWithDanteSetupDialog>& vholder()
{
    static VSingletonHolder<VDeviceWithDanteSetupDialog> holder("VDeviceWithDanteSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}

/** The tabs, in their order. */
std::vector<VSetupTab> vmakeTabs()
{
    std::vector<VSetupTab> tabs;
    tabs.push_back({ 214, std::make_unique<VDeviceSetupGeneralScreen>() });
    tabs.push_back({ 215, std::make_unique<VDeviceSetupNetworkScreen>() });
    tabs.push_back({ 186, std::make_unique<VDanteDeviceSetupGeneralScreen>() });
    tabs.push_back({ 187, std::make_unique<VDanteDeviceSetupNetworkScreen>() });
    tabs.push_back({ 354, std::make_unique<VDanteDeviceSetupConfigScreen>() });
    tabs.push_back({ 190, std::make_unique<VDanteDeviceSetupChannelScreen>() });
    return tabs;
}
} // namespace

VDeviceWithDanteSetupDialog* VDeviceWithDanteSetupDialog::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDeviceWithDanteSetupDialog>(new VDeviceWithDanteSetupDialog()); });
}

void VDeviceWithDanteSetupDialog::deleteInstance()
{
    vholder().VdeleteInstance();
}

VDeviceWithDanteSetupDialog::VDeviceWithDanteSetupDialog() : VDeviceSetupTabbedDialog(vmakeTabs(), false) {}

VDeviceWithDanteSetupDialog::~VDeviceWithDanteSetupDialog() = default;

void VDeviceWithDanteSetupDialog::VsetPhysicalDevice(VPhysicalDevice* device)
{
    // the earlier device is let go first, also when no object can be made for this one
    VreleaseCurrentScreen();
    VholdPhysicalDevice(device);
    VmakeOwnDanteDevice();
    // without a Dante device object the own tabs still work and the Dante tabs say that none was found
    if (VhasDeviceToShow())
        VattachCurrentTab();
}
