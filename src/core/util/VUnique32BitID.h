#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** A registry of 32-bit ids that the object factory can give a container beside its name and 16-bit id
    registries. It holds the same two sets and counter as the other id registries and offers no operation
    beyond creation and deletion; no owner hands out 32-bit ids yet.

    Owned by its container through a pointer that the container deletes with itself. */
class VUnique32BitID
{
public:
    VUnique32BitID();

    uint32_t VgetCounter() const noexcept { return counter; }

private:
    juce::HashMap<juce::uint32, bool> used { 101 };
    juce::HashMap<juce::uint32, juce::uint32> free { 101 };
    uint32_t counter = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUnique32BitID)
};
