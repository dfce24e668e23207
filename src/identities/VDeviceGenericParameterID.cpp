#include "identities/VDeviceGenericParameterID.h"

#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

#include <bit>
#include <cstring>

namespace
{
// The little-endian bytes of a fixed-width value, and back.
template <typename Value>
void vtoLittleEndian(Value value, uint8_t* bytes)
{
    using Bits = std::conditional_t<sizeof(Value) == 1, uint8_t,
                 std::conditional_t<sizeof(Value) == 2, uint16_t, std::conditional_t<sizeof(Value) == 4, uint32_t, uint64_t>>>;
    const auto bits = std::bit_cast<Bits>(value);
    for (size_t index = 0; index < sizeof(Value); ++index)
        bytes[index] = static_cast<uint8_t>(static_cast<uint64_t>(bits) >> (8 * index));
}

template <typename Value>
Value vfromLittleEndian(const uint8_t* bytes)
{
    using Bits = std::conditional_t<sizeof(Value) == 1, uint8_t,
                 std::conditional_t<sizeof(Value) == 2, uint16_t, std::conditional_t<sizeof(Value) == 4, uint32_t, uint64_t>>>;
    uint64_t bits = 0;
    for (size_t index = 0; index < sizeof(Value); ++index)
        bits |= static_cast<uint64_t>(bytes[index]) << (8 * index);
    return std::bit_cast<Value>(static_cast<Bits>(bits));
}

/** The byte width of a fixed-width type; 0 for byte strings, texts and unknown codes. */
uint32_t vfixedWidth(int32_t type) noexcept
{
    switch (type)
    {
        case VDeviceGenericParameterID::typeUInt8:
        case VDeviceGenericParameterID::typeInt8:
        case VDeviceGenericParameterID::typeBool: return 1;
        case VDeviceGenericParameterID::typeUInt16:
        case VDeviceGenericParameterID::typeInt16: return 2;
        case VDeviceGenericParameterID::typeUInt32:
        case VDeviceGenericParameterID::typeInt32: return 4;
        case VDeviceGenericParameterID::typeUInt64:
        case VDeviceGenericParameterID::typeInt64:
        case VDeviceGenericParameterID::typeDouble: return 8;
        default: return 0;
    }
}

bool visSeparator(juce::juce_wchar character) noexcept
{
    return character == ' ' || character == '\t' || character == '\r' || character == '\n';
}

// A byte-string V: one byte per piece between separators (two in a row give a 0x00 byte), the piece's hex
// digits accumulated, other characters skipped, the low 8 bits kept.
juce::MemoryBlock vparseByteString(const juce::String& text)
{
    juce::MemoryBlock bytes;
    if (text.isEmpty())
        return bytes;
    uint8_t value = 0;
    for (auto character = text.getCharPointer();; ++character)
    {
        const auto current = *character;
        if (current == 0 || visSeparator(current))
        {
            bytes.append(&value, 1);
            value = 0;
            if (current == 0)
                break;
            continue;
        }
        const int digit = vhexDigitValue(current);
        if (digit >= 0)
            value = static_cast<uint8_t>(value * 16 + digit);
    }
    return bytes;
}
} // namespace

VDeviceGenericParameterID::VDeviceGenericParameterID() : buffer(growthStep, 0)
{
}

VDeviceGenericParameterID::VDeviceGenericParameterID(const VDeviceGenericParameterID& other) : buffer(growthStep, 0)
{
    VcopyAttributes(&other);
}

VDeviceGenericParameterID& VDeviceGenericParameterID::operator=(const VDeviceGenericParameterID& other)
{
    VcopyAttributes(&other);
    return *this;
}

bool VDeviceGenericParameterID::VgrowDevAttrBuffer(uint32_t requiredCapacity)
{
    if (requiredCapacity > maximumCapacity)
        return false;
    auto capacity = static_cast<uint32_t>(buffer.size());
    // Steps of 128 bytes, as many as the entry needs: one step may not be enough.
    while (capacity < requiredCapacity)
        capacity += growthStep;
    if (capacity != buffer.size())
        buffer.resize(capacity, 0);
    return true;
}

int32_t VDeviceGenericParameterID::vappend(int32_t type, const void* bytes, uint32_t size)
{
    if (size > maximumCapacity - usedLength || ! VgrowDevAttrBuffer(usedLength + size))
        return -1;
    if (size > 0 && bytes != nullptr)
        std::memcpy(buffer.data() + usedLength, bytes, size);
    types.push_back(type);
    starts.push_back(usedLength);
    sizes.push_back(size);
    usedLength += size;
    return static_cast<int32_t>(types.size() - 1);
}

int32_t VDeviceGenericParameterID::VaddDevAttrBytes(const void* bytes, uint32_t size)
{
    return vappend(typeBytes, bytes, bytes != nullptr ? size : 0);
}

#define TENORO_FIXED_APPEND(Name, ValueType, TypeCode)                                                       \
    int32_t VDeviceGenericParameterID::VaddDevAttr##Name(ValueType value)                                    \
    {                                                                                                        \
        uint8_t bytes[sizeof(ValueType)];                                                                    \
        vtoLittleEndian(value, bytes);                                                                       \
        return vappend(TypeCode, bytes, sizeof(ValueType));                                                  \
    }                                                                                                        \
    bool VDeviceGenericParameterID::VgetDevAttr##Name(uint32_t index, ValueType& value) const                \
    {                                                                                                        \
        return vgetFixed(index, TypeCode, value);                                                            \
    }                                                                                                        \
    bool VDeviceGenericParameterID::VsetDevAttr##Name(uint32_t index, ValueType value)                       \
    {                                                                                                        \
        return vsetFixed(index, TypeCode, value);                                                            \
    }

TENORO_FIXED_APPEND(UInt8, uint8_t, typeUInt8)
TENORO_FIXED_APPEND(UInt16, uint16_t, typeUInt16)
TENORO_FIXED_APPEND(UInt32, uint32_t, typeUInt32)
TENORO_FIXED_APPEND(UInt64, uint64_t, typeUInt64)
TENORO_FIXED_APPEND(Int8, int8_t, typeInt8)
TENORO_FIXED_APPEND(Int16, int16_t, typeInt16)
TENORO_FIXED_APPEND(Int32, int32_t, typeInt32)
TENORO_FIXED_APPEND(Int64, int64_t, typeInt64)
TENORO_FIXED_APPEND(Double, double, typeDouble)
#undef TENORO_FIXED_APPEND

int32_t VDeviceGenericParameterID::VaddDevAttrBool(bool value)
{
    const uint8_t byte = value ? 1 : 0;
    return vappend(typeBool, &byte, 1);
}

int32_t VDeviceGenericParameterID::VaddDevAttrString(const juce::String& value)
{
    return vappend(typeString, value.toRawUTF8(), static_cast<uint32_t>(value.getNumBytesAsUTF8()));
}

bool VDeviceGenericParameterID::vfindEntry(uint32_t index, int32_t type, uint32_t& start, uint32_t& size) const noexcept
{
    if (index >= types.size() || types[index] != type)
        return false;
    start = starts[index];
    size = sizes[index];
    return true;
}

template <typename Value>
bool VDeviceGenericParameterID::vgetFixed(uint32_t index, int32_t type, Value& value) const
{
    uint32_t start = 0;
    uint32_t size = 0;
    if (! vfindEntry(index, type, start, size) || size != sizeof(Value))
        return false;
    value = vfromLittleEndian<Value>(buffer.data() + start);
    return true;
}

template <typename Value>
bool VDeviceGenericParameterID::vsetFixed(uint32_t index, int32_t type, Value value)
{
    uint32_t start = 0;
    uint32_t size = 0;
    if (! vfindEntry(index, type, start, size) || size != sizeof(Value))
        return false;
    vtoLittleEndian(value, buffer.data() + start);
    return true;
}

bool VDeviceGenericParameterID::VgetDevAttrBool(uint32_t index, bool& value) const
{
    uint32_t start = 0;
    uint32_t size = 0;
    if (! vfindEntry(index, typeBool, start, size) || size != 1)
        return false;
    value = buffer[start] != 0;
    return true;
}

bool VDeviceGenericParameterID::VsetDevAttrBool(uint32_t index, bool value)
{
    return vsetFixed<uint8_t>(index, typeBool, value ? 1 : 0);
}

bool VDeviceGenericParameterID::VgetDevAttrBytes(uint32_t index, const uint8_t*& bytes, uint32_t& size) const
{
    uint32_t start = 0;
    uint32_t entrySize = 0;
    if (! vfindEntry(index, typeBytes, start, entrySize))
        return false;
    bytes = buffer.data() + start;
    size = entrySize;
    return true;
}

bool VDeviceGenericParameterID::VgetDevAttrString(uint32_t index, juce::String& value) const
{
    uint32_t start = 0;
    uint32_t size = 0;
    if (! vfindEntry(index, typeString, start, size))
        return false;
    const auto* text = reinterpret_cast<const char*>(buffer.data() + start);
    value = juce::CharPointer_UTF8::isValidString(text, static_cast<int>(size))
                ? juce::String::fromUTF8(text, static_cast<int>(size))
                : juce::String();
    return true;
}

bool VDeviceGenericParameterID::vsetVariable(uint32_t index, int32_t type, const void* bytes, uint32_t size)
{
    uint32_t start = 0;
    uint32_t oldSize = 0;
    if (bytes == nullptr)
        size = 0;
    if (! vfindEntry(index, type, start, oldSize) || ! VresizeDevAttr(index, oldSize, size))
        return false;
    if (size > 0)
        std::memcpy(buffer.data() + starts[index], bytes, size);
    return true;
}

bool VDeviceGenericParameterID::VsetDevAttrBytes(uint32_t index, const void* bytes, uint32_t size)
{
    return vsetVariable(index, typeBytes, bytes, size);
}

bool VDeviceGenericParameterID::VsetDevAttrString(uint32_t index, const juce::String& value)
{
    return vsetVariable(index, typeString, value.toRawUTF8(), static_cast<uint32_t>(value.getNumBytesAsUTF8()));
}

bool VDeviceGenericParameterID::VsetDevAttrOfType(int32_t type, uint32_t index, const void* bytes, uint32_t size)
{
    if (type == typeBytes || type == typeString)
        return vsetVariable(index, type, bytes, size);
    uint32_t start = 0;
    uint32_t entrySize = 0;
    const auto width = vfixedWidth(type);
    if (width == 0 || bytes == nullptr || size != width || ! vfindEntry(index, type, start, entrySize)
        || entrySize != width)
        return false;
    std::memcpy(buffer.data() + start, bytes, width);
    return true;
}

bool VDeviceGenericParameterID::VresizeDevAttr(uint32_t index, uint32_t oldSize, uint32_t newSize)
{
    if (index >= types.size())
        return false;
    if (oldSize == newSize)
        return true;
    const uint32_t entryEnd = starts[index] + oldSize;
    const uint32_t tailLength = usedLength - entryEnd;
    if (newSize > oldSize)
    {
        const uint32_t growth = newSize - oldSize;
        if (growth > maximumCapacity - usedLength || ! VgrowDevAttrBuffer(usedLength + growth))
            return false;
        std::memmove(buffer.data() + entryEnd + growth, buffer.data() + entryEnd, tailLength);
        usedLength += growth;
        for (size_t later = index + 1; later < starts.size(); ++later)
            starts[later] += growth;
    }
    else
    {
        const uint32_t shrink = oldSize - newSize;
        std::memmove(buffer.data() + entryEnd - shrink, buffer.data() + entryEnd, tailLength);
        usedLength -= shrink;
        for (size_t later = index + 1; later < starts.size(); ++later)
            starts[later] -= shrink;
    }
    sizes[index] = newSize;
    return true;
}

void VDeviceGenericParameterID::VclearDevAttr()
{
    usedLength = 0;
    types.clear();
    starts.clear();
    sizes.clear();
}

void VDeviceGenericParameterID::VcopyAttributes(const VDeviceGenericParameterID* other)
{
    if (other == nullptr || other == this)
        return;
    buffer = other->buffer;
    usedLength = other->usedLength;
    types = other->types;
    sizes = other->sizes;
    starts.clear();
    uint32_t start = 0;
    for (const auto size : sizes)
    {
        starts.push_back(start);
        start += size;
    }
}

int32_t VDeviceGenericParameterID::VgetEntryType(uint32_t index) const noexcept
{
    return index < types.size() ? types[index] : 0;
}

const uint8_t* VDeviceGenericParameterID::VgetEntryStart(uint32_t index) const noexcept
{
    return index < starts.size() ? buffer.data() + starts[index] : nullptr;
}

uint32_t VDeviceGenericParameterID::VgetEntrySize(uint32_t index) const noexcept
{
    return index < sizes.size() ? sizes[index] : 0;
}

juce::String VDeviceGenericParameterID::vformatValue(uint32_t index) const
{
    const auto* bytes = buffer.data() + starts[index];
    const auto size = sizes[index];
    const auto width = vfixedWidth(types[index]);
    if (width != 0 && size != width)
        return {};
    switch (types[index])
    {
        case typeBytes:
        {
            juce::String text;
            for (uint32_t position = 0; position < size; ++position)
                text << (position > 0 ? " " : "") << juce::String::toHexString(bytes[position]).paddedLeft('0', 2);
            return text;
        }
        case typeUInt8: return juce::String(vfromLittleEndian<uint8_t>(bytes));
        case typeUInt16: return juce::String(vfromLittleEndian<uint16_t>(bytes));
        case typeUInt32: return juce::String(vfromLittleEndian<uint32_t>(bytes));
        case typeUInt64: return juce::String(static_cast<juce::uint64>(vfromLittleEndian<uint64_t>(bytes)));
        case typeInt8: return juce::String(vfromLittleEndian<int8_t>(bytes));
        case typeInt16: return juce::String(vfromLittleEndian<int16_t>(bytes));
        case typeInt32: return juce::String(vfromLittleEndian<int32_t>(bytes));
        case typeInt64: return juce::String(static_cast<juce::int64>(vfromLittleEndian<int64_t>(bytes)));
        case typeDouble: return vformatGeneralNumber(vfromLittleEndian<double>(bytes));
        case typeBool: return bytes[0] != 0 ? "TRUE" : "FALSE";
        case typeString:
        {
            const auto* text = reinterpret_cast<const char*>(bytes);
            return juce::CharPointer_UTF8::isValidString(text, static_cast<int>(size))
                       ? juce::String::fromUTF8(text, static_cast<int>(size))
                       : juce::String();
        }
        default: return {};
    }
}

bool VDeviceGenericParameterID::VwriteDevAttrXML(juce::OutputStream& stream) const
{
    return VwriteAttributeElements(stream, devAttrElementName);
}

bool VDeviceGenericParameterID::VloadDevAttrXML(const juce::XmlElement& element)
{
    return VloadAttributeElements(element, devAttrElementName);
}

bool VDeviceGenericParameterID::VwriteAttributeElements(juce::OutputStream& stream, const char* elementName) const
{
    for (uint32_t index = 0; index < types.size(); ++index)
    {
        // The value is escaped: a text holding & < > " or ' reads back as it was.
        const auto element = juce::String("\n<") + elementName + " T=\"" + juce::String(types[index]) + "\" V=\""
                             + vescapeXml(vformatValue(index)) + "\" > </" + elementName + ">";
        if (! vwriteToStream(stream, element))
            return false;
    }
    return true;
}

bool VDeviceGenericParameterID::VloadAttributeElements(const juce::XmlElement& element, const char* elementName)
{
    VclearDevAttr();
    for (const auto* child : element.getChildIterator())
    {
        if (! child->getTagName().equalsIgnoreCase(elementName))
            continue;
        const auto type = vreadIntAttribute(*child, "T", 0);
        const auto valueText = child->getStringAttribute("V");
        switch (type)
        {
            case typeBytes:
            {
                const auto bytes = vparseByteString(valueText);
                vappend(typeBytes, bytes.getData(), static_cast<uint32_t>(bytes.getSize()));
                break;
            }
            case typeUInt8: VaddDevAttrUInt8(static_cast<uint8_t>(vparseDecimal(valueText))); break;
            case typeUInt16: VaddDevAttrUInt16(static_cast<uint16_t>(vparseDecimal(valueText))); break;
            case typeUInt32: VaddDevAttrUInt32(vparseUnsignedDecimal32(valueText)); break;
            case typeUInt64: VaddDevAttrUInt64(vparseUnsignedDecimal64(valueText)); break;
            case typeInt8: VaddDevAttrInt8(static_cast<int8_t>(vparseDecimal(valueText))); break;
            case typeInt16: VaddDevAttrInt16(static_cast<int16_t>(vparseDecimal(valueText))); break;
            case typeInt32: VaddDevAttrInt32(vparseDecimal(valueText)); break;
            case typeInt64: VaddDevAttrInt64(vparseDecimal64(valueText)); break;
            case typeDouble: VaddDevAttrDouble(vparseDouble(valueText)); break;
            case typeBool: VaddDevAttrBool(valueText == "TRUE"); break;
            case typeString: VaddDevAttrString(valueText); break;
            default: vappend(type, nullptr, 0); break;
        }
    }
    return true;
}
