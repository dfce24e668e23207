#pragma once

#include "proxy/VCastorinPanelDeviceProxy.h"
#include "proxy/VCastorinPhysicalDevice.h"

/** What the physical devices of the panel kinds (touch, PC, control) share: the network-view card and the panel
    download of their kind's row, posted to a proxy of the same kind only. The kinds stay classes of their own,
    which the download checks tell apart. Owned by VPhysicalDeviceManager; message thread only. */
class VCastorinPanelPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    VCastorinPanelPhysicalDevice(const VPanelProxyKind& kindRow, VDeviceProxy* proxy)
        : VCastorinPhysicalDevice(proxy), kind(kindRow)
    {
    }

    int32_t VgetNetworkViewCardID() const override { return kind.networkViewCardID; }

protected:
    /** The kind's download command with (configuration, images, name), or (configuration, name) when images is
        null; when a worker took it the ready flag is cleared at once. False without a proxy of the kind. */
    bool vpostPanelDownload(const VCastorinPanelConfig::Ptr& configuration,
                            const VCastorinPanelImageConfig::Ptr* images, const juce::String& downloadName);

private:
    const VPanelProxyKind& kind;
};
