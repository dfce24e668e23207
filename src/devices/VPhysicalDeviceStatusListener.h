#pragma once

class VDiscoveredDevice;

/** Told of the state of a discovered device (a VDiscoveredDevice, which the proxy layer implements): online,
    ready, an attached Dante module, the heartbeat status flags, a transfer progress, a network test and, last,
    that the device is being deleted. A project device mapped to a discovered device listens to it and unmaps
    itself on the last notice. Every notice arrives on the message thread; the bodies are empty, so a listener
    overrides only what it needs. */
class VPhysicalDeviceStatusListener
{
public:
    virtual ~VPhysicalDeviceStatusListener() = default;

    virtual void VphysicalDeviceOnlineStatusChanged(VDiscoveredDevice* device, bool online)
    {
        (void) device, (void) online;
    }
    virtual void VphysicalDeviceReadyStatusChanged(VDiscoveredDevice* device, bool ready) { (void) device, (void) ready; }
    /** Never called. */
    virtual void VphysicalDeviceReservedStatusChanged(VDiscoveredDevice* device, bool flag)
    {
        (void) device, (void) flag;
    }
    /** A Dante module was attached to the device (or detached from it). */
    virtual void VphysicalDeviceDanteProxyChanged(VDiscoveredDevice* device) { (void) device; }
    virtual void VphysicalDeviceStatusFlagsChanged(VDiscoveredDevice* device) { (void) device; }
    virtual void VphysicalDeviceProgressChanged(VDiscoveredDevice* device) { (void) device; }
    /** The TCP or the UDP test of the device changed its state. */
    virtual void VphysicalDeviceNetworkTestChanged(VDiscoveredDevice* device) { (void) device; }

    /** The device is being deleted: drop every pointer to it. */
    virtual void VphysicalDeviceDeleted(VDiscoveredDevice* device) { (void) device; }
};
