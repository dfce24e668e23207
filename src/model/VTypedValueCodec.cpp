#include "model/VTypedValueCodec.h"

#include "core/text/VLocalisedText.h"
#include "core/util/VConstants.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace
{
constexpr int32_t typeBytes = 1;
constexpr int32_t typeDouble = 10;
constexpr int32_t typeBool = 11;
constexpr int32_t typeString = 12;

constexpr int32_t wholeNumberMessageID = 265;
constexpr int32_t decimalNumberMessageID = 266;
constexpr int32_t booleanMessageID = 267;
constexpr int32_t byteStringMessageID = 268;

/** The whole-number types 2 to 9: byte width, signedness and the range a typed value must lie in. */
struct WholeNumberType
{
    uint32_t width;
    bool isSigned;
    int64_t minimum;
    uint64_t maximum;
};

constexpr std::array<WholeNumberType, 8> wholeNumberTypes { {
    { 1, false, 0, UINT8_MAX },
    { 2, false, 0, UINT16_MAX },
    { 4, false, 0, UINT32_MAX },
    { 8, false, 0, UINT64_MAX },
    { 1, true, INT8_MIN, INT8_MAX },
    { 2, true, INT16_MIN, INT16_MAX },
    { 4, true, INT32_MIN, INT32_MAX },
    { 8, true, INT64_MIN, INT64_MAX },
} };

const WholeNumberType* vfindWholeNumberType(int32_t type) noexcept
{
    return type >= 2 && type <= 9 ? &wholeNumberTypes[static_cast<size_t>(type - 2)] : nullptr;
}

VTypedValue vrefuse(int32_t messageID, juce::String detail = {})
{
    VTypedValue result;
    result.outcome = VTypedValue::Outcome::refused;
    result.messageID = messageID;
    result.detail = std::move(detail);
    return result;
}

VTypedValue vaccept(const void* bytes, size_t size)
{
    VTypedValue result;
    result.outcome = VTypedValue::Outcome::accepted;
    const auto* first = static_cast<const uint8_t*>(bytes);
    result.bytes.assign(first, first + size);
    return result;
}

/** A text that is exactly one decimal whole number (blanks around it allowed) as its sign and magnitude;
    false for anything else, a magnitude beyond 64 bits included. */
bool vreadWholeNumber(const juce::String& text, bool& negative, uint64_t& magnitude)
{
    const auto trimmed = text.trim().toStdString();
    std::string_view rest(trimmed);
    negative = false;
    if (! rest.empty() && (rest.front() == '-' || rest.front() == '+'))
    {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest.empty() || rest.front() < '0' || rest.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), magnitude);
    return error == std::errc() && end == rest.data() + rest.size();
}

VTypedValue vparseWholeNumber(const WholeNumberType& kind, const juce::String& text)
{
    bool negative = false;
    uint64_t magnitude = 0;
    // The magnitude of the minimum, computed without overflowing at INT64_MIN.
    const uint64_t largestNegative = kind.minimum < 0 ? static_cast<uint64_t>(-(kind.minimum + 1)) + 1u : 0u;
    if (! vreadWholeNumber(text, negative, magnitude)
        || (negative ? magnitude > largestNegative : magnitude > kind.maximum))
        return vrefuse(wholeNumberMessageID,
                       "[" + juce::String(kind.minimum) + ", " + juce::String(kind.maximum) + "]");
    // Two's complement, least significant byte first, whatever the host's order.
    const uint64_t image = negative ? ~magnitude + 1u : magnitude;
    std::array<uint8_t, 8> bytes {};
    for (uint32_t i = 0; i < kind.width; ++i)
        bytes[i] = static_cast<uint8_t>(image >> (8u * i));
    return vaccept(bytes.data(), kind.width);
}

bool visHexDigit(char character) noexcept
{
    return (character >= '0' && character <= '9') || (character >= 'a' && character <= 'f')
        || (character >= 'A' && character <= 'F');
}

VTypedValue vparseByteString(const juce::String& text)
{
    if (text.isEmpty())
        return {};
    std::vector<uint8_t> bytes;
    const auto utf8 = text.toStdString();
    size_t position = 0;
    while (position < utf8.size())
    {
        const auto isSeparator = [](char character) {
            return character == ' ' || character == '\t' || character == '\r' || character == '\n';
        };
        if (isSeparator(utf8[position]))
        {
            ++position;
            continue;
        }
        size_t end = position;
        while (end < utf8.size() && ! isSeparator(utf8[end]))
            ++end;
        std::string_view token(utf8.data() + position, end - position);
        if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
            token.remove_prefix(2);
        if (token.empty() || token.size() > 2 || ! visHexDigit(token[0])
            || (token.size() == 2 && ! visHexDigit(token[1])))
            return vrefuse(byteStringMessageID);
        uint32_t value = 0;
        std::from_chars(token.data(), token.data() + token.size(), value, 16);
        bytes.push_back(static_cast<uint8_t>(value));
        position = end;
    }
    VTypedValue result;
    result.outcome = VTypedValue::Outcome::accepted;
    result.bytes = std::move(bytes);
    return result;
}

VTypedValue vparseDoubleValue(const juce::String& text)
{
    const auto trimmed = text.trim().toStdString();
    std::string_view rest(trimmed);
    if (! rest.empty() && rest.front() == '+')
        rest.remove_prefix(1);
    // Only digits, a point, a sign and an exponent: from_chars would also read "inf", "nan" and such.
    const bool plainNumber = ! rest.empty() && rest.find_first_not_of("0123456789.-+eE") == std::string_view::npos;
    double value = 0.0;
    if (plainNumber)
    {
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
        if (error == std::errc() && end == rest.data() + rest.size() && std::isfinite(value))
            return vaccept(&value, sizeof value);
    }
    return vrefuse(decimalNumberMessageID);
}

juce::String vformatDouble(double value)
{
    char text[64];
    for (int precision = 6;; ++precision)
    {
        const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general,
                                                precision);
        if (error != std::errc())
            return {};
        double readBack = 0.0;
        std::from_chars(text, end, readBack);
        if (precision >= 17 || std::memcmp(&readBack, &value, sizeof value) == 0)
            return juce::String(text, static_cast<size_t>(end - text));
    }
}
}  // namespace

juce::String VTypedValue::VgetMessageText() const
{
    if (outcome != Outcome::refused)
        return {};
    return vgetMessage(messageID) + detail;
}

VTypedValue VparseTypedValue(int32_t type, const juce::String& text)
{
    if (const auto* kind = vfindWholeNumberType(type))
        return vparseWholeNumber(*kind, text);
    switch (type)
    {
        case typeBytes:
            return vparseByteString(text);
        case typeDouble:
            return vparseDoubleValue(text);
        case typeBool:
        {
            const auto trimmed = text.trim();
            if (trimmed != "0" && trimmed != "1")
                return vrefuse(booleanMessageID);
            const uint8_t flag = trimmed == "1" ? 1 : 0;
            return vaccept(&flag, 1);
        }
        case typeString:
            return vaccept(text.toRawUTF8(), text.getNumBytesAsUTF8());
        default:
            return {};
    }
}

juce::String VformatTypedValue(int32_t type, const uint8_t* bytes, uint32_t size)
{
    if (bytes == nullptr || size == 0)
        return {};
    if (const auto* kind = vfindWholeNumberType(type))
    {
        if (size != kind->width)
            return {};
        uint64_t image = 0;
        for (uint32_t i = 0; i < size; ++i)
            image |= static_cast<uint64_t>(bytes[i]) << (8u * i);
        if (! kind->isSigned)
            return juce::String(image);
        const uint32_t unusedBits = 64u - 8u * size;
        // Sign-extend from the entry's width.
        const auto value = static_cast<int64_t>(image << unusedBits) >> unusedBits;
        return juce::String(value);
    }
    switch (type)
    {
        case typeBytes:
        {
            static constexpr char hexDigits[] = "0123456789abcdef";
            juce::String text;
            text.preallocateBytes(static_cast<size_t>(size) * 3u);
            for (uint32_t i = 0; i < size; ++i)
            {
                if (i > 0)
                    text << ' ';
                text << hexDigits[bytes[i] >> 4] << hexDigits[bytes[i] & 0x0f];
            }
            return text;
        }
        case typeDouble:
        {
            if (size != sizeof(double))
                return {};
            double value = 0.0;
            std::memcpy(&value, bytes, sizeof value);
            return vformatDouble(value);
        }
        case typeBool:
            return size == 1 ? juce::String(bytes[0] != 0 ? "1" : "0") : juce::String();
        case typeString:
            return juce::String::fromUTF8(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
        default:
            return {};
    }
}

juce::String VgetTypedValueTypeName(int32_t type)
{
    const auto name = type >= 0 && type < static_cast<int32_t>(vdataTypeNames.size())
                          ? vdataTypeNames[static_cast<size_t>(type)]
                          : vdataTypeNames[0];
    return juce::String(name.data(), name.size());
}
