#pragma once

#include "identities/VGenericValueLookup.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** One VALUE_TABLE of a generic protocol definition: entries of (device value DSP, control value UI, display
    text DS) that map a parameter's values for the controls bound to it, with the number of decimals
    (NUM_DECIMAL) at which a typed display number is matched. Owned by its protocol definition; read-only after
    loading, so any thread may read it. */
class VGenericValueTable : public VGenericValueLookup
{
public:
    /** The most decimals a display number is matched at; a larger NUM_DECIMAL is read as this. */
    static constexpr int32_t maxDecimals = 6;

    struct Entry
    {
        int32_t deviceValue = 0;
        int32_t controlValue = 0;
        juce::String displayText;
    };

    VGenericValueTable() = default;

    /** Reads TABLE_ID, NUM_DECIMAL and the ENTRY children (DSP, UI, DS), in document order. */
    void VloadXML(const juce::XmlElement& element);

    int32_t VgetTableID() const noexcept { return tableID; }
    int32_t VgetNumDecimal() const noexcept { return numDecimal; }
    const std::vector<Entry>& VgetEntries() const noexcept { return entries; }

    bool VgetUIValue(int32_t deviceValue, int32_t& controlValue) const override;
    bool VgetDSPValue(int32_t controlValue, int32_t& deviceValue) const override;
    bool VgetDSText(int32_t deviceValue, juce::String& text) const override;
    bool VgetUIText(int32_t controlValue, juce::String& text) const override;
    /** The device value of the first entry whose display text, read as a number, matches the given number
        scaled by 10^k and truncated, trying k from NUM_DECIMAL down to 0. */
    bool VgetDSPValueFromDisplay(double displayNumber, int32_t& deviceValue) const override;

private:
    const Entry* vfindByDevice(int32_t deviceValue) const noexcept;
    const Entry* vfindByControl(int32_t controlValue) const noexcept;

    int32_t tableID = 0;
    int32_t numDecimal = 0;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGenericValueTable)
};

/** One STRING_TO_INT_TABLE of a generic protocol definition: the words a device uses on the wire for the
    values of a field ("ON" for 1, "HDMI2" for 12). A field of the TABLE format writes the word of its value
    and reads the value of the word it finds. Owned by its protocol definition; read-only after loading. */
class VGenericStringToIntTable
{
public:
    struct Entry
    {
        juce::MemoryBlock word;
        int64_t value = 0;
    };

    VGenericStringToIntTable() = default;

    /** Reads TABLE_ID and the ENTRY children (STRING, INT), in document order. */
    void VloadXML(const juce::XmlElement& element);

    int32_t VgetTableID() const noexcept { return tableID; }
    /** The word of the first entry with this value; null when none. */
    const juce::MemoryBlock* VfindWord(int64_t value) const noexcept;
    /** The value of the entry whose word is exactly these bytes; false when none. */
    bool VfindValue(const uint8_t* bytes, size_t size, int64_t& value) const noexcept;
    /** The longest word that begins these bytes (for a word not followed by a constant); 0 when none. */
    size_t VmatchLongestWord(const uint8_t* bytes, size_t size, int64_t& value) const noexcept;

private:
    int32_t tableID = 0;
    std::vector<Entry> entries;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGenericStringToIntTable)
};
