#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

/** The physical device kind of a control device of the current line; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VTenoroControlPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VTenoroControlPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}
};
