#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device kind of the physical device kind of stand-alone Dante devices; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VDantePhysicalDevice : public VPhysicalDevice
{
public:
    VDantePhysicalDevice() = default;
};
