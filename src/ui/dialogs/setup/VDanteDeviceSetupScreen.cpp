#include "VDanteDeviceSetupScreen.h"

#include "devices/VDanteConnectionDetailDevice.h"

VDanteDeviceSetupScreen::~VDanteDeviceSetupScreen()
{
    vdetach();
}

void VDanteDeviceSetupScreen::VcomponentDestroyed(VComponent*)
{
    // The object is being destroyed and its own listener lists are gone: only forget it, whatever the screen
    // would undo on the object when it lets go of a living one.
    danteDevice = nullptr;
    repaint();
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
