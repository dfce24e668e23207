#include "core/util/VAttributeIndex.h"

#include "core/util/VNumberText.h"

#include <algorithm>

namespace
{
const char* vpooledAddress(const juce::String& pooledName) noexcept
{
    return pooledName.getCharPointer().getAddress();
}
} // namespace

VAttributeIndex::VAttributeIndex(const juce::XmlElement& element)
{
    const int count = element.getNumAttributes();
    Entry* target = inlineEntries;
    if (count > inlineCapacity)
    {
        manyEntries.resize(static_cast<size_t>(count));
        target = manyEntries.data();
    }
    for (int index = 0; index < count; ++index)
        target[index] = { vpooledAddress(element.getAttributeName(index)), &element.getAttributeValue(index) };

    // A stable sort keeps attributes of one name in document order, so the first of them survives. A few are put
    // in place one by one, which needs no buffer.
    const auto byAddress = [](const Entry& a, const Entry& b) { return std::less<const char*>()(a.name, b.name); };
    if (count > inlineCapacity)
        std::stable_sort(target, target + count, byAddress);
    else
        for (int index = 1; index < count; ++index)
        {
            const auto entry = target[index];
            int position = index;
            for (; position > 0 && byAddress(entry, target[position - 1]); --position)
                target[position] = target[position - 1];
            target[position] = entry;
        }
    const auto* last = std::unique(target, target + count, [](const Entry& a, const Entry& b) { return a.name == b.name; });
    entries = target;
    entryCount = static_cast<int>(last - target);
}

const juce::String* VAttributeIndex::VfindText(const juce::Identifier& name) const noexcept
{
    const auto* wanted = name.getCharPointer().getAddress();
    const auto* end = entries + entryCount;
    const auto* found = std::lower_bound(entries, end, wanted, [](const Entry& entry, const char* key)
                                         { return std::less<const char*>()(entry.name, key); });
    return found != end && found->name == wanted ? found->value : nullptr;
}

const juce::String& VAttributeIndex::VgetText(const juce::Identifier& name) const noexcept
{
    static const juce::String empty;
    const auto* text = VfindText(name);
    return text != nullptr ? *text : empty;
}

int32_t VAttributeIndex::VgetInteger(const juce::Identifier& name, int32_t absentValue) const noexcept
{
    const auto* text = VfindText(name);
    return text != nullptr ? vparseDecimal(*text) : absentValue;
}

int16_t VAttributeIndex::VgetInt16(const juce::Identifier& name) const noexcept
{
    return static_cast<int16_t>(VgetInteger(name));
}

bool VAttributeIndex::VisTrue(const juce::Identifier& name) const noexcept
{
    const auto* text = VfindText(name);
    return text != nullptr && *text == "TRUE";
}
