#pragma once

#include "compiler/VDSPDownloadImages.h"
#include "proxy/VCastorinDeviceProxy.h"

/** The proxy of a mini panel of the processor family. Ready once online (cleared when a check finds the device
    without a configuration); it keeps a copy of the mini-panel configuration and the schematic it belongs to and
    downloads both (command 16), skipping a download the device already holds unless forced.
    Created and owned by VCastorinDeviceProxyManager; threads as VCastorinDeviceProxy: the check and the download
    run on workers, the caches are replaced whole under their lock and read as snapshots. */
class VCastorinMiniDeviceProxy : public VCastorinDeviceProxy
{
public:
    /** A configuration is sent in whole kilobytes. */
    static constexpr int32_t transferUnit = 1024;
    /** How long a download's verification waits for a check that runs already. */
    static constexpr juce::uint32 checkWaitLimitMs = 60000;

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

    /** The used length rounded up to whole kilobytes. */
    static int32_t VgetTransferLength(int32_t usedLength);

private:
    bool vreadDeviceConfiguration();

    mutable juce::CriticalSection cacheLock;
    VCastorinMiniPanelConfig::Ptr cachedConfig;
    VDSPCastorinSchematic::Ptr cachedSchematic;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinMiniDeviceProxy)
};
