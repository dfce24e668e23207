#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** 64-bit ids handed out to Dante devices by the Dante device proxy manager and the Dante device list.
    Behaves as VUnique16BitID without objects: a released id comes back first, then counting from the
    counter (1 to 2^64 - 2; 0 stands for no id), then the lowest id not in use.

    Owned by its owner as a plain object; no lock: the owner calls it from one thread at a time. */
class VUnique64BitID
{
public:
    VUnique64BitID();

    /** A released id, else the next one counting, else the lowest free one; 0 when none is left. */
    uint64_t VgetNewID();

    /** Takes the id out of use and keeps it for handing out again (an id never in use is kept as well). */
    void VreleaseID(uint64_t id);

    uint64_t VgetCounter() const noexcept { return counter; }

    /** The highest id counting hands out, plus one. */
    static constexpr uint64_t limit = ~uint64_t { 0 };

private:
    bool vtakeId(uint64_t id);

    juce::HashMap<juce::uint64, bool> used { 101 };
    juce::HashMap<juce::uint64, juce::uint64> free { 101 };
    uint64_t counter = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUnique64BitID)
};
