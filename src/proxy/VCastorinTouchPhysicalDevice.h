#pragma once

#include "proxy/VCastorinPanelPhysicalDevice.h"

/** The physical device of a touch panel of the family: the panel download of its touch proxy. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinTouchPhysicalDevice : public VCastorinPanelPhysicalDevice<VCastorinTouchDeviceProxy>
{
public:
    static constexpr int32_t networkViewCardID = 410004;

    explicit VCastorinTouchPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPanelPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return networkViewCardID; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinTouchPhysicalDevice)
};
