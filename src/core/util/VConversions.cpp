#include "core/util/VConversions.h"

#include "core/util/VConstants.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace
{
bool vcontains(std::string_view characterSet, juce::juce_wchar character)
{
    return character > 0 && character < 128 && characterSet.find(static_cast<char>(character)) != std::string_view::npos;
}

// One part of a dotted address: digits with at most a leading "-", valued 0 to 255.
bool vreadAddressPart(const juce::String& part, uint8_t& byte)
{
    if (part.isEmpty())
        return false;

    int32_t value = 0;
    bool negative = false;
    int position = 0;
    for (auto characters = part.getCharPointer(); ! characters.isEmpty(); ++position)
    {
        const juce::juce_wchar character = characters.getAndAdvance();
        if (! vcontains(vsignedDigits, character))
            return false;
        if (character == '-')
        {
            if (position != 0)
                return false;
            negative = true;
            continue;
        }
        value = value * 10 + static_cast<int32_t>(character - '0');
        if (value > 255)
            return false;  // stays too large whatever follows, and stops the value from growing
    }
    if (negative && value != 0)
        return false;
    byte = static_cast<uint8_t>(value);
    return true;
}

int vhexValue(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    return character - 'A' + 10;
}

// Decodes UTF-8, turning every byte that does not start a well-formed sequence into U+FFFD, so that a
// field from a device can never make the decoder read past its end.
juce::String vdecodeUtf8(const uint8_t* bytes, size_t size)
{
    std::u32string decoded;
    decoded.reserve(size);
    for (size_t position = 0; position < size;)
    {
        const uint8_t lead = bytes[position];
        char32_t codePoint = 0;
        size_t length = 0;
        char32_t lowest = 0;
        if (lead < 0x80)
        {
            decoded.push_back(lead);
            ++position;
            continue;
        }
        if ((lead & 0xE0) == 0xC0)
        {
            codePoint = lead & 0x1F;
            length = 2;
            lowest = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            codePoint = lead & 0x0F;
            length = 3;
            lowest = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            codePoint = lead & 0x07;
            length = 4;
            lowest = 0x10000;
        }

        bool wellFormed = length != 0 && position + length <= size;
        for (size_t index = 1; wellFormed && index < length; ++index)
        {
            const uint8_t continuation = bytes[position + index];
            wellFormed = (continuation & 0xC0) == 0x80;
            codePoint = (codePoint << 6) | (continuation & 0x3F);
        }
        wellFormed = wellFormed && codePoint >= lowest && codePoint <= 0x10FFFF
                     && (codePoint < 0xD800 || codePoint > 0xDFFF);

        if (wellFormed)
        {
            decoded.push_back(codePoint);
            position += length;
        }
        else
        {
            decoded.push_back(0xFFFD);
            ++position;
        }
    }
    decoded.push_back(0);
    return juce::String(juce::CharPointer_UTF32(reinterpret_cast<const juce::juce_wchar*>(decoded.data())));
}

uint64_t vbigEndian(const uint8_t* bytes, int count)
{
    uint64_t value = 0;
    for (int index = 0; index < count; ++index)
        value = (value << 8) | bytes[index];
    return value;
}

juce::MD5 vdigestOf(const void* bytes, size_t size)
{
    if (bytes == nullptr)
        return juce::MD5(nullptr, 0);
    return juce::MD5(bytes, size);
}
} // namespace

juce::String vipToText(const uint8_t* addressBytes)
{
    if (addressBytes == nullptr)
        return {};
    return juce::String(addressBytes[0]) + "." + juce::String(addressBytes[1]) + "." + juce::String(addressBytes[2])
           + "." + juce::String(addressBytes[3]);
}

bool vtextToIP(const juce::String& text, uint8_t* addressBytes)
{
    if (addressBytes == nullptr)
        return false;

    uint8_t parsed[4] = {};
    bool valid = true;
    int start = 0;
    for (int partIndex = 0; partIndex < 3 && valid; ++partIndex)
    {
        const int point = text.indexOfChar(start, '.');
        valid = point > start && vreadAddressPart(text.substring(start, point), parsed[partIndex]);
        start = point + 1;
    }
    valid = valid && vreadAddressPart(text.substring(start), parsed[3]);

    if (! valid)
        std::fill(parsed, parsed + 4, uint8_t { 0 });
    std::copy(parsed, parsed + 4, addressBytes);
    return valid;
}

uint32_t vtextToIPValue(const juce::String& text)
{
    uint8_t bytes[4] = {};
    if (! vtextToIP(text, bytes))
        return 0;
    return static_cast<uint32_t>(vbigEndian(bytes, 4));
}

juce::String vipValueToText(uint32_t addressValue)
{
    const uint8_t bytes[4] = { static_cast<uint8_t>(addressValue >> 24), static_cast<uint8_t>(addressValue >> 16),
                               static_cast<uint8_t>(addressValue >> 8), static_cast<uint8_t>(addressValue) };
    return vipToText(bytes);
}

juce::String vmacToText(const uint8_t* macBytes)
{
    if (macBytes == nullptr)
        return {};
    juce::StringArray pairs;
    for (int index = 0; index < 6; ++index)
        pairs.add(juce::String::toHexString(macBytes[index]).paddedLeft('0', 2));
    return pairs.joinIntoString("-").toUpperCase();
}

bool vtextToMac(const juce::String& text, uint8_t* macBytes)
{
    if (macBytes == nullptr)
        return false;

    // Positions are counted in UTF-8 bytes; any non-ASCII byte fails the hex and separator checks.
    const std::string utf8 = text.toStdString();
    size_t stored = 0;
    for (size_t pairIndex = 0; pairIndex < 6; ++pairIndex)
    {
        const size_t position = 3 * pairIndex;
        if (position >= utf8.size())
            continue;  // a shorter text leaves the remaining bytes as they were

        const std::string_view pair = std::string_view(utf8).substr(position, 2);
        bool valid = ! pair.empty();
        for (const char character : pair)
            valid = valid && vhexDigits.find(character) != std::string_view::npos;
        if (valid && pairIndex < 5 && position + 2 < utf8.size())
            valid = vmacSeparators.find(utf8[position + 2]) != std::string_view::npos;

        if (! valid)
        {
            std::fill(macBytes, macBytes + 6, uint8_t { 0 });
            return false;
        }

        int value = 0;
        for (const char character : pair)
            value = value * 16 + vhexValue(character);
        macBytes[stored++] = static_cast<uint8_t>(value);
    }
    return true;
}

bool visMacText(const juce::String& text)
{
    if (text.getNumBytesAsUTF8() != 17)
        return false;
    const char* utf8 = text.toRawUTF8();
    for (const int position : { 2, 5, 8, 11, 14 })
        if (utf8[position] != '-')
            return false;
    return true;
}

uint64_t vmacToPhysicalID(const uint8_t* macBytes)
{
    if (macBytes == nullptr)
        return 0;
    return vbigEndian(macBytes, 6);
}

juce::String vbytesToString(const void* bytes, int32_t size)
{
    if (bytes == nullptr || size < 1)
        return {};
    const auto* field = static_cast<const uint8_t*>(bytes);
    const auto* end = std::find_if(field, field + size, [](uint8_t byte) { return byte == 0 || byte == 0xFF; });
    return vdecodeUtf8(field, static_cast<size_t>(end - field));
}

void vstringToBytes(void* destination, int32_t size, const juce::String& text)
{
    if (destination == nullptr || size < 1)
        return;
    const size_t fieldSize = static_cast<size_t>(size);
    const size_t textSize = text.getNumBytesAsUTF8();
    const size_t copied = std::min(textSize, fieldSize);
    auto* field = static_cast<uint8_t*>(destination);
    std::memcpy(field, text.toRawUTF8(), copied);
    std::fill(field + copied, field + fieldSize, uint8_t { 0 });
}

void vgetLocalIPList(juce::StringArray& addressTexts)
{
    addressTexts.clear();
    for (const auto& address : juce::IPAddress::getAllAddresses(false))
    {
        if (address.isIPv6)
            continue;
        const auto text = vipToText(address.address);
        const bool excluded = address.address[0] == 127
                              || std::any_of(vexcludedIPTexts.begin(), vexcludedIPTexts.end(),
                                             [&](std::string_view excludedText)
                                             { return text == juce::String(excludedText.data()); });
        if (! excluded)
            addressTexts.add(text);
    }
}

void vgetLocalMacList(juce::StringArray& macTexts)
{
    macTexts.clear();
    for (const auto& mac : juce::MACAddress::getAllAddresses())
    {
        const auto text = vmacToText(mac.getBytes()).toLowerCase();
        if (text != juce::String(vexcludedMacText.data()))
            macTexts.add(text);
    }
}

juce::String vgetMD5Hex(const void* bytes, size_t size)
{
    return vdigestOf(bytes, size).toHexString();
}

uint64_t vgetDataMD5Key64(const void* bytes, size_t size)
{
    return vbigEndian(vdigestOf(bytes, size).getChecksumDataArray() + 8, 8);
}

uint32_t vgetDataMD5Key32(const void* bytes, size_t size)
{
    return static_cast<uint32_t>(vbigEndian(vdigestOf(bytes, size).getChecksumDataArray() + 12, 4));
}

uint64_t vgetBlockMD5Key64(const juce::MemoryBlock& block)
{
    return vgetDataMD5Key64(block.getData(), block.getSize());
}

uint32_t vgetBlockMD5Key32(const juce::MemoryBlock& block)
{
    return vgetDataMD5Key32(block.getData(), block.getSize());
}

uint64_t vrandomID64()
{
    juce::Random generator(juce::Time::currentTimeMillis());
    return static_cast<uint64_t>(generator.nextInt64());
}
