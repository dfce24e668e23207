#pragma once

#include "proxy/VCastorinPanelPhysicalDevice.h"

/** The physical device of a PC panel of the family: the panel download of its PC proxy. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinPCPhysicalDevice : public VCastorinPanelPhysicalDevice<VCastorinPCDeviceProxy>
{
public:
    static constexpr int32_t networkViewCardID = 410005;

    explicit VCastorinPCPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPanelPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return networkViewCardID; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCPhysicalDevice)
};
