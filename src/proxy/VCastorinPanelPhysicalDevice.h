#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** What the touch and PC panels of the family share: the panel download (command 15 of the panel's proxy
    class, PanelProxy). The two stay classes of their own (VCastorinTouchPhysicalDevice,
    VCastorinPCPhysicalDevice), which the download check tells apart. Owned by VPhysicalDeviceManager; message
    thread only. */
template <typename PanelProxy>
class VCastorinPanelPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t panelDownloadCommand = 15;

    explicit VCastorinPanelPhysicalDevice(VDeviceProxy* proxy) : VCastorinPhysicalDevice(proxy) {}

    /** Command 15 with (configuration, images, name); when a worker took it the ready flag is cleared at once.
        False without a proxy of the panel's class. */
    virtual bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                        const VCastorinPanelImageConfig::Ptr& images, const juce::String& downloadName);
};

class VCastorinPCDeviceProxy;
class VCastorinTouchDeviceProxy;
extern template class VCastorinPanelPhysicalDevice<VCastorinPCDeviceProxy>;
extern template class VCastorinPanelPhysicalDevice<VCastorinTouchDeviceProxy>;
