#include "identities/VDSP3rdPartyParameterID.h"

#include "core/util/VConversions.h"
#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"
#include "identities/VIdentityText.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
bool vhasDecimals(int32_t decimals) noexcept
{
    return decimals >= 1 && decimals <= 4;
}

const uint8_t* vbytesOf(const juce::MemoryBlock& block) noexcept
{
    return static_cast<const uint8_t*>(block.getData());
}

uint8_t* vbytesOf(juce::MemoryBlock& block) noexcept
{
    return static_cast<uint8_t*>(block.getData());
}

// The number of one token of the numeric text formats; false when it lies outside 0..255.
bool vparseToken(const juce::String& token, bool hexadecimal, uint8_t& byte)
{
    int64_t value = 0;
    if (hexadecimal)
    {
        // Digit by digit, everything else skipped: 0x41, 41h and 41 all give 0x41.
        for (auto character = token.getCharPointer(); ! character.isEmpty(); ++character)
        {
            const int digit = vhexDigitValue(*character);
            if (digit < 0)
                continue;
            value = value * 16 + digit;
            if (value > 255)
                return false;
        }
    }
    else
    {
        value = vparseDecimal(token);
    }
    if (value < 0 || value > 255)
        return false;
    byte = static_cast<uint8_t>(value);
    return true;
}

// printf's "%0<width>d": the sign counts towards the width.
std::string vzeroPadded(std::string text, int32_t width)
{
    const bool negative = ! text.empty() && text[0] == '-';
    const auto digits = negative ? text.substr(1) : text;
    const auto used = static_cast<int32_t>(digits.size()) + (negative ? 1 : 0);
    const auto padding = width > used ? static_cast<size_t>(width - used) : size_t { 0 };
    return (negative ? "-" : "") + std::string(padding, '0') + digits;
}

// What a value field of a write command takes, for the text that refuses a value.
juce::String vdescribeValueField(int32_t format, int32_t length, int32_t decimals)
{
    switch (format)
    {
        case VDSP3rdPartyParameterID::decimalValue:
            return juce::String(length) + " characters of decimal text" + (decimals > 0 ? " with " + juce::String(decimals) + " decimals" : juce::String());
        case VDSP3rdPartyParameterID::uint16Value: return "16 bits unsigned (0 to 65535)";
        case VDSP3rdPartyParameterID::int8Value: return "8 bits signed (-128 to 127)";
        case VDSP3rdPartyParameterID::base96Value:
        {
            int64_t largest = 1;
            for (int32_t i = 0; i < length && largest <= std::numeric_limits<int32_t>::max(); ++i)
                largest *= 96;
            return juce::String(length) + " base-96 digits (0 to "
                   + juce::String(juce::jmin<int64_t>(largest - 1, std::numeric_limits<int32_t>::max())) + ")";
        }
        default: return "format " + juce::String(format) + " of " + juce::String(length) + " bytes";
    }
}

// The identity's checksum (if it has one) over the command; false, with the fault named, when it does not fit.
bool vapplyChecksumOrSay(const VDSP3rdPartyParameterID& identity, juce::MemoryBlock& command, juce::String& fault)
{
    if (identity.VgetChecksumKind() == VDSP3rdPartyParameterID::noChecksum || identity.VapplyChecksum(command))
        return true;
    fault = "the checksum does not fit the command";
    return false;
}

} // namespace

// --- element ------------------------------------------------------------------------------------------

bool VDSP3rdPartyParameterID::VloadDSPParamXMLAttribute(const juce::XmlElement& element)
{
    address = vreadTextAttribute(element, "IP");
    port = vreadUnsigned32Attribute(element, "PORT");
    transport = vreadIntAttribute(element, "TRANSPORT", 0);
    tcpKeep = vreadFlagAttribute(element, "TCP_KEEP");
    periodicRead = element.getStringAttribute("PERIODIC_READ") != "FALSE";
    checksumKind = vreadIntAttribute(element, "CHECK_SUM", 0);
    if (checksumKind != noChecksum)
    {
        checksumStart = vreadIntAttribute(element, "CHECK_SUM_START", -1);
        checksumLength = vreadIntAttribute(element, "CHECK_SUM_LENGTH", -1);
    }
    writeEnabled = vreadFlagAttribute(element, "WRITE_ENABLE");
    readEnabled = vreadFlagAttribute(element, "READ_ENABLE");
    stringFormat = vreadIntAttribute(element, "STRING_FORMAT", 0);
    valueFormat = vreadIntAttribute(element, "VALUE_FORMAT", decimalValue);
    dspMax = vreadIntAttribute(element, "DSP_MAX", 1);
    dspMin = vreadIntAttribute(element, "DSP_MIN", 0);
    decimals = vreadIntAttribute(element, "DSP_DECIMAL", 0);
    unit = vreadTextAttribute(element, "DSP_UNIT");
    startType = vreadIntAttribute(element, "START_TYPE", 0);
    if (startType == 1)
        customStartByte = static_cast<uint8_t>(vreadIntAttribute(element, "START_RAW", 0));
    endType = vreadIntAttribute(element, "END_TYPE", 0);
    if (endType == endCustom)
        customEndByte = static_cast<uint8_t>(vreadIntAttribute(element, "END_RAW", 0));
    if (writeEnabled)
    {
        writeText = vreadTextAttribute(element, "WRITE_RAW");
        writeValueStart = vreadIntAttribute(element, "WRITE_VALUE_START", -1);
        writeValueLength = vreadIntAttribute(element, "WRITE_VALUE_LENGTH", -1);
    }
    if (readEnabled)
    {
        readText = vreadTextAttribute(element, "READ_RAW");
        replyText = vreadTextAttribute(element, "READ_RESULT_RAW");
        replyValueStart = vreadIntAttribute(element, "READ_RESULT_VALUE_START", -1);
        replyValueLength = vreadIntAttribute(element, "READ_RESULT_VALUE_LENGTH", -1);
    }
    VrebuildAllBytes();
    return true;
}

bool VDSP3rdPartyParameterID::VwriteXML(juce::OutputStream& stream) const
{
    return vwriteIdentityElement(stream, elementName, [this, &stream] { return VwriteXMLAttribute(stream); });
}

bool VDSP3rdPartyParameterID::VwriteXMLAttribute(juce::OutputStream& stream) const
{
    const bool checksum = checksumKind != noChecksum;
    return vwriteAttribute(stream, "IP", address)
           && vwriteAttribute(stream, "PORT", port)
           && vwriteAttribute(stream, "TRANSPORT", transport)
           && (! tcpKeep || vwriteFlagAttribute(stream, "TCP_KEEP", true))
           && (periodicRead || vwriteFlagAttribute(stream, "PERIODIC_READ", false))
           && (! checksum || vwriteAttribute(stream, "CHECK_SUM", checksumKind))
           && (! checksum || vwriteAttribute(stream, "CHECK_SUM_START", checksumStart))
           && (! checksum || vwriteAttribute(stream, "CHECK_SUM_LENGTH", checksumLength))
           && (! writeEnabled || vwriteFlagAttribute(stream, "WRITE_ENABLE", true))
           && (! readEnabled || vwriteFlagAttribute(stream, "READ_ENABLE", true))
           && vwriteAttribute(stream, "STRING_FORMAT", stringFormat)
           && vwriteAttribute(stream, "VALUE_FORMAT", valueFormat)
           && (dspMax == 1 || vwriteAttribute(stream, "DSP_MAX", dspMax))
           && (dspMin == 0 || vwriteAttribute(stream, "DSP_MIN", dspMin))
           && (decimals == 0 || vwriteAttribute(stream, "DSP_DECIMAL", decimals))
           && (unit.isEmpty() || vwriteAttribute(stream, "DSP_UNIT", unit))
           && (startType == 0 || vwriteAttribute(stream, "START_TYPE", startType))
           && (startType != 1 || vwriteAttribute(stream, "START_RAW", customStartByte))
           && (endType == 0 || vwriteAttribute(stream, "END_TYPE", endType))
           && (endType != endCustom || vwriteAttribute(stream, "END_RAW", customEndByte))
           && (! writeEnabled || writeText.isEmpty() || vwriteAttribute(stream, "WRITE_RAW", writeText))
           && (! writeEnabled || writeValueStart == -1 || vwriteAttribute(stream, "WRITE_VALUE_START", writeValueStart))
           && (! writeEnabled || writeValueLength == -1
               || vwriteAttribute(stream, "WRITE_VALUE_LENGTH", writeValueLength))
           && (! readEnabled || readText.isEmpty() || vwriteAttribute(stream, "READ_RAW", readText))
           && (! readEnabled || replyText.isEmpty() || vwriteAttribute(stream, "READ_RESULT_RAW", replyText))
           && (! readEnabled || replyValueStart == -1
               || vwriteAttribute(stream, "READ_RESULT_VALUE_START", replyValueStart))
           && (! readEnabled || replyValueLength == -1
               || vwriteAttribute(stream, "READ_RESULT_VALUE_LENGTH", replyValueLength));
}

// --- identity -------------------------------------------------------------------------------------------

bool VDSP3rdPartyParameterID::VisEqual(const VDSPParameterID& other) const
{
    // Through the keys themselves: two caches that were never computed do not make two identities equal.
    return dynamic_cast<const VDSP3rdPartyParameterID*>(&other) != nullptr && other.VgetKey64() == VgetKey64();
}

bool VDSP3rdPartyParameterID::VisSameDevice(const VDSPParameterID& other) const
{
    const auto* same = dynamic_cast<const VDSP3rdPartyParameterID*>(&other);
    return same != nullptr && same->address == address;
}

void VDSP3rdPartyParameterID::VcopyFrom(const VDSPParameterID& other)
{
    const auto* same = dynamic_cast<const VDSP3rdPartyParameterID*>(&other);
    if (same == nullptr || same == this)
        return;
    address = same->address;
    port = same->port;
    transport = same->transport;
    tcpKeep = same->tcpKeep;
    periodicRead = same->periodicRead;
    key64 = same->key64;
    key32 = same->key32;
    deviceID = same->deviceID;
    writeEnabled = same->writeEnabled;
    readEnabled = same->readEnabled;
    checksumKind = same->checksumKind;
    stringFormat = same->stringFormat;
    valueFormat = same->valueFormat;
    startType = same->startType;
    endType = same->endType;
    dspMax = same->dspMax;
    dspMin = same->dspMin;
    decimals = same->decimals;
    unit = same->unit;
    startByte = same->startByte;
    endByte = same->endByte;
    customStartByte = same->customStartByte;
    customEndByte = same->customEndByte;
    startLength = same->startLength;
    endLength = same->endLength;
    checksumStart = same->checksumStart;
    checksumLength = same->checksumLength;
    writeValueStart = same->writeValueStart;
    writeValueLength = same->writeValueLength;
    replyValueStart = same->replyValueStart;
    replyValueLength = same->replyValueLength;
    writeText = same->writeText;
    readText = same->readText;
    replyText = same->replyText;
    writeBytes = same->writeBytes;
    readBytes = same->readBytes;
    replyBytes = same->replyBytes;
}

juce::MemoryBlock VDSP3rdPartyParameterID::VgetLastSentBytes() const
{
    const juce::ScopedLock lock(testBufferLock);
    return lastSentBytes;
}

juce::MemoryBlock VDSP3rdPartyParameterID::VgetLastReceivedBytes() const
{
    const juce::ScopedLock lock(testBufferLock);
    return lastReceivedBytes;
}

void VDSP3rdPartyParameterID::VsetLastSentBytes(const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock lock(testBufferLock);
    lastSentBytes = bytes;
}

void VDSP3rdPartyParameterID::VsetLastReceivedBytes(const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock lock(testBufferLock);
    lastReceivedBytes = bytes;
}

void VDSP3rdPartyParameterID::VclearTestBuffers()
{
    const juce::ScopedLock lock(testBufferLock);
    lastSentBytes.reset();
    lastReceivedBytes.reset();
}

int64_t VDSP3rdPartyParameterID::VmakeDeviceID(const juce::String& addressText, uint32_t devicePort)
{
    const auto addressValue = static_cast<uint64_t>(vtextToIPValue(addressText));
    return static_cast<int64_t>((deviceIDTag << 56) | (addressValue << 16) | (devicePort & 0xFFFFu));
}

const juce::MemoryBlock& VDSP3rdPartyParameterID::vkeySource() const noexcept
{
    return readBytes.getSize() > 0 ? readBytes : writeBytes;
}

int64_t VDSP3rdPartyParameterID::VgetKey64() const
{
    if (key64 == notComputed64)
    {
        deviceID = VmakeDeviceID(address, port);
        const auto& source = vkeySource();
        key64 = vgetParameterKey64(source.getData(), source.getSize());
    }
    return key64;
}

int64_t VDSP3rdPartyParameterID::VcomputeKey64()
{
    key64 = notComputed64;
    return VgetKey64();
}

uint32_t VDSP3rdPartyParameterID::VgetKey32() const
{
    if (key32 == notComputed32)
        key32 = static_cast<uint32_t>(vgetParameterKey32(readBytes.getData(), readBytes.getSize()));
    return key32;
}

uint32_t VDSP3rdPartyParameterID::VcomputeKey32()
{
    key32 = notComputed32;
    return VgetKey32();
}

// --- command bytes ----------------------------------------------------------------------------------

void VDSP3rdPartyParameterID::vderiveFraming()
{
    startLength = startType == 1 ? 1 : 0;
    startByte = startType == 1 ? customStartByte : 0;
    switch (endType)
    {
        case endCR: endLength = 1; endByte = 0x0D; break;
        // "LF" has always been sent as 0x0F: devices set up with it expect that byte.
        case endLF: endLength = 1; endByte = 0x0F; break;
        case endCRLF: endLength = 2; endByte = 0x0F; break;
        case endCustom: endLength = 1; endByte = customEndByte; break;
        default: endLength = 0; endByte = 0; break;
    }
}

bool VDSP3rdPartyParameterID::VparseCommandText(const juce::String& text, juce::MemoryBlock& bytes,
                                                juce::StringArray& tokens, bool keepTokens) const
{
    tokens.clear();
    if (text.isEmpty())
    {
        bytes.reset();
        return true;
    }
    if (text.getNumBytesAsUTF8() > static_cast<size_t>(maximumTextBytes))
        return false;

    juce::MemoryBlock body;
    if (stringFormat == asciiText)
    {
        body.append(text.toRawUTF8(), text.getNumBytesAsUTF8());
        if (keepTokens)
            for (auto character = text.getCharPointer(); ! character.isEmpty(); ++character)
                tokens.add(juce::String::charToString(*character));
    }
    else if (stringFormat >= hexBlank && stringFormat <= decimalComma)
    {
        const juce::juce_wchar separator = (stringFormat == hexComma || stringFormat == decimalComma) ? ',' : ' ';
        const bool hexadecimal = stringFormat == hexBlank || stringFormat == hexComma;
        juce::StringArray found;
        const int length = text.length();
        int tokenStart = 0;
        for (int index = 0; index <= length; ++index)
        {
            if (index < length && text[index] != separator)
                continue;
            const auto token = text.substring(tokenStart, index);
            tokenStart = index + 1;
            if (token.isEmpty())
                continue;
            uint8_t byte = 0;
            if (! vparseToken(token, hexadecimal, byte))
                return false;
            body.append(&byte, 1);
            found.add(token);
        }
        if (keepTokens)
            tokens = found;
    }
    else
    {
        return false;
    }

    // The derived framing of the current settings, as a rebuild would set it.
    const int32_t framingStartLength = startType == 1 ? 1 : 0;
    juce::MemoryBlock command;
    if (framingStartLength == 1)
        command.append(&customStartByte, 1);
    command.append(body.getData(), body.getSize());
    switch (endType)
    {
        case endCR: command.append("\x0D", 1); break;
        case endLF: command.append("\x0F", 1); break;
        case endCRLF: command.append("\x0D\x0F", 2); break;
        case endCustom: command.append(&customEndByte, 1); break;
        default: break;
    }
    bytes.swapWith(command);
    return checksumKind == noChecksum || VapplyChecksum(bytes);
}

bool VDSP3rdPartyParameterID::VrebuildWriteBytes()
{
    vderiveFraming();
    juce::StringArray tokens;
    return VparseCommandText(writeText, writeBytes, tokens, false);
}

bool VDSP3rdPartyParameterID::VrebuildReadBytes()
{
    vderiveFraming();
    juce::StringArray tokens;
    return VparseCommandText(readText, readBytes, tokens, false);
}

bool VDSP3rdPartyParameterID::VrebuildReplyBytes()
{
    vderiveFraming();
    juce::StringArray tokens;
    return VparseCommandText(replyText, replyBytes, tokens, false);
}

bool VDSP3rdPartyParameterID::VrebuildAllBytes()
{
    const bool writeBuilt = VrebuildWriteBytes();
    const bool readBuilt = VrebuildReadBytes();
    const bool replyBuilt = VrebuildReplyBytes();
    return writeBuilt && readBuilt && replyBuilt;
}

bool VDSP3rdPartyParameterID::vchecksumField(size_t size, int32_t& fieldStart, int32_t& fieldLength) const
{
    const auto n = static_cast<int64_t>(size);
    if (! (checksumStart > startLength
           && static_cast<int64_t>(checksumStart) - 1 + checksumLength + endLength <= n && checksumLength >= 0))
        return false;
    fieldStart = checksumStart;
    fieldLength = checksumLength;
    return true;
}

bool VDSP3rdPartyParameterID::VapplyChecksum(juce::MemoryBlock& command) const
{
    const auto n = command.getSize();
    if (n == 0)
        return false;
    auto* bytes = vbytesOf(command);
    const auto m = static_cast<int64_t>(n) - endLength;

    if (checksumKind == processorChecksum)
    {
        if (n < 3 || m < 1)
            return false;
        // The command's checksum is the sum modulo 256, then modulo 96; devices check it so.
        uint32_t sum = 0;
        for (int64_t position = 1; position < m; ++position)
            sum += bytes[position - 1];
        bytes[m - 1] = static_cast<uint8_t>((sum % 256) % 96 + 0x20);
        return true;
    }

    int32_t fieldStart = 0;
    int32_t fieldLength = 0;
    if (! vchecksumField(n, fieldStart, fieldLength))
        return false;
    for (int32_t offset = 0; offset < fieldLength; ++offset)
        bytes[fieldStart - 1 + offset] = 0;
    if (checksumKind != sumFromFirstByte && checksumKind != sumAfterStartByte)
        return true;

    // Bytes taken as signed 8-bit numbers; the sum goes out least significant byte first.
    const int64_t first = checksumKind == sumFromFirstByte ? 1 : startLength + 1;
    int32_t sum = 0;
    for (int64_t position = first; position <= m; ++position)
        sum += static_cast<int8_t>(bytes[position - 1]);
    const auto wideSum = static_cast<int64_t>(sum);
    for (int32_t offset = 0; offset < fieldLength; ++offset)
        bytes[fieldStart - 1 + offset] = static_cast<uint8_t>(offset < 8 ? (wideSum >> (8 * offset)) : (wideSum >> 63));
    return true;
}

bool VDSP3rdPartyParameterID::VcheckReplyChecksum(const uint8_t* reply, size_t size) const
{
    if (size == 0 || reply == nullptr)
        return false;
    if (checksumKind == noChecksum)
        return true;
    const auto m = static_cast<int64_t>(size) - endLength;

    if (checksumKind == processorChecksum)
    {
        if (size < 3 || m < 1)
            return false;
        // The reply's check takes the full sum modulo 96, not the sum modulo 256 of the command.
        uint64_t sum = 0;
        for (int64_t position = 1; position < m; ++position)
            sum += reply[position - 1];
        return reply[m - 1] == static_cast<uint8_t>(sum % 96 + 0x20);
    }

    int32_t fieldStart = 0;
    int32_t fieldLength = 0;
    if (! vchecksumField(size, fieldStart, fieldLength))
        return false;
    if (checksumKind != sumFromFirstByte && checksumKind != sumAfterStartByte)
        return true;

    const int64_t first = checksumKind == sumFromFirstByte ? 1 : startLength + 1;
    uint64_t sum = 0;
    for (int64_t position = first; position <= m; ++position)
        if (position < fieldStart || position >= static_cast<int64_t>(fieldStart) + fieldLength)
            sum += reply[position - 1];
    // The reply holds the sum most significant byte first: the field's last byte is the lowest.
    for (int32_t offset = 0; offset < fieldLength; ++offset)
    {
        const int32_t shift = 8 * (fieldLength - 1 - offset);
        const auto expected = static_cast<uint8_t>(shift < 64 ? (sum >> shift) : 0);
        if (reply[fieldStart - 1 + offset] != expected)
            return false;
    }
    return true;
}

bool VDSP3rdPartyParameterID::VmatchExpectedReply(const uint8_t* reply, size_t size) const
{
    const auto expectedSize = replyBytes.getSize();
    if (size == 0 || reply == nullptr || size > expectedSize)
        return false;
    const auto* expected = vbytesOf(replyBytes);
    const auto m = static_cast<int64_t>(size) - endLength;

    int64_t skipFirst = 0;
    int64_t skipLast = -1;
    if (checksumKind == processorChecksum)
        skipFirst = skipLast = m;
    else if (checksumKind != noChecksum)
    {
        skipFirst = checksumStart;
        skipLast = static_cast<int64_t>(checksumStart) + checksumLength - 1;
    }
    int64_t valueFirst = 0;
    int64_t valueLast = -1;
    if (valueFormat != 0)
    {
        valueFirst = replyValueStart;
        valueLast = static_cast<int64_t>(replyValueStart) + replyValueLength - 1;
    }

    for (int64_t position = 1; position <= static_cast<int64_t>(size); ++position)
    {
        if ((position >= skipFirst && position <= skipLast) || (position >= valueFirst && position <= valueLast))
            continue;
        if (reply[position - 1] != expected[position - 1])
            return false;
    }
    return true;
}

bool VDSP3rdPartyParameterID::VdecodeValue(int32_t format, const uint8_t* bytes, int32_t length, int32_t& value) const
{
    if (bytes == nullptr || length < 0)
        return false;
    int64_t number = 0;
    switch (format)
    {
        case decimalValue:
        {
            // The field's text ends at a zero byte.
            int32_t textLength = 0;
            while (textLength < length && bytes[textLength] != 0)
                ++textLength;
            if (! vreadDeviceDecimal(bytes, static_cast<size_t>(textLength), vhasDecimals(decimals) ? decimals : 0, number))
                return false;
            break;
        }
        case int32Value:
            if (length != 4)
                return false;
            number = static_cast<int32_t>((static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16)
                                          | (static_cast<uint32_t>(bytes[2]) << 8) | bytes[3]);
            break;
        case uint16Value:
            if (length != 2)
                return false;
            number = (static_cast<int64_t>(bytes[0]) << 8) | bytes[1];
            break;
        case int8Value:
            if (length != 1)
                return false;
            number = static_cast<int8_t>(bytes[0]);
            break;
        case base96Value:
            // Each digit is one printable byte, 0x20 to 0x7F; anything else is not a digit of this alphabet.
            for (int32_t index = 0; index < length; ++index)
            {
                if (bytes[index] < 0x20 || bytes[index] > 0x7F)
                    return false;
                number = number * 96 + (bytes[index] - 0x20);
                if (number > std::numeric_limits<int32_t>::max())
                    return false;
            }
            break;
        default:
            return false;
    }
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool VDSP3rdPartyParameterID::VencodeValue(int32_t format, uint8_t* position, int32_t length, int32_t value) const
{
    if (position == nullptr)
        return false;
    switch (format)
    {
        case decimalValue:
        {
            if (length < 1)
                return false;
            std::string text;
            if (vhasDecimals(decimals))
                text = vzeroPadded(vformatFixed(value / vdecimalScale(decimals), decimals).toStdString(), length);
            else
                text = vzeroPadded(std::to_string(static_cast<int64_t>(value)), length);
            // A longer text would go out cut (1000 as "100"): the device would take another value.
            if (text.size() > static_cast<size_t>(length))
                return false;
            std::memcpy(position, text.data(), static_cast<size_t>(length));
            return true;
        }
        case int32Value:
        {
            if (length != 4)
                return false;
            const auto bits = static_cast<uint32_t>(value);
            position[0] = static_cast<uint8_t>(bits >> 24);
            position[1] = static_cast<uint8_t>(bits >> 16);
            position[2] = static_cast<uint8_t>(bits >> 8);
            position[3] = static_cast<uint8_t>(bits);
            return true;
        }
        case uint16Value:
            if (length != 2 || value < 0 || value > 0xFFFF)
                return false;
            position[0] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> 8);
            position[1] = static_cast<uint8_t>(value);
            return true;
        case int8Value:
            if (length != 1 || value < -128 || value > 127)
                return false;
            position[0] = static_cast<uint8_t>(value);
            return true;
        case base96Value:
        {
            if (length < 0 || value < 0)
                return false;
            int64_t remaining = value;
            for (int32_t index = length - 1; index >= 0; --index)
            {
                position[index] = static_cast<uint8_t>(0x20 + remaining % 96);
                remaining /= 96;
            }
            return remaining == 0;
        }
        default:
            return false;
    }
}

int32_t VDSP3rdPartyParameterID::vfindEarlyEndBytes(const juce::MemoryBlock& command, int32_t valueStart,
                                                    int32_t valueLength) const
{
    const auto n = static_cast<int64_t>(command.getSize());
    if (endLength <= 0 || n <= endLength)
        return 0;
    const auto* bytes = static_cast<const uint8_t*>(command.getData());
    int32_t checksumFirst = 0;
    int32_t checksumCount = 0;
    if (checksumKind == processorChecksum)
    {
        checksumFirst = static_cast<int32_t>(n - endLength);
        checksumCount = 1;
    }
    else if (checksumKind != noChecksum && ! vchecksumField(command.getSize(), checksumFirst, checksumCount))
        checksumCount = 0;
    // The value and the checksum are what the device reads at their places, whatever their bytes: only what was
    // typed around them must not end the command early.
    auto typed = [&](int64_t position) {
        const bool inValue = valueLength > 0 && position >= valueStart && position < int64_t(valueStart) + valueLength;
        const bool inChecksum = checksumCount > 0 && position >= checksumFirst && position < int64_t(checksumFirst) + checksumCount;
        return ! inValue && ! inChecksum;
    };
    // The end of a CR+LF command is the pair; a single end byte ends it wherever it stands.
    const uint8_t first = endType == endCRLF ? 0x0D : endByte;
    for (int64_t position = startLength + 1; position <= n - endLength; ++position)
    {
        if (! typed(position) || bytes[position - 1] != first)
            continue;
        if (endType != endCRLF)
            return static_cast<int32_t>(position);
        if (position + 1 <= n - endLength && typed(position + 1) && bytes[position] == endByte)
            return static_cast<int32_t>(position);
    }
    return 0;
}

bool VDSP3rdPartyParameterID::vcheckTypedFraming(const juce::MemoryBlock& command, int32_t valueStart,
                                                 int32_t valueLength, juce::String& fault) const
{
    const auto early = vfindEarlyEndBytes(command, valueStart, valueLength);
    if (early == 0)
        return true;
    // The device would take it for two commands.
    fault = "the command holds its end byte at byte " + juce::String(early) + ", before its end";
    return false;
}

bool VDSP3rdPartyParameterID::VbuildWriteCommand(juce::MemoryBlock& command, int32_t value, juce::String& fault) const
{
    command = writeBytes;
    if (! vcheckTypedFraming(command, writeValueStart, valueFormat != 0 ? writeValueLength : 0, fault))
        return false;
    const auto n = static_cast<int64_t>(command.getSize());
    if (valueFormat != 0 && writeValueStart >= 1 && writeValueLength >= 0
        && static_cast<int64_t>(writeValueStart) - 1 + writeValueLength + endLength <= n)
    {
        if (! VencodeValue(valueFormat, vbytesOf(command) + (writeValueStart - 1), writeValueLength, value))
        {
            fault = "value " + juce::String(value) + " does not fit its field: "
                    + vdescribeValueField(valueFormat, writeValueLength, vhasDecimals(decimals) ? decimals : 0);
            command = writeBytes;
            return false;
        }
    }
    return vapplyChecksumOrSay(*this, command, fault);
}

bool VDSP3rdPartyParameterID::VgetWriteCommand(juce::MemoryBlock& command) const
{
    juce::String fault;
    return VgetWriteCommand(command, fault);
}

bool VDSP3rdPartyParameterID::VgetWriteCommand(juce::MemoryBlock& command, juce::String& fault) const
{
    command = writeBytes;
    if (! vcheckTypedFraming(command, writeValueStart, valueFormat != 0 ? writeValueLength : 0, fault))
        return false;
    return vapplyChecksumOrSay(*this, command, fault);
}

bool VDSP3rdPartyParameterID::VgetReadCommand(juce::MemoryBlock& command) const
{
    juce::String fault;
    return VgetReadCommand(command, fault);
}

bool VDSP3rdPartyParameterID::VgetReadCommand(juce::MemoryBlock& command, juce::String& fault) const
{
    command = readBytes;
    if (! vcheckTypedFraming(command, 0, 0, fault))
        return false;
    return vapplyChecksumOrSay(*this, command, fault);
}

bool VDSP3rdPartyParameterID::VgetReplyFraming(juce::MemoryBlock& block, int32_t& expectedLength, bool& hasEndByte,
                                               uint8_t& endByteOut) const
{
    expectedLength = replyText.isNotEmpty() ? static_cast<int32_t>(replyBytes.getSize()) : 0;
    if (block.getSize() < static_cast<size_t>(expectedLength))
        block.setSize(static_cast<size_t>(expectedLength), true);
    return VgetReplyFraming(hasEndByte, endByteOut);
}

bool VDSP3rdPartyParameterID::VgetReplyFraming(bool& hasEndByte, uint8_t& endByteOut) const
{
    hasEndByte = endType != noEnd;
    endByteOut = endByte;
    return true;
}

bool VDSP3rdPartyParameterID::VcheckReplyAndGetValue(const void* reply, size_t size, int32_t& value) const
{
    const auto* bytes = static_cast<const uint8_t*>(reply);
    if (bytes == nullptr || size == 0 || ! VcheckReplyChecksum(bytes, size) || ! VmatchExpectedReply(bytes, size))
        return false;
    const auto n = static_cast<int64_t>(size);
    const int64_t start = replyValueStart;
    int64_t length = replyValueLength;

    if (valueFormat == decimalValue)
    {
        if (start < 1 || start >= n || length < 1)
            return false;
        // The field is cut to the reply it came in: nothing past the reply's end is read.
        if (start - 1 + length + endLength > n)
            length = n - endLength - (start - 1);
        if (length < 1)
            return false;
        return VdecodeValue(valueFormat, bytes + (start - 1), static_cast<int32_t>(length), value);
    }
    if (valueFormat >= int32Value && valueFormat <= base96Value)
    {
        if (start < 1 || length < 1 || start - 1 + length + endLength > n)
            return false;
        return VdecodeValue(valueFormat, bytes + (start - 1), static_cast<int32_t>(length), value);
    }
    value = 0;
    return false;
}

// --- conversions ----------------------------------------------------------------------------------

double VDSP3rdPartyParameterID::VconvertDSPToDisplayValue(int32_t value) const
{
    return vhasDecimals(decimals) ? value / vdecimalScale(decimals) : static_cast<double>(value);
}

int32_t VDSP3rdPartyParameterID::VconvertDisplayToDSPValue(double displayValue) const
{
    const double scale = vhasDecimals(decimals) ? vdecimalScale(decimals) : 1.0;
    return vsaturateToInt32(std::floor(displayValue * scale + 0.5));
}

int32_t VDSP3rdPartyParameterID::VconvertTypedToDSPValue(double typedValue) const
{
    if (valueFormat == decimalValue)
        return VconvertDisplayToDSPValue(typedValue);
    return vsaturateToInt32(std::floor(typedValue + 0.5));
}

juce::String VDSP3rdPartyParameterID::VgetDSPValueText(int32_t value) const
{
    if (decimals >= 1 && decimals <= 3)
        return vformatFixed(value / vdecimalScale(decimals), decimals);
    return juce::String(value);
}

juce::String VDSP3rdPartyParameterID::VgetDSPValueTextByFormat(int32_t value) const
{
    return valueFormat == decimalValue ? VgetDSPValueText(value) : juce::String(value);
}

int64_t VDSP3rdPartyParameterID::VconvertDSPToControlValue(int64_t controlMax, int64_t controlMin, int32_t value) const
{
    return vmapLinearRange(value, dspMin, dspMax, controlMin, controlMax);
}

int64_t VDSP3rdPartyParameterID::VconvertControlToDSPValue(int64_t controlMax, int64_t controlMin,
                                                           int64_t position) const
{
    return vsaturateToInt32(vmapLinearRange(position, controlMin, controlMax, dspMin, dspMax));
}

juce::String VDSP3rdPartyParameterID::VgetControlPositionText(juce::String& text, int64_t controlMax,
                                                              int64_t controlMin, int32_t value) const
{
    const auto position = VconvertDSPToControlValue(controlMax, controlMin, value);
    if (valueFormat == decimalValue && decimals >= 1 && decimals <= 3)
        text = vformatFixed(static_cast<double>(position) / vdecimalScale(decimals), decimals);
    else
        text = juce::String(position);
    return text;
}

bool VDSP3rdPartyParameterID::VrangeFits(const juce::MemoryBlock& block, int32_t start, int32_t length) noexcept
{
    return start >= 1 && length >= 0
           && static_cast<int64_t>(start) + length - 1 <= static_cast<int64_t>(block.getSize());
}

namespace
{
bool vvalueRange(const juce::MemoryBlock& block, int32_t valueFormat, int32_t valueStart, int32_t valueLength,
                 int32_t startLength, int32_t endLength, int32_t& first, int32_t& last, int32_t& minimumLength,
                 int32_t& maximumLength)
{
    if (block.getSize() == 0 || valueFormat == 0)
        return false;
    const auto blockLength = static_cast<int32_t>(block.getSize());
    first = startLength + 1;
    last = blockLength - endLength - (valueLength > 1 ? valueLength - 1 : 0);
    switch (valueFormat)
    {
        case 1: minimumLength = 1; maximumLength = blockLength - valueStart - endLength + 1; break;
        case 2: minimumLength = maximumLength = 4; break;
        case 3: minimumLength = maximumLength = 2; break;
        case 4: minimumLength = maximumLength = 1; break;
        case 5: minimumLength = maximumLength = 3; break;
        default: minimumLength = maximumLength = 0; break;
    }
    return true;
}
} // namespace

bool VDSP3rdPartyParameterID::VgetWriteValueRange(int32_t& first, int32_t& last, int32_t& minimumLength,
                                                  int32_t& maximumLength) const
{
    return vvalueRange(writeBytes, valueFormat, writeValueStart, writeValueLength, startLength, endLength, first, last,
                       minimumLength, maximumLength);
}

bool VDSP3rdPartyParameterID::VgetReplyValueRange(int32_t& first, int32_t& last, int32_t& minimumLength,
                                                  int32_t& maximumLength) const
{
    return vvalueRange(replyBytes, valueFormat, replyValueStart, replyValueLength, startLength, endLength, first, last,
                       minimumLength, maximumLength);
}

bool VDSP3rdPartyParameterID::VgetChecksumRange(int32_t& first, int32_t& last, int32_t& minimumLength,
                                                int32_t& maximumLength) const
{
    size_t shortest = 0;
    for (const auto* block : { &writeBytes, &readBytes, &replyBytes })
        if (block->getSize() > 0 && (shortest == 0 || block->getSize() < shortest))
            shortest = block->getSize();
    if (shortest == 0 || (checksumKind != sumFromFirstByte && checksumKind != sumAfterStartByte))
        return false;
    const auto blockLength = static_cast<int32_t>(shortest);
    first = startLength + 1;
    last = blockLength - endLength - (checksumLength > 1 ? checksumLength - 1 : 0);
    minimumLength = 1;
    maximumLength = std::min(2, blockLength - checksumStart - endLength + 1);
    return true;
}

// --- setters ---------------------------------------------------------------------------------------

void VDSP3rdPartyParameterID::vresetRangeThatDoesNotFit(const juce::MemoryBlock& block, int32_t& start,
                                                        int32_t& length)
{
    if (start >= 1 && length >= 1 && ! VrangeFits(block, start, length))
        start = length = -1;
}

namespace
{
template <typename Value>
bool vstore(Value& field, const Value& newValue, bool& changed)
{
    changed = false;
    if (field == newValue)
        return false;
    field = newValue;
    changed = true;
    return true;
}
} // namespace

bool VDSP3rdPartyParameterID::VsetWriteText(const juce::String& text, bool& changed)
{
    if (vstore(writeText, text, changed))
    {
        VrebuildWriteBytes();
        vresetRangeThatDoesNotFit(writeBytes, writeValueStart, writeValueLength);
    }
    return true;
}

bool VDSP3rdPartyParameterID::VsetReadText(const juce::String& text, bool& changed)
{
    if (vstore(readText, text, changed))
        VrebuildReadBytes();
    VcomputeKey64();
    VcomputeKey32();
    return true;
}

bool VDSP3rdPartyParameterID::VsetReplyText(const juce::String& text, bool& changed)
{
    if (vstore(replyText, text, changed))
    {
        VrebuildReplyBytes();
        vresetRangeThatDoesNotFit(replyBytes, replyValueStart, replyValueLength);
    }
    return true;
}

bool VDSP3rdPartyParameterID::VsetStringFormat(int32_t format, bool& changed)
{
    if (! vstore(stringFormat, format, changed))
        return true;
    if (writeText.isNotEmpty())
        VrebuildWriteBytes();
    if (readText.isNotEmpty())
        VrebuildReadBytes();
    if (replyText.isNotEmpty())
        VrebuildReplyBytes();
    vresetRangeThatDoesNotFit(writeBytes, writeValueStart, writeValueLength);
    vresetRangeThatDoesNotFit(replyBytes, replyValueStart, replyValueLength);
    VcomputeKey64();
    VcomputeKey32();
    return true;
}

bool VDSP3rdPartyParameterID::VsetValueFormat(int32_t format, bool& changed)
{
    if (! vstore(valueFormat, format, changed))
        return true;
    int32_t fixedLength = 0;
    switch (format)
    {
        case int32Value: fixedLength = 4; break;
        case uint16Value: fixedLength = 2; break;
        case int8Value: fixedLength = 1; break;
        case base96Value: fixedLength = 3; break;
        default: break;
    }
    if (fixedLength != 0)
        writeValueLength = replyValueLength = fixedLength;
    else
    {
        if (writeValueLength < 1)
            writeValueLength = 4;
        if (replyValueLength < 1)
            replyValueLength = 4;
    }
    VrebuildAllBytes();
    return true;
}

bool VDSP3rdPartyParameterID::VsetChecksumKind(int32_t kind, bool& changed)
{
    if (! vstore(checksumKind, kind, changed))
        return true;
    if (kind == processorChecksum || checksumLength < 0)
        checksumLength = 1;
    VrebuildAllBytes();
    return true;
}

namespace
{
template <typename Value>
bool vstoreAndRebuild(VDSP3rdPartyParameterID& identity, Value& field, const Value& newValue, bool& changed)
{
    if (vstore(field, newValue, changed))
        identity.VrebuildAllBytes();
    return true;
}
} // namespace

bool VDSP3rdPartyParameterID::VsetStartType(int32_t type, bool& changed)
{
    return vstoreAndRebuild(*this, startType, type, changed);
}

bool VDSP3rdPartyParameterID::VsetEndType(int32_t type, bool& changed)
{
    return vstoreAndRebuild(*this, endType, type, changed);
}

bool VDSP3rdPartyParameterID::VsetCustomStartByte(uint8_t byte, bool& changed)
{
    return vstoreAndRebuild(*this, customStartByte, byte, changed);
}

bool VDSP3rdPartyParameterID::VsetCustomEndByte(uint8_t byte, bool& changed)
{
    return vstoreAndRebuild(*this, customEndByte, byte, changed);
}

bool VDSP3rdPartyParameterID::VsetChecksumStart(int32_t start, bool& changed)
{
    return vstoreAndRebuild(*this, checksumStart, start, changed);
}

bool VDSP3rdPartyParameterID::VsetChecksumLength(int32_t length, bool& changed)
{
    return vstoreAndRebuild(*this, checksumLength, length, changed);
}

bool VDSP3rdPartyParameterID::VsetWriteEnabled(bool enabled, bool& changed)
{
    return vstoreAndRebuild(*this, writeEnabled, enabled, changed);
}

bool VDSP3rdPartyParameterID::VsetReadEnabled(bool enabled, bool& changed)
{
    return vstoreAndRebuild(*this, readEnabled, enabled, changed);
}

namespace
{
bool vexceeds(int32_t start, int32_t length, const juce::MemoryBlock& block)
{
    return static_cast<int64_t>(start) - 1 + length > static_cast<int64_t>(block.getSize());
}
} // namespace

bool VDSP3rdPartyParameterID::VsetWriteValueStart(int32_t start, bool& changed)
{
    changed = false;
    if (start != writeValueStart && vexceeds(start, writeValueLength, writeBytes))
        return false;
    vstore(writeValueStart, start, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetWriteValueLength(int32_t length, bool& changed)
{
    changed = false;
    if (length != writeValueLength && vexceeds(writeValueStart, length, writeBytes))
        return false;
    vstore(writeValueLength, length, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetReplyValueStart(int32_t start, bool& changed)
{
    changed = false;
    if (start != replyValueStart && vexceeds(start, replyValueLength, replyBytes))
        return false;
    vstore(replyValueStart, start, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetReplyValueLength(int32_t length, bool& changed)
{
    changed = false;
    if (length != replyValueLength && vexceeds(replyValueStart, length, replyBytes))
        return false;
    vstore(replyValueLength, length, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetDSPDecimal(int32_t newDecimals, bool& changed)
{
    changed = false;
    if (newDecimals != decimals && newDecimals > 4)
        return false;
    vstore(decimals, newDecimals, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetDSPMin(int32_t minimum, bool& changed)
{
    changed = false;
    if (minimum != dspMin && minimum > dspMax)
        return false;
    vstore(dspMin, minimum, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetDSPMax(int32_t maximum, bool& changed)
{
    changed = false;
    if (maximum != dspMax && maximum < dspMin)
        return false;
    vstore(dspMax, maximum, changed);
    return true;
}

bool VDSP3rdPartyParameterID::VsetDSPUnit(const juce::String& newUnit, bool& changed)
{
    vstore(unit, newUnit, changed);
    return true;
}
