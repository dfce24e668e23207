#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device of a serial-over-IP bridge. Owned by VPhysicalDeviceManager; message thread only. */
class VIP232PhysicalDevice : public VPhysicalDevice
{
public:
    explicit VIP232PhysicalDevice(VDeviceProxy* proxy = nullptr) : VPhysicalDevice(proxy) { VsetCardSize(cardWidth, cardHeight); }
};
