#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a site master of the family. The physical-device manager creates none (a site
    master's proxy gets no physical device); the kind exists for the network-view card it names. */
class VCastorinSMPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t siteMasterNetworkViewCardID = 410006;

    explicit VCastorinSMPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return siteMasterNetworkViewCardID; }
    Kind VgetDiscoveredKind() const override { return Kind::castorinSiteMaster; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinSMPhysicalDevice)
};
