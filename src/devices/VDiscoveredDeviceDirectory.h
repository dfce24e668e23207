#pragma once

#include <cstdint>

class VDiscoveredDevice;

/** Where a project device finds the discovered device of its MAPPED_DEVICE_ID. The proxy layer's physical-device
    manager implements it and registers itself while it exists (vregisterDiscoveredDeviceDirectory); without a
    registered directory no device is found, so a project device stays unmapped. Message thread only. */
class VDiscoveredDeviceDirectory
{
public:
    virtual ~VDiscoveredDeviceDirectory() = default;

    /** The discovered device with that id; null when there is none. */
    virtual VDiscoveredDevice* VfindDiscoveredDevice(int64_t deviceID) const = 0;
};

/** The directory the project devices ask from now on; null for none. */
void vregisterDiscoveredDeviceDirectory(VDiscoveredDeviceDirectory* directory) noexcept;

/** Clears the registration when it is still that directory's (a directory going away calls it). */
void vunregisterDiscoveredDeviceDirectory(const VDiscoveredDeviceDirectory* directory) noexcept;

/** The discovered device with that id through the registered directory; null without one. */
VDiscoveredDevice* vfindDiscoveredDevice(int64_t deviceID);
