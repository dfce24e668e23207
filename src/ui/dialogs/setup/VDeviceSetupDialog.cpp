#include "VDeviceSetupDialog.h"

#include "VDeviceSetupGeneralScreen.h"
#include "VDeviceSetupNetworkScreen.h"
#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDeviceSetupDialog>& vholder()
{
    static VSingletonHolder<VDeviceSetupDialog> holder("VDeviceSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}

/** The tabs, in their order. */
std::vector<VSetupTab> vmakeTabs()
{
    std::vector<VSetupTab> tabs;
    tabs.push_back({ 214, std::make_unique<VDeviceSetupGeneralScreen>() });
    tabs.push_back({ 215, std::make_unique<VDeviceSetupNetworkScreen>() });
    return tabs;
}
} // namespace

VDeviceSetupDialog* VDeviceSetupDialog::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDeviceSetupDialog>(new VDeviceSetupDialog()); });
}

void VDeviceSetupDialog::deleteInstance()
{
    vholder().VdeleteInstance();
}

VDeviceSetupDialog::VDeviceSetupDialog() : VDeviceSetupTabbedDialog(vmakeTabs(), false) {}

VDeviceSetupDialog::~VDeviceSetupDialog() = default;
