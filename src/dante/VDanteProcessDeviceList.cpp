#include "VDanteProcessDeviceList.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/log/VDebugLog.h"

namespace
{
    VSingletonHolder<VDanteProcessDeviceList>& vholder()
    {
        static VSingletonHolder<VDanteProcessDeviceList> holder("VDanteProcessDeviceList",
                                                  VShutdownRank::danteProcessDeviceList);
        return holder;
    }

    bool isPlaceholder(uint64_t id) { return (id >> 32) >= 0x10000; }
}

VDanteProcessDeviceList* VDanteProcessDeviceList::getInstance()
{
    return &vholder().VgetOrCreate([] {
        return std::unique_ptr<VDanteProcessDeviceList>(new VDanteProcessDeviceList());
    });
}

VDanteProcessDeviceList* VDanteProcessDeviceList::getInstanceWithoutCreating() noexcept
{
    return vholder().VgetWithoutCreating();
}

void VDanteProcessDeviceList::deleteInstance() { vholder().VdeleteInstance(); }

VDanteProcessDeviceList::VDanteProcessDeviceList()
{
    // A released id that was never handed out comes back first and raises the counter: ids start at 2^48.
    ids.VreleaseID(firstPlaceholderID);
}

VDanteProcessDeviceList::~VDanteProcessDeviceList() = default;

VDanteProcessDevice::Ptr VDanteProcessDeviceList::VcreateProcessDevice(const juce::String& name)
{
    const juce::ScopedLock scope(lock);
    const auto key = keyOf(name);
    const uint64_t id = ids.VgetNewID();
    if (byName.contains(key) || byID.contains(id))
    {
        VDEBUG_LOG(debug, "VDanteProcessDeviceList->VcreateProcessDevice: Device name " + name + " or Device ID:"
                              + juce::String(static_cast<juce::int64>(id)) + " already exists!");
        ids.VreleaseID(id);
        return nullptr;
    }
    VDEBUG_LOG(debug, "**** Creating Process Device name:" + name + " ID:" + juce::String(static_cast<juce::int64>(id)));
    VDanteProcessDevice::Ptr device = new VDanteProcessDevice(name);
    device->VsetDeviceID(id);
    byName.set(key, device);
    byID.set(id, device);
    return device;
}

void VDanteProcessDeviceList::VdestroyProcessDevice(const juce::String& name)
{
    VDanteProcessDevice::Ptr device;
    {
        const juce::ScopedLock scope(lock);
        const auto key = keyOf(name);
        if (!byName.contains(key))
        {
            VDEBUG_LOG(debug, "VDanteProcessDeviceList->VdestroyProcessDevice: Device Name not found :" + name);
            return;
        }
        device = byName[key];
        byID.remove(device->getDeviceID());
        byName.remove(key);
        if (isPlaceholder(device->getDeviceID()))
            ids.VreleaseID(device->getDeviceID());
    }
    // The last reference goes here unless a processor or a queued command still works with the device.
}

void VDanteProcessDeviceList::VchangeProcessDeviceID(const juce::String& name, uint64_t newID)
{
    const juce::ScopedLock scope(lock);
    const auto key = keyOf(name);
    if (!byName.contains(key))
    {
        VDEBUG_LOG(debug, "VDanteProcessDeviceList->VchangeProcessDeviceID: Device Name not found :" + name);
        return;
    }
    VDanteProcessDevice::Ptr device = byName[key];
    const uint64_t oldID = device->getDeviceID();
    if (oldID == newID)
        return;
    if (byID.contains(newID))
    {
        // Two devices reporting one MAC: the second keeps its id, or the first would vanish from the id map.
        VDEBUG_LOG(warning, "VDanteProcessDeviceList->VchangeProcessDeviceID: Device ID already in use :"
                                + juce::String::toHexString(static_cast<juce::int64>(newID)) + " Device:" + name);
        return;
    }
    device->VsetDeviceID(newID);
    byID.remove(oldID);
    if (isPlaceholder(oldID))
        ids.VreleaseID(oldID);
    byID.set(newID, device);
}

VDanteProcessDevice::Ptr VDanteProcessDeviceList::VgetProcessDevice(const juce::String& name) const
{
    const juce::ScopedLock scope(lock);
    const auto key = keyOf(name);
    if (!byName.contains(key))
        return nullptr;
    VDanteProcessDevice::Ptr device = byName[key];
    // a hash shared by two names finds no device for the second
    return device->getName() == name ? device : nullptr;
}

VDanteProcessDevice::Ptr VDanteProcessDeviceList::VgetProcessDeviceByID(uint64_t id) const
{
    const juce::ScopedLock scope(lock);
    return byID.contains(id) ? byID[id] : nullptr;
}

int VDanteProcessDeviceList::size() const
{
    const juce::ScopedLock scope(lock);
    return byName.size();
}

juce::ReferenceCountedArray<VDanteProcessDevice> VDanteProcessDeviceList::VgetAllDevices() const
{
    const juce::ScopedLock scope(lock);
    juce::ReferenceCountedArray<VDanteProcessDevice> all;
    for (juce::HashMap<juce::uint64, VDanteProcessDevice::Ptr>::Iterator i(byName); i.next();)
        all.add(i.getValue());
    return all;
}
