#include "identities/VIdentityText.h"

#include "core/util/VConversions.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace
{
template <typename Unsigned>
Unsigned vparseUnsigned(const juce::String& text) noexcept
{
    auto character = text.getCharPointer();
    while (character.isWhitespace())
        ++character;

    bool negative = false;
    if (*character == '+' || *character == '-')
    {
        negative = *character == '-';
        ++character;
    }

    Unsigned value = 0;
    bool saturated = false;
    for (; *character >= '0' && *character <= '9'; ++character)
    {
        const auto digit = static_cast<Unsigned>(*character - '0');
        if (value > (std::numeric_limits<Unsigned>::max() - digit) / 10)
            saturated = true;
        else
            value = static_cast<Unsigned>(value * 10 + digit);
    }
    if (saturated)
        return std::numeric_limits<Unsigned>::max();
    return negative ? static_cast<Unsigned>(Unsigned(0) - value) : value;
}

juce::String vkeyText(const void* bytes, size_t size)
{
    return vgetMD5Hex(bytes, size);
}
} // namespace

uint64_t vparseUnsignedDecimal64(const juce::String& text) noexcept
{
    return vparseUnsigned<uint64_t>(text);
}

uint32_t vparseUnsignedDecimal32(const juce::String& text) noexcept
{
    return vparseUnsigned<uint32_t>(text);
}

uint64_t vreadUnsigned64Attribute(const juce::XmlElement& element, juce::StringRef name, uint64_t absentValue)
{
    if (! element.hasAttribute(name))
        return absentValue;
    return vparseUnsignedDecimal64(element.getStringAttribute(name));
}

uint32_t vreadUnsigned32Attribute(const juce::XmlElement& element, juce::StringRef name, uint32_t absentValue)
{
    if (! element.hasAttribute(name))
        return absentValue;
    return vparseUnsignedDecimal32(element.getStringAttribute(name));
}

void vreadIPAttribute(const juce::XmlElement& element, juce::StringRef name, uint8_t* addressBytes)
{
    // vtextToIP writes four zero bytes for any text that is not an address, the empty one included.
    vtextToIP(element.getStringAttribute(name), addressBytes);
}

void vreadMACAttribute(const juce::XmlElement& element, juce::StringRef name, uint8_t* macBytes)
{
    // A short text would leave the bytes it holds no pair for as they were: start from zero.
    std::fill(macBytes, macBytes + 6, uint8_t { 0 });
    const auto text = element.getStringAttribute(name);
    if (text.length() != 17 || ! vtextToMac(text, macBytes))
        std::fill(macBytes, macBytes + 6, uint8_t { 0 });
}

int64_t vgetParameterKey64(const void* bytes, size_t size)
{
    return vkeyText(bytes, size).hashCode64();
}

int32_t vgetParameterKey32(const void* bytes, size_t size)
{
    return vkeyText(bytes, size).hashCode();
}

juce::String vformatGeneralNumber(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value < 0 ? "-inf" : "inf";

    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general, 6);
    std::string text(digits, result.ptr);

    // The exponent gets at least three digits: "e+06" becomes "e+006".
    const auto exponent = text.find('e');
    if (exponent != std::string::npos && exponent + 2 < text.size())
    {
        const auto exponentDigits = text.size() - (exponent + 2);
        if (exponentDigits < 3)
            text.insert(exponent + 2, 3 - exponentDigits, '0');
    }
    return juce::String(text);
}

int32_t vsaturateToInt32(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t vsaturateToInt32(int64_t value) noexcept
{
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// The products of two 33-bit differences need more than 64 bits.
__extension__ typedef __int128 VWideInteger;

int64_t vmapLinearRange(int64_t value, int64_t fromLow, int64_t fromHigh, int64_t toLow, int64_t toHigh) noexcept
{
    const VWideInteger span = static_cast<VWideInteger>(fromHigh) - fromLow;
    if (span == 0)
        return toLow;
    const VWideInteger scaled = (static_cast<VWideInteger>(value) - fromLow) * (static_cast<VWideInteger>(toHigh) - toLow) / span;
    const VWideInteger result = static_cast<VWideInteger>(toLow) + scaled;
    if (result > std::numeric_limits<int64_t>::max())
        return std::numeric_limits<int64_t>::max();
    if (result < std::numeric_limits<int64_t>::min())
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(result);
}

double vdecimalScale(int32_t decimals) noexcept
{
    constexpr double powers[] = { 1.0, 10.0, 100.0, 1000.0, 10000.0 };
    return decimals >= 1 && decimals <= 4 ? powers[decimals] : 1.0;
}

bool vreadDeviceDecimal(const uint8_t* bytes, size_t size, int32_t decimals, int64_t& number) noexcept
{
    constexpr int maxDigits = 18;
    auto isDigit = [](uint8_t byte) { return byte >= '0' && byte <= '9'; };
    if (decimals < 0 || decimals > maxDigits)
        return false;
    size_t at = 0;
    const bool negative = size > 0 && bytes[0] == '-';
    if (negative)
        ++at;
    int64_t whole = 0;
    int digitCount = 0;
    for (; at < size && isDigit(bytes[at]); ++at)
    {
        if (++digitCount + decimals > maxDigits)
            return false;
        whole = whole * 10 + (bytes[at] - '0');
    }
    if (digitCount == 0)
        return false;
    int64_t fraction = 0;
    int fractionDigits = 0;
    if (at < size && bytes[at] == '.' && decimals > 0)
    {
        for (++at; at < size && isDigit(bytes[at]) && fractionDigits < decimals; ++at, ++fractionDigits)
            fraction = fraction * 10 + (bytes[at] - '0');
        if (fractionDigits == 0)
            return false;
    }
    if (at != size)
        return false;
    for (auto i = 0; i < decimals; ++i)
        whole *= 10;
    for (auto i = fractionDigits; i < decimals; ++i)
        fraction *= 10;
    number = whole + fraction;
    if (negative && number == 0)
        return false;
    if (negative)
        number = -number;
    return true;
}

int vhexDigitValue(juce::juce_wchar character) noexcept
{
    if (character >= '0' && character <= '9')
        return static_cast<int>(character - '0');
    if (character >= 'a' && character <= 'f')
        return static_cast<int>(character - 'a' + 10);
    if (character >= 'A' && character <= 'F')
        return static_cast<int>(character - 'A' + 10);
    return -1;
}

juce::Array<int64_t> vreadNumberList(const juce::XmlElement& element, juce::StringRef name)
{
    juce::Array<int64_t> values;
    const auto text = element.getStringAttribute(name);
    if (text.isEmpty())
        return values;
    auto pieceStart = text.getCharPointer();
    for (auto character = pieceStart;; ++character)
    {
        const auto current = *character;
        if (current == 0 || current == ' ' || current == '\n' || current == '\r' || current == '\t')
        {
            values.add(static_cast<int64_t>(vparseUnsignedDecimal64(juce::String(pieceStart, character))));
            if (current == 0)
                break;
            pieceStart = character + 1;
        }
    }
    return values;
}

juce::String vformatNumberList(const juce::Array<int64_t>& values)
{
    juce::StringArray pieces;
    for (const auto value : values)
        pieces.add(juce::String(static_cast<juce::uint64>(value)));
    return pieces.joinIntoString(" ");
}
