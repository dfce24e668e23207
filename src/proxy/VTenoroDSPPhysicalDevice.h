#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device kind of a DSP device of the current line; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VTenoroDSPPhysicalDevice : public VPhysicalDevice
{
public:
    explicit VTenoroDSPPhysicalDevice(VDeviceProxy* proxy = nullptr) : VPhysicalDevice(proxy) {}

    /** Asks the device to recall the preset; false when the command cannot be posted (always, without proxy). */
    virtual bool VrecallDevicePreset(uint16_t presetID) { return juce::ignoreUnused(presetID), false; }
};
