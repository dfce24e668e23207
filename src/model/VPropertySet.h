#pragma once

#include "model/VPropertyID.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

/** One row of a VPropertySet: the value the first filling object gave and how the other objects of the
    selection agreed with it. */
struct VPropertySetEntry
{
    int32_t id = 0;
    juce::var value;              // the first filling object's value; kept by a reset until overwritten
    bool hasValue = false;        // at least one object filled the row: the sheet shows it
    bool severalObjects = false;  // more than one object filled the row
    bool readOnly = false;        // at least one filling object marked the row read-only
    bool sameAsFirst = false;     // every value given so far equals the first
    bool choicesSet = false;      // a choice list was given
    juce::StringArray choiceTexts;
    juce::Array<int32_t> choiceValues; // the number of each choice text, by position
};

/** The common properties of everything selected at once, between the model objects and the property sheet:
    the sheet resets the set, lets every selected object add its rows (VBaseObject::VfillPropertySet) and shows
    each row that received a value, as one common value, as mixed or as read-only.

    Owned by the property sheet; message thread only. */
class VPropertySet
{
public:
    VPropertySet();

    /** Forgets every contribution: no row is shown afterwards (the values themselves stay until overwritten). */
    void Vreset();

    /** Merges one object's value into row id. A read-only contribution makes the row read-only until the next
        reset. The first value is kept; every later value is compared with it, and once one differed the row
        stays mixed. Ids outside 0 to 129 are ignored. */
    void VaddValue(int32_t id, bool readOnly, const juce::var& value);

    /** Merges one object's choice list into row id: the first list is taken as it is, every later one keeps
        only the options whose text it also holds, in the first list's order and with the first list's values.
        Ids outside 0 to 129 are ignored. */
    void VmergeChoices(int32_t id, const juce::StringArray& texts, const juce::Array<int32_t>& values);

    /** Drops one row, so the sheet does not show it (a class's way to withdraw a row its base filled). */
    void VresetEntry(int32_t id);

    /** The row, for the sheet; an always empty row for an id outside 0 to 129. */
    const VPropertySetEntry& VgetEntry(int32_t id) const;

    bool VhasValue(int32_t id) const;

    /** True when any row received values from more than one object since the last reset. */
    bool VhasSeveralValues() const noexcept { return severalValues; }

private:
    static bool visValidID(int32_t id) noexcept { return id >= 0 && id < vpropertyRowCount; }
    static void vresetEntry(VPropertySetEntry& entry);

    std::array<VPropertySetEntry, static_cast<size_t>(vpropertyRowCount)> entries;
    bool severalValues = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VPropertySet)
};
