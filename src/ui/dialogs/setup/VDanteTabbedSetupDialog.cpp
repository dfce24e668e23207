#include "VDanteTabbedSetupDialog.h"

#include "VDanteDeviceSetupChannelScreen.h"
#include "VDanteDeviceSetupConfigScreen.h"
#include "VDanteDeviceSetupGeneralScreen.h"
#include "VDanteDeviceSetupNetworkScreen.h"
#include "VDeviceSetupGeneralScreen.h"
#include "VDeviceSetupNetworkScreen.h"

namespace
{
/** The tabs, in their order. */
std::vector<VSetupTab> vmakeTabs(bool withDeviceTabs)
{
    std::vector<VSetupTab> tabs;
    if (withDeviceTabs)
    {
        tabs.push_back({ 214, std::make_unique<VDeviceSetupGeneralScreen>() });
        tabs.push_back({ 215, std::make_unique<VDeviceSetupNetworkScreen>() });
    }
    tabs.push_back({ 186, std::make_unique<VDanteDeviceSetupGeneralScreen>() });
    tabs.push_back({ 187, std::make_unique<VDanteDeviceSetupNetworkScreen>() });
    tabs.push_back({ 354, std::make_unique<VDanteDeviceSetupConfigScreen>() });
    tabs.push_back({ 190, std::make_unique<VDanteDeviceSetupChannelScreen>() });
    return tabs;
}
} // namespace

VDanteTabbedSetupDialog::VDanteTabbedSetupDialog(bool withDeviceTabs)
    : VDeviceSetupTabbedDialog(vmakeTabs(withDeviceTabs), ! withDeviceTabs)
{
}

VDanteTabbedSetupDialog::~VDanteTabbedSetupDialog() = default;

void VDanteTabbedSetupDialog::VsetPhysicalDevice(VPhysicalDevice* device)
{
    // the earlier device is let go first, also when no object can be made for this one
    VreleaseCurrentScreen();
    VholdPhysicalDevice(device);
    VmakeOwnDanteDevice();
    // with the device tabs and no Dante device object the own tabs still work and the Dante tabs say that none
    // was found
    if (VhasDeviceToShow())
        VattachCurrentTab();
}
