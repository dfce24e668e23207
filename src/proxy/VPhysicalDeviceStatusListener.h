#pragma once

class VPhysicalDevice;

/** Told of the state of a discovered device: online, ready, an attached Dante module, the heartbeat status
    flags, a transfer progress, a network test and, last, that the device is being deleted. A project device
    mapped to a discovered device listens to it and unmaps itself on the last notice. Every notice arrives on
    the message thread; the bodies are empty, so a listener overrides only what it needs. */
class VPhysicalDeviceStatusListener
{
public:
    virtual ~VPhysicalDeviceStatusListener() = default;

    virtual void VphysicalDeviceOnlineStatusChanged(VPhysicalDevice* device, bool online) { (void) device, (void) online; }
    virtual void VphysicalDeviceReadyStatusChanged(VPhysicalDevice* device, bool ready) { (void) device, (void) ready; }
    /** Never called. */
    virtual void VphysicalDeviceReservedStatusChanged(VPhysicalDevice* device, bool flag) { (void) device, (void) flag; }
    /** A Dante module was attached to the device (or detached from it). */
    virtual void VphysicalDeviceDanteProxyChanged(VPhysicalDevice* device) { (void) device; }
    virtual void VphysicalDeviceStatusFlagsChanged(VPhysicalDevice* device) { (void) device; }
    virtual void VphysicalDeviceProgressChanged(VPhysicalDevice* device) { (void) device; }
    /** The TCP or the UDP test of the device changed its state. */
    virtual void VphysicalDeviceNetworkTestChanged(VPhysicalDevice* device) { (void) device; }

    /** The device is being deleted: drop every pointer to it. */
    virtual void VphysicalDeviceDeleted(VPhysicalDevice* device) { (void) device; }
};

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
