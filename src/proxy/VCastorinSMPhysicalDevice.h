#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a site master of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinSMPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinSMPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}
};
