#include "VDeviceForceDanteSetupDialog.h"

#include "VDeviceSetupForceDanteNetworkScreen.h"
#include "VDeviceSetupGeneralScreen.h"
#include "VDeviceSetupNetworkScreen.h"
#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDeviceForceDanteSetupDialog>& vholder()
{
    static VSingletonHolder<VDeviceForceDanteSetupDialog> holder("VDeviceForceDanteSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
}

/** The tabs, in their order. */
std::vector<VSetupTab> vmakeTabs()
{
    std::vector<VSetupTab> tabs;
    tabs.push_back({ 214, std::make_unique<VDeviceSetupGeneralScreen>() });
    tabs.push_back({ 215, std::make_unique<VDeviceSetupNetworkScreen>() });
    tabs.push_back({ 187, std::make_unique<VDeviceSetupForceDanteNetworkScreen>() });
    return tabs;
}
} // namespace

VDeviceForceDanteSetupDialog* VDeviceForceDanteSetupDialog::getInstance()
{
    return &vholder().VgetOrCreate([] { return std::unique_ptr<VDeviceForceDanteSetupDialog>(new VDeviceForceDanteSetupDialog()); });
}

void VDeviceForceDanteSetupDialog::deleteInstance()
{
    vholder().VdeleteInstance();
}

VDeviceForceDanteSetupDialog::VDeviceForceDanteSetupDialog() : VDeviceSetupTabbedDialog(vmakeTabs(), false) {}

VDeviceForceDanteSetupDialog::~VDeviceForceDanteSetupDialog() = default;
