#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

/** The list of the process-wide objects that exist, each with its shutdown rank (VShutdownRanks.h), and the one
    ordered shutdown that deletes them. Every VSingletonHolder enters its object here when it makes it, so a
    program that links only some libraries shuts down exactly the objects it made, and in the same order as the
    console. Call VdeleteAllInstances on the message thread once every window is gone (the main component's
    destructor, the test programs after their run); registration is safe from any thread. */
class VSingletonRegistry
{
public:
    /** One kind of process-wide object: how to tell whether it exists and how to delete it. */
    struct Entry
    {
        const void* key = nullptr; // the holder: one entry per holder
        int32_t rank = 0;
        juce::String name;
        std::function<bool()> exists;
        std::function<void()> deleteInstance;
    };

    /** Enters the kind (once per key; entering it again changes nothing). Kinds of rank processLifetime or
        below are not entered: they live to the process's exit. */
    static void VregisterEntry(const Entry& entry);

    /** Deletes every object that exists, the highest rank first; one that a destructor makes again while the
        shutdown runs goes at its turn, and one made again after its turn has passed is reported (a late call)
        and deleted too. Harmless when nothing exists or when called again. The number of objects deleted. */
    static int32_t VdeleteAllInstances();

    /** Deletes the object entered under this class name when it exists (through its own delete steps); true when
        one was deleted. For a shutdown step that must delete some objects of one rank in an order of its own
        before the rest go. Message thread, like VdeleteAllInstances. */
    static bool VdeleteInstanceNamed(const juce::String& name);

    /** The names of the entered objects that exist now, the highest rank first. */
    static juce::StringArray VgetLiveInstanceNames();

private:
    static std::vector<Entry> vliveEntries();
};
