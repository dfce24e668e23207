#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device kind of the base of the processor-family physical devices; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinPhysicalDevice : public VPhysicalDevice
{
public:
    explicit VCastorinPhysicalDevice(VDeviceProxy* proxy = nullptr) : VPhysicalDevice(proxy) { VsetCardSize(cardWidth, cardHeight); }
};
