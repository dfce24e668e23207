#include "core/util/VUniqueName.h"

#include "core/log/VDebugLog.h"

#include <limits>

VUniqueName::VUniqueName() = default;

juce::int64 VUniqueName::VgetNameKey(const juce::String& name)
{
    return name.toUpperCase().hashCode64();
}

bool VUniqueName::VaddName(const juce::String& name)
{
    const auto key = VgetNameKey(name);
    if (names.contains(key))
    {
        VDEBUG_LOG(error, "VUniqueName::VaddName: Duplicate name already exists Name=\"" + name + "\"");
        return false;
    }
    names.set(key, key);
    return true;
}

void VUniqueName::VremoveName(const juce::String& name)
{
    names.remove(VgetNameKey(name));
    // Cleared only when it holds something: a clear walks every slot, and an undo removes names one by one.
    if (walkEnds.size() > 0)
        walkEnds.clear();
}

bool VUniqueName::VhasName(const juce::String& name) const
{
    return names.contains(VgetNameKey(name));
}

juce::String VUniqueName::VgetFreeName(const juce::String& name) const
{
    // Every present name met on the way then leads to the end at once, so a later walk that starts at or
    // passes any of them skips what this one walked (the copies of a pasted page start all along the chain).
    juce::StringArray passed;
    auto candidate = name;
    while (VhasName(candidate))
    {
        passed.add(candidate);
        candidate = walkEnds.contains(candidate) ? walkEnds[candidate] : VgetUniqueName(candidate);
    }
    for (const auto& present : passed)
        walkEnds.set(present, candidate);
    return candidate;
}

juce::String VUniqueName::VgetUniqueName(const juce::String& name) const
{
    if (! VhasName(name))
        return name;

    // The run of ASCII digits at the end of the name, read with the "-" before it as a sign.
    const int length = name.length();
    int runStart = length;
    while (runStart > 0 && name[runStart - 1] >= '0' && name[runStart - 1] <= '9')
        --runStart;

    juce::int64 number = 0;
    bool fits = true;
    for (int position = runStart; position < length && fits; ++position)
    {
        number = number * 10 + (name[position] - '0');
        fits = number < std::numeric_limits<int32_t>::max();
    }
    const bool negative = runStart > 0 && name[runStart - 1] == '-';
    if (negative)
        number = -number;

    // A number whose successor does not fit in 32 bits is treated as no number: the name gets "-1".
    const bool hasNumber = fits && (number != 0 || name.getLastCharacter() == '0');
    if (! hasNumber)
        return name + "-1";

    // The number's own text decides how much is cut: leading zeros stay, and then the character before the
    // cut is a "0", so such a name gets "-1" appended. A negative number keeps its "-" as the separator.
    int cutLength = juce::String(number).length();
    if (number < 0)
    {
        number = -number;
        --cutLength;
    }
    const auto base = name.dropLastCharacters(cutLength);
    const auto separator = base.getLastCharacter();
    if (separator == '_' || separator == '-' || separator == ' ')
        return base + juce::String(number + 1);
    return name + "-1";
}
