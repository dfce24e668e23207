#include "VIP232DeviceSetupDialog.h"

#include "VIP232DeviceSetupGeneralScreen.h"
#include "VIP232DeviceSetupNetworkScreen.h"
#include "VIP232DeviceSetupSerialScreen.h"
#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VIP232DeviceSetupDialog>& vholder()
{
    static VSingletonHolder<VIP232DeviceSetupDialog> holder("VIP232DeviceSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}

/** The tabs, in their order. */
std::vector<VSetupTab> vmakeTabs()
{
    std::vector<VSetupTab> tabs;
    tabs.push_back({ 214, std::make_unique<VIP232DeviceSetupGeneralScreen>() });
    tabs.push_back({ 215, std::make_unique<VIP232DeviceSetupNetworkScreen>() });
    tabs.push_back({ 605, std::make_unique<VIP232DeviceSetupSerialScreen>() });
    return tabs;
}
} // namespace

VIP232DeviceSetupDialog* VIP232DeviceSetupDialog::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VIP232DeviceSetupDialog>(new VIP232DeviceSetupDialog()); });
}

void VIP232DeviceSetupDialog::deleteInstance()
{
    vholder().VdeleteInstance();
}

VIP232DeviceSetupDialog::VIP232DeviceSetupDialog()
    : VDeviceSetupTabbedDialog(vmakeTabs(), false, DeviceWatch::byScreens),
      generalScreen(VfindScreen<VIP232DeviceSetupGeneralScreen>()),
      networkScreen(VfindScreen<VIP232DeviceSetupNetworkScreen>()),
      serialScreen(VfindScreen<VIP232DeviceSetupSerialScreen>())
{
    setBounds(0, 0, 600, 500);
}

VIP232DeviceSetupDialog::~VIP232DeviceSetupDialog() = default;
