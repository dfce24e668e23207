#pragma once

#include "model/VDSPDownloadImages.h"
#include "proxy/VCastorinDeviceProxy.h"

/** The proxy of a mini panel of the processor family. Ready once online (command 6); a check
    (vcheckMiniDeviceOnlineAction, and the download's verification, which runs the same reads) that finds the
    device without a configuration or schematic clears it. It keeps a copy of the mini-panel configuration and
    the schematic it belongs to and downloads both (command 16), skipping a download the device already holds
    unless forced; a download leaves the ready flag as it is.
    Created and owned by VCastorinDeviceProxyManager; threads as VCastorinDeviceProxy: the check and the download
    run on workers and are exclusive (the online-check flag: a download waits for a running check), the caches
    are replaced whole under their lock and read as snapshots. */
class VCastorinMiniDeviceProxy : public VCastorinDeviceProxy
{
public:
    explicit VCastorinMiniDeviceProxy(std::unique_ptr<VDeviceID> record);

    using VCastorinDeviceProxy::VperformRemoteCommand;
    /** Commands 6 (online: ready) and 7 (offline); the rest as the family's. */
    bool VperformRemoteCommand(int32_t command) override;
    /** Command 16: mini-panel configuration, schematic, device name, force. */
    bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3, juce::var a4) override;

    bool vloadDeviceMiniPanelConfig(VCastorinMiniPanelConfig* config, VDSPCastorinSchematic* schematic,
                                    const juce::String& name, bool force);
    /** Reads the device's configuration and schematic into the caches (exclusive with other checks). */
    bool vcheckMiniDeviceOnlineAction();

    VCastorinMiniPanelConfig::Ptr VgetCachedMiniPanelConfig() const;
    VDSPCastorinSchematic::Ptr VgetCachedSchematic() const;

private:
    bool vreadDeviceConfiguration();

    mutable juce::CriticalSection cacheLock;
    VCastorinMiniPanelConfig::Ptr cachedConfig;
    VDSPCastorinSchematic::Ptr cachedSchematic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinMiniDeviceProxy)
};
