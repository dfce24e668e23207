#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device kind of a control device of the current line; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VTenoroControlPhysicalDevice : public VPhysicalDevice
{
public:
    VTenoroControlPhysicalDevice() = default;
};
