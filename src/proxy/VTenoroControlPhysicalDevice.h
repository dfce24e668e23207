#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device of a control panel of the current line: every operation of the family, and its
    control-panel download (command 17 of the control proxy). Owned by VPhysicalDeviceManager; message thread
    only. */
class VTenoroControlPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t controlNetworkViewCardID = 410009;
    static constexpr int32_t controlPanelDownloadCommand = 17;

    explicit VTenoroControlPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return controlNetworkViewCardID; }

    /** Command 17 with (configuration, name); when a worker took it the ready flag is cleared at once. False
        without a control proxy. */
    virtual bool VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration, const juce::String& downloadName);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlPhysicalDevice)
};
