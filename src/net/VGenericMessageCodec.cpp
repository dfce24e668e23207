#include "net/VGenericMessageCodec.h"

#include "identities/VDSPGenericParameterID.h"
#include "identities/VIdentityText.h"
#include "net/VCastorinFrame.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
using List = VDeviceGenericParameterID;

constexpr int maxHexDigits = 16;

int64_t vpowerOfTen(int32_t decimals) noexcept
{
    int64_t scale = 1;
    for (int32_t i = 0; i < decimals; ++i)
        scale *= 10;
    return scale;
}

bool visNumericType(int32_t type) noexcept
{
    return type >= List::typeUInt8 && type <= List::typeBool;
}

/** The number an entry of a typed list holds (a double rounded half up, a boolean 0 or 1). */
bool vreadEntryNumber(const List& list, int32_t index, int64_t& number)
{
    const auto i = static_cast<uint32_t>(index);
    switch (list.VgetEntryType(i))
    {
        case List::typeUInt8: { uint8_t v = 0; if (! list.VgetDevAttrUInt8(i, v)) return false; number = v; return true; }
        case List::typeUInt16: { uint16_t v = 0; if (! list.VgetDevAttrUInt16(i, v)) return false; number = v; return true; }
        case List::typeUInt32: { uint32_t v = 0; if (! list.VgetDevAttrUInt32(i, v)) return false; number = v; return true; }
        case List::typeUInt64: { uint64_t v = 0; if (! list.VgetDevAttrUInt64(i, v)) return false; number = static_cast<int64_t>(v); return true; }
        case List::typeInt8: { int8_t v = 0; if (! list.VgetDevAttrInt8(i, v)) return false; number = v; return true; }
        case List::typeInt16: { int16_t v = 0; if (! list.VgetDevAttrInt16(i, v)) return false; number = v; return true; }
        case List::typeInt32: { int32_t v = 0; if (! list.VgetDevAttrInt32(i, v)) return false; number = v; return true; }
        case List::typeInt64: { int64_t v = 0; if (! list.VgetDevAttrInt64(i, v)) return false; number = v; return true; }
        case List::typeBool: { bool v = false; if (! list.VgetDevAttrBool(i, v)) return false; number = v ? 1 : 0; return true; }
        case List::typeDouble:
        {
            double v = 0;
            if (! list.VgetDevAttrDouble(i, v) || ! std::isfinite(v) || std::abs(v) > 9.0e18)
                return false;
            number = static_cast<int64_t>(std::floor(v + 0.5));
            return true;
        }
        default: return false;
    }
}

bool vreadVarNumber(const juce::var& value, int64_t& number)
{
    if (value.isInt() || value.isInt64() || value.isBool())
    {
        number = static_cast<juce::int64>(value);
        return true;
    }
    if (value.isDouble())
    {
        const auto v = static_cast<double>(value);
        if (! std::isfinite(v) || std::abs(v) > 9.0e18)
            return false;
        number = static_cast<int64_t>(std::floor(v + 0.5));
        return true;
    }
    return false;
}

bool vencodeNumber(const VGenericField& field, int64_t number, juce::MemoryBlock& out, juce::String& fault)
{
    switch (field.format)
    {
        case VGenericField::binaryFormat:
        {
            // The device reads the bytes as the field is typed: a value outside that type's range would reach it
            // as another value (32768 in two signed bytes is -32768 there, -1 in two unsigned ones 65535).
            const auto bits = field.size * 8;
            int64_t lowest = field.isSigned ? std::numeric_limits<int64_t>::min() : 0;
            int64_t highest = std::numeric_limits<int64_t>::max();
            if (bits < 64)
            {
                lowest = field.isSigned ? -(int64_t(1) << (bits - 1)) : 0;
                highest = field.isSigned ? (int64_t(1) << (bits - 1)) - 1 : (int64_t(1) << bits) - 1;
            }
            if (number < lowest || number > highest)
            {
                fault = "value " + juce::String(number) + " does not fit " + juce::String(field.size) + " bytes "
                        + (field.isSigned ? "signed" : "unsigned") + " (" + juce::String(lowest) + " to "
                        + juce::String(highest) + ")";
                return false;
            }
            uint8_t bytes[8];
            for (int i = 0; i < field.size; ++i)
            {
                const auto byte = static_cast<uint8_t>(static_cast<uint64_t>(number) >> (8 * i));
                bytes[field.littleEndian ? i : field.size - 1 - i] = byte;
            }
            out.append(bytes, static_cast<size_t>(field.size));
            return true;
        }
        case VGenericField::decimalFormat:
        {
            const auto scale = vpowerOfTen(field.decimals);
            const auto magnitude = number < 0 ? -static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
            juce::String digits(static_cast<juce::uint64>(magnitude / static_cast<uint64_t>(scale)));
            if (field.decimals > 0)
                digits << "." << juce::String(static_cast<juce::uint64>(magnitude % static_cast<uint64_t>(scale))).paddedLeft('0', field.decimals);
            const juce::String sign = number < 0 ? "-" : "";
            if (field.size > 0)
                digits = digits.paddedLeft('0', field.size - sign.length());
            const auto text = sign + digits;
            if (field.size > 0 && text.length() != field.size)
            {
                fault = "value " + juce::String(number) + " is longer than " + juce::String(field.size) + " digits";
                return false;
            }
            out.append(text.toRawUTF8(), static_cast<size_t>(text.length()));
            return true;
        }
        case VGenericField::hexFormat:
        {
            if (number < 0)
            {
                fault = "negative value " + juce::String(number) + " in a hex field";
                return false;
            }
            auto text = juce::String::toHexString(number).toUpperCase();
            if (field.size > 0)
                text = text.paddedLeft('0', field.size);
            if (field.size > 0 && text.length() != field.size)
            {
                fault = "value " + juce::String(number) + " is longer than " + juce::String(field.size) + " hex digits";
                return false;
            }
            out.append(text.toRawUTF8(), static_cast<size_t>(text.length()));
            return true;
        }
        case VGenericField::tableFormat:
        {
            const auto* word = field.table->VfindWord(number);
            if (word == nullptr)
            {
                fault = "no word for value " + juce::String(number);
                return false;
            }
            out.append(word->getData(), word->getSize());
            return true;
        }
        case VGenericField::rawFormat:
        default:
            fault = "a number in a raw field";
            return false;
    }
}

bool vencodeValue(const VGenericField& field, const juce::var& value, juce::MemoryBlock& out, juce::String& fault)
{
    int64_t number = 0;
    if (! vreadVarNumber(value, number))
    {
        fault = "no value for the value field";
        return false;
    }
    return vencodeNumber(field, number, out, fault);
}

bool vencodeEntry(const VGenericField& field, const List& list, juce::MemoryBlock& out, juce::String& fault)
{
    if (field.index >= list.VgetEntryCount())
    {
        fault = "no attribute " + juce::String(field.index);
        return false;
    }
    if (field.format == VGenericField::rawFormat)
    {
        const auto size = static_cast<size_t>(list.VgetEntrySize(static_cast<uint32_t>(field.index)));
        if (field.size > 0 && size > static_cast<size_t>(field.size))
        {
            fault = "attribute " + juce::String(field.index) + " longer than " + juce::String(field.size) + " bytes";
            return false;
        }
        if (size > 0)
            out.append(list.VgetEntryStart(static_cast<uint32_t>(field.index)), size);
        // A fixed raw field is padded with zero bytes.
        if (field.size > 0 && size < static_cast<size_t>(field.size))
        {
            const juce::MemoryBlock padding(static_cast<size_t>(field.size) - size, true);
            out.append(padding.getData(), padding.getSize());
        }
        return true;
    }
    int64_t number = 0;
    if (! vreadEntryNumber(list, field.index, number))
    {
        fault = "attribute " + juce::String(field.index) + " is not a number";
        return false;
    }
    return vencodeNumber(field, number, out, fault);
}

uint16_t vcrc16Modbus(const uint8_t* data, size_t size) noexcept
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : static_cast<uint16_t>(crc >> 1);
    }
    return crc;
}

/** Where a frame that ends at its stop bytes holds them once more before its end (a text or word with the
    framing's CR LF, a checksum of the stop byte's value): the offset, or -1 when it does not. Such a frame
    would reach the device cut in two. */
int64_t vfindEarlyStopBytes(const VGenericFraming& framing, const uint8_t* data, size_t size) noexcept
{
    const auto stopSize = framing.stopBytes.getSize();
    const auto startSize = framing.startBytes.getSize();
    if (framing.frameType != VGenericFraming::stopBytesFrame || stopSize == 0 || size < startSize + stopSize)
        return -1;
    const auto* stop = static_cast<const uint8_t*>(framing.stopBytes.getData());
    for (auto at = startSize; at < size - stopSize; ++at)
        if (std::memcmp(data + at, stop, stopSize) == 0)
            return static_cast<int64_t>(at);
    return -1;
}

/** Where a field's bytes end in the payload, or false when the field cannot be found there. */
bool vfindFieldEnd(const std::vector<VGenericField>& fields, size_t fieldIndex, const uint8_t* payload, size_t position,
                   size_t size, size_t& end)
{
    const auto& field = fields[fieldIndex];
    size_t fixed = 0;
    if (field.kind == VGenericField::constantField)
        fixed = field.constant.getSize();
    else if (field.format == VGenericField::binaryFormat || (field.size > 0 && field.format != VGenericField::tableFormat))
        fixed = static_cast<size_t>(field.size);
    if (fixed > 0)
    {
        if (fixed > size - position)
            return false;
        end = position + fixed;
        return true;
    }

    // A field of varying length: up to the next constant, or by its own characters, or to the payload's end.
    if (fieldIndex + 1 < fields.size() && fields[fieldIndex + 1].kind == VGenericField::constantField)
    {
        const auto& next = fields[fieldIndex + 1].constant;
        const auto* nextBytes = static_cast<const uint8_t*>(next.getData());
        for (auto at = position; at + next.getSize() <= size; ++at)
            if (std::memcmp(payload + at, nextBytes, next.getSize()) == 0)
            {
                end = at;
                return true;
            }
        return false;
    }
    if (fieldIndex + 1 == fields.size())
    {
        end = size;
        return true;
    }
    end = position;
    if (field.format == VGenericField::decimalFormat)
        while (end < size && (juce::CharacterFunctions::isDigit(static_cast<char>(payload[end])) || payload[end] == '-'
                              || payload[end] == '.'))
            ++end;
    else if (field.format == VGenericField::hexFormat)
        while (end < size && juce::CharacterFunctions::getHexDigitValue(payload[end]) >= 0)
            ++end;
    else if (field.format == VGenericField::tableFormat)
    {
        int64_t ignored = 0;
        end = position + field.table->VmatchLongestWord(payload + position, size - position, ignored);
    }
    return end > position;
}

bool vdecodeNumber(const VGenericField& field, const uint8_t* bytes, size_t size, int64_t& number)
{
    switch (field.format)
    {
        case VGenericField::binaryFormat:
        {
            uint64_t raw = 0;
            for (size_t i = 0; i < size; ++i)
                raw |= static_cast<uint64_t>(bytes[field.littleEndian ? i : size - 1 - i]) << (8 * i);
            if (field.isSigned && size < 8 && (raw >> (8 * size - 1)) != 0)
                raw |= ~uint64_t(0) << (8 * size);
            number = static_cast<int64_t>(raw);
            return true;
        }
        case VGenericField::decimalFormat:
            return vreadDeviceDecimal(bytes, size, field.decimals, number);
        case VGenericField::hexFormat:
        {
            if (size == 0 || size > maxHexDigits)
                return false;
            uint64_t raw = 0;
            for (size_t i = 0; i < size; ++i)
            {
                const auto digit = juce::CharacterFunctions::getHexDigitValue(bytes[i]);
                if (digit < 0)
                    return false;
                raw = raw * 16 + static_cast<uint64_t>(digit);
            }
            number = static_cast<int64_t>(raw);
            return true;
        }
        case VGenericField::tableFormat:
            return field.table->VfindValue(bytes, size, number);
        default:
            return false;
    }
}

/** Stores a number in key entry i by its type; false when the number is outside the type's range. */
bool vstoreKeyNumber(VDSPGenericParameterID& identity, int32_t type, uint32_t index, int64_t number)
{
    auto fits = [number](int64_t low, int64_t high) { return number >= low && number <= high; };
    switch (type)
    {
        case List::typeUInt8: return fits(0, 0xFF) && identity.VsetKeyAttrUInt8(index, static_cast<uint8_t>(number));
        case List::typeUInt16: return fits(0, 0xFFFF) && identity.VsetKeyAttrUInt16(index, static_cast<uint16_t>(number));
        case List::typeUInt32: return fits(0, 0xFFFFFFFFLL) && identity.VsetKeyAttrUInt32(index, static_cast<uint32_t>(number));
        case List::typeUInt64: return identity.VsetKeyAttrUInt64(index, static_cast<uint64_t>(number));
        case List::typeInt8: return fits(-128, 127) && identity.VsetKeyAttrInt8(index, static_cast<int8_t>(number));
        case List::typeInt16: return fits(-32768, 32767) && identity.VsetKeyAttrInt16(index, static_cast<int16_t>(number));
        case List::typeInt32: return fits(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())
                                     && identity.VsetKeyAttrInt32(index, static_cast<int32_t>(number));
        case List::typeInt64: return identity.VsetKeyAttrInt64(index, number);
        case List::typeDouble: return identity.VsetKeyAttrDouble(index, static_cast<double>(number));
        case List::typeBool: return fits(0, 1) && identity.VsetKeyAttrBool(index, number == 1);
        default: return false;
    }
}

bool vapplyField(const VGenericField& field, const VGenericMessage& message, const uint8_t* bytes, size_t size,
                 const VDeviceGenericParameterID* deviceAttributes, VDSPGenericParameterID& identity, int32_t& value,
                 bool& hasValue, juce::String& fault)
{
    switch (field.kind)
    {
        case VGenericField::constantField:
            if (size != field.constant.getSize() || std::memcmp(bytes, field.constant.getData(), size) != 0)
            {
                fault = "constant differs";
                return false;
            }
            return true;
        case VGenericField::argumentField:
            return true;
        case VGenericField::valueField:
        {
            int64_t number = 0;
            if (! vdecodeNumber(field, bytes, size, number) || number < std::numeric_limits<int32_t>::min()
                || number > std::numeric_limits<int32_t>::max())
            {
                fault = "value field unreadable";
                return false;
            }
            value = static_cast<int32_t>(number);
            hasValue = true;
            return true;
        }
        case VGenericField::deviceField:
        {
            const auto* list = identity.VgetEntryCount() > 0 ? static_cast<const List*>(&identity) : deviceAttributes;
            if (list == nullptr || field.index >= list->VgetEntryCount())
                return true;   // nothing to compare with
            juce::MemoryBlock expected;
            juce::String ignored;
            if (! vencodeEntry(field, *list, expected, ignored))
                return true;
            if (expected.getSize() != size || std::memcmp(expected.getData(), bytes, size) != 0)
            {
                fault = "device field " + juce::String(field.index) + " names another device";
                return false;
            }
            return true;
        }
        case VGenericField::keyField:
        {
            const auto index = static_cast<uint32_t>(field.index);
            const auto type = message.VgetProtocol().VgetKeyParameters()[index].type;
            if (identity.VgetKeyAttributes().VgetEntryType(index) != type)
            {
                fault = "key attribute " + juce::String(field.index) + " missing";
                return false;
            }
            if (field.format == VGenericField::rawFormat)
            {
                if (visNumericType(type) && size != identity.VgetKeyAttributes().VgetEntrySize(index))
                {
                    fault = "raw key field of " + juce::String(static_cast<int>(size)) + " bytes";
                    return false;
                }
                return identity.VsetKeyAttr(type, index, bytes, static_cast<uint32_t>(size));
            }
            int64_t number = 0;
            if (! vdecodeNumber(field, bytes, size, number) || ! vstoreKeyNumber(identity, type, index, number))
            {
                fault = "key field " + juce::String(field.index) + " unreadable";
                return false;
            }
            return true;
        }
    }
    return false;
}
/** Whether what arrived right after a fixed-length frame goes on with the next frame or nothing: its start bytes
    (as far as they have come), or, without start bytes, a whole frame. When not, the reply was longer than its
    frame: the bytes up to the next start bytes (all that arrived, without them) are taken from the stream and the
    frame is refused whole, rather than read as its first bytes with the rest left to spoil the next reply. */
bool vendsAtAFrame(const VGenericFraming& framing, size_t fixed, const VGenericMessageCodec::ByteReader& read,
                   const VGenericMessageCodec::ArrivedPeeker& arrived, juce::String& fault)
{
    const auto maxLength = static_cast<size_t>(framing.maxLength);
    std::vector<uint8_t> waiting(maxLength);
    const auto count = juce::jmin(arrived(waiting.data(), waiting.size()), waiting.size());
    if (count == 0)
        return true;
    const auto startSize = framing.startBytes.getSize();
    const auto* start = static_cast<const uint8_t*>(framing.startBytes.getData());
    size_t dropped = count;
    if (startSize > 0)
    {
        if (std::memcmp(waiting.data(), start, juce::jmin(count, startSize)) == 0)
            return true;
        for (size_t at = 1; at < count; ++at)
            if (std::memcmp(waiting.data() + at, start, juce::jmin(count - at, startSize)) == 0)
            {
                dropped = at;
                break;
            }
    }
    else if (count >= fixed)
        return true; // a whole frame has come after it (replies answer requests: not two at once)
    fault = "over-long frame: " + juce::String(static_cast<int>(count)) + " more bytes arrived with its "
            + juce::String(static_cast<int>(fixed));
    // They have arrived: taking them does not wait.
    if (dropped > 0)
    {
        std::vector<uint8_t> discarded(dropped);
        read(discarded.data(), dropped);
    }
    return false;
}

} // namespace

int32_t VGenericMessageCodec::VgetFixedLength(const VGenericFraming& framing, const VGenericMessage* message) noexcept
{
    return message != nullptr && message->VgetFrameLength() > 0 ? message->VgetFrameLength() : framing.frameLength;
}

juce::MemoryBlock VGenericMessageCodec::VcomputeChecksum(int32_t checksumType, const uint8_t* data, size_t size)
{
    juce::MemoryBlock out;
    uint32_t sum = 0;
    uint8_t exclusive = 0;
    for (size_t i = 0; i < size; ++i)
    {
        sum += data[i];
        exclusive ^= data[i];
    }
    auto append = [&out](uint8_t byte) { out.append(&byte, 1); };
    switch (checksumType)
    {
        case VGenericFraming::sum8Checksum: append(static_cast<uint8_t>(sum)); break;
        case VGenericFraming::xor8Checksum: append(exclusive); break;
        case VGenericFraming::negatedSum8Checksum: append(static_cast<uint8_t>(0x100 - (sum & 0xFF))); break;
        case VGenericFraming::sum96Checksum: append(static_cast<uint8_t>(sum % 96 + 0x20)); break;
        case VGenericFraming::crc16ModbusChecksum:
        {
            const auto crc = vcrc16Modbus(data, size);
            append(static_cast<uint8_t>(crc));
            append(static_cast<uint8_t>(crc >> 8));
            break;
        }
        case VGenericFraming::crc16CCITTChecksum:
        {
            const auto crc = VCastorinFrame::VcomputeChecksum(data, size);
            append(static_cast<uint8_t>(crc >> 8));
            append(static_cast<uint8_t>(crc));
            break;
        }
        case VGenericFraming::asciiHexSum8Checksum:
        {
            static const char* digits = "0123456789ABCDEF";
            append(static_cast<uint8_t>(digits[(sum >> 4) & 0x0F]));
            append(static_cast<uint8_t>(digits[sum & 0x0F]));
            break;
        }
        default: break;
    }
    return out;
}

bool VGenericMessageCodec::VbuildFrame(const VGenericMessage& message, const VDSPGenericParameterID& identity,
                                       const VDeviceGenericParameterID* deviceAttributes,
                                       const juce::Array<juce::var>& arguments, const juce::var& value,
                                       juce::MemoryBlock& frame, juce::String& fault)
{
    const auto& framing = message.VgetProtocol().VgetFraming();
    const auto* devices = identity.VgetEntryCount() > 0 ? static_cast<const List*>(&identity) : deviceAttributes;

    juce::MemoryBlock payload;
    for (const auto& field : message.VgetFields())
    {
        bool coded = false;
        int64_t number = 0;
        switch (field.kind)
        {
            case VGenericField::constantField:
                payload.append(field.constant.getData(), field.constant.getSize());
                coded = true;
                break;
            case VGenericField::keyField:
                coded = vencodeEntry(field, identity.VgetKeyAttributes(), payload, fault);
                break;
            case VGenericField::deviceField:
                if (devices == nullptr)
                    fault = "no device attributes";
                else
                    coded = vencodeEntry(field, *devices, payload, fault);
                break;
            case VGenericField::valueField:
                coded = vencodeValue(field, value, payload, fault);
                break;
            case VGenericField::argumentField:
                if (field.index >= arguments.size() || ! vreadVarNumber(arguments[field.index], number))
                    fault = "no value for argument " + juce::String(field.index);
                else
                    coded = vencodeNumber(field, number, payload, fault);
                break;
        }
        if (! coded)
            return false;
    }

    frame.reset();
    frame.append(framing.startBytes.getData(), framing.startBytes.getSize());
    if (framing.frameType == VGenericFraming::lengthFieldFrame)
    {
        const auto length = static_cast<int64_t>(payload.getSize()) + framing.lengthAdjust;
        if (length < 0 || length >= (int64_t(1) << (8 * framing.lengthSize)))
        {
            fault = "payload of " + juce::String(static_cast<int>(payload.getSize())) + " bytes does not fit the length field";
            return false;
        }
        uint8_t field[2] = { static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length) };
        if (framing.lengthSize == 1)
            frame.append(field + 1, 1);
        else
        {
            if (framing.littleEndianLength)
                std::swap(field[0], field[1]);
            frame.append(field, 2);
        }
    }
    frame.append(payload.getData(), payload.getSize());
    if (framing.checksumType != VGenericFraming::noChecksum)
    {
        const auto covered = static_cast<size_t>(framing.checksumStart);
        if (covered > frame.getSize())
        {
            fault = "checksum start beyond the frame";
            return false;
        }
        const auto checksum = VcomputeChecksum(framing.checksumType, static_cast<const uint8_t*>(frame.getData()) + covered,
                                               frame.getSize() - covered);
        frame.append(checksum.getData(), checksum.getSize());
    }
    frame.append(framing.stopBytes.getData(), framing.stopBytes.getSize());

    if (frame.getSize() > static_cast<size_t>(framing.maxLength))
    {
        fault = "frame of " + juce::String(static_cast<int>(frame.getSize())) + " bytes is over MAX_LENGTH";
        return false;
    }
    const auto early = vfindEarlyStopBytes(framing, static_cast<const uint8_t*>(frame.getData()), frame.getSize());
    if (early >= 0)
    {
        fault = "frame holds its stop bytes at byte " + juce::String(early) + ", before its end";
        return false;
    }
    if (framing.frameType == VGenericFraming::fixedLengthFrame
        && frame.getSize() != static_cast<size_t>(VgetFixedLength(framing, &message)))
    {
        fault = "frame of " + juce::String(static_cast<int>(frame.getSize())) + " bytes is not the fixed length";
        return false;
    }
    return true;
}

bool VGenericMessageCodec::VcheckValue(const VGenericMessage& message, const juce::var& value, juce::String& fault)
{
    for (const auto& field : message.VgetFields())
    {
        juce::MemoryBlock coded;
        if (field.kind == VGenericField::valueField && ! vencodeValue(field, value, coded, fault))
            return false;
    }
    return true;
}

bool VGenericMessageCodec::VcheckFrame(const VGenericFraming& framing, const VGenericMessage* expected,
                                       const uint8_t* data, size_t size, size_t& payloadStart, size_t& payloadSize,
                                       juce::String& fault)
{
    const auto startSize = framing.startBytes.getSize();
    const auto stopSize = framing.stopBytes.getSize();
    const auto lengthSize = framing.frameType == VGenericFraming::lengthFieldFrame ? static_cast<size_t>(framing.lengthSize) : 0;
    const auto checksumSize = static_cast<size_t>(framing.VgetChecksumSize());
    const auto overhead = startSize + lengthSize + checksumSize + stopSize;

    if (size > static_cast<size_t>(framing.maxLength))
    {
        fault = "over-long frame of " + juce::String(static_cast<int>(size)) + " bytes";
        return false;
    }
    if (size < overhead || size == 0)
    {
        fault = "short frame of " + juce::String(static_cast<int>(size)) + " bytes";
        return false;
    }
    if (framing.frameType == VGenericFraming::fixedLengthFrame)
    {
        const auto fixed = VgetFixedLength(framing, expected);
        if (fixed > 0 && size != static_cast<size_t>(fixed))
        {
            fault = (size < static_cast<size_t>(fixed) ? "short frame of " : "over-long frame of ")
                    + juce::String(static_cast<int>(size)) + " bytes";
            return false;
        }
    }
    if (startSize > 0 && std::memcmp(data, framing.startBytes.getData(), startSize) != 0)
    {
        fault = "wrong start bytes";
        return false;
    }
    if (stopSize > 0 && std::memcmp(data + size - stopSize, framing.stopBytes.getData(), stopSize) != 0)
    {
        fault = "wrong stop bytes";
        return false;
    }
    const auto early = vfindEarlyStopBytes(framing, data, size);
    if (early >= 0)
    {
        fault = "stop bytes at byte " + juce::String(early) + ", before the frame's end";
        return false;
    }
    payloadStart = startSize + lengthSize;
    payloadSize = size - overhead;
    if (lengthSize > 0)
    {
        int64_t length = lengthSize == 1 ? data[startSize]
                                         : (framing.littleEndianLength ? (data[startSize + 1] << 8 | data[startSize])
                                                                       : (data[startSize] << 8 | data[startSize + 1]));
        if (length - framing.lengthAdjust != static_cast<int64_t>(payloadSize))
        {
            fault = "length field " + juce::String(length) + " disagrees with a payload of "
                    + juce::String(static_cast<int>(payloadSize)) + " bytes";
            return false;
        }
    }
    if (checksumSize > 0)
    {
        const auto covered = static_cast<size_t>(framing.checksumStart);
        const auto checksumAt = payloadStart + payloadSize;
        if (covered > checksumAt)
        {
            fault = "short frame of " + juce::String(static_cast<int>(size)) + " bytes";
            return false;
        }
        const auto checksum = VcomputeChecksum(framing.checksumType, data + covered, checksumAt - covered);
        bool same = true;
        for (size_t i = 0; i < checksumSize; ++i)
        {
            auto received = data[checksumAt + i];
            // The hex digits of an ASCII checksum are taken in either case.
            if (framing.checksumType == VGenericFraming::asciiHexSum8Checksum && received >= 'a' && received <= 'f')
                received = static_cast<uint8_t>(received - 'a' + 'A');
            same = same && received == static_cast<const uint8_t*>(checksum.getData())[i];
        }
        if (! same)
        {
            fault = "wrong checksum";
            return false;
        }
    }
    return true;
}

bool VGenericMessageCodec::VparsePayload(const VGenericMessage& message, const uint8_t* payload, size_t size,
                                         const VDeviceGenericParameterID* deviceAttributes,
                                         VDSPGenericParameterID& identity, int32_t& value, bool& hasValue,
                                         juce::String& fault)
{
    hasValue = false;
    const auto& fields = message.VgetFields();
    size_t position = 0;
    for (size_t index = 0; index < fields.size(); ++index)
    {
        size_t end = 0;
        if (! vfindFieldEnd(fields, index, payload, position, size, end))
        {
            fault = "field " + juce::String(static_cast<int>(index)) + " of message " + juce::String(message.VgetID())
                    + " beyond the payload";
            return false;
        }
        if (! vapplyField(fields[index], message, payload + position, end - position, deviceAttributes, identity, value,
                          hasValue, fault))
        {
            fault = "message " + juce::String(message.VgetID()) + ": " + fault;
            return false;
        }
        position = end;
    }
    if (position != size)
    {
        fault = "message " + juce::String(message.VgetID()) + " followed by " + juce::String(static_cast<int>(size - position))
                + " more bytes";
        return false;
    }
    return true;
}

const VGenericMessage* VGenericMessageCodec::VparseFrame(const VGenericProtocolDefinition& protocol,
                                                         const VGenericMessage* expected, const uint8_t* data,
                                                         size_t size, const VDeviceGenericParameterID* deviceAttributes,
                                                         const VDSPGenericParameterID& identityTemplate,
                                                         VDSPGenericParameterID& identity, int32_t& value,
                                                         bool& hasValue, juce::String& fault)
{
    const auto& framing = protocol.VgetFraming();
    auto tryMessage = [&](const VGenericMessage& message) {
        size_t payloadStart = 0, payloadSize = 0;
        if (! VcheckFrame(framing, &message, data, size, payloadStart, payloadSize, fault))
            return false;
        identity.VcopyFrom(identityTemplate);
        return VparsePayload(message, data + payloadStart, payloadSize, deviceAttributes, identity, value, hasValue, fault);
    };

    if (expected != nullptr)
        return tryMessage(*expected) ? expected : nullptr;

    juce::String firstFault;
    for (const auto& message : protocol.VgetMessages())
    {
        if (! message->VhasValueField())
            continue;
        if (tryMessage(*message))
            return message.get();
        // A frame fault is the same for every message (except a fixed length of its own): report the first.
        if (firstFault.isEmpty())
            firstFault = fault;
    }
    fault = "unknown message (" + (firstFault.isEmpty() ? juce::String("no message carries a value") : firstFault) + ")";
    return nullptr;
}

bool VGenericMessageCodec::VreadStreamFrame(const VGenericFraming& framing, const VGenericMessage* expected,
                                            const ByteReader& read, juce::MemoryBlock& frame, juce::String& fault,
                                            const ArrivedPeeker& arrived)
{
    const auto maxLength = static_cast<size_t>(framing.maxLength);
    const auto startSize = framing.startBytes.getSize();
    const auto* start = static_cast<const uint8_t*>(framing.startBytes.getData());
    frame.reset();

    // Synchronise on the start bytes: what comes before them is not a frame.
    uint8_t byte = 0;
    size_t matched = 0;
    size_t passedOver = 0;
    while (matched < startSize)
    {
        if (! read(&byte, 1))
        {
            fault = "stream ended before a frame";
            return false;
        }
        if (byte == start[matched])
            ++matched;
        else
        {
            matched = byte == start[0] ? 1 : 0;
            if (++passedOver > maxLength)
            {
                fault = "no start bytes within MAX_LENGTH";
                return false;
            }
        }
    }
    frame.append(start, startSize);

    auto readMore = [&](size_t count) {
        if (frame.getSize() + count > maxLength)
        {
            fault = "over-long frame";
            return false;
        }
        const auto at = frame.getSize();
        frame.setSize(at + count);
        if (! read(static_cast<uint8_t*>(frame.getData()) + at, count))
        {
            frame.setSize(at);
            fault = "stream ended within a frame";
            return false;
        }
        return true;
    };

    switch (framing.frameType)
    {
        case VGenericFraming::stopBytesFrame:
        {
            const auto stopSize = framing.stopBytes.getSize();
            if (stopSize == 0)
            {
                fault = "no stop bytes";
                return false;
            }
            for (;;)
            {
                if (! readMore(1))
                    return false;
                if (frame.getSize() >= startSize + stopSize
                    && std::memcmp(static_cast<const uint8_t*>(frame.getData()) + frame.getSize() - stopSize,
                                   framing.stopBytes.getData(), stopSize) == 0)
                    return true;
            }
        }
        case VGenericFraming::fixedLengthFrame:
        {
            const auto fixed = VgetFixedLength(framing, expected);
            if (fixed <= 0 || static_cast<size_t>(fixed) < startSize)
            {
                fault = "no fixed length";
                return false;
            }
            if (! readMore(static_cast<size_t>(fixed) - startSize))
                return false;
            return ! arrived || vendsAtAFrame(framing, static_cast<size_t>(fixed), read, arrived, fault);
        }
        case VGenericFraming::lengthFieldFrame:
        {
            if (framing.lengthSize != 1 && framing.lengthSize != 2)
            {
                fault = "no length field";
                return false;
            }
            if (! readMore(static_cast<size_t>(framing.lengthSize)))
                return false;
            const auto* field = static_cast<const uint8_t*>(frame.getData()) + startSize;
            const int64_t length = framing.lengthSize == 1 ? field[0]
                                                           : (framing.littleEndianLength ? (field[1] << 8 | field[0])
                                                                                         : (field[0] << 8 | field[1]));
            const auto payload = length - framing.lengthAdjust;
            const auto rest = payload + framing.VgetChecksumSize() + static_cast<int64_t>(framing.stopBytes.getSize());
            // The length is checked against the bound before anything is sized from it.
            if (payload < 0 || static_cast<int64_t>(frame.getSize()) + rest > static_cast<int64_t>(maxLength))
            {
                fault = "length field " + juce::String(length) + " out of bounds";
                return false;
            }
            return readMore(static_cast<size_t>(rest));
        }
        default:
            fault = "this framing cannot be read from a stream";
            return false;
    }
}
