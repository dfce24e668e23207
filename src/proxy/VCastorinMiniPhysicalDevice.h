#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a mini panel of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinMiniPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinMiniPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}
};
