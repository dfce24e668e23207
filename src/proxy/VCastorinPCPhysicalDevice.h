#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

class VCastorinPanelConfig;
class VCastorinPanelImageConfig;

/** The physical device kind of a PC panel of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinPCPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinPCPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    /** Posts the panel download with its page images; false when no worker took it (always, without proxy). */
    virtual bool VloadDevicePanelConfig(VCastorinPanelConfig* configuration, VCastorinPanelImageConfig* images,
                                        const juce::String& deviceName)
    {
        juce::ignoreUnused(configuration, images, deviceName);
        return false;
    }
};
