#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

class VCastorinPanelConfig;

/** The physical device kind of a control device of the current line; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VTenoroControlPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VTenoroControlPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    /** Posts the panel download; false when no worker took it (always, without proxy). */
    virtual bool VloadDevicePanelConfig(VCastorinPanelConfig* configuration, const juce::String& deviceName)
    {
        juce::ignoreUnused(configuration, deviceName);
        return false;
    }
};
