#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

class VCastorinMiniPanelConfig;
class VDSPCastorinSchematic;

/** The physical device kind of a mini panel of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinMiniPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinMiniPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    /** Posts the mini-panel download with its panel document; false when no worker took it (always, without
        proxy). */
    virtual bool VloadDeviceMiniPanelConfig(VCastorinMiniPanelConfig* configuration, VDSPCastorinSchematic* schematic,
                                            const juce::String& deviceName)
    {
        juce::ignoreUnused(configuration, schematic, deviceName);
        return false;
    }
};
