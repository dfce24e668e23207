#include "core/util/VNumberText.h"

#include <charconv>
#include <limits>
#include <string>

namespace
{
bool visCSpace(juce::juce_wchar character) noexcept
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

// The strtol rule over 64 bits, saturating at the limits of the result type's range [lowest, highest].
int64_t vparseSaturated(const juce::String& text, int64_t lowest, int64_t highest) noexcept
{
    auto characters = text.getCharPointer();
    while (visCSpace(*characters))
        ++characters;

    bool negative = false;
    if (*characters == '+' || *characters == '-')
    {
        negative = *characters == '-';
        ++characters;
    }

    // Accumulate toward the sign's limit so that the most negative value needs no special case.
    int64_t value = 0;
    for (; *characters >= '0' && *characters <= '9'; ++characters)
    {
        const int64_t digit = static_cast<int64_t>(*characters - '0');
        if (negative)
        {
            if (value < (lowest + digit) / 10)
                value = lowest;
            else
                value = value * 10 - digit;
        }
        else
        {
            if (value > (highest - digit) / 10)
                value = highest;
            else
                value = value * 10 + digit;
        }
    }
    return value;
}
} // namespace

int32_t vparseDecimal(const juce::String& text) noexcept
{
    return static_cast<int32_t>(vparseSaturated(text, std::numeric_limits<int32_t>::min(),
                                                std::numeric_limits<int32_t>::max()));
}

int64_t vparseDecimal64(const juce::String& text) noexcept
{
    return vparseSaturated(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

juce::String vformatFixed(double value, int32_t decimals)
{
    if (decimals < 0)
        decimals = 0;

    // 309 integer digits for the largest double, the decimals asked for, a sign and a point.
    std::string buffer(static_cast<size_t>(decimals) + 320, '\0');
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return {};
    return juce::String(buffer.data(), static_cast<size_t>(result.ptr - buffer.data()));
}

double vparseDouble(const juce::String& text) noexcept
{
    auto characters = text.getCharPointer();
    while (visCSpace(*characters))
        ++characters;

    // from_chars takes a "-" but not a "+", and only ASCII; the number itself is ASCII by definition.
    char buffer[512];
    size_t length = 0;
    if (*characters == '+')
    {
        ++characters;
        if (*characters == '-')
            return 0.0;
    }
    while (length < sizeof(buffer) && *characters != 0 && *characters < 128)
    {
        buffer[length++] = static_cast<char>(*characters);
        ++characters;
    }

    double value = 0.0;
    const auto result = std::from_chars(buffer, buffer + length, value, std::chars_format::general);
    if (result.ec == std::errc::invalid_argument)
        return 0.0;
    return value;
}
