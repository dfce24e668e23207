#include "core/util/VUnique16BitID.h"

#include "core/log/VDebugLog.h"

VUnique16BitID::VUnique16BitID() = default;

bool VUnique16BitID::VaddID(uint16_t id, VBaseObject* object)
{
    const auto key = vkeyOf(id);
    if (used.contains(key))
    {
        if (used[key] == object)
            return true;
        VDEBUG_LOG(error, "VUnique16BitID::VaddID: Duplicate ID already exists ID=\"" + juce::String(id) + "\"");
        return false;
    }

    used.set(key, object);
    free.remove(key);
    if (id > counter)
        counter = id;
    return true;
}

bool VUnique16BitID::vtakeId(uint16_t id, VBaseObject* object)
{
    if (used.contains(vkeyOf(id)))
        return false;
    used.set(vkeyOf(id), object);
    return true;
}

uint16_t VUnique16BitID::VgetNewID(VBaseObject* object)
{
    // A released id first, in the free set's own order; 0 is never handed out.
    for (juce::HashMap<int16_t, int16_t>::Iterator entry(free); entry.next();)
    {
        const auto id = static_cast<uint16_t>(entry.getKey());
        if (id == 0)
            continue;
        free.remove(entry.getKey());
        used.set(vkeyOf(id), object);
        if (id > counter)
            counter = id;
        return id;
    }

    for (uint32_t candidate = counter; candidate < limit; ++candidate)
    {
        if (vtakeId(static_cast<uint16_t>(candidate), object))
        {
            counter = static_cast<uint16_t>(candidate);
            return counter;
        }
    }

    // Counting has reached the top. Ids below the counter can still be free (skipped when a higher id was
    // registered, or never released by their last holder), so take the lowest one not in use. The counter
    // stays where it is.
    for (uint32_t candidate = 1; candidate < counter; ++candidate)
        if (vtakeId(static_cast<uint16_t>(candidate), object))
            return static_cast<uint16_t>(candidate);
    return 0;
}

void VUnique16BitID::VreleaseID(uint16_t id)
{
    const auto key = vkeyOf(id);
    used.remove(key);
    if (! free.contains(key))
        free.set(key, key);
}

VBaseObject* VUnique16BitID::VgetObject(uint16_t id) const
{
    return used[vkeyOf(id)];
}
