#pragma once

#include <juce_core/juce_core.h>

/** The names in use within one owner (a container's named children, a DSP device's configurations), compared
    without regard to letter case, and the rule that derives a free name from a taken one.

    A name is kept as the 64-bit hash of its upper-case form (String::hashCode64), so two names that differ
    only in case, or whose hashes collide, count as the same name. A caller that needs a free name asks
    VgetFreeName (the first of the candidates of VgetUniqueName that is not present), then registers it with
    VaddName.

    Owned by its owner as a plain object; no lock: the owner calls it from one thread at a time. */
class VUniqueName
{
public:
    VUniqueName();

    /** Registers the name; false, with nothing changed, when it is present already (in any letter case). */
    bool VaddName(const juce::String& name);

    /** Removes the name when present. */
    void VremoveName(const juce::String& name);

    bool VhasName(const juce::String& name) const;

    /** The name itself when it is not present; otherwise one candidate derived from it, not registered and
        possibly taken as well: a trailing number after "_", "-" or " " is counted up ("Gain-1" gives
        "Gain-2", "Gain 9" gives "Gain 10", "-3" gives "-4"); any other name gets "-1" appended ("Gain2" gives
        "Gain2-1", "Out_007" gives "Out_007-1"). */
    juce::String VgetUniqueName(const juce::String& name) const;

    /** The name itself when it is not present; otherwise the first name of the chain VgetUniqueName,
        VgetUniqueName of that, ... that is not present. Not registered. Where a walk since the last removal
        passed a name, a walk that meets it resumes where that one ended, so that n copies of one name (or of
        names along one chain) cost about n steps in all rather than n * n / 2. */
    juce::String VgetFreeName(const juce::String& name) const;

    /** The key under which a name is kept. */
    static juce::int64 VgetNameKey(const juce::String& name);

private:
    juce::HashMap<juce::int64, juce::int64> names { 101 };
    // Where the last VgetFreeName that passed a name (its exact text: the chain depends on the letters' case)
    // ended. Every name on the chain before that end is present; a removal may free one, so it clears the table.
    mutable juce::HashMap<juce::String, juce::String> walkEnds { 101 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUniqueName)
};
