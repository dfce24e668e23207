#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device of a PC panel of the family: its panel download (command 15 of the PC proxy).
    Owned by VPhysicalDeviceManager; message thread only. */
class VCastorinPCPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t networkViewCardID = 410005;
    static constexpr int32_t panelDownloadCommand = 15;

    explicit VCastorinPCPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return networkViewCardID; }

    /** Command 15 with (configuration, images, name); when a worker took it the ready flag is cleared at once.
        False without a PC proxy. */
    virtual bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                const VCastorinPanelImageConfig::Ptr& images, const juce::String& downloadName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCPhysicalDevice)
};
