#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a processor of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinDSPPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinDSPPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    /** Asks the device to recall the preset; false when the command cannot be posted (always, without proxy). */
    virtual bool VrecallDevicePreset(uint16_t presetID) { return juce::ignoreUnused(presetID), false; }
};
