#pragma once

#include <cstdint>

class VPhysicalDevice;

/** What the network view display tells its panel: whether any card is selected after a change of the selection,
    and that a DSP processor's card asks for the device's design at (x, y) of the panel. Message thread only. */
class VNetworkViewDisplayListener
{
public:
    virtual ~VNetworkViewDisplayListener() = default;

    virtual void VdeviceSelectionChanged(bool anySelected) = 0;
    virtual void VopenDeviceDesign(VPhysicalDevice* device, int32_t x, int32_t y) = 0;
};
