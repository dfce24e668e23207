#pragma once

#include "proxy/VCastorinDeviceProxy.h"

#include <cstdint>

/** What tells the panel kinds apart on the proxy side (PC panel, touch panel, control device): one row of the
    table below, shared by the proxy and the physical device of the kind. */
struct VPanelProxyKind
{
    const char* panelFileName;    // the name the panel configuration is sent under
    int32_t downloadCommand;      // the remote command of the download
    bool carriesImages;           // the download sends the page images after the configuration
    int32_t physicalDeviceTypeID; // factory id of the kind's physical device
    int32_t networkViewCardID;
};

namespace VPanelProxyKinds
{
extern const VPanelProxyKind pc;
extern const VPanelProxyKind touch;
extern const VPanelProxyKind control;
} // namespace VPanelProxyKinds

/** The proxy of a panel of one kind: ready once online (command 6), then as its last panel download went.
    The download takes (configuration, image list, device name) when the kind carries images, else
    (configuration, device name). Created and owned by VCastorinDeviceProxyManager through the concrete kinds;
    threads as VCastorinDeviceProxy. */
class VCastorinPanelDeviceProxy : public VCastorinDeviceProxy
{
public:
    VCastorinPanelDeviceProxy(const VPanelProxyKind& kindRow, std::unique_ptr<VDeviceID> record)
        : VCastorinDeviceProxy(std::move(record)), kind(kindRow)
    {
    }

    const VPanelProxyKind& VgetPanelKind() const noexcept { return kind; }

    using VCastorinDeviceProxy::VperformRemoteCommand;
    /** Commands 6 (online: ready) and 7 (offline); the rest as the family's. */
    bool VperformRemoteCommand(int32_t command) override;
    /** The download of a kind without images: panel configuration, device name. */
    bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2) override;
    /** The download of a kind with images: panel configuration, image list, device name. */
    bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3) override;

private:
    const VPanelProxyKind& kind;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPanelDeviceProxy)
};
