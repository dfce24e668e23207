#pragma once

#include "proxy/VPhysicalDevice.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <map>
#include <memory>

/** The owner of the discovered devices: the singleton, made on first use, that looks a device up by its 64-bit
    id under its lock. Devices are added as they are discovered (or re-created from the known-devices file) and
    removed when they go away; a removed device tells its listeners before it is deleted. The lookup may run
    on any thread; adding and removing run on the message thread. */
class VPhysicalDeviceManager
{
public:
    static VPhysicalDeviceManager& VgetInstance()
    {
        static VPhysicalDeviceManager instance;
        return instance;
    }

    /** The device with that id, or none. */
    VPhysicalDevice* VgetDevice(int64_t deviceID) const
    {
        const juce::ScopedLock lock(devicesLock);
        const auto entry = devices.find(deviceID);
        return entry != devices.end() ? entry->second : nullptr;
    }

    /** Takes the device over under its id; a device already held under that id is removed first. */
    void VaddDevice(int64_t deviceID, std::unique_ptr<VPhysicalDevice> device)
    {
        VremoveDevice(deviceID);
        const juce::ScopedLock lock(devicesLock);
        devices[deviceID] = device.release();
    }

    /** Deletes the device with that id (its listeners hear of it first); false when there is none. */
    bool VremoveDevice(int64_t deviceID)
    {
        std::unique_ptr<VPhysicalDevice> removed;
        {
            const juce::ScopedLock lock(devicesLock);
            const auto entry = devices.find(deviceID);
            if (entry == devices.end())
                return false;
            removed.reset(entry->second);
            devices.erase(entry);
        }
        return true; // deleted here, outside the lock, telling its listeners
    }

    ~VPhysicalDeviceManager()
    {
        for (auto& entry : devices)
            delete entry.second;
    }

private:
    VPhysicalDeviceManager() = default;

    juce::CriticalSection devicesLock;
    std::map<int64_t, VPhysicalDevice*> devices;

    JUCE_DECLARE_NON_COPYABLE(VPhysicalDeviceManager)
};
