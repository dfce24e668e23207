#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device of a touch panel of the family: its panel download (command 15 of the touch proxy).
    Owned by VPhysicalDeviceManager; message thread only. */
class VCastorinTouchPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t networkViewCardID = 410004;
    static constexpr int32_t panelDownloadCommand = 15;

    explicit VCastorinTouchPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return networkViewCardID; }

    /** Command 15 with (configuration, images, name); when a worker took it the ready flag is cleared at once.
        False without a touch proxy. */
    virtual bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                const VCastorinPanelImageConfig::Ptr& images, const juce::String& downloadName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinTouchPhysicalDevice)
};
