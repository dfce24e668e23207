#include "VDanteDeviceSetupScreen.h"

#include "devices/VDanteConnectionDetailDevice.h"

VDanteDeviceSetupScreen::~VDanteDeviceSetupScreen()
{
    vdetach();
}

void VDanteDeviceSetupScreen::VcomponentDestroyed(VComponent*)
{
    VreleaseDanteDevice();
}

void VDanteDeviceSetupScreen::VsetDanteDevice(VDanteConnectionDetailDevice* device, bool)
{
    vdetach();
    danteDevice = device;
    if (danteDevice == nullptr)
        return;
    danteDevice->VaddComponentDestroyedListener(this);
    danteDevice->addChangeListener(this);
}

void VDanteDeviceSetupScreen::VreleaseDanteDevice()
{
    vdetach();
}

void VDanteDeviceSetupScreen::vdetach()
{
    if (danteDevice == nullptr)
        return;
    danteDevice->removeChangeListener(this);
    danteDevice->VremoveComponentDestroyedListener(this);
    danteDevice = nullptr;
}
