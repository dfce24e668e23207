#pragma once

#include "net/VIP232DeviceID.h"
#include "proxy/VPhysicalDevice.h"

#include <array>

class VIP232DeviceProxy;

/** The physical device of a serial-over-IP bridge: the serial settings its setup screens show, and the new
    settings they send (command 19 of the bridge's proxy). Its name and network settings are the base
    getters. Owned by VPhysicalDeviceManager; message thread only. */
class VIP232PhysicalDevice : public VPhysicalDevice
{
public:
    static constexpr int32_t bridgeNetworkViewCardID = 410010;
    static constexpr int32_t configureCommand = 19;

    explicit VIP232PhysicalDevice(VDeviceProxy* proxy = nullptr);

    int32_t VgetNetworkViewCardID() const override { return bridgeNetworkViewCardID; }
    juce::String VgetManufacturerName() const override { return "Vorlan"; }

    /** Renames the bridge on the console's side (the bridge keeps no name) and saves the known devices; false
        without a bridge proxy. */
    bool VsetConsoleName(const juce::String& newName);

    /** Command 19 with the record, which the posted command keeps alive; false without a bridge proxy. */
    bool VsendIP232Config(const juce::ReferenceCountedObjectPtr<VIP232DeviceID>& record);

    /** The bridge's settings; 0, 3, 600, 1, 0 and 0.0.0.0 without a bridge proxy or record. */
    uint16_t VgetIP232DevicePort() const;
    uint8_t VgetIP232Param() const;
    int32_t VgetIP232Baudrate() const;
    uint8_t VgetIP232Mode() const;
    uint16_t VgetIP232TargetPort() const;
    /** Four bytes, valid until the next call. */
    const uint8_t* VgetIP232TargetIP() const;

    VIP232DeviceProxy* VgetBridgeProxy() const;

private:
    mutable std::array<uint8_t, 4> targetCopy {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIP232PhysicalDevice)
};
