#include "devices/VDiscoveredDeviceDirectory.h"

#include <atomic>

namespace
{
// Registered and cleared by the manager's construction and destruction, which another thread may run while the
// message thread maps a device.
std::atomic<VDiscoveredDeviceDirectory*> vdirectory { nullptr };
} // namespace

void vregisterDiscoveredDeviceDirectory(VDiscoveredDeviceDirectory* directory) noexcept
{
    vdirectory.store(directory);
}

void vunregisterDiscoveredDeviceDirectory(const VDiscoveredDeviceDirectory* directory) noexcept
{
    auto* expected = const_cast<VDiscoveredDeviceDirectory*>(directory);
    vdirectory.compare_exchange_strong(expected, nullptr);
}

VDiscoveredDevice* vfindDiscoveredDevice(int64_t deviceID)
{
    auto* directory = vdirectory.load();
    return directory != nullptr ? directory->VfindDiscoveredDevice(deviceID) : nullptr;
}
