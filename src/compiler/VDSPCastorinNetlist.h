#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class VDSPCastorinParameterID;

/** The netlist image of a processor (65536 bytes, docs/compiler.md): header, module table and the MD5 of the
    rest in the 4096-byte netlist block, the I/O buffer assignments and the parameter index. The hash is the MD5
    of the netlist block. Reference-counted (atomically: a proxy's worker thread holds references while it
    sends); the bytes are written on the message thread before the image is handed on, and only read after. */
class VDSPCastorinNetlist : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<VDSPCastorinNetlist>;

    static constexpr size_t imageSize = 65536;
    static constexpr size_t blockSize = 4096;
    static constexpr size_t headerSize = 0x40;
    static constexpr size_t moduleEntrySize = 8;
    static constexpr int32_t maxModules = static_cast<int32_t>((blockSize - headerSize) / moduleEntrySize); // 504
    static constexpr size_t bufferAreaOffset = 0x1000;
    static constexpr size_t bufferAreaSize = 0x8000;
    static constexpr size_t parameterIndexOffset = 0x9000;
    static constexpr size_t parameterEntrySize = 6;
    static constexpr int32_t maxParameters = 4094;
    static constexpr int32_t maxMeters = 512;
    // One byte each in the module table and the buffer records: a module's NUM_IN, NUM_OUT, NUM_FRQ and point
    // counts, and the level; a parameter key's channel and aux are one byte too.
    static constexpr int32_t maxModuleField = 255;
    static constexpr int32_t maxLevels = 255;

    /** One entry of the parameter index. */
    struct ParameterEntry
    {
        uint16_t moduleCompID = 0;
        uint16_t moduleDefID = 0;
        uint8_t moduleType = 0;
        uint8_t channel = 0;
        uint8_t aux = 0;
        uint8_t parameter = 0;
    };

    /** 65536 zero bytes, no parameters, no hash, device id 0. */
    VDSPCastorinNetlist();

    uint8_t* VgetData() noexcept { return static_cast<uint8_t*>(bytes.getData()); }
    const uint8_t* VgetData() const noexcept { return static_cast<const uint8_t*>(bytes.getData()); }
    size_t VgetSize() const noexcept { return bytes.getSize(); }

    /** Zero bytes again; index and hash emptied. */
    void Vclear();

    /** Writes the MD5 of 0x1000-0xFFFF into the header, then keeps the MD5 of the netlist block as the hash. */
    void VgenerateHash();
    const juce::String& VgetHash() const noexcept { return hash; }

    /** Re-reads the module table and the parameter index from the bytes; false (and an empty index) when the
        header's counts do not fit the image. */
    bool VrebuildParameterIndex();

    /** The parameter identity of index i: module COMP_ID, the module definition's NAME, MT, C, A, P; false past
        the last parameter. */
    bool VobtainParamIDFromIndex(int32_t index, VDSPCastorinParameterID& identity) const;
    bool VgetParameterEntry(int32_t index, ParameterEntry& entry) const;
    int32_t VgetParameterCount() const noexcept { return static_cast<int32_t>(parameters.size()); }

    /** The index position of (module COMP_ID, key), or -1. */
    int32_t VfindParameterIndex(uint16_t moduleCompID, uint32_t key) const;

    int64_t VgetDeviceID() const noexcept { return deviceID; }
    void VsetDeviceID(int64_t id) noexcept { deviceID = id; }

    /** The cache file of the device id in the folder (the cache folder when none is given). A file of another size
        or with a header that does not fit leaves the image as it was (false). */
    bool VloadFromCacheFile(const juce::File& folder = {});
    bool VwriteToCacheFile(const juce::File& folder = {}) const;

    /** Replaces the image by the bytes when they are a well-formed netlist (exact size, counts that fit); the
        hash and index are rebuilt. False leaves the image as it was. */
    bool VsetFromBytes(const void* data, size_t size);

private:
    juce::MemoryBlock bytes;
    std::vector<ParameterEntry> parameters;
    juce::String hash;
    int64_t deviceID = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDSPCastorinNetlist)
};
