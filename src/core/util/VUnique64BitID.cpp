#include "core/util/VUnique64BitID.h"

VUnique64BitID::VUnique64BitID() = default;

bool VUnique64BitID::vtakeId(uint64_t id)
{
    if (used.contains(id))
        return false;
    used.set(id, false);
    return true;
}

uint64_t VUnique64BitID::VgetNewID()
{
    for (juce::HashMap<juce::uint64, juce::uint64>::Iterator entry(free); entry.next();)
    {
        const uint64_t id = entry.getKey();
        if (id == 0)
            continue;
        free.remove(entry.getKey());
        used.set(id, false);
        if (id > counter)
            counter = id;
        return id;
    }

    // Every probe either finds a free id or passes one in use, so both walks end after at most as many
    // steps as there are ids in use.
    for (uint64_t candidate = counter; candidate < limit; ++candidate)
    {
        if (vtakeId(candidate))
        {
            counter = candidate;
            return candidate;
        }
    }
    for (uint64_t candidate = 1; candidate < counter; ++candidate)
        if (vtakeId(candidate))
            return candidate;
    return 0;
}

void VUnique64BitID::VreleaseID(uint64_t id)
{
    used.remove(id);
    if (! free.contains(id))
        free.set(id, id);
}
