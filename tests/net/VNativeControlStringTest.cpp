#include "identities/VCastorinDeviceID.h"
#include "identities/VDSPCastorinParameterID.h"
#include "net/VCastorinService.h"
#include "net/VGoldenFrames.h"

#include <gtest/gtest.h>

namespace
{
/** The bytes of a text of "%02x " pairs; false when a pair is not two lower-case hex digits and a blank. */
bool vreadPairs(const juce::String& text, juce::MemoryBlock& bytes)
{
    if (text.length() % 3 != 0)
        return false;
    for (int at = 0; at < text.length(); at += 3)
    {
        const auto pair = text.substring(at, at + 2);
        if (pair.containsOnly("0123456789abcdef") == false || text[at + 2] != ' ')
            return false;
        const auto byte = static_cast<uint8_t>(pair.getHexValue32());
        bytes.append(&byte, 1);
    }
    return true;
}
} // namespace

TEST(VNativeControlStringTest, TheShownCommandsAreTheDocumentedFramesAsSentEachByteFollowedByABlank)
{
    VCastorinServiceSettings settings;
    VCastorinService service(settings);
    VCastorinDeviceID record;
    VDSPCastorinParameterID parameter;
    parameter.VsetModuleID(0x12);
    parameter.VsetModuleType(1);
    parameter.VsetChannel(2);
    parameter.VsetParam(3);
    parameter.VcomputeKey32();

    juce::String writeText;
    juce::String readText;
    service.VobtainDSPWriteCommandText(record, parameter, 1024, writeText);
    service.VobtainDSPReadCommandText(record, parameter, readText);
    for (const auto& [name, text] : { std::pair { juce::String("dsp-write"), writeText },
                                      std::pair { juce::String("dsp-read"), readText } })
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE(vreadPairs(text, bytes)) << name << ": " << text;
        EXPECT_TRUE(text.endsWith(" ")) << name;
        VCastorinFrame shown;
        ASSERT_EQ(VCastorinFrame::VdecodeDatagram(bytes.getData(), bytes.getSize(), shown),
                  VCastorinFrame::Result::complete)
            << name << ": a whole frame with its length and checksum";
        const auto golden = vdecodeGolden(name);
        EXPECT_EQ(shown.cpuCode, golden.cpuCode) << name;
        EXPECT_EQ(shown.payload, golden.payload) << name;
        // Only the sequence number differs from the document's example; with its number the bytes are the same.
        shown.sequence = golden.sequence;
        EXPECT_EQ(shown.VencodeFrame(), vgoldenExamples().at(name)) << name;
    }
}
