#include "compiler/VDSPCastorinPreset.h"

#include "model/VDSPImageBytes.h"
#include "model/VDSPImageCache.h"

#include <juce_cryptography/juce_cryptography.h>

namespace
{
constexpr uint8_t vpresent = 0x00;
constexpr uint8_t vabsent = 0xFF;

bool vvalidID(int32_t id) noexcept
{
    return id >= 0 && id < VDSPCastorinPreset::slotCount;
}
} // namespace

VDSPCastorinPreset::VDSPCastorinPreset() = default;
VDSPCastorinPreset::~VDSPCastorinPreset() = default;

bool VDSPCastorinPreset::VhasPreset(int32_t id) const noexcept
{
    return vvalidID(id) && slots[static_cast<size_t>(id)] != nullptr;
}

uint8_t* VDSPCastorinPreset::VgetPresetBuffer(int32_t id, size_t& length)
{
    length = 0;
    if (! vvalidID(id))
        return nullptr;
    auto& slot = slots[static_cast<size_t>(id)];
    if (slot == nullptr)
    {
        slot = std::make_unique<juce::MemoryBlock>(slotSize);
        slot->fillWith(0xFF);
    }
    length = slotSize;
    return static_cast<uint8_t*>(slot->getData());
}

const uint8_t* VDSPCastorinPreset::VgetPresetData(int32_t id) const noexcept
{
    return VhasPreset(id) ? static_cast<const uint8_t*>(slots[static_cast<size_t>(id)]->getData()) : nullptr;
}

bool VDSPCastorinPreset::VenablePreset(int32_t id, const juce::String& name, bool noMute)
{
    size_t length = 0;
    auto* slot = VgetPresetBuffer(id, length);
    if (slot == nullptr)
        return false;
    slot[0] = 0x00;
    slot[1] = noMute ? 1 : 0;
    std::memset(slot + nameOffset, 0, nameSize);
    // Cut at a character boundary, so that the device never holds half a character.
    const juce::String::CharPointerType text = name.getCharPointer();
    size_t used = 0;
    for (auto position = text; ! position.isEmpty(); ++position)
    {
        const auto characterBytes = juce::CharPointer_UTF8::getBytesRequiredFor(*position);
        if (used + characterBytes > nameSize)
            break;
        juce::CharPointer_UTF8 writer(reinterpret_cast<char*>(slot + nameOffset + used));
        writer.write(*position);
        used += characterBytes;
    }
    std::memset(slot + nameOffset + used, 0, nameSize - used);
    vputU16(slot + idOffset, static_cast<uint32_t>(id));
    return true;
}

bool VDSPCastorinPreset::VsetPresetValues(int32_t id, const std::vector<int32_t>& values)
{
    if (! VhasPreset(id) || values.size() > static_cast<size_t>(maxValues))
        return false;
    auto* slot = static_cast<uint8_t*>(slots[static_cast<size_t>(id)]->getData());
    vputU16(slot + countOffset, static_cast<uint32_t>(values.size()));
    std::memset(slot + valuesOffset, 0xFF, slotSize - valuesOffset);
    for (size_t index = 0; index < values.size(); ++index)
        vputU32(slot + valuesOffset + 4 * index, static_cast<uint32_t>(values[index]));
    return true;
}

bool VDSPCastorinPreset::VgetPresetDataValue(int32_t id, int32_t index, int32_t& value) const
{
    const auto* slot = VgetPresetData(id);
    if (slot == nullptr || index < 0)
        return false;
    const auto count = static_cast<int32_t>(vgetU16(slot + countOffset));
    if (index >= count || index >= maxValues)
        return false;
    value = static_cast<int32_t>(vgetU32(slot + valuesOffset + 4 * static_cast<size_t>(index)));
    return true;
}

juce::String VDSPCastorinPreset::VcomputeSlotHash(const uint8_t* slot)
{
    juce::MemoryBlock copy(slot, slotSize);
    std::memset(static_cast<uint8_t*>(copy.getData()) + hashOffset, 0xFF, hashSize);
    return VDSPImageCache::VhashText(copy.getData(), copy.getSize());
}

void VDSPCastorinPreset::VgenerateHash(int32_t id)
{
    if (! VhasPreset(id))
        return;
    auto* slot = static_cast<uint8_t*>(slots[static_cast<size_t>(id)]->getData());
    const auto hash = VcomputeSlotHash(slot);
    std::memcpy(slot + hashOffset, hash.toRawUTF8(), hashSize);
    hashes[static_cast<size_t>(id)] = hash;
}

void VDSPCastorinPreset::VgenerateAllHashes()
{
    for (int32_t id = 0; id < slotCount; ++id)
        VgenerateHash(id);
}

juce::String VDSPCastorinPreset::VgetHash(int32_t id) const
{
    return vvalidID(id) ? hashes[static_cast<size_t>(id)] : juce::String();
}

void VDSPCastorinPreset::VclearPreset(int32_t id)
{
    if (! vvalidID(id))
        return;
    slots[static_cast<size_t>(id)].reset();
    hashes[static_cast<size_t>(id)].clear();
}

juce::MemoryBlock VDSPCastorinPreset::VgetCacheBytes() const
{
    juce::MemoryOutputStream stream;
    for (int32_t id = 0; id < slotCount; ++id)
        stream.writeByte(static_cast<char>(VhasPreset(id) ? vpresent : vabsent));
    for (int32_t id = 0; id < slotCount; ++id)
        if (VhasPreset(id))
            stream.write(slots[static_cast<size_t>(id)]->getData(), slotSize);
    return stream.getMemoryBlock();
}

bool VDSPCastorinPreset::VsetFromCacheBytes(const void* data, size_t size)
{
    if (data == nullptr || size < static_cast<size_t>(slotCount))
        return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t present = 0;
    for (int32_t id = 0; id < slotCount; ++id)
    {
        if (bytes[id] == vpresent)
            ++present;
        else if (bytes[id] != vabsent)
            return false;
    }
    if (size != static_cast<size_t>(slotCount) + present * slotSize)
        return false;
    const auto* slotBytes = bytes + slotCount;
    for (int32_t id = 0; id < slotCount; ++id)
    {
        VclearPreset(id);
        if (bytes[id] != vpresent)
            continue;
        slots[static_cast<size_t>(id)] = std::make_unique<juce::MemoryBlock>(slotBytes, slotSize);
        slotBytes += slotSize;
    }
    VgenerateAllHashes();
    return true;
}

bool VDSPCastorinPreset::VloadFromCacheFile(const juce::File& folder)
{
    const auto file = VDSPImageCache::VgetCacheFile(folder == juce::File() ? VDSPImageCache::VgetCacheFolder() : folder,
                                                    deviceID, VDSPImageCache::presetSuffix);
    juce::MemoryBlock read;
    return VDSPImageCache::VreadCacheFile(file, slotCount, slotCount + slotCount * static_cast<int64_t>(slotSize), read)
           && VsetFromCacheBytes(read.getData(), read.getSize());
}

bool VDSPCastorinPreset::VwriteToCacheFile(const juce::File& folder) const
{
    const auto file = VDSPImageCache::VgetCacheFile(folder == juce::File() ? VDSPImageCache::VgetCacheFolder() : folder,
                                                    deviceID, VDSPImageCache::presetSuffix);
    const auto bytes = VgetCacheBytes();
    return VDSPImageCache::VwriteCacheFile(file, bytes.getData(), bytes.getSize());
}
