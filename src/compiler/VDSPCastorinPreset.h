#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

/** The preset images of a processor (docs/compiler.md): 70 slots (ids 0 to 69) of 0x5200 bytes, each allocated
    and filled with 0xFF on first use: state, no-mute flag, name, id, parameter count, hash field, and the values
    from 0x1200 (4 bytes each, big-endian, in the netlist's parameter order). The slot hash is the MD5 of the
    slot with its hash field set to 0xFF; it is written into the field and kept in the hash table.
    Reference-counted; written on the message thread before it is handed on. */
class VDSPCastorinPreset : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VDSPCastorinPreset>;

    static constexpr int32_t slotCount = 70;
    static constexpr size_t slotSize = 0x5200;
    static constexpr size_t nameOffset = 0x02;
    static constexpr size_t nameSize = 16;
    static constexpr size_t idOffset = 0x12;
    static constexpr size_t countOffset = 0x14;
    static constexpr size_t hashOffset = 0x16;
    static constexpr size_t hashSize = 32;
    static constexpr size_t valuesOffset = 0x1200;
    static constexpr int32_t maxValues = static_cast<int32_t>((slotSize - valuesOffset) / 4); // 4096

    VDSPCastorinPreset();
    ~VDSPCastorinPreset() override;

    bool VhasPreset(int32_t id) const noexcept;

    /** The slot buffer, allocated and filled with 0xFF on first use; null for an id outside 0 to 69. */
    uint8_t* VgetPresetBuffer(int32_t id, size_t& length);
    const uint8_t* VgetPresetData(int32_t id) const noexcept;

    /** Allocates the slot and writes state 0, the flag, the name (cut at a character boundary to 16 bytes) and
        the id; false for an id outside 0 to 69. */
    bool VenablePreset(int32_t id, const juce::String& name, bool noMute);

    /** Writes P and the values into an allocated slot; false for an absent slot or more than 4096 values. */
    bool VsetPresetValues(int32_t id, const std::vector<int32_t>& values);

    /** The value of parameter index i in the slot; false for an absent slot or i >= its count. */
    bool VgetPresetDataValue(int32_t id, int32_t index, int32_t& value) const;

    void VgenerateHash(int32_t id);
    void VgenerateAllHashes();
    juce::String VgetHash(int32_t id) const;

    /** Frees the slot and empties its hash. */
    void VclearPreset(int32_t id);

    int64_t VgetDeviceID() const noexcept { return deviceID; }
    void VsetDeviceID(int64_t id) noexcept { deviceID = id; }

    /** The presence bytes and the present slots (docs/compiler.md); false on a file that does not have exactly
        the size its presence bytes promise, which leaves the image as it was. Hashes are regenerated. */
    bool VloadFromCacheFile(const juce::File& folder = {});
    bool VwriteToCacheFile(const juce::File& folder = {}) const;

    /** The cache file's form of the image, and the image from it (false, unchanged, on a malformed form). */
    juce::MemoryBlock VgetCacheBytes() const;
    bool VsetFromCacheBytes(const void* data, size_t size);

    /** The MD5 hex of a slot's bytes with the hash field as 0xFF. */
    static juce::String VcomputeSlotHash(const uint8_t* slot);

private:
    std::array<std::unique_ptr<juce::MemoryBlock>, slotCount> slots;
    std::array<juce::String, slotCount> hashes;
    int64_t deviceID = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPCastorinPreset)
};
