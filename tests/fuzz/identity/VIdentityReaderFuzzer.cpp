#include "core/util/VDocumentTextParser.h"
#include "identities/VDSP3rdPartyParameterID.h"
#include "identities/VDSPGenericParameterID.h"
#include "identities/VDeviceGenericParameterID.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cstdlib>

// libFuzzer target over the two readers of the identity records that take bytes from outside:
// - the 3rd-party reply decoder: the first bytes of an input choose the identity's framing, checksum, value
//   format and value position (as a project file may hold any of them), the rest is the reply a device sends;
//   the reply check and the command builders must never read or write outside their blocks;
// - the typed attribute list reader: the rest of the input becomes an element whose children (DEV_ATTR,
//   KEY_ATTR and others, with any type and value texts) are read into a generic parameter identity; what is
//   written back must parse again (texts escaped) and read back into the same entries. The element is built
//   here rather than parsed, so that the run tests these readers and not the document parser.
// The first byte chooses the reader.

namespace
{
constexpr size_t vsettingsSize = 12;

juce::String vhexText(const uint8_t* bytes, size_t size)
{
    juce::String text;
    for (size_t index = 0; index < size; ++index)
        text << (index > 0 ? " " : "") << juce::String::toHexString(bytes[index]);
    return text;
}

void vfuzzReplyDecoder(const uint8_t* data, size_t size)
{
    if (size < vsettingsSize)
        return;
    const auto* settings = data;
    const size_t expectedLength = settings[11] % 48;
    if (size < vsettingsSize + expectedLength)
        return;
    const auto* expected = data + vsettingsSize;
    const auto* reply = expected + expectedLength;
    const auto replySize = size - vsettingsSize - expectedLength;

    juce::XmlElement element("THIRD_PARTY_CONTROL");
    element.setAttribute("READ_ENABLE", "TRUE");
    element.setAttribute("WRITE_ENABLE", "TRUE");
    element.setAttribute("STRING_FORMAT", 1);
    element.setAttribute("VALUE_FORMAT", settings[0] % 7);
    element.setAttribute("CHECK_SUM", settings[1] % 5);
    element.setAttribute("CHECK_SUM_START", static_cast<int8_t>(settings[2]));
    element.setAttribute("CHECK_SUM_LENGTH", static_cast<int8_t>(settings[3]));
    element.setAttribute("START_TYPE", settings[4] % 2);
    element.setAttribute("START_RAW", settings[5]);
    element.setAttribute("END_TYPE", settings[6] % 5);
    element.setAttribute("END_RAW", settings[7]);
    element.setAttribute("READ_RESULT_VALUE_START", static_cast<int8_t>(settings[8]));
    element.setAttribute("READ_RESULT_VALUE_LENGTH", static_cast<int8_t>(settings[9]));
    element.setAttribute("WRITE_VALUE_START", static_cast<int8_t>(settings[8]));
    element.setAttribute("WRITE_VALUE_LENGTH", static_cast<int8_t>(settings[9]));
    element.setAttribute("DSP_DECIMAL", settings[10] % 6);
    element.setAttribute("READ_RESULT_RAW", vhexText(expected, expectedLength));
    element.setAttribute("WRITE_RAW", vhexText(expected, expectedLength));
    element.setAttribute("READ_RAW", vhexText(reply, replySize < 16 ? replySize : 16));

    VDSP3rdPartyParameterID identity;
    identity.VloadXML(element);

    // The reply in a block of its own size, so that a read past its end is caught.
    juce::HeapBlock<uint8_t> exact(replySize > 0 ? replySize : 1);
    if (replySize > 0)
        std::memcpy(exact.get(), reply, replySize);
    int32_t value = 0;
    identity.VcheckReplyAndGetValue(exact.get(), replySize, value);

    juce::MemoryBlock command;
    juce::String fault;
    identity.VbuildWriteCommand(command, value, fault);
    identity.VgetReadCommand(command);
    bool hasEnd = false;
    uint8_t endByte = 0;
    int32_t replyLength = 0;
    identity.VgetReplyFraming(command, replyLength, hasEnd, endByte);
    identity.VgetKey64();
}

// A value text from fuzz bytes, kept to characters that an XML attribute carries unchanged through a strict
// parser: controls become blanks, bytes above 0x7F become Latin-1 letters.
juce::String vvalueText(const uint8_t* bytes, size_t size)
{
    juce::String text;
    for (size_t index = 0; index < size; ++index)
    {
        const auto byte = bytes[index];
        text += juce::String::charToString(byte < 0x20 ? juce::juce_wchar(' ')
                                                       : byte < 0x80 ? juce::juce_wchar(byte) : juce::juce_wchar(byte + 0x80));
    }
    return text;
}

bool vsameEntries(const VDeviceGenericParameterID& written, const VDeviceGenericParameterID& readBack)
{
    if (written.VgetEntryCount() != readBack.VgetEntryCount())
        return false;
    for (uint32_t index = 0; index < static_cast<uint32_t>(written.VgetEntryCount()); ++index)
    {
        if (written.VgetEntryType(index) != readBack.VgetEntryType(index))
            return false;
        if (written.VgetEntryType(index) == VDeviceGenericParameterID::typeDouble)
            continue;  // written with 6 significant digits
        if (written.VgetEntrySize(index) != readBack.VgetEntrySize(index)
            || std::memcmp(written.VgetEntryStart(index), readBack.VgetEntryStart(index), written.VgetEntrySize(index)) != 0)
            return false;
    }
    return true;
}

// The element a control's generic identity is read from, made from the input: records of (tag choice, type
// byte, value length, value bytes) become children; other tag names are among them, to be skipped.
void vfuzzAttributeListReader(const uint8_t* data, size_t size)
{
    static const char* const tagNames[] = { "DEV_ATTR", "KEY_ATTR", "dev_attr", "OTHER" };
    juce::XmlElement root("GENERIC_CONTROL");
    root.setAttribute("IP", vvalueText(data, size < 15 ? size : 15));
    size_t position = 0;
    while (position + 3 <= size)
    {
        const auto tagChoice = data[position] % 4;
        const auto typeByte = data[position + 1];
        const size_t length = data[position + 2];
        position += 3;
        const auto available = size - position < length ? size - position : length;
        auto* child = root.createNewChildElement(tagNames[tagChoice]);
        if (typeByte % 17 != 16)  // now and then no type at all
            child->setAttribute("T", typeByte % 64 == 63 ? vvalueText(data + position, available)
                                                         : juce::String(static_cast<int8_t>(typeByte) % 16));
        if (typeByte % 13 != 12)  // now and then no value
            child->setAttribute("V", vvalueText(data + position, available));
        position += available;
    }

    VDSPGenericParameterID identity;
    identity.VloadXML(root);
    identity.VgetKey64();

    juce::MemoryOutputStream written;
    if (! identity.VwriteXML(written))
        std::abort();
    juce::String reason;
    const auto again = vparseDocumentText(written.toUTF8(), &reason);
    if (again == nullptr)
    {
        // A written element that does not parse: an escaping fault.
        std::fprintf(stderr, "written element does not parse: %s\n%s\n", reason.toRawUTF8(),
                     written.toUTF8().toRawUTF8());
        std::abort();
    }
    VDSPGenericParameterID readBack;
    readBack.VloadXML(*again);
    if (! vsameEntries(identity, readBack) || ! vsameEntries(identity.VgetKeyAttributes(), readBack.VgetKeyAttributes())
        || readBack.VgetIP() != identity.VgetIP())
    {
        std::fprintf(stderr, "written entries do not read back:\n%s\n", written.toUTF8().toRawUTF8());
        std::abort();
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if ((data[0] & 1) == 0)
        vfuzzReplyDecoder(data + 1, size - 1);
    else
        vfuzzAttributeListReader(data + 1, size - 1);
    return 0;
}
