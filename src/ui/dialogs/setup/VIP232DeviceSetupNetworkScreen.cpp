#include "VIP232DeviceSetupNetworkScreen.h"

#include "proxy/VIP232PhysicalDevice.h"

VIP232DeviceSetupNetworkScreen::VIP232DeviceSetupNetworkScreen()
    : VNetworkSettingsScreen({ .portField = true, .sectionTextID = 604, .confirmedMessage = 54, .questionMessage = 257 })
{
}

bool VIP232DeviceSetupNetworkScreen::vshowsSettingsOf(const VPhysicalDevice* device) const
{
    return dynamic_cast<const VIP232PhysicalDevice*>(device) != nullptr;
}

void VIP232DeviceSetupNetworkScreen::VsetPhysicalDevice(VPhysicalDevice* device)
{
    workingCopy = vcopyBridgeRecord(device);
    VNetworkSettingsScreen::VsetPhysicalDevice(device);
}

void VIP232DeviceSetupNetworkScreen::VreleasePhysicalDevice()
{
    VNetworkSettingsScreen::VreleasePhysicalDevice();
    workingCopy = nullptr;
}

void VIP232DeviceSetupNetworkScreen::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (workingCopy == nullptr)
        workingCopy = vcopyBridgeRecord(VgetPhysicalDevice());
    VNetworkSettingsScreen::changeListenerCallback(source);
    vupdateChangeButton();
}

void VIP232DeviceSetupNetworkScreen::VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
{
    vupdateChangeButton();
    VNetworkSettingsScreen::VphysicalDeviceOnlineStatusChanged(device, online);
}

void VIP232DeviceSetupNetworkScreen::vupdateChangeButton()
{
    // nothing is sent before the bridge has reported its record
    auto* device = VgetPhysicalDevice();
    if (! editing && VisSectionShown() && device != nullptr)
        VgetChangeButton().setEnabled(device->VisOnline() && workingCopy != nullptr);
}

void VIP232DeviceSetupNetworkScreen::veditingChanged(bool nowEditing)
{
    if (! nowEditing)
        vupdateChangeButton();
}

uint16_t VIP232DeviceSetupNetworkScreen::vreportedPort() const
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    return bridge != nullptr ? bridge->VgetIP232DevicePort() : 0;
}

bool VIP232DeviceSetupNetworkScreen::vsend()
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(VgetPhysicalDevice());
    if (bridge == nullptr || workingCopy == nullptr)
        return false;
    workingCopy->VsetIP(address.data());
    workingCopy->VsetSubnetMask(mask.data());
    workingCopy->VsetGateway(gateway.data());
    workingCopy->VsetDevicePort(port);
    if (bridge->VsendIP232Config(workingCopy))
        return true;
    // the edits were not sent: the working copy is the bridge's again
    workingCopy = vcopyBridgeRecord(bridge);
    return false;
}
