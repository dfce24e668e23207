#pragma once

#include "proxy/VCastorinPanelPhysicalDevice.h"

/** The physical device of a PC panel of the family (VPanelProxyKinds::pc). Owned by VPhysicalDeviceManager; message
    thread only. */
class VCastorinPCPhysicalDevice : public VCastorinPanelPhysicalDevice
{
public:
    explicit VCastorinPCPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPanelPhysicalDevice(VPanelProxyKinds::pc, proxy) {}

    /** The panel download with (configuration, images, name); when a worker took it the ready flag is cleared at
        once. False without a proxy of the kind. */
    Kind VgetDiscoveredKind() const override { return Kind::castorinPC; }

    bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                const VCastorinPanelImageConfig::Ptr& images, const juce::String& downloadName) override
    {
        return vpostPanelDownload(configuration, &images, downloadName);
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCPhysicalDevice)
};
