#include "VDeviceSetupScreen.h"
#include "VSetupScreenLook.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VCastorinPhysicalDevice.h"

VDeviceSetupScreen::VDeviceSetupScreen()
{
    setColour(juce::ResizableWindow::backgroundColourId, juce::Colour(VSetupScreenLook::background));
}

VDeviceSetupScreen::~VDeviceSetupScreen()
{
    vdetach();
}

void VDeviceSetupScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    vdetach();
    physicalDevice = device;
    if (physicalDevice == nullptr)
        return;
    physicalDevice->addChangeListener(this);
    physicalDevice->VaddPhysicalDeviceStatusListener(this);
}

void VDeviceSetupScreen::VreleasePhysicalDevice()
{
    vdetach();
}

void VDeviceSetupScreen::vdetach()
{
    if (physicalDevice == nullptr)
        return;
    physicalDevice->removeChangeListener(this);
    physicalDevice->VremovePhysicalDeviceStatusListener(this);
    physicalDevice = nullptr;
}

void VDeviceSetupScreen::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice*, bool)
{
    repaint();
}

void VDeviceSetupScreen::VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice*)
{
    repaint();
}

void VDeviceSetupScreen::VphysicalDeviceProgressChanged(VDiscoveredDevice*)
{
    repaint();
}

void VDeviceSetupScreen::VphysicalDeviceNetworkTestChanged(VDiscoveredDevice*)
{
    repaint();
}

void VDeviceSetupScreen::VphysicalDeviceDeleted(VDiscoveredDevice* device)
{
    if (physicalDevice == nullptr || device != static_cast<VDiscoveredDevice*>(physicalDevice))
        return;
    VreleasePhysicalDevice();
    if (onDeviceDeleted)
        onDeviceDeleted();
}

bool VDeviceSetupScreen::VisStillAttached(const VPhysicalDevice* device) const noexcept
{
    return device != nullptr && device == physicalDevice;
}

VCastorinPhysicalDevice* VDeviceSetupScreen::VgetCastorinDevice() const
{
    return dynamic_cast<VCastorinPhysicalDevice*>(physicalDevice);
}

bool vaskLoginWhenNeeded(VCastorinPhysicalDevice* device, const std::function<bool()>& stillAttached)
{
    if (device == nullptr || ! device->VisPasswordProtected() || device->VisLoggedIn())
        return true;
    juce::String typed;
    if (! vshowTextInputDialog(vgetText(223), vgetMessage(40), typed, VTextInputEntry::masked) || ! stillAttached())
        return false;
    if (device->VloginDevice(typed.toUpperCase(), false))
        return true;
    vshowWarningBox(vgetMessage(47));
    return false;
}

bool VDeviceSetupScreen::VaskLoginWhenNeeded()
{
    auto* device = VgetCastorinDevice();
    return vaskLoginWhenNeeded(device, [this, device] { return VisStillAttached(device); });
}
