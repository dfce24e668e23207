#include "VDeviceSetupOpening.h"

#include "VDanteDeviceSetupDialog.h"
#include "VDeviceForceDanteSetupDialog.h"
#include "VDeviceSetupDialog.h"
#include "VDeviceWithDanteSetupDialog.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"

namespace
{
constexpr int32_t danteSetupTitle = 185;
constexpr int32_t deviceSetupTitle = 216;

void vshow(VBaseDialog& dialog, int32_t titleTextId)
{
    dialog.VshowModal(vgetText(titleTextId), true, true, 0);
}
} // namespace

bool vopenDeviceSetupDialog(VPhysicalDevice& device, VDeviceSetupKind kind)
{
    using Kind = VDeviceSetupKind;
    if (kind == Kind::dante)
    {
        if (dynamic_cast<VDantePhysicalDevice*>(&device) == nullptr)
            return false;
        auto* dialog = VDanteDeviceSetupDialog::getInstance();
        dialog->VsetPhysicalDevice(&device);
        vshow(*dialog, danteSetupTitle);
        return true;
    }
    if (dynamic_cast<VCastorinPhysicalDevice*>(&device) == nullptr)
        return false;
    if (kind == Kind::deviceWithDante)
    {
        auto* dialog = VDeviceWithDanteSetupDialog::getInstance();
        dialog->VsetPhysicalDevice(&device);
        vshow(*dialog, deviceSetupTitle);
        return true;
    }
    if (kind == Kind::forceDante)
    {
        auto* dialog = VDeviceForceDanteSetupDialog::getInstance();
        dialog->VsetDevice(&device);
        dialog->VattachDeviceToCurrentScreen();
        vshow(*dialog, deviceSetupTitle);
        return true;
    }
    auto* dialog = VDeviceSetupDialog::getInstance();
    dialog->VsetDevice(&device);
    dialog->VattachDeviceToCurrentScreen();
    vshow(*dialog, deviceSetupTitle);
    return true;
}

void vopenDanteDeviceSetupDialog(VDanteConnectionDetailDevice& device)
{
    auto* dialog = VDanteDeviceSetupDialog::getInstance();
    dialog->VsetDanteDevice(&device);
    vshow(*dialog, danteSetupTitle);
}
