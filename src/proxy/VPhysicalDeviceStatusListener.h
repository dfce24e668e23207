#pragma once

class VPhysicalDevice;

/** Told of the state of a discovered device: online, ready, login, identity, status flags, progress, a refresh
    and, last, that the device is going away. A project device mapped to a discovered device listens to it and
    unmaps itself on the last notice. Every notice arrives on the message thread; the bodies are empty. */
class VPhysicalDeviceStatusListener
{
public:
    virtual ~VPhysicalDeviceStatusListener() = default;

    virtual void VphysicalDeviceOnlineChanged(VPhysicalDevice* device, bool online) { (void) device, (void) online; }
    virtual void VphysicalDeviceReadyChanged(VPhysicalDevice* device, bool ready) { (void) device, (void) ready; }
    virtual void VphysicalDeviceLoginChanged(VPhysicalDevice* device) { (void) device; }
    virtual void VphysicalDeviceIdentityChanged(VPhysicalDevice* device) { (void) device; }
    virtual void VphysicalDeviceStatusFlagsChanged(VPhysicalDevice* device, int flags) { (void) device, (void) flags; }
    virtual void VphysicalDeviceProgress(VPhysicalDevice* device, double progress) { (void) device, (void) progress; }
    virtual void VphysicalDeviceRefresh(VPhysicalDevice* device) { (void) device; }

    /** The device is about to be deleted: drop every pointer to it. */
    virtual void VphysicalDeviceGoingAway(VPhysicalDevice* device) { (void) device; }
};
