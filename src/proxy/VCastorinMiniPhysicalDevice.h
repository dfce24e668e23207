#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device of a mini panel of the family: its mini-panel download (command 16 of the mini proxy).
    Owned by VPhysicalDeviceManager; message thread only. */
class VCastorinMiniPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t miniNetworkViewCardID = 410003;
    static constexpr int32_t miniPanelDownloadCommand = 16;

    explicit VCastorinMiniPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return miniNetworkViewCardID; }
    Kind VgetDiscoveredKind() const override { return Kind::castorinMini; }

    /** Command 16 with (configuration, schematic, downloadName, true); when a worker took it the ready flag is cleared
        at once. False without a mini proxy. */
    bool VloadDeviceMiniPanelConfig(const VCastorinMiniPanelConfig::Ptr& configuration,
                                    const VDSPCastorinSchematic::Ptr& schematic, const juce::String& downloadName) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinMiniPhysicalDevice)
};
