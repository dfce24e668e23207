#include "model/VPropertySet.h"

VPropertySet::VPropertySet()
{
    for (int32_t id = 0; id < vpropertyRowCount; ++id)
        entries[static_cast<size_t>(id)].id = id;
}

void VPropertySet::vresetEntry(VPropertySetEntry& entry)
{
    entry.hasValue = false;
    entry.severalObjects = false;
    entry.readOnly = false;
    entry.sameAsFirst = false;
    entry.choicesSet = false;
    entry.choiceTexts.clear();
    entry.choiceValues.clear();
}

void VPropertySet::Vreset()
{
    severalValues = false;
    for (auto& entry : entries)
        vresetEntry(entry);
}

void VPropertySet::VaddValue(int32_t id, bool readOnly, const juce::var& value)
{
    if (! visValidID(id))
        return;

    auto& entry = entries[static_cast<size_t>(id)];
    if (readOnly)
        entry.readOnly = true;

    if (! entry.hasValue)
    {
        entry.value = value;
        entry.sameAsFirst = true;
        entry.hasValue = true;
    }
    else
    {
        entry.severalObjects = true;
        // Each value is compared with the first only. A row that was mixed once stays mixed, so that the shown
        // value never claims to stand for an object whose value differs (5, 7, 5 is mixed).
        if (! (value == entry.value))
            entry.sameAsFirst = false;
    }

    if (entry.severalObjects)
        severalValues = true;
}

void VPropertySet::VmergeChoices(int32_t id, const juce::StringArray& texts, const juce::Array<int32_t>& values)
{
    if (! visValidID(id))
        return;

    auto& entry = entries[static_cast<size_t>(id)];
    if (! entry.choicesSet)
    {
        entry.choicesSet = true;
        entry.choiceTexts = texts;
        entry.choiceValues = values;
        return;
    }

    juce::StringArray keptTexts;
    juce::Array<int32_t> keptValues;
    for (int index = 0; index < entry.choiceTexts.size(); ++index)
    {
        if (! texts.contains(entry.choiceTexts[index], false))
            continue;
        keptTexts.add(entry.choiceTexts[index]);
        keptValues.add(index < entry.choiceValues.size() ? entry.choiceValues.getUnchecked(index) : 0);
    }
    entry.choiceTexts = std::move(keptTexts);
    entry.choiceValues = std::move(keptValues);
}

void VPropertySet::VresetEntry(int32_t id)
{
    if (visValidID(id))
        vresetEntry(entries[static_cast<size_t>(id)]);
}

const VPropertySetEntry& VPropertySet::VgetEntry(int32_t id) const
{
    static const VPropertySetEntry noEntry;
    return visValidID(id) ? entries[static_cast<size_t>(id)] : noEntry;
}

bool VPropertySet::VhasValue(int32_t id) const
{
    return VgetEntry(id).hasValue;
}
