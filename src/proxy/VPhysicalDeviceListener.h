#pragma once

class VPhysicalDevice;

/** The physical-device manager's listeners (the network view, the Dante connection view): a device was added,
    removed (called just before it is deleted) or changed (a Dante module was paired with it). */
class VPhysicalDeviceListener
{
public:
    virtual ~VPhysicalDeviceListener() = default;

    virtual void VphysicalDeviceAdded(VPhysicalDevice* device) = 0;
    virtual void VphysicalDeviceRemoved(VPhysicalDevice* device) = 0;
    virtual void VphysicalDeviceChanged(VPhysicalDevice* device) = 0;
};
