#include "net/VGenericMessageCodec.h"

#include "core/log/VDebugLog.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/VGenericProtocolLibrary.h"
#include "net/VGoldenFrames.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
const VGenericProtocolLibrary& vlibrary()
{
    static const VGenericProtocolLibrary library;
    return library;
}

/** An identity of the protocol with its key defaults and the device defaults. */
std::unique_ptr<VDSPGenericParameterID> videntityOf(const VGenericProtocolDefinition& protocol)
{
    auto identity = std::make_unique<VDSPGenericParameterID>();
    identity->VsetIP("192.0.2.11");
    protocol.VinitKeyAttributes(*identity);
    protocol.VfillDeviceAttributes(*identity);
    return identity;
}

juce::MemoryBlock vbytes(std::initializer_list<int> values)
{
    juce::MemoryBlock block;
    for (const auto value : values)
    {
        const auto byte = static_cast<uint8_t>(value);
        block.append(&byte, 1);
    }
    return block;
}

juce::MemoryBlock vbuild(int32_t protocolID, int32_t messageID, const juce::var& value,
                         const juce::Array<juce::var>& arguments = {})
{
    const auto* protocol = vlibrary().get(protocolID);
    const auto identity = videntityOf(*protocol);
    juce::MemoryBlock frame;
    juce::String fault;
    EXPECT_TRUE(VGenericMessageCodec::VbuildFrame(*protocol->VgetMessage(messageID), *identity, nullptr, arguments, value,
                                                  frame, fault))
        << fault;
    return frame;
}

/** A stream that has wholly arrived, as a connection holds a reply with what came after it: the reader takes its
    bytes in order, the peeker shows what is left without taking it. */
class VArrivedStream
{
public:
    explicit VArrivedStream(const juce::MemoryBlock& bytes) : stream(bytes) {}

    VGenericMessageCodec::ByteReader reader()
    {
        return [this](void* data, size_t size) {
            if (position + size > stream.getSize())
                return false;
            std::memcpy(data, static_cast<const uint8_t*>(stream.getData()) + position, size);
            position += size;
            return true;
        };
    }

    VGenericMessageCodec::ArrivedPeeker peeker()
    {
        return [this](void* data, size_t size) {
            const auto count = juce::jmin(size, stream.getSize() - position);
            std::memcpy(data, static_cast<const uint8_t*>(stream.getData()) + position, count);
            return count;
        };
    }

    bool isEmpty() const noexcept { return position == stream.getSize(); }

private:
    juce::MemoryBlock stream;
    size_t position = 0;
};

bool vparse(int32_t protocolID, const VGenericMessage* expected, const juce::MemoryBlock& frame, int32_t& value,
            juce::String& fault)
{
    const auto* protocol = vlibrary().get(protocolID);
    const auto identity = videntityOf(*protocol);
    VDSPGenericParameterID parsed;
    bool hasValue = false;
    return VGenericMessageCodec::VparseFrame(*protocol, expected, static_cast<const uint8_t*>(frame.getData()),
                                             frame.getSize(), identity.get(), *identity, parsed, value, hasValue, fault)
           != nullptr;
}
} // namespace

TEST(VGenericMessageCodecTest, TheLibraryHoldsTenProtocolsCoveringEveryFramingAndChecksum)
{
    ASSERT_EQ(vlibrary().all().size(), 10u);
    std::set<int32_t> framings, checksums;
    for (const auto& [id, protocol] : vlibrary().all())
    {
        EXPECT_GE(protocol->VgetMessages().size(), 3u) << id;
        framings.insert(protocol->VgetFraming().frameType);
        checksums.insert(protocol->VgetFraming().checksumType);
        if (protocol->VgetFraming().startBytes.isEmpty())
            continue;
        EXPECT_NE(protocol->VgetFraming().frameType, VGenericFraming::lengthFieldFrame + 1);
    }
    EXPECT_EQ(framings, (std::set<int32_t> { 0, 1, 2, 3 }));
    EXPECT_EQ(checksums, (std::set<int32_t> { 0, 1, 2, 3, 4, 5, 6, 7 }));
}

TEST(VGenericMessageCodecTest, EveryMessageOfEveryProtocolReadsBackAsItWasBuilt)
{
    for (const auto& [id, protocol] : vlibrary().all())
        for (const auto& message : protocol->VgetMessages())
        {
            const auto identity = videntityOf(*protocol);
            const juce::var value = message->VhasValueField() ? juce::var(1) : juce::var();
            juce::Array<juce::var> arguments;
            for (int i = 0; i < message->VgetArgumentCount(); ++i)
                arguments.add(7);
            juce::MemoryBlock frame;
            juce::String fault;
            ASSERT_TRUE(VGenericMessageCodec::VbuildFrame(*message, *identity, nullptr, arguments, value, frame, fault))
                << id << "/" << message->VgetID() << ": " << fault;
            VDSPGenericParameterID parsed;
            int32_t readValue = -1;
            bool hasValue = false;
            EXPECT_NE(VGenericMessageCodec::VparseFrame(*protocol, message.get(), static_cast<const uint8_t*>(frame.getData()),
                                                        frame.getSize(), identity.get(), *identity, parsed, readValue,
                                                        hasValue, fault),
                      nullptr)
                << id << "/" << message->VgetID() << ": " << fault;
            EXPECT_EQ(hasValue, message->VhasValueField()) << id << "/" << message->VgetID();
            if (hasValue)
            {
                EXPECT_EQ(readValue, 1) << id << "/" << message->VgetID();
            }
            EXPECT_EQ(parsed.VgetKey64(), identity->VgetKey64()) << id << "/" << message->VgetID();
        }
}

TEST(VGenericMessageCodecTest, FramesOfTheLibraryHaveTheirDocumentedBytes)
{
    struct Case
    {
        int32_t protocol, message;
        juce::var value;
        juce::MemoryBlock bytes;
    };
    const Case cases[] = {
        { 2000001, 1, 4, juce::MemoryBlock("ROUTE 1 4\r", 10) },
        { 2000002, 1, 30, juce::MemoryBlock(":01SVOL030", 10) },   // checksum and CR appended below
        { 2000003, 1, -120, vbytes({ 0xA5, 0x01, 0x10, 0x01, 0x01, 0xFF, 0x88, 0x01 ^ 0x10 ^ 0x01 ^ 0x01 ^ 0xFF ^ 0x88 }) },
        { 2000004, 1, 0x1234, vbytes({ 0xFF, 0x01, 0x00, 0x01, 0x12, 0x34, (0x100 - (0x01 + 0x01 + 0x12 + 0x34)) & 0xFF }) },
        { 2000005, 1, -125, juce::MemoryBlock("SET MAIN LEVEL -12.5\r\n", 22) },
        { 2000008, 2, juce::var(), vbytes({ 0xAA, 0x55, 0x00, 0x06, 0x00, 0x01, 0x02, 0x00, 0x01, 0x01 }) },
        { 2000010, 2, juce::var(), vbytes({ 0x01, 0x03, 0x00, 0x00, 0x00, 0x01, 0x84, 0x0A }) },
    };
    for (const auto& item : cases)
    {
        auto expected = item.bytes;
        if (item.protocol == 2000002)
        {
            // The byte sum after ':' as two hex digits: 0x30+0x31+0x53+0x56+0x4F+0x4C+0x30+0x33+0x30 = 0x238.
            expected.append("38\r", 3);
        }
        if (item.protocol == 2000008)
        {
            const auto crc = VGenericMessageCodec::VcomputeChecksum(VGenericFraming::crc16CCITTChecksum,
                                                                    static_cast<const uint8_t*>(expected.getData()),
                                                                    expected.getSize());
            expected.append(crc.getData(), crc.getSize());
        }
        EXPECT_EQ(vbuild(item.protocol, item.message, item.value), expected) << item.protocol;
    }
}

TEST(VGenericMessageCodecTest, ChecksumsOfTheNineDigitsAreTheKnownAnswers)
{
    const uint8_t digits[] = { '1', '2', '3', '4', '5', '6', '7', '8', '9' };
    const std::pair<int32_t, juce::MemoryBlock> cases[] = {
        { VGenericFraming::sum8Checksum, vbytes({ 0xDD }) },
        { VGenericFraming::xor8Checksum, vbytes({ 0x31 }) },
        { VGenericFraming::negatedSum8Checksum, vbytes({ 0x23 }) },
        { VGenericFraming::crc16ModbusChecksum, vbytes({ 0x37, 0x4B }) },
        { VGenericFraming::crc16CCITTChecksum, vbytes({ 0x29, 0xB1 }) },
        { VGenericFraming::asciiHexSum8Checksum, vbytes({ 'D', 'D' }) },
        { VGenericFraming::sum96Checksum, vbytes({ 477 % 96 + 0x20 }) },
        { VGenericFraming::noChecksum, juce::MemoryBlock() },
    };
    for (const auto& [type, expected] : cases)
        EXPECT_EQ(VGenericMessageCodec::VcomputeChecksum(type, digits, sizeof(digits)), expected) << type;
}

TEST(VGenericMessageCodecTest, DamagedRepliesAreRefusedWithTheirFault)
{
    const auto amplifier = vbuild(2000003, 3, 300);
    const auto conference = vbuild(2000008, 3, 5);
    const auto switcher = vbuild(2000001, 3, 2);
    const auto display = vbuild(2000002, 3, 7);
    auto changed = [](juce::MemoryBlock block, size_t at, uint8_t byte) {
        static_cast<uint8_t*>(block.getData())[at] = byte;
        return block;
    };
    auto cut = [](const juce::MemoryBlock& block, size_t size) { return juce::MemoryBlock(block.getData(), size); };
    auto longer = [](juce::MemoryBlock block) {
        block.append("\0", 1);
        return block;
    };
    const struct
    {
        int32_t protocol;
        juce::MemoryBlock frame;
        const char* fault;
    } cases[] = {
        { 2000003, changed(amplifier, 7, static_cast<uint8_t>(amplifier[7] ^ 1)), "wrong checksum" },
        { 2000003, changed(amplifier, 0, 0x5A), "wrong start bytes" },
        { 2000003, cut(amplifier, 7), "short frame" },
        { 2000003, longer(amplifier), "over-long frame" },
        { 2000003, juce::MemoryBlock(300, true), "over-long frame" },
        { 2000008, changed(conference, 3, 0x07), "length field" },
        { 2000008, cut(conference, conference.getSize() - 1), "length field" },
        { 2000001, cut(switcher, switcher.getSize() - 1), "wrong stop bytes" },
        { 2000001, juce::MemoryBlock("OUT 2 OUT 2\r", 12), "unknown message" },
        { 2000002, changed(display, display.getSize() - 2, '0'), "wrong checksum" },
        { 2000002, juce::MemoryBlock(":", 1), "short frame" },
    };
    for (const auto& item : cases)
    {
        int32_t value = 0;
        juce::String fault;
        EXPECT_FALSE(vparse(item.protocol, nullptr, item.frame, value, fault)) << item.fault;
        EXPECT_TRUE(fault.contains(item.fault)) << item.fault << " / " << fault;
    }

    // A reply that names another unit of a bus is not this device's.
    auto other = vbuild(2000010, 3, 9);
    static_cast<uint8_t*>(other.getData())[0] = 2;
    const auto crc = VGenericMessageCodec::VcomputeChecksum(VGenericFraming::crc16ModbusChecksum,
                                                            static_cast<const uint8_t*>(other.getData()), 6);
    std::memcpy(static_cast<uint8_t*>(other.getData()) + 6, crc.getData(), 2);
    int32_t value = 0;
    juce::String fault;
    EXPECT_FALSE(vparse(2000010, nullptr, other, value, fault));
    EXPECT_TRUE(fault.contains("another device")) << fault;

    // The hex digits of an ASCII checksum count in either case.
    auto lower = display;
    auto* bytes = static_cast<uint8_t*>(lower.getData());
    for (size_t i = lower.getSize() - 3; i < lower.getSize() - 1; ++i)
        bytes[i] = static_cast<uint8_t>(juce::CharacterFunctions::toLowerCase(static_cast<juce::juce_wchar>(bytes[i])));
    EXPECT_TRUE(vparse(2000002, nullptr, lower, value, fault)) << fault;
    EXPECT_EQ(value, 7);
}

TEST(VGenericMessageCodecTest, MessagesThatCannotBeCodedAreNotBuilt)
{
    const struct
    {
        int32_t protocol, message;
        juce::var value;
        const char* fault;
    } cases[] = {
        { 2000003, 1, 70000, "does not fit 2 bytes" },
        { 2000001, 4, 5, "no word for value 5" },
        { 2000001, 1, juce::var(), "no value" },
        { 2000009, 1, 123456, "longer than 5 digits" },
        { 2000006, 1, -1, "negative value" },
        { 2000004, 5, 3, "no value for argument 0" },
    };
    for (const auto& item : cases)
    {
        const auto* protocol = vlibrary().get(item.protocol);
        const auto identity = videntityOf(*protocol);
        juce::MemoryBlock frame;
        juce::String fault;
        EXPECT_FALSE(VGenericMessageCodec::VbuildFrame(*protocol->VgetMessage(item.message), *identity, nullptr, {}, item.value,
                                                       frame, fault))
            << item.fault;
        EXPECT_TRUE(fault.contains(item.fault)) << item.fault << " / " << fault;
    }
}

TEST(VGenericMessageCodecTest, AWriteCarriesItsArgumentsValuesBesideItsOwn)
{
    // Pan 0x0102 with the tilt argument 0x0304: FF 01 02 01 02 03 04 and the byte that makes the sum 0.
    const auto frame = vbuild(2000004, 5, 0x0102, { 0x0304 });
    EXPECT_EQ(frame, vbytes({ 0xFF, 0x01, 0x02, 0x01, 0x02, 0x03, 0x04, (0x100 - 0x0D) & 0xFF }));
    const auto& argument = vlibrary().get(2000004)->VgetMessage(5)->VgetArguments();
    ASSERT_EQ(argument.size(), 1u);
    ASSERT_EQ(argument[0].size(), 1u);
    EXPECT_EQ(argument[0][0].keyIndex, 0);
    EXPECT_EQ(argument[0][0].valueBytes, vbytes({ 2 }));
}

TEST(VGenericMessageCodecTest, StreamFramesAreReadWithinTheirBounds)
{
    const auto* conference = vlibrary().get(2000008);
    const auto* switcher = vlibrary().get(2000001);
    auto reader = [](const juce::MemoryBlock& stream, size_t& position, size_t& asked) {
        return [&stream, &position, &asked](void* data, size_t size) {
            asked = juce::jmax(asked, size);
            if (position + size > stream.getSize())
                return false;
            std::memcpy(data, static_cast<const uint8_t*>(stream.getData()) + position, size);
            position += size;
            return true;
        };
    };

    // Garbage before the start bytes is passed over; the frame is read whole.
    auto stream = vbytes({ 0x00, 0xAA, 0x13 });
    const auto reply = vbuild(2000008, 3, -5);
    stream.append(reply.getData(), reply.getSize());
    size_t position = 0, asked = 0;
    juce::MemoryBlock frame;
    juce::String fault;
    EXPECT_TRUE(VGenericMessageCodec::VreadStreamFrame(conference->VgetFraming(), nullptr, reader(stream, position, asked),
                                                       frame, fault))
        << fault;
    EXPECT_EQ(frame, reply);

    // A length field beyond MAX_LENGTH is refused before anything is read or sized from it.
    const auto huge = vbytes({ 0xAA, 0x55, 0xFF, 0xFF, 0x00 });
    position = 0;
    asked = 0;
    EXPECT_FALSE(VGenericMessageCodec::VreadStreamFrame(conference->VgetFraming(), nullptr, reader(huge, position, asked),
                                                        frame, fault));
    EXPECT_TRUE(fault.contains("out of bounds")) << fault;
    EXPECT_LE(asked, 2u);

    // A line without its stop byte ends at MAX_LENGTH.
    const juce::MemoryBlock endless(1000, true);
    position = 0;
    EXPECT_FALSE(VGenericMessageCodec::VreadStreamFrame(switcher->VgetFraming(), nullptr, reader(endless, position, asked),
                                                        frame, fault));
    EXPECT_TRUE(fault.contains("over-long")) << fault;
    EXPECT_LE(position, 64u);
}

TEST(VGenericMessageCodecTest, AFixedLengthReplyLongerThanItsFrameIsRefusedWholeAndTheStreamResynchronises)
{
    // The amplifier (start byte A5, 8 bytes) and the serial device (no start bytes, its read reply of 7 bytes).
    const struct
    {
        int32_t protocol;
        int32_t replyID;
        juce::MemoryBlock stray;
        bool nextFrameKept; // without start bytes, what arrived is taken for a frame only when a whole one came
    } cases[] = {
        { 2000003, 3, vbytes({ 0x00 }), true },
        { 2000003, 3, vbytes({ 0x90, 0x01 }), true },
        { 2000010, 4, vbytes({ 0x00 }), false },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.protocol);
        const auto* protocol = vlibrary().get(testCase.protocol);
        const auto* reply = protocol->VgetMessage(testCase.replyID);
        const auto first = vbuild(testCase.protocol, testCase.replyID, 7);
        const auto second = vbuild(testCase.protocol, testCase.replyID, 8);
        juce::MemoryBlock stream(first);
        stream.append(testCase.stray.getData(), testCase.stray.getSize());
        // With start bytes, the next frame may have come already; without them, the device's next reply comes
        // after the next request.
        if (testCase.nextFrameKept)
            stream.append(second.getData(), second.getSize());

        VArrivedStream arrived(stream);
        juce::MemoryBlock frame;
        juce::String fault;
        EXPECT_FALSE(VGenericMessageCodec::VreadStreamFrame(protocol->VgetFraming(), reply, arrived.reader(), frame, fault,
                                                            arrived.peeker()));
        EXPECT_TRUE(fault.startsWith("over-long frame: ")) << fault;
        if (! testCase.nextFrameKept)
        {
            // All that arrived is dropped: the device's next reply starts the next read.
            EXPECT_TRUE(arrived.isEmpty());
            continue;
        }
        // The next read starts at the next frame and takes it whole, with nothing after it.
        fault = {};
        EXPECT_TRUE(VGenericMessageCodec::VreadStreamFrame(protocol->VgetFraming(), reply, arrived.reader(), frame, fault,
                                                           arrived.peeker()))
            << fault;
        EXPECT_EQ(frame, second);
        EXPECT_TRUE(arrived.isEmpty());
    }

    // Frames that follow one another whole are each a frame.
    const auto* amplifier = vlibrary().get(2000003);
    const auto one = vbuild(2000003, 3, 1);
    juce::MemoryBlock two(one);
    two.append(one.getData(), one.getSize());
    VArrivedStream arrived(two);
    juce::MemoryBlock frame;
    juce::String fault;
    for (int frameCount = 0; frameCount < 2; ++frameCount)
    {
        EXPECT_TRUE(VGenericMessageCodec::VreadStreamFrame(amplifier->VgetFraming(), amplifier->VgetMessage(3),
                                                           arrived.reader(), frame, fault, arrived.peeker()))
            << fault;
        EXPECT_EQ(frame, one);
    }
}

TEST(VGenericMessageCodecTest, ValueTablesAndTheMessageTableLookup)
{
    const auto* switcher = vlibrary().get(2000001);
    // Write, read, write reply, read reply: the first id that is not 0, exists and names a table.
    EXPECT_EQ(switcher->VgetMessageValueTable(4, 0, 2, 0), switcher->VgetValueTable(1));
    EXPECT_EQ(switcher->VgetMessageValueTable(4, 5, 6, 99), nullptr);
    EXPECT_EQ(switcher->VgetMessageValueTable(99, 3, 0, 0), switcher->VgetValueTable(1));
    EXPECT_EQ(switcher->VgetMessageValueTable(0, 0, 0, 0), nullptr);

    const auto* table = vlibrary().get(2000009)->VgetValueTable(1);
    ASSERT_NE(table, nullptr);
    int32_t device = 0, control = 0;
    juce::String text;
    EXPECT_TRUE(table->VgetDSPValueFromDisplay(12.0, device));
    EXPECT_EQ(device, 120);
    EXPECT_TRUE(table->VgetDSPValueFromDisplay(-20.04, device));
    EXPECT_EQ(device, -200);
    EXPECT_FALSE(table->VgetDSPValueFromDisplay(5.0, device));
    EXPECT_TRUE(table->VgetUIValue(-200, control));
    EXPECT_EQ(control, 1);
    EXPECT_TRUE(table->VgetUIText(3, text));
    EXPECT_EQ(text, "12.0");
    EXPECT_FALSE(table->VgetDSText(1, text));
    EXPECT_FALSE(table->VgetDSPValue(40, device));
}

TEST(VGenericMessageCodecTest, KeyAndDeviceAttributesStartFromTheirDefaults)
{
    const auto* display = vlibrary().get(2000002);
    VDSPGenericParameterID identity;
    identity.VaddKeyAttrUInt8(9);
    display->VinitKeyAttributes(identity);
    juce::String function;
    ASSERT_EQ(identity.VgetKeyAttributes().VgetEntryCount(), 1);
    EXPECT_TRUE(identity.VgetKeyAttrString(0, function));
    EXPECT_EQ(function, "VOL");
    VDeviceGenericParameterID device;
    display->VfillDeviceAttributes(device);
    uint8_t displayID = 0;
    EXPECT_TRUE(device.VgetDevAttrUInt8(0, displayID));
    EXPECT_EQ(displayID, 1);

    VDeviceGenericParameterID list;
    EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(list, 1, ""));
    EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(list, 1, "  "));
    EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(list, 1, "0a FF 1"));
    // 300 does not fit a byte: refused, never cut to 44.
    EXPECT_FALSE(VGenericProtocolDefinition::VappendTypedDefault(list, 2, "300"));
    EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(list, 2, "255"));
    EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(list, 11, "2"));
    EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(list, 13, "1"));
    ASSERT_EQ(list.VgetEntryCount(), 5);
    EXPECT_EQ(list.VgetEntrySize(0), 1u);
    EXPECT_EQ(list.VgetEntrySize(1), 0u);
    EXPECT_EQ(juce::MemoryBlock(list.VgetEntryStart(2), 3), vbytes({ 0x0A, 0xFF, 0x01 }));
    uint8_t small = 0;
    bool flag = true;
    EXPECT_TRUE(list.VgetDevAttrUInt8(3, small));
    EXPECT_EQ(small, 255);
    EXPECT_TRUE(list.VgetDevAttrBool(4, flag));
    EXPECT_FALSE(flag);

    // Each integer type at its limits and one past them (type codes 2 to 9).
    const struct
    {
        int32_t type;
        const char* lowest;
        const char* highest;
        const char* below;
        const char* above;
    } limits[] = {
        { 2, "0", "255", "-1", "256" },
        { 3, "0", "65535", "-1", "65536" },
        { 4, "0", "4294967295", "-1", "4294967296" },
        { 5, "0", "9223372036854775807", "-1", nullptr },
        { 6, "-128", "127", "-129", "128" },
        { 7, "-32768", "32767", "-32769", "32768" },
        { 8, "-2147483648", "2147483647", "-2147483649", "2147483648" },
        { 9, "-9223372036854775808", "9223372036854775807", nullptr, nullptr },
    };
    for (const auto& limit : limits)
    {
        SCOPED_TRACE(limit.type);
        VDeviceGenericParameterID typed;
        EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(typed, limit.type, limit.lowest));
        EXPECT_TRUE(VGenericProtocolDefinition::VappendTypedDefault(typed, limit.type, limit.highest));
        for (const auto* outside : { limit.below, limit.above })
            if (outside != nullptr)
            {
                EXPECT_FALSE(VGenericProtocolDefinition::VappendTypedDefault(typed, limit.type, outside)) << outside;
            }
        EXPECT_EQ(typed.VgetEntryCount(), 2);
    }

    juce::Array<int32_t> ids;
    juce::StringArray names;
    display->VgetMessageList(ids, names);
    EXPECT_EQ(ids, juce::Array<int32_t>({ 1, 2, 3, 4 }));
    EXPECT_EQ(names[3], "Set Power");
}

TEST(VGenericMessageCodecTest, ADefinitionWithAFieldItCannotCodeLeavesThatMessageOut)
{
    std::vector<juce::String> lines;
    const VDebugLog::VScopedSink sink([&lines](VDebugLogLevel, const juce::String& line) { lines.push_back(line); });
    const auto element = juce::parseXML(
        "<DEFINITION ID=\"2000099\" NAME=\"P\" TRANSPORT=\"0\" REMOTE_PORT=\"1\" FRAME_TYPE=\"1\" STOP_BYTES=\"0D\">"
        "<KEY_PARAM_ID ID=\"1\" NAME=\"K\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"1\"/>"
        "<MSG ID=\"1\" NAME=\"Good\"><MSG_FIELD FIELD_TYPE=\"KEY\" INDEX=\"0\" FORMAT=\"DECIMAL\"/></MSG>"
        "<MSG ID=\"2\" NAME=\"Key beyond\"><MSG_FIELD FIELD_TYPE=\"KEY\" INDEX=\"1\"/></MSG>"
        "<MSG ID=\"3\" NAME=\"Binary of 3\"><MSG_FIELD FIELD_TYPE=\"VALUE\" SIZE=\"3\"/></MSG>"
        "<MSG ID=\"4\" NAME=\"No table\"><MSG_FIELD FIELD_TYPE=\"VALUE\" FORMAT=\"TABLE\" TABLE=\"4\"/></MSG>"
        "<MSG ID=\"5\" NAME=\"Unknown\"><MSG_FIELD FIELD_TYPE=\"CHECK\"/></MSG>"
        // An argument's key value is read as a DEFAULT is: 300 is no byte, never cut to 44.
        "<MSG ID=\"6\" NAME=\"Argument beyond its type\"><MSG_ARG><ARG_KEY INDEX=\"0\" PARAM_ID_D_TYPE=\"2\" VALUE=\"300\"/>"
        "</MSG_ARG><MSG_FIELD FIELD_TYPE=\"ARG\" INDEX=\"0\" FORMAT=\"DECIMAL\"/></MSG>"
        "</DEFINITION>");
    VGenericProtocolDefinition protocol;
    EXPECT_EQ(protocol.VloadXML(element.get()), 2000099);
    ASSERT_EQ(protocol.VgetMessages().size(), 1u);
    EXPECT_EQ(protocol.VgetMessages()[0]->VgetID(), 1);
    EXPECT_EQ(lines.size(), 5u);
}

TEST(VGenericMessageCodecTest, ADefinitionWhoseDefaultDoesNotFitItsTypeIsRefused)
{
    const struct
    {
        const char* name;
        const char* parameter;
        bool loads;
    } cases[] = {
        { "key default that fits", "<KEY_PARAM_ID ID=\"1\" NAME=\"K\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"255\"/>", true },
        { "key default beyond a byte", "<KEY_PARAM_ID ID=\"1\" NAME=\"K\" PARAM_ID_D_TYPE=\"2\" DEFAULT=\"300\"/>", false },
        { "negative device default", "<DEVICE_PARAM_ID ID=\"1\" NAME=\"D\" PARAM_ID_D_TYPE=\"3\" DEFAULT=\"-1\"/>", false },
    };
    for (const auto& testCase : cases)
    {
        std::vector<juce::String> lines;
        const VDebugLog::VScopedSink sink([&lines](VDebugLogLevel, const juce::String& line) { lines.push_back(line); });
        const auto element = juce::parseXML(
            juce::String("<DEFINITION ID=\"2000099\" NAME=\"P\" TRANSPORT=\"0\" REMOTE_PORT=\"1\" FRAME_TYPE=\"1\" "
                         "STOP_BYTES=\"0D\">")
            + testCase.parameter + "<MSG ID=\"1\" NAME=\"M\"><MSG_FIELD FIELD_TYPE=\"VALUE\" FORMAT=\"DECIMAL\"/></MSG>"
            + "</DEFINITION>");
        VGenericProtocolDefinition protocol;
        EXPECT_EQ(protocol.VloadXML(element.get()), testCase.loads ? 2000099 : 0) << testCase.name;
        EXPECT_EQ(lines.size(), testCase.loads ? 0u : 1u) << testCase.name;
        if (! testCase.loads && ! lines.empty())
        {
            EXPECT_TRUE(lines[0].contains("VGenericProtocolDefinition::vloadDefinition: DEFAULT ")
                        && lines[0].contains("protocol 2000099 refused"))
                << lines[0];
        }
    }

}

TEST(VGenericMessageCodecTest, RepliesOfOneDeviceReachTheParameterTheirKeysName)
{
    // An output's route and its mute are two parameters: the command word is a key of the switcher.
    const auto* switcher = vlibrary().get(2000001);
    const auto identity = videntityOf(*switcher);
    auto keyOf = [&](const char* text, int32_t& value) {
        VDSPGenericParameterID parsed;
        bool hasValue = false;
        juce::String fault;
        const auto* message = VGenericMessageCodec::VparseFrame(*switcher, nullptr, reinterpret_cast<const uint8_t*>(text),
                                                                std::strlen(text), identity.get(), *identity, parsed, value,
                                                                hasValue, fault);
        EXPECT_NE(message, nullptr) << text << ": " << fault;
        return parsed.VgetKey64();
    };
    int32_t route = 0, mute = 0, other = 0;
    const auto routeKey = keyOf("= ROUTE 3 4\r", route);
    const auto muteKey = keyOf("= MUTE 3 ON\r", mute);
    const auto otherKey = keyOf("= ROUTE 2 4\r", other);
    EXPECT_EQ(route, 4);
    EXPECT_EQ(mute, 1);
    EXPECT_NE(routeKey, muteKey);
    EXPECT_NE(routeKey, otherKey);
    EXPECT_NE(routeKey, identity->VgetKey64());

    // A reply without key fields belongs to the parameter of the request: the serial device's register value.
    const auto* serial = vlibrary().get(2000010);
    auto request = videntityOf(*serial);
    request->VsetKeyAttrUInt16(0, 40);
    request->VcomputeKey64();
    const uint8_t body[] = { 0x01, 0x03, 0x02, 0x00, 0x2A };
    juce::MemoryBlock reply(body, sizeof(body));
    const auto crc = VGenericMessageCodec::VcomputeChecksum(VGenericFraming::crc16ModbusChecksum, body, sizeof(body));
    reply.append(crc.getData(), crc.getSize());
    VDSPGenericParameterID parsed;
    int32_t value = 0;
    bool hasValue = false;
    juce::String fault;
    ASSERT_NE(VGenericMessageCodec::VparseFrame(*serial, serial->VgetMessage(4), static_cast<const uint8_t*>(reply.getData()),
                                                reply.getSize(), nullptr, *request, parsed, value, hasValue, fault),
              nullptr)
        << fault;
    EXPECT_EQ(value, 42);
    EXPECT_EQ(parsed.VcomputeKey64(), request->VgetKey64());
}

TEST(VGenericMessageCodecTest, TheDocumentsExamplesAreBuiltAndWhatItRefusesIsRefused)
{
    // Names are <protocol>-<message>-write-<value>[-key] or <protocol>-<message>-reply.
    struct Example
    {
        int32_t protocol, message;
        bool write;
        int32_t value;
        bool keyGiven;
    };
    auto exampleOf = [](const juce::String& name) {
        auto rest = name;
        Example example {};
        example.protocol = rest.upToFirstOccurrenceOf("-", false, false).getIntValue();
        rest = rest.fromFirstOccurrenceOf("-", false, false);
        example.message = rest.upToFirstOccurrenceOf("-", false, false).getIntValue();
        rest = rest.fromFirstOccurrenceOf("-", false, false);
        example.write = rest.startsWith("write-");
        example.keyGiven = rest.endsWith("-key");
        example.value = rest.fromFirstOccurrenceOf("write-", false, false).upToLastOccurrenceOf("-key", false, false).getIntValue();
        return example;
    };

    const auto built = vreadExamples("golden-generic");
    ASSERT_EQ(built.size(), 3u);
    for (const auto& [name, bytes] : built)
    {
        const auto example = exampleOf(name);
        EXPECT_EQ(vbuild(example.protocol, example.message, example.value), bytes) << name;
        int32_t value = 0;
        juce::String fault;
        EXPECT_TRUE(vparse(example.protocol, vlibrary().get(example.protocol)->VgetMessage(example.message), bytes, value,
                           fault))
            << name << ": " << fault;
        EXPECT_EQ(value, example.value) << name;
    }

    const auto refused = vreadExamples("golden-generic-refused");
    ASSERT_EQ(refused.size(), 7u);
    for (const auto& [name, bytes] : refused)
    {
        const auto example = exampleOf(name);
        const auto* protocol = vlibrary().get(example.protocol);
        ASSERT_NE(protocol, nullptr) << name;
        const auto* message = protocol->VgetMessage(example.message);
        ASSERT_NE(message, nullptr) << name;
        juce::String fault;
        if (example.write)
        {
            auto identity = videntityOf(*protocol);
            if (example.keyGiven)
                identity->VsetKeyAttrString(0, juce::String::fromUTF8(static_cast<const char*>(bytes.getData()),
                                                                      static_cast<int>(bytes.getSize())));
            juce::MemoryBlock frame;
            EXPECT_FALSE(VGenericMessageCodec::VbuildFrame(*message, *identity, nullptr, {}, example.value, frame, fault))
                << name;
            EXPECT_TRUE(fault.contains(example.keyGiven ? "stop bytes" : "does not fit")) << name << ": " << fault;
            continue;
        }
        // The framing and checksum are right: it is the field that is no number.
        size_t payloadStart = 0, payloadSize = 0;
        EXPECT_TRUE(VGenericMessageCodec::VcheckFrame(protocol->VgetFraming(), message,
                                                      static_cast<const uint8_t*>(bytes.getData()), bytes.getSize(),
                                                      payloadStart, payloadSize, fault))
            << name << ": " << fault;
        int32_t value = 0;
        EXPECT_FALSE(vparse(example.protocol, message, bytes, value, fault)) << name;
        EXPECT_TRUE(fault.contains("unreadable")) << name << ": " << fault;
    }
}

TEST(VGenericMessageCodecTest, FieldsAreReadOnlyAsTheyAreWritten)
{
    struct Case
    {
        const char* what;
        int32_t protocol, message;
        juce::MemoryBlock frame;
        bool read;
        int32_t value;
    };
    auto line = [](const char* text) { return juce::MemoryBlock(text, std::strlen(text)); };
    const Case cases[] = {
        { "one decimal", 2000005, 3, line("OK MAIN LEVEL -12.5\r\n"), true, -125 },
        { "no decimals where one is due", 2000005, 3, line("OK MAIN LEVEL 12\r\n"), true, 120 },
        { "more decimals than the field has", 2000005, 3, line("OK MAIN LEVEL 12.55\r\n"), false, 0 },
        { "a plus", 2000005, 3, line("OK MAIN LEVEL +12.5\r\n"), false, 0 },
        { "a blank before the number", 2000005, 3, line("OK MAIN LEVEL  12.5\r\n"), false, 0 },
        { "an exponent", 2000005, 3, line("OK MAIN LEVEL 1e2\r\n"), false, 0 },
        { "a point without digits", 2000005, 3, line("OK MAIN LEVEL 12.\r\n"), false, 0 },
        { "a sign before zero", 2000005, 3, line("OK MAIN LEVEL -0.0\r\n"), false, 0 },
        { "a decimal key with a plus", 2000001, 3, line("= ROUTE +3 4\r"), false, 0 },
        { "hex digits in either case", 2000006, 3, juce::MemoryBlock(), true, 0xAB },
        // A frame ending at CR LF that holds CR LF before its end is two frames, never one.
        { "stop bytes inside a key text", 2000005, 3, line("OK MA\r\nIN LEVEL 1.0\r\n"), false, 0 },
    };
    for (const auto& item : cases)
    {
        auto frame = item.frame;
        if (frame.isEmpty())
        {
            // The lighting controller's level in lower case: STX "l" "03" "ab", its check character, ETX.
            const uint8_t body[] = { 0x02, 'l', '0', '3', 'a', 'b' };
            frame = juce::MemoryBlock(body, sizeof(body));
            const auto check = VGenericMessageCodec::VcomputeChecksum(VGenericFraming::sum96Checksum, body + 1,
                                                                      sizeof(body) - 1);
            frame.append(check.getData(), check.getSize());
            frame.append("\x03", 1);
        }
        int32_t value = 0;
        juce::String fault;
        EXPECT_EQ(vparse(item.protocol, vlibrary().get(item.protocol)->VgetMessage(item.message), frame, value, fault),
                  item.read)
            << item.what << ": " << fault;
        if (item.read)
        {
            EXPECT_EQ(value, item.value) << item.what;
        }
    }
}
