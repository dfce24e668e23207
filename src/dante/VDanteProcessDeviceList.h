#pragma once

#include "VDanteProcessDevice.h"
#include "core/util/VUnique64BitID.h"

#include <juce_core/juce_core.h>

/** Owns every process device, keyed by device name and by device id, and hands out the placeholder ids (2^48
    and above) that a device carries until its own Dante id is known. A singleton reached from the message,
    browse, monitoring and routing threads: every operation takes the list's lock, and a look-up hands out a
    reference, so a device that another thread destroys meanwhile lives on until the caller lets it go. */
class VDanteProcessDeviceList
{
public:
    static constexpr uint64_t firstPlaceholderID = uint64_t { 1 } << 48;

    static VDanteProcessDeviceList* getInstance();
    /** The list if it exists, without making one. */
    static VDanteProcessDeviceList* getInstanceWithoutCreating() noexcept;
    static void deleteInstance();

    ~VDanteProcessDeviceList();

    VDanteProcessDevice::Ptr VcreateProcessDevice(const juce::String& name);
    void VdestroyProcessDevice(const juce::String& name);
    void VchangeProcessDeviceID(const juce::String& name, uint64_t newID);
    VDanteProcessDevice::Ptr VgetProcessDevice(const juce::String& name) const;
    VDanteProcessDevice::Ptr VgetProcessDeviceByID(uint64_t id) const;
    bool VhasProcessDevice(const juce::String& name) const { return VgetProcessDevice(name) != nullptr; }
    int size() const;
    /** Every device, for a walk outside the lock. */
    juce::ReferenceCountedArray<VDanteProcessDevice> VgetAllDevices() const;

private:
    VDanteProcessDeviceList();
    static juce::uint64 keyOf(const juce::String& name) { return static_cast<juce::uint64>(name.hashCode64()); }

    juce::CriticalSection lock;
    juce::HashMap<juce::uint64, VDanteProcessDevice::Ptr> byName { 101 };
    juce::HashMap<juce::uint64, VDanteProcessDevice::Ptr> byID { 101 };
    VUnique64BitID ids;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteProcessDeviceList)
};
