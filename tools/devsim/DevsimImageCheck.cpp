#include "DevsimImageCheck.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <cstring>
#include <set>

namespace devsim
{
namespace
{
constexpr size_t netlistSize = netlistImageSize, blockSize = 4096, headerSize = 0x40, moduleSize = 8;
constexpr size_t bufferArea = 0x1000, bufferAreaSize = 0x8000, indexArea = 0x9000, indexEntry = 6;
constexpr size_t parameterCountField = 8, maxParameters = 4094;
constexpr size_t slotSize = presetSlotSize, hashField = 0x16, valuesStart = presetValuesOffset;

bool allBytes(const Bytes& bytes, size_t from, size_t to, uint8_t value)
{
    for (size_t at = from; at < to; ++at)
        if (bytes[at] != value)
            return false;
    return true;
}

std::string hexOf(const void* data, size_t size)
{
    const auto digest = juce::MD5(data, size).getRawChecksumData();
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (size_t at = 0; at < digest.getSize(); ++at)
    {
        const auto byte = static_cast<const uint8_t*>(digest.getData())[at];
        text += digits[byte >> 4];
        text += digits[byte & 15];
    }
    return text;
}
} // namespace

std::string checkNetlistImage(const Bytes& image)
{
    if (image.size() != netlistSize)
        return "netlist size " + std::to_string(image.size());
    if (std::string(image.begin(), image.begin() + 4) != "TNL1" || get16(&image[4]) != 1)
        return "netlist magic or version";
    const size_t modules = get16(&image[6]), parameters = get16(&image[parameterCountField]), meters = get16(&image[10]);
    const size_t audioUsed = get16(&image[12]), logicUsed = get16(&image[14]), bufferBytes = get16(&image[18]);
    if (modules > (blockSize - headerSize) / moduleSize || parameters > maxParameters || meters > parameters)
        return "netlist counts";
    if (image[16] > 1 || bufferBytes > bufferAreaSize)
        return "netlist sample rate or buffer area";
    if (! allBytes(image, 0x24, 0x30, 0) || ! allBytes(image, headerSize + modules * moduleSize, blockSize, 0))
        return "netlist block not zero where nothing is written";
    const auto digest = juce::MD5(image.data() + bufferArea, netlistSize - bufferArea).getRawChecksumData();
    if (std::memcmp(digest.getData(), &image[0x30], 16) != 0)
        return "netlist digest of 0x1000-0xFFFF";

    std::set<uint16_t> compIDs;
    size_t at = bufferArea;
    int levelBefore = 0;
    for (size_t module = 0; module < modules; ++module)
    {
        const auto* entry = &image[headerSize + module * moduleSize];
        if (! compIDs.insert(static_cast<uint16_t>(get16(entry + 2))).second)
            return "netlist module listed twice";
        if (entry[4] < levelBefore || entry[4] >= image[17])
            return "netlist levels out of order";
        levelBefore = entry[4];
        if (at + 2 > bufferArea + bufferBytes)
            return "netlist buffer records short";
        const size_t points = size_t(image[at]) + size_t(image[at + 1]);
        at += 2;
        if (at + 2 * points > bufferArea + bufferBytes)
            return "netlist buffer records short";
        for (size_t point = 0; point < points; ++point, at += 2)
        {
            const auto word = get16(&image[at]);
            const size_t domain = word >> 14, number = word & 0x3FFF;
            if (domain > 2 || (number >= 2 && number >= (domain == 0 ? audioUsed : logicUsed)))
                return "netlist buffer number out of range";
        }
    }
    if (at != bufferArea + bufferBytes || ! allBytes(image, at, indexArea, 0))
        return "netlist buffer area length";
    for (size_t index = 0; index < parameters; ++index)
        if (compIDs.count(static_cast<uint16_t>(get16(&image[indexArea + index * indexEntry]))) == 0)
            return "netlist parameter of an unknown module";
    if (! allBytes(image, indexArea + parameters * indexEntry, netlistSize, 0))
        return "netlist index not zero after its end";
    return {};
}

std::string checkPresetImage(const Bytes& slot, const Bytes* netlist)
{
    if (slot.size() != slotSize)
        return "preset size " + std::to_string(slot.size());
    if (slot[0] == 0xFF)
        return allBytes(slot, 0, slotSize, 0xFF) ? std::string() : "unused preset slot not all 0xFF";
    if (slot[0] != 0 || slot[1] > 1)
        return "preset state or no-mute flag";
    const size_t count = get16(&slot[0x14]);
    if (count > (slotSize - valuesStart) / 4)
        return "preset value count";
    if (netlist != nullptr && netlist->size() == netlistSize && count != get16(&(*netlist)[parameterCountField]))
        return "preset value count differs from the netlist's";
    if (! allBytes(slot, 0x36, valuesStart, 0xFF) || ! allBytes(slot, valuesStart + 4 * count, slotSize, 0xFF))
        return "preset not 0xFF where nothing is written";
    Bytes copy = slot;
    std::fill(copy.begin() + hashField, copy.begin() + hashField + 32, uint8_t(0xFF));
    if (hexOf(copy.data(), copy.size()) != std::string(slot.begin() + hashField, slot.begin() + hashField + 32))
        return "preset hash field";
    return {};
}

std::vector<ParameterName> parameterIndex(const Bytes& netlist)
{
    std::vector<ParameterName> names;
    if (netlist.size() < indexArea)
        return names;
    const size_t count = std::min<size_t>(get16(&netlist[parameterCountField]), maxParameters);
    for (size_t index = 0; index < count && indexArea + indexEntry * (index + 1) <= netlist.size(); ++index)
    {
        const auto* entry = &netlist[indexArea + indexEntry * index];
        names.push_back({ get16(entry), get32(entry + 2) });
    }
    return names;
}
} // namespace devsim
