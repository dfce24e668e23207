#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a touch panel of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinTouchPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinTouchPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}
};
