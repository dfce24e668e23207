#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VBaseObject;

/** The 16-bit COMP_ID of every child of one container. Adding a child registers its id, or hands out a new one
    when it has none (0); removing a child releases its id, which is handed out again before counting goes on.

    Counting hands out 1 to 65534 (65535 never; 0 stands for no id). When counting reaches the top, the lowest
    id not in use is taken instead, so a container that has added and removed many children still gets ids;
    only when every id from 1 to 65534 is in use is the answer 0.

    Owned by its container as a plain object; no lock: the owner calls it from one thread at a time. */
class VUnique16BitID
{
public:
    VUnique16BitID();

    /** Registers the id for the object. True when the object now holds it (also when it held it already);
        false, with nothing changed, when another object holds it. An id of 0 is registered like any other. */
    bool VaddID(uint16_t id, VBaseObject* object);

    /** Hands out an id and registers it for the object: a released id first, else the next one counting from
        the counter, else the lowest one free below it; 0 when none is left. */
    uint16_t VgetNewID(VBaseObject* object);

    /** Takes the id out of use and keeps it for handing out again (an id never in use is kept as well). */
    void VreleaseID(uint16_t id);

    /** The object that holds the id; null when none does. */
    VBaseObject* VgetObject(uint16_t id) const;

    /** Where counting starts: raised to every id handed out or registered above it, never lowered. */
    uint16_t VgetCounter() const noexcept { return counter; }

    /** The number of ids waiting in the free set. */
    int VgetFreeCount() const noexcept { return free.size(); }

    /** The highest id counting hands out, plus one. */
    static constexpr uint16_t limit = 65535;

private:
    // Keys are the ids taken as signed 16-bit values, which decides the hash slots and so the order in which
    // released ids come back.
    static int16_t vkeyOf(uint16_t id) noexcept { return static_cast<int16_t>(id); }

    bool vtakeId(uint16_t id, VBaseObject* object);

    juce::HashMap<int16_t, VBaseObject*> used { 101 };
    juce::HashMap<int16_t, int16_t> free { 101 };
    uint16_t counter = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUnique16BitID)
};
