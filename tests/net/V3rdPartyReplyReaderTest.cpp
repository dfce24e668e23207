#include "net/V3rdPartyReplyReader.h"
#include "net/V3rdPartyTestLayouts.h"
#include "net/VGoldenFrames.h"

#include <gtest/gtest.h>

namespace
{
using State = V3rdPartyReplyReader::State;

const std::map<juce::String, juce::MemoryBlock>& v3rdPartyExamples()
{
    static const auto examples = vreadExamples("golden-3rdparty");
    return examples;
}

std::unique_ptr<VDSP3rdPartyParameterID> videntityOf(const char* layout)
{
    const auto* found = vfind3rdPartyTestLayout(layout);
    EXPECT_NE(found, nullptr) << layout;
    return vmake3rdPartyIdentity(*found, "192.0.2.11", 5000);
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

/** Feeds the bytes one at a time, as the slowest network would deliver them; the count used. */
size_t vfeedOneByOne(V3rdPartyReplyReader& reader, const juce::MemoryBlock& bytes)
{
    size_t used = 0;
    for (size_t index = 0; index < bytes.getSize(); ++index)
        used += reader.VaddBytes(static_cast<const uint8_t*>(bytes.getData()) + index, 1);
    return used;
}
} // namespace

TEST(V3rdPartyReplyReaderTest, IdentitiesMakeAndReadTheDocumentsExamples)
{
    ASSERT_EQ(v3rdPartyExamples().size(), 18u);
    for (const auto& [name, bytes] : v3rdPartyExamples())
    {
        const auto layout = name.upToFirstOccurrenceOf("-", false, false);
        const auto what = name.fromFirstOccurrenceOf("-", false, false);
        const auto identity = videntityOf(layout.toRawUTF8());
        const auto value = what.fromFirstOccurrenceOf("-", false, false).getIntValue();
        juce::MemoryBlock made;
        if (what == "read")
        {
            ASSERT_TRUE(identity->VgetReadCommand(made)) << name;
            EXPECT_EQ(made, bytes) << name << ": " << juce::String::toHexString(made.getData(), (int) made.getSize());
        }
        else if (what.startsWith("write-"))
        {
            juce::String fault;
            ASSERT_TRUE(identity->VbuildWriteCommand(made, value, fault)) << name << ": " << fault;
            EXPECT_EQ(made, bytes) << name << ": " << juce::String::toHexString(made.getData(), (int) made.getSize());
        }
        else
        {
            int32_t decoded = 0;
            EXPECT_TRUE(identity->VcheckReplyAndGetValue(bytes.getData(), bytes.getSize(), decoded)) << name;
            EXPECT_EQ(decoded, value) << name;
            V3rdPartyReplyReader reader(*identity);
            EXPECT_EQ(vfeedOneByOne(reader, bytes), bytes.getSize()) << name;
            EXPECT_TRUE(reader.VisComplete()) << name;
            EXPECT_EQ(reader.VgetReplyBlock(), bytes) << name;
        }
    }
}

TEST(V3rdPartyReplyReaderTest, EachLayoutEndsTheReplyWhereItShould)
{
    struct Case
    {
        const char* what;
        const char* layout;
        juce::MemoryBlock stream;
        State state;
        size_t replySize;
        size_t used;
    };
    const std::vector<Case> cases {
        { "end byte ends a shorter text reply", "projector", juce::MemoryBlock("VOL=5\r", 6), State::complete, 6, 6 },
        { "bytes after the end byte are left", "projector", juce::MemoryBlock("VOL=042\rVOL", 11), State::complete, 8, 8 },
        { "no end byte within the expected length", "projector", juce::MemoryBlock("VOL=0042\r", 9), State::overLong, 8, 8 },
        { "CR+LF ends at the 0x0F byte", "camera", juce::MemoryBlock("ZOOM 1.5\r\x0f", 10), State::complete, 10, 10 },
        { "an end byte's value inside a binary value", "mixer", vbytes({ 0xe4, 0x02, 0x0f, 0x0f }), State::complete, 4, 4 },
        { "a fixed-length reply cut short", "matrix", vbytes({ 0xa5, 0x91, 0x03, 0x00, 0x00 }), State::collecting, 5, 5 },
        { "stale bytes before the start byte", "amplifier",
          vbytes({ 0x55, 0xaa, 0x00, 0x02, 0x90, 0x01, 0x01, 0x2c, 0xbe, 0x03 }), State::complete, 7, 10 },
        { "a binary value holding the end byte's value", "amplifier",
          vbytes({ 0x02, 0x90, 0x01, 0x03, 0x03, 0x97, 0x03 }), State::complete, 7, 7 },
    };
    for (const auto& testCase : cases)
    {
        const auto identity = videntityOf(testCase.layout);
        V3rdPartyReplyReader reader(*identity);
        EXPECT_EQ(reader.VaddBytes(static_cast<const uint8_t*>(testCase.stream.getData()), testCase.stream.getSize()),
                  testCase.used) << testCase.what;
        EXPECT_EQ(reader.VgetState(), testCase.state) << testCase.what;
        EXPECT_EQ(reader.VgetReplySize(), testCase.replySize) << testCase.what;
        EXPECT_LE(reader.VgetReplySize(), identity->VgetReplyBytes().getSize()) << testCase.what;

        // Byte by byte the same.
        V3rdPartyReplyReader slow(*identity);
        vfeedOneByOne(slow, testCase.stream);
        EXPECT_EQ(slow.VgetState(), testCase.state) << testCase.what;
        EXPECT_EQ(slow.VgetReplyBlock(), reader.VgetReplyBlock()) << testCase.what;
    }
}

TEST(V3rdPartyReplyReaderTest, ReplyLayoutNeedsAReplyTextAndStaleBytesAreBounded)
{
    const auto* projector = vfind3rdPartyTestLayout("projector");
    auto identity = vmake3rdPartyIdentity(*projector, "192.0.2.11", 5000);
    bool changed = false;
    identity->VsetReplyText("", changed);
    EXPECT_EQ(V3rdPartyReplyReader(*identity).VgetState(), State::noLayout);

    // A write's answer is read up to the end byte, at most the limit, whatever the reply text says.
    auto answer = V3rdPartyReplyReader::VforWriteAnswer(*identity, 100);
    EXPECT_EQ(answer.VaddBytes(reinterpret_cast<const uint8_t*>("OK\rmore"), 7), 3u);
    EXPECT_TRUE(answer.VisComplete());
    const auto* matrix = vfind3rdPartyTestLayout("matrix");
    EXPECT_EQ(V3rdPartyReplyReader::VforWriteAnswer(*vmake3rdPartyIdentity(*matrix, "192.0.2.11", 5000), 100).VgetState(),
              State::noLayout);

    // A stream that never brings the start byte ends as over-long, not as a growing buffer.
    V3rdPartyReplyReader amplifier(*videntityOf("amplifier"));
    const juce::MemoryBlock noise(V3rdPartyReplyReader::maxDroppedBytes + 10, true);
    amplifier.VaddBytes(static_cast<const uint8_t*>(noise.getData()), noise.getSize());
    EXPECT_EQ(amplifier.VgetState(), State::overLong);
    EXPECT_EQ(amplifier.VgetReplySize(), 0u);
}

TEST(V3rdPartyReplyReaderTest, ValuesAndRepliesTheDocumentRefusesAreRefused)
{
    const auto refused = vreadExamples("golden-3rdparty-refused");
    ASSERT_EQ(refused.size(), 13u);
    for (const auto& [name, bytes] : refused)
    {
        const auto identity = videntityOf(name.upToFirstOccurrenceOf("-", false, false).toRawUTF8());
        const auto what = name.fromFirstOccurrenceOf("-", false, false);
        if (what.startsWith("write-"))
        {
            // Nothing is built: the command stays as typed, and the fault names the value.
            const auto value = what.fromFirstOccurrenceOf("-", false, false).getIntValue();
            juce::MemoryBlock made;
            juce::String fault;
            EXPECT_FALSE(identity->VbuildWriteCommand(made, value, fault)) << name;
            EXPECT_EQ(made, identity->VgetWriteBytes()) << name;
            EXPECT_TRUE(fault.contains("value " + juce::String(value) + " does not fit")) << name << ": " << fault;
        }
        else
        {
            // Framing and checksum are right, so the reader takes the reply whole; only its value is refused.
            ASSERT_FALSE(bytes.isEmpty()) << name;
            V3rdPartyReplyReader reader(*identity);
            EXPECT_EQ(vfeedOneByOne(reader, bytes), bytes.getSize()) << name;
            EXPECT_TRUE(reader.VisComplete()) << name;
            EXPECT_TRUE(identity->VcheckReplyChecksum(static_cast<const uint8_t*>(bytes.getData()), bytes.getSize())) << name;
            int32_t value = 12345;
            EXPECT_FALSE(identity->VcheckReplyAndGetValue(bytes.getData(), bytes.getSize(), value)) << name;
        }
    }
}
