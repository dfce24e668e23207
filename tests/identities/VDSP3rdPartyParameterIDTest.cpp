#include "identities/VDSP3rdPartyParameterID.h"

#include "core/util/VConversions.h"
#include "identities/VIdentityTestSupport.h"

#include <gtest/gtest.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>
#include <limits>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

Bytes vbytes(const juce::MemoryBlock& block)
{
    const auto* data = static_cast<const uint8_t*>(block.getData());
    return Bytes(data, data + block.getSize());
}

struct Framing
{
    int32_t stringFormat = 0;
    int32_t startType = 0;
    uint8_t startByte = 0;
    int32_t endType = 0;
    uint8_t endByte = 0;
    int32_t checksumKind = 0;
    int32_t checksumStart = -1;
    int32_t checksumLength = -1;
};

void vconfigure(VDSP3rdPartyParameterID& identity, const Framing& framing)
{
    bool changed = false;
    identity.VsetStringFormat(framing.stringFormat, changed);
    identity.VsetStartType(framing.startType, changed);
    identity.VsetCustomStartByte(framing.startByte, changed);
    identity.VsetEndType(framing.endType, changed);
    identity.VsetCustomEndByte(framing.endByte, changed);
    identity.VsetChecksumKind(framing.checksumKind, changed);
    identity.VsetChecksumStart(framing.checksumStart, changed);
    identity.VsetChecksumLength(framing.checksumLength, changed);
}

juce::String vwrite(const VDSPParameterID& identity)
{
    return vwrittenText([&identity](juce::OutputStream& stream) { return identity.VwriteXML(stream); });
}
} // namespace

TEST(VDSP3rdPartyParameterID, CommandTextsBecomeFramedBytes)
{
    struct Case
    {
        const char* name;
        Framing framing;
        const char* text;
        bool parsed;
        Bytes bytes;
    };
    const Case cases[] = {
        { "hex tokens, custom start, CR+LF", { 1, 1, 0x40, 3 }, "02 1f ,A", true, { 0x40, 0x02, 0x1F, 0x0A, 0x0D, 0x0F } },
        { "hex digits among other characters", { 1 }, "0x41 41h 41", true, { 0x41, 0x41, 0x41 } },
        { "comma-separated hex", { 2 }, "01,,ff,", true, { 0x01, 0xFF } },
        { "decimal above a byte", { 3 }, "1 300", false, {} },
        { "negative decimal", { 3 }, "1 -1", false, {} },
        { "two blanks in a row", { 3 }, "1  2", true, { 1, 2 } },
        { "comma-separated decimals", { 4 }, "65,66", true, { 65, 66 } },
        { "ASCII with CR", { 0, 0, 0, 1 }, "abc", true, { 'a', 'b', 'c', 0x0D } },
        { "the LF end type sends 0x0F", { 0, 0, 0, 2 }, "a", true, { 'a', 0x0F } },
        { "custom end byte", { 0, 0, 0, 4, 0x03 }, "a", true, { 'a', 0x03 } },
        { "empty text, framing set", { 0, 1, 0x40, 3, 0, 1, 1, 1 }, "", true, {} },
        { "unknown text format", { 7 }, "1", false, {} },
    };
    for (const auto& testCase : cases)
    {
        VDSP3rdPartyParameterID identity;
        vconfigure(identity, testCase.framing);
        juce::MemoryBlock bytes;
        juce::StringArray tokens;
        EXPECT_EQ(identity.VparseCommandText(testCase.text, bytes, tokens, true), testCase.parsed) << testCase.name;
        EXPECT_EQ(vbytes(bytes), testCase.bytes) << testCase.name;
    }

    VDSP3rdPartyParameterID identity;
    juce::MemoryBlock bytes;
    juce::StringArray tokens;
    EXPECT_FALSE(identity.VparseCommandText(juce::String::repeatedString("a", 1025), bytes, tokens, false));
    EXPECT_TRUE(identity.VparseCommandText(juce::String::repeatedString("a", 1024), bytes, tokens, false));
}

TEST(VDSP3rdPartyParameterID, ChecksumsGoOutAndAreCheckedInTheirOwnByteOrders)
{
    struct Case
    {
        const char* name;
        Framing framing;
        const char* command;
        Bytes sent;
        Bytes acceptedReply;
        Bytes refusedReply;
    };
    const Case cases[] = {
        { "sum of one byte", { 1, 0, 0, 0, 0, 1, 3, 1 }, "01 02 00", { 1, 2, 3 }, { 1, 2, 3 }, { 1, 2, 4 } },
        // Sent least significant byte first, checked most significant byte first.
        { "sum of two bytes", { 1, 0, 0, 0, 0, 1, 3, 2 }, "01 02 00 00", { 1, 2, 3, 0 }, { 1, 2, 0, 3 }, { 1, 2, 3, 0 } },
        { "signed bytes on send", { 1, 0, 0, 0, 0, 1, 3, 2 }, "FF FF 00 00", { 0xFF, 0xFF, 0xFE, 0xFF }, { 0xFF, 0xFF, 0x01, 0xFE }, {} },
        { "sum after the start byte", { 1, 1, 0x10, 0, 0, 2, 3, 1 }, "05 00", { 0x10, 0x05, 0x05 }, { 0x10, 0x05, 0x05 }, { 0x10, 0x05, 0x15 } },
        { "processor checksum", { 1, 0, 0, 1, 0, 3 }, "41 42 43 00", { 0x41, 0x42, 0x43, 0x26, 0x0D }, { 0x41, 0x42, 0x43, 0x26, 0x0D }, { 0x41, 0x42, 0x43, 0x27, 0x0D } },
        // Sent from the sum modulo 256, checked from the full sum.
        { "processor checksum above 255", { 1, 0, 0, 0, 0, 3 }, "FF FF 00", { 0xFF, 0xFF, 0x5E }, { 0xFF, 0xFF, 0x3E }, { 0xFF, 0xFF, 0x5E } },
    };
    for (const auto& testCase : cases)
    {
        VDSP3rdPartyParameterID identity;
        vconfigure(identity, testCase.framing);
        bool changed = false;
        identity.VsetWriteText(testCase.command, changed);
        EXPECT_EQ(vbytes(identity.VgetWriteBytes()), testCase.sent) << testCase.name;
        juce::MemoryBlock command;
        EXPECT_TRUE(identity.VgetWriteCommand(command)) << testCase.name;
        EXPECT_EQ(vbytes(command), testCase.sent) << testCase.name;
        EXPECT_TRUE(identity.VcheckReplyChecksum(testCase.acceptedReply.data(), testCase.acceptedReply.size()))
            << testCase.name;
        if (! testCase.refusedReply.empty())
        {
            EXPECT_FALSE(identity.VcheckReplyChecksum(testCase.refusedReply.data(), testCase.refusedReply.size()))
                << testCase.name;
        }
    }
}

TEST(VDSP3rdPartyParameterID, ValuesAreCodedInEveryValueFormatAndNeverCutToFit)
{
    struct Case
    {
        const char* name;
        int32_t format;
        int32_t decimals;
        int32_t length;
        int32_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        { "decimal text", 1, 0, 5, 42, { '0', '0', '0', '4', '2' } },
        { "negative decimal text", 1, 0, 5, -12, { '-', '0', '0', '1', '2' } },
        { "two decimals", 1, 2, 5, 29, { '0', '0', '.', '2', '9' } },
        { "four decimals", 1, 4, 6, 12345, { '1', '.', '2', '3', '4', '5' } },
        { "32-bit big-endian", 2, 0, 4, -2, { 0xFF, 0xFF, 0xFF, 0xFE } },
        { "16-bit big-endian", 3, 0, 2, 0x1234, { 0x12, 0x34 } },
        { "8-bit", 4, 0, 1, -1, { 0xFF } },
        { "base 96", 5, 0, 3, 9217, { 0x21, 0x20, 0x21 } },
        // At the limits of their fields, and past them: no bytes, the value is refused rather than cut to fit.
        { "three decimal characters", 1, 0, 3, 999, { '9', '9', '9' } },
        { "a fourth digit", 1, 0, 3, 1000, {} },
        { "a sign and two digits", 1, 0, 3, -99, { '-', '9', '9' } },
        { "a sign and three digits", 1, 0, 3, -100, {} },
        { "a decimal that does not fit", 1, 1, 5, 100000, {} },
        { "32 bits at the bottom", 2, 0, 4, std::numeric_limits<int32_t>::min(), { 0x80, 0x00, 0x00, 0x00 } },
        { "16 bits at the top", 3, 0, 2, 65535, { 0xFF, 0xFF } },
        { "16 bits over the top", 3, 0, 2, 65536, {} },
        { "16 bits negative", 3, 0, 2, -1, {} },
        { "8 bits at the bottom", 4, 0, 1, -128, { 0x80 } },
        { "8 bits over the top", 4, 0, 1, 128, {} },
        { "8 bits under the bottom", 4, 0, 1, -129, {} },
        { "three base-96 digits at the top", 5, 0, 3, 96 * 96 * 96 - 1, { 0x7F, 0x7F, 0x7F } },
        { "a fourth base-96 digit", 5, 0, 3, 96 * 96 * 96, {} },
        { "base 96 negative", 5, 0, 3, -1, {} },
    };
    for (const auto& testCase : cases)
    {
        VDSP3rdPartyParameterID identity;
        bool changed = false;
        identity.VsetDSPDecimal(testCase.decimals, changed);
        Bytes encoded(static_cast<size_t>(testCase.length), 0);
        if (testCase.bytes.empty())
        {
            EXPECT_FALSE(identity.VencodeValue(testCase.format, encoded.data(), testCase.length, testCase.value))
                << testCase.name;
            continue;
        }
        ASSERT_TRUE(identity.VencodeValue(testCase.format, encoded.data(), testCase.length, testCase.value))
            << testCase.name;
        EXPECT_EQ(encoded, testCase.bytes) << testCase.name;
        int32_t decoded = 0;
        ASSERT_TRUE(identity.VdecodeValue(testCase.format, encoded.data(), testCase.length, decoded)) << testCase.name;
        EXPECT_EQ(decoded, testCase.value) << testCase.name;
    }

    VDSP3rdPartyParameterID identity;
    uint8_t field[4] {};
    int32_t value = 0;
    EXPECT_FALSE(identity.VencodeValue(2, field, 3, 1));
    EXPECT_FALSE(identity.VencodeValue(1, field, 0, 1));
    EXPECT_FALSE(identity.VdecodeValue(3, field, 4, value));
    EXPECT_FALSE(identity.VdecodeValue(9, field, 1, value));
    const uint8_t text[] = { '0', '.', '2', '9' };
    bool changed = false;
    identity.VsetDSPDecimal(2, changed);
    ASSERT_TRUE(identity.VdecodeValue(1, text, 4, value));
    EXPECT_EQ(value, 29);
}

TEST(VDSP3rdPartyParameterID, ValueFieldsAreReadOnlyInTheFormTheirFormatWrites)
{
    auto text = [](const char* characters) { return Bytes(characters, characters + std::strlen(characters)); };
    struct Read
    {
        const char* name;
        int32_t format;
        int32_t decimals;
        Bytes bytes;
        bool read;
        int32_t value;
    };
    const Read reads[] = {
        { "zero-padded digits", 1, 0, text("042"), true, 42 },
        { "a sign", 1, 0, text("-06"), true, -6 },
        { "hex where a decimal is due", 1, 0, text("0x2"), false, 0 },
        { "a plus", 1, 0, text("+42"), false, 0 },
        { "a blank", 1, 0, text(" 42"), false, 0 },
        { "an exponent", 1, 0, text("1e2"), false, 0 },
        { "a lone sign", 1, 0, text("-"), false, 0 },
        { "a sign before zero", 1, 0, text("-00"), false, 0 },
        { "a point without decimals", 1, 0, text("4.2"), false, 0 },
        { "the decimals it has", 1, 2, text("0.29"), true, 29 },
        { "fewer decimals", 1, 2, text("1.5"), true, 150 },
        { "more decimals than it has", 1, 1, text("1.25"), false, 0 },
        { "beyond 32 bits", 1, 0, text("99999999999"), false, 0 },
        { "base-96 digits", 5, 0, text("! !"), true, 9217 },
        { "a base-96 digit below its alphabet", 5, 0, { 0x1f, 0x20, 0x20 }, false, 0 },
        { "a base-96 digit above its alphabet", 5, 0, { 0x80, 0x20, 0x20 }, false, 0 },
        { "more base-96 digits than 32 bits hold", 5, 0, Bytes(6, 0x7f), false, 0 },
    };
    for (const auto& testCase : reads)
    {
        VDSP3rdPartyParameterID identity;
        bool changed = false;
        identity.VsetDSPDecimal(testCase.decimals, changed);
        int32_t value = 0;
        EXPECT_EQ(identity.VdecodeValue(testCase.format, testCase.bytes.data(), static_cast<int32_t>(testCase.bytes.size()),
                                        value),
                  testCase.read)
            << testCase.name;
        if (testCase.read)
        {
            EXPECT_EQ(value, testCase.value) << testCase.name;
        }
    }
}

TEST(VDSP3rdPartyParameterID, RepliesAreMatchedAndTheirValueTakenWithinTheReply)
{
    VDSP3rdPartyParameterID identity;
    bool changed = false;
    identity.VsetReadEnabled(true, changed);
    identity.VsetEndType(1, changed);
    identity.VsetReplyText("V=0000", changed);
    identity.VsetValueFormat(1, changed);
    identity.VsetReplyValueStart(3, changed);
    identity.VsetReplyValueLength(4, changed);

    int32_t value = 0;
    const Bytes reply = { 'V', '=', '0', '0', '4', '2', 0x0D };
    EXPECT_TRUE(identity.VcheckReplyAndGetValue(reply.data(), reply.size(), value));
    EXPECT_EQ(value, 42);

    // A shorter reply can match; its value field is cut to what arrived (digits beyond it are never read).
    const Bytes shorter = { 'V', '=', '7', '7' };
    EXPECT_TRUE(identity.VcheckReplyAndGetValue(shorter.data(), shorter.size(), value));
    EXPECT_EQ(value, 7);
    const Bytes cut = { 'V', '=', '7' };
    EXPECT_FALSE(identity.VcheckReplyAndGetValue(cut.data(), cut.size(), value));
    const Bytes wrong = { 'X', '=', '0', '0', '4', '2', 0x0D };
    EXPECT_FALSE(identity.VcheckReplyAndGetValue(wrong.data(), wrong.size(), value));
    const Bytes longer = { 'V', '=', '0', '0', '4', '2', 0x0D, 0x0D };
    EXPECT_FALSE(identity.VcheckReplyAndGetValue(longer.data(), longer.size(), value));
    EXPECT_FALSE(identity.VcheckReplyAndGetValue(nullptr, 0, value));

    // A reply value start of 0, or a length below 1, is refused.
    auto element = vparseElement("<THIRD_PARTY_CONTROL READ_ENABLE=\"TRUE\" READ_RESULT_RAW=\"V=00\""
                                 " READ_RESULT_VALUE_START=\"0\" READ_RESULT_VALUE_LENGTH=\"2\"/>");
    VDSP3rdPartyParameterID zeroStart;
    zeroStart.VloadXML(*element);
    const Bytes plain = { 'V', '=', '1', '2' };
    EXPECT_FALSE(zeroStart.VcheckReplyAndGetValue(plain.data(), plain.size(), value));
    element = vparseElement("<THIRD_PARTY_CONTROL READ_ENABLE=\"TRUE\" READ_RESULT_RAW=\"V=00\""
                            " READ_RESULT_VALUE_START=\"3\" READ_RESULT_VALUE_LENGTH=\"0\"/>");
    VDSP3rdPartyParameterID zeroLength;
    zeroLength.VloadXML(*element);
    EXPECT_FALSE(zeroLength.VcheckReplyAndGetValue(plain.data(), plain.size(), value));

    bool hasEnd = false;
    uint8_t endByte = 0;
    juce::MemoryBlock framingBlock;
    int32_t expectedLength = 0;
    EXPECT_TRUE(identity.VgetReplyFraming(framingBlock, expectedLength, hasEnd, endByte));
    EXPECT_EQ(expectedLength, 7);
    EXPECT_GE(framingBlock.getSize(), 7u);
    EXPECT_TRUE(hasEnd);
    EXPECT_EQ(endByte, 0x0D);
}

TEST(VDSP3rdPartyParameterID, WriteCommandsCarryTheValue)
{
    VDSP3rdPartyParameterID identity;
    bool changed = false;
    identity.VsetStringFormat(1, changed);
    identity.VsetChecksumKind(1, changed);
    identity.VsetChecksumStart(4, changed);
    identity.VsetWriteText("01 00 00 00", changed);
    identity.VsetValueFormat(3, changed);
    EXPECT_TRUE(identity.VsetWriteValueStart(2, changed));
    EXPECT_FALSE(identity.VsetWriteValueStart(4, changed));  // 4 - 1 + 2 > 4 bytes

    juce::MemoryBlock command;
    juce::String fault;
    EXPECT_TRUE(identity.VbuildWriteCommand(command, 0x0102, fault)) << fault;
    EXPECT_EQ(vbytes(command), Bytes({ 0x01, 0x01, 0x02, 0x04 }));

    // A shorter write text no longer holds the value range: it is reset, and the command goes without a value.
    identity.VsetWriteText("01 00", changed);
    EXPECT_EQ(identity.VgetWriteValueStart(), -1);
    EXPECT_EQ(identity.VgetWriteValueLength(), -1);
    identity.VsetValueFormat(2, changed);
    EXPECT_EQ(identity.VgetWriteValueLength(), 4);
    EXPECT_EQ(identity.VgetReplyValueLength(), 4);
}

TEST(VDSP3rdPartyParameterID, CommandsHoldingTheirOwnEndBytesAreRefused)
{
    struct Case
    {
        const char* name;
        Framing framing;
        const char* text;
        int32_t valueFormat;
        int32_t valueStart;
        int32_t value;
        int32_t refusedAt; // 0: built
        bool readBuilt;    // the same text as a read, which has no value field
    };
    const Case cases[] = {
        { "CR inside a CR command", { 1, 0, 0, 1 }, "56 0D 4C", 0, -1, 0, 2, false },
        { "LF is no end of a CR command", { 1, 0, 0, 1 }, "56 0A 4C", 0, -1, 0, 0, true },
        { "0x0F inside an LF command", { 1, 0, 0, 2 }, "01 0F 02", 0, -1, 0, 2, false },
        { "CR alone inside a CR+LF command", { 1, 0, 0, 3 }, "01 0D 02", 0, -1, 0, 0, true },
        { "the pair inside a CR+LF command", { 1, 0, 0, 3 }, "01 0D 0F 02", 0, -1, 0, 2, false },
        { "the custom end byte after a start byte", { 1, 1, 0x02, 4, 0x03 }, "10 03 00", 0, -1, 0, 3, false },
        { "no end type", { 1 }, "0D 0D", 0, -1, 0, 0, true },
        // The device reads the value at its place, whatever its bytes: the mixer's 15 is the LF byte.
        { "a value equal to the end byte", { 1, 0, 0, 2 }, "C8 02 00", 4, 3, 15, 0, true },
        { "the end byte typed in the value field", { 1, 0, 0, 1 }, "01 0D 02", 4, 2, 5, 0, false },
    };
    for (const auto& testCase : cases)
    {
        VDSP3rdPartyParameterID identity;
        vconfigure(identity, testCase.framing);
        bool changed = false;
        identity.VsetWriteText(testCase.text, changed);
        identity.VsetReadText(testCase.text, changed);
        if (testCase.valueFormat != 0)
        {
            identity.VsetValueFormat(testCase.valueFormat, changed);
            ASSERT_TRUE(identity.VsetWriteValueStart(testCase.valueStart, changed)) << testCase.name;
        }
        juce::MemoryBlock command;
        juce::String fault;
        EXPECT_EQ(identity.VbuildWriteCommand(command, testCase.value, fault), testCase.refusedAt == 0)
            << testCase.name << ": " << fault;
        if (testCase.refusedAt != 0)
        {
            EXPECT_EQ(fault, "the command holds its end byte at byte " + juce::String(testCase.refusedAt) + ", before its end")
                << testCase.name;
            EXPECT_EQ(command, identity.VgetWriteBytes()) << testCase.name;
        }
        fault = {};
        EXPECT_EQ(identity.VgetWriteCommand(command, fault), testCase.refusedAt == 0) << testCase.name << ": " << fault;
        EXPECT_EQ(identity.VgetReadCommand(command), testCase.readBuilt) << testCase.name;
    }
}

TEST(VDSP3rdPartyParameterID, ValueMappingsAndTexts)
{
    VDSP3rdPartyParameterID identity;
    bool changed = false;
    identity.VsetValueFormat(1, changed);
    identity.VsetDSPDecimal(2, changed);
    EXPECT_EQ(identity.VconvertDSPToDisplayValue(29), 0.29);
    EXPECT_EQ(identity.VgetDSPValueText(29), "0.29");
    EXPECT_EQ(identity.VconvertDisplayToDSPValue(0.29), 29);
    EXPECT_EQ(identity.VconvertDisplayToDSPValue(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(identity.VconvertDisplayToDSPValue(-1e12), std::numeric_limits<int32_t>::min());
    identity.VsetDSPDecimal(4, changed);
    EXPECT_EQ(identity.VgetDSPValueText(12345), "12345");
    EXPECT_FALSE(identity.VsetDSPDecimal(5, changed));

    identity.VsetDSPMin(-100, changed);
    identity.VsetDSPMax(100, changed);
    EXPECT_EQ(identity.VconvertControlToDSPValue(10, 0, 3), -40);
    EXPECT_EQ(identity.VconvertDSPToControlValue(10, 0, -33), 3);
    EXPECT_FALSE(identity.VsetDSPMin(101, changed));

    // Equal limits answer the lower limit of the other range instead of dividing by zero.
    EXPECT_EQ(identity.VconvertControlToDSPValue(5, 5, 9), -100);
    VDSP3rdPartyParameterID flat;
    flat.VsetDSPMax(0, changed);
    EXPECT_EQ(flat.VconvertDSPToControlValue(10, 2, 7), 2);
    juce::String text;
    EXPECT_EQ(flat.VgetControlPositionText(text, 10, 2, 7), "2");
}

TEST(VDSP3rdPartyParameterID, GoldenElementAndReadingRules)
{
    VDSP3rdPartyParameterID identity;
    identity.VsetIP("10.0.0.1");
    identity.VsetPort(4001);
    bool changed = false;
    identity.VsetReadEnabled(true, changed);
    identity.VsetValueFormat(1, changed);
    identity.VsetDSPUnit("\"dB\"", changed);
    identity.VsetWriteText("SET <v>", changed);
    identity.VsetReadText("GET", changed);
    identity.VsetReplyText("VAL 000", changed);
    identity.VsetReplyValueLength(3, changed);
    EXPECT_TRUE(identity.VsetReplyValueStart(5, changed));
    identity.VsetPeriodicRead(false);
    const auto written = vwrite(identity);
    EXPECT_EQ(written, "\n<THIRD_PARTY_CONTROL IP=\"10.0.0.1\" PORT=\"4001\" TRANSPORT=\"0\" TCP_KEEP=\"TRUE\""
                       " PERIODIC_READ=\"FALSE\" WRITE_ENABLE=\"TRUE\" READ_ENABLE=\"TRUE\" STRING_FORMAT=\"0\""
                       " VALUE_FORMAT=\"1\" DSP_UNIT=\"&quot;dB&quot;\" WRITE_RAW=\"SET &lt;v&gt;\""
                       " WRITE_VALUE_LENGTH=\"4\" READ_RAW=\"GET\" READ_RESULT_RAW=\"VAL 000\""
                       " READ_RESULT_VALUE_START=\"5\" READ_RESULT_VALUE_LENGTH=\"3\">\n</THIRD_PARTY_CONTROL>");

    VDSP3rdPartyParameterID readBack;
    readBack.VloadXML(*vparseElement(written));
    EXPECT_EQ(readBack.VgetDSPUnit(), "\"dB\"");
    EXPECT_FALSE(readBack.VisPeriodicRead());
    EXPECT_TRUE(readBack.VisTCPKeep());
    EXPECT_EQ(vbytes(readBack.VgetReadBytes()), Bytes({ 'G', 'E', 'T' }));
    EXPECT_TRUE(readBack.VisEqual(identity));

    // Missing attributes: value format 1, write disabled (its text ignored), keep-connected off, periodic on.
    VDSP3rdPartyParameterID sparse;
    sparse.VloadXML(*vparseElement("<THIRD_PARTY_CONTROL WRITE_RAW=\"X\" CHECK_SUM_START=\"3\"/>"));
    EXPECT_EQ(sparse.VgetValueFormat(), 1);
    EXPECT_FALSE(sparse.VisWriteEnabled());
    EXPECT_TRUE(sparse.VgetWriteText().isEmpty());
    EXPECT_FALSE(sparse.VisTCPKeep());
    EXPECT_TRUE(sparse.VisPeriodicRead());
    EXPECT_EQ(sparse.VgetChecksumStart(), -1);
    EXPECT_EQ(VDSP3rdPartyParameterID().VgetValueFormat(), 0);
}

TEST(VDSP3rdPartyParameterID, KeysFollowTheCommandsAndTheDeviceIdTheAddressAndPort)
{
    const auto makeIdentity = [](const char* address, uint32_t port)
    {
        auto identity = std::make_unique<VDSP3rdPartyParameterID>();
        identity->VsetIP(address);
        identity->VsetPort(port);
        bool changed = false;
        identity->VsetReadText("GET", changed);
        return identity;
    };
    const auto first = makeIdentity("10.1.0.1", 23);
    const auto second = makeIdentity("10.2.0.1", 23);
    EXPECT_TRUE(first->VisEqual(*second));
    EXPECT_FALSE(first->VisSameDevice(*second));
    // Addresses that differ only in their second number get different device ids.
    EXPECT_NE(first->VgetDevicePhysicalID(), second->VgetDevicePhysicalID());
    EXPECT_EQ(static_cast<uint64_t>(first->VgetDevicePhysicalID()),
              (0x3Full << 56) | (static_cast<uint64_t>(vtextToIPValue("10.1.0.1")) << 16) | 23u);
    EXPECT_NE(makeIdentity("10.1.0.1", 24)->VgetDevicePhysicalID(), first->VgetDevicePhysicalID());

    const auto expectedKey = juce::MD5(juce::MemoryBlock("GET", 3)).toHexString();
    EXPECT_EQ(first->VgetKey64(), expectedKey.hashCode64());
    EXPECT_EQ(first->VgetKey32(), static_cast<uint32_t>(expectedKey.hashCode()));

    // Two identities whose keys were never computed are not equal by their empty caches.
    VDSP3rdPartyParameterID writeOnly;
    VDSP3rdPartyParameterID other;
    bool changed = false;
    writeOnly.VsetWriteText("A", changed);
    other.VsetWriteText("B", changed);
    EXPECT_FALSE(writeOnly.VisEqual(other));
}
