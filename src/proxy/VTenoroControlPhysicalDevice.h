#pragma once

#include "proxy/VCastorinPanelPhysicalDevice.h"

/** The physical device of a control panel of the current line (VPanelProxyKinds::control): every operation of
    the family, and its control-panel download without images. Owned by VPhysicalDeviceManager; message thread
    only. */
class VTenoroControlPhysicalDevice : public VCastorinPanelPhysicalDevice
{
public:
    explicit VTenoroControlPhysicalDevice(VDeviceProxy* proxy = nullptr)
        : VCastorinPanelPhysicalDevice(VPanelProxyKinds::control, proxy)
    {
    }

    /** The control-panel download with (configuration, name); when a worker took it the ready flag is cleared
        at once. False without a control proxy. */
    virtual bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration, const juce::String& downloadName)
    {
        return vpostPanelDownload(configuration, nullptr, downloadName);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlPhysicalDevice)
};
