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

    Kind VgetDiscoveredKind() const override { return Kind::tenoroControl; }

    /** The control-panel download with (configuration, name): a control panel takes no page images, the list
        given is not sent. When a worker took it the ready flag is cleared at once. False without a control
        proxy. */
    bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                const VCastorinPanelImageConfig::Ptr& images, const juce::String& downloadName) override
    {
        juce::ignoreUnused(images);
        return vpostPanelDownload(configuration, nullptr, downloadName);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlPhysicalDevice)
};
