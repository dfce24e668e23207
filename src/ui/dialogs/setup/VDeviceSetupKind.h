#pragma once

/** The setup dialogs a network-view card opens for its device, chosen by what the device is (the card names it
    VNVDeviceGUIComponent::SetupKind). */
enum class VDeviceSetupKind
{
    dante,           // a Dante device
    deviceWithDante, // a processor-family device with a Dante sub-device attached
    forceDante,      // a processor-family device whose definition supports Dante, none attached yet
    plain            // any other processor-family device, and the current line's control devices
};
