#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** A typed attribute list: an ordered list of typed values packed back to back, little-endian, in one byte
    buffer. The device attributes of a generic-protocol device (DEV_ATTR) and the key attributes of a generic
    parameter (KEY_ATTR) are such lists; the generic parameter keys are hashes of the buffer's used bytes, so
    the byte image of each type is fixed:

        1 byte string   2 u8   3 u16   4 u32   5 u64   6 i8   7 i16   8 i32   9 i64
        10 double (IEEE 754)   11 boolean (1 or 0)   12 text (UTF-8, no terminator)

    An entry may carry another type code (read from a file); it holds no bytes. The buffer starts at 128 bytes
    and grows in steps of 128 until an entry fits. Entry starts are kept as offsets, so they stay right when the
    buffer moves. A plain value (no virtual operations) owned by its device or identity; no lock. */
class VDeviceGenericParameterID
{
public:
    enum Type : int32_t
    {
        typeBytes = 1, typeUInt8, typeUInt16, typeUInt32, typeUInt64, typeInt8, typeInt16, typeInt32, typeInt64,
        typeDouble, typeBool, typeString
    };

    static constexpr uint32_t growthStep = 128;
    /** The largest buffer a list takes: appends and enlargements beyond it are refused. */
    static constexpr uint32_t maximumCapacity = 16u * 1024u * 1024u;
    static constexpr const char* devAttrElementName = "DEV_ATTR";

    VDeviceGenericParameterID();
    VDeviceGenericParameterID(const VDeviceGenericParameterID& other);
    VDeviceGenericParameterID& operator=(const VDeviceGenericParameterID& other);
    ~VDeviceGenericParameterID() = default;

    /** Appends one entry; the new index, or -1 when the list cannot take it. */
    int32_t VaddDevAttrBytes(const void* bytes, uint32_t size);
    int32_t VaddDevAttrUInt8(uint8_t value);
    int32_t VaddDevAttrUInt16(uint16_t value);
    int32_t VaddDevAttrUInt32(uint32_t value);
    int32_t VaddDevAttrUInt64(uint64_t value);
    int32_t VaddDevAttrInt8(int8_t value);
    int32_t VaddDevAttrInt16(int16_t value);
    int32_t VaddDevAttrInt32(int32_t value);
    int32_t VaddDevAttrInt64(int64_t value);
    int32_t VaddDevAttrDouble(double value);
    int32_t VaddDevAttrBool(bool value);
    int32_t VaddDevAttrString(const juce::String& value);

    /** Reads one entry; false, changing nothing, for an index out of range or an entry of another type. */
    bool VgetDevAttrBytes(uint32_t index, const uint8_t*& bytes, uint32_t& size) const;
    bool VgetDevAttrUInt8(uint32_t index, uint8_t& value) const;
    bool VgetDevAttrUInt16(uint32_t index, uint16_t& value) const;
    bool VgetDevAttrUInt32(uint32_t index, uint32_t& value) const;
    bool VgetDevAttrUInt64(uint32_t index, uint64_t& value) const;
    bool VgetDevAttrInt8(uint32_t index, int8_t& value) const;
    bool VgetDevAttrInt16(uint32_t index, int16_t& value) const;
    bool VgetDevAttrInt32(uint32_t index, int32_t& value) const;
    bool VgetDevAttrInt64(uint32_t index, int64_t& value) const;
    bool VgetDevAttrDouble(uint32_t index, double& value) const;
    bool VgetDevAttrBool(uint32_t index, bool& value) const;
    bool VgetDevAttrString(uint32_t index, juce::String& value) const;

    /** Overwrites one entry (byte strings and texts resize it); the same refusals as the getters. */
    bool VsetDevAttrBytes(uint32_t index, const void* bytes, uint32_t size);
    bool VsetDevAttrUInt8(uint32_t index, uint8_t value);
    bool VsetDevAttrUInt16(uint32_t index, uint16_t value);
    bool VsetDevAttrUInt32(uint32_t index, uint32_t value);
    bool VsetDevAttrUInt64(uint32_t index, uint64_t value);
    bool VsetDevAttrInt8(uint32_t index, int8_t value);
    bool VsetDevAttrInt16(uint32_t index, int16_t value);
    bool VsetDevAttrInt32(uint32_t index, int32_t value);
    bool VsetDevAttrInt64(uint32_t index, int64_t value);
    bool VsetDevAttrDouble(uint32_t index, double value);
    bool VsetDevAttrBool(uint32_t index, bool value);
    bool VsetDevAttrString(uint32_t index, const juce::String& value);

    /** Replaces one entry by its type code and raw bytes (how a reply parser fills a field): the entry must be
        of that type, and a fixed-width type needs exactly its width. */
    bool VsetDevAttrOfType(int32_t type, uint32_t index, const void* bytes, uint32_t size);

    /** Moves the bytes after an entry so that it takes newSize bytes; nothing for a bad index, equal sizes or
        a size the buffer cannot reach. True when the entry has the new size. */
    bool VresizeDevAttr(uint32_t index, uint32_t oldSize, uint32_t newSize);
    /** Grows the buffer in 128-byte steps until it holds at least the given number of bytes; false beyond the
        maximum capacity. */
    bool VgrowDevAttrBuffer(uint32_t requiredCapacity);

    /** Removes every entry; the buffer and its capacity stay. */
    void VclearDevAttr();
    /** Makes this list an exact copy of the other (nothing for null). */
    void VcopyAttributes(const VDeviceGenericParameterID* other);

    /** One DEV_ATTR element per entry: "\n<DEV_ATTR T=\"t\" V=\"v\" > </DEV_ATTR>". False at the first refused
        write. */
    bool VwriteDevAttrXML(juce::OutputStream& stream) const;
    /** Clears the list and appends one entry per DEV_ATTR child (letter case ignored). Always true. */
    bool VloadDevAttrXML(const juce::XmlElement& element);

    /** The same with another element name (the key list writes and reads KEY_ATTR). */
    bool VwriteAttributeElements(juce::OutputStream& stream, const char* elementName) const;
    bool VloadAttributeElements(const juce::XmlElement& element, const char* elementName);

    int32_t VgetEntryCount() const noexcept { return static_cast<int32_t>(types.size()); }
    /** The entry's value as its DEV_ATTR element writes it. */
    juce::String VgetDevAttrText(uint32_t index) const { return vformatValue(index); }
    int32_t VgetEntryType(uint32_t index) const noexcept;
    /** Where entry i's bytes begin (null for a bad index), and how many there are (0 for a bad index). */
    const uint8_t* VgetEntryStart(uint32_t index) const noexcept;
    uint32_t VgetEntrySize(uint32_t index) const noexcept;

    const uint8_t* VgetBuffer() const noexcept { return buffer.data(); }
    uint32_t VgetUsedLength() const noexcept { return usedLength; }
    uint32_t VgetCapacity() const noexcept { return static_cast<uint32_t>(buffer.size()); }

private:
    int32_t vappend(int32_t type, const void* bytes, uint32_t size);
    /** The entry's start, when the index is in range and the entry is of the type. */
    bool vfindEntry(uint32_t index, int32_t type, uint32_t& start, uint32_t& size) const noexcept;
    template <typename Value> bool vgetFixed(uint32_t index, int32_t type, Value& value) const;
    template <typename Value> bool vsetFixed(uint32_t index, int32_t type, Value value);
    bool vsetVariable(uint32_t index, int32_t type, const void* bytes, uint32_t size);
    juce::String vformatValue(uint32_t index) const;

    std::vector<uint8_t> buffer;  // capacity bytes
    uint32_t usedLength = 0;
    std::vector<int32_t> types;
    std::vector<uint32_t> starts;
    std::vector<uint32_t> sizes;

    JUCE_LEAK_DETECTOR(VDeviceGenericParameterID)
};
