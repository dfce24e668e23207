#include "VDeviceWithDanteSetupDialog.h"

#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDeviceWithDanteSetupDialog>& vholder()
{
    static VSingletonHolder<VDeviceWithDanteSetupDialog> holder("VDeviceWithDanteSetupDialog", VShutdownRank::consoleDialogs);
    return holder;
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

VDeviceWithDanteSetupDialog::VDeviceWithDanteSetupDialog() : VDanteTabbedSetupDialog(true) {}

VDeviceWithDanteSetupDialog::~VDeviceWithDanteSetupDialog() = default;
