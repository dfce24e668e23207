#pragma once

#include <cstdint>

class VNVDeviceGUIComponent;
class VPhysicalDevice;

/** What a network-view card asks of the display that holds it: remove its offline device from the console, or
    open the read-only design of a DSP processor at a place of the network view panel. Implemented by the
    network view display; message thread only. */
class VNVDeviceGUIComponentListener
{
public:
    virtual ~VNVDeviceGUIComponentListener() = default;

    virtual void VremoveDevice(VNVDeviceGUIComponent* card) = 0;
    virtual void VopenDeviceDesign(VPhysicalDevice* device, int32_t x, int32_t y) = 0;
};
