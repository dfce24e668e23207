#include "net/VGenericValueTable.h"

#include "core/util/VNumberText.h"

#include <cmath>
#include <cstring>

namespace
{
const juce::Identifier entryName { "ENTRY" };

/** The number scaled by 10^decimals and truncated toward zero, or false when it leaves the 64-bit range. */
bool vscaleTruncated(double number, int32_t decimals, int64_t& scaled) noexcept
{
    const auto value = std::trunc(number * std::pow(10.0, decimals));
    if (! std::isfinite(value) || std::abs(value) >= 9.0e18)
        return false;
    scaled = static_cast<int64_t>(value);
    return true;
}
} // namespace

void VGenericValueTable::VloadXML(const juce::XmlElement& element)
{
    tableID = vparseDecimal(element.getStringAttribute("TABLE_ID"));
    numDecimal = juce::jlimit(0, maxDecimals, vparseDecimal(element.getStringAttribute("NUM_DECIMAL")));
    entries.clear();
    for (const auto* child : element.getChildWithTagNameIterator(entryName.toString()))
        entries.push_back({ vparseDecimal(child->getStringAttribute("DSP")), vparseDecimal(child->getStringAttribute("UI")),
                            child->getStringAttribute("DS") });
}

const VGenericValueTable::Entry* VGenericValueTable::vfindByDevice(int32_t deviceValue) const noexcept
{
    for (const auto& entry : entries)
        if (entry.deviceValue == deviceValue)
            return &entry;
    return nullptr;
}

const VGenericValueTable::Entry* VGenericValueTable::vfindByControl(int32_t controlValue) const noexcept
{
    for (const auto& entry : entries)
        if (entry.controlValue == controlValue)
            return &entry;
    return nullptr;
}

bool VGenericValueTable::VgetUIValue(int32_t deviceValue, int32_t& controlValue) const
{
    const auto* entry = vfindByDevice(deviceValue);
    if (entry == nullptr)
        return false;
    controlValue = entry->controlValue;
    return true;
}

bool VGenericValueTable::VgetDSPValue(int32_t controlValue, int32_t& deviceValue) const
{
    const auto* entry = vfindByControl(controlValue);
    if (entry == nullptr)
        return false;
    deviceValue = entry->deviceValue;
    return true;
}

bool VGenericValueTable::VgetDSText(int32_t deviceValue, juce::String& text) const
{
    const auto* entry = vfindByDevice(deviceValue);
    if (entry == nullptr)
        return false;
    text = entry->displayText;
    return true;
}

bool VGenericValueTable::VgetUIText(int32_t controlValue, juce::String& text) const
{
    const auto* entry = vfindByControl(controlValue);
    return entry != nullptr && VgetDSText(entry->deviceValue, text);
}

bool VGenericValueTable::VgetDSPValueFromDisplay(double displayNumber, int32_t& deviceValue) const
{
    for (auto decimals = numDecimal; decimals >= 0; --decimals)
    {
        int64_t wanted = 0;
        if (! vscaleTruncated(displayNumber, decimals, wanted))
            continue;
        for (const auto& entry : entries)
        {
            int64_t shown = 0;
            if (vscaleTruncated(vparseDouble(entry.displayText), decimals, shown) && shown == wanted)
            {
                deviceValue = entry.deviceValue;
                return true;
            }
        }
    }
    return false;
}

void VGenericStringToIntTable::VloadXML(const juce::XmlElement& element)
{
    tableID = vparseDecimal(element.getStringAttribute("TABLE_ID"));
    entries.clear();
    for (const auto* child : element.getChildWithTagNameIterator(entryName.toString()))
    {
        Entry entry;
        const auto word = child->getStringAttribute("STRING").toUTF8();
        entry.word.append(word.getAddress(), word.sizeInBytes() - 1);
        entry.value = vparseDecimal64(child->getStringAttribute("INT"));
        entries.push_back(std::move(entry));
    }
}

const juce::MemoryBlock* VGenericStringToIntTable::VfindWord(int64_t value) const noexcept
{
    for (const auto& entry : entries)
        if (entry.value == value)
            return &entry.word;
    return nullptr;
}

bool VGenericStringToIntTable::VfindValue(const uint8_t* bytes, size_t size, int64_t& value) const noexcept
{
    for (const auto& entry : entries)
        if (entry.word.getSize() == size && (size == 0 || std::memcmp(entry.word.getData(), bytes, size) == 0))
        {
            value = entry.value;
            return true;
        }
    return false;
}

size_t VGenericStringToIntTable::VmatchLongestWord(const uint8_t* bytes, size_t size, int64_t& value) const noexcept
{
    size_t longest = 0;
    for (const auto& entry : entries)
    {
        const auto length = entry.word.getSize();
        if (length > longest && length <= size && std::memcmp(entry.word.getData(), bytes, length) == 0)
        {
            longest = length;
            value = entry.value;
        }
    }
    return longest;
}
