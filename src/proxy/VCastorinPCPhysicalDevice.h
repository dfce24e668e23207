#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a PC panel of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinPCPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinPCPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}
};
