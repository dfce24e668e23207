#include "net/VCastorinFrame.h"
#include "net/VCastorinMessages.h"
#include "net/VGoldenFrames.h"

#include "identities/VCastorinDeviceID.h"

#include <gtest/gtest.h>

namespace
{
namespace P = VCastorinProtocol;

VCastorinFrame vmakeFrame(uint16_t cpuCode, uint16_t sequence, const juce::MemoryBlock& payload, bool extended = false)
{
    VCastorinFrame frame;
    frame.cpuCode = cpuCode;
    frame.sequence = sequence;
    frame.payload = payload;
    frame.extended = extended;
    return frame;
}
} // namespace

TEST(VCastorinFrameTest, EveryGoldenExampleDecodesAndEncodesToTheSameBytes)
{
    ASSERT_GE(vgoldenExamples().size(), 44u);
    for (const auto& [name, bytes] : vgoldenExamples())
    {
        VCastorinFrame frame;
        ASSERT_EQ(VCastorinFrame::VdecodeDatagram(bytes.getData(), bytes.getSize(), frame),
                  VCastorinFrame::Result::complete) << name;
        EXPECT_EQ(frame.VencodeFrame(), bytes) << name;
    }
}

TEST(VCastorinFrameTest, ChecksumIsCcittFalse)
{
    EXPECT_EQ(VCastorinFrame::VcomputeChecksum("123456789", 9), 0x29B1);
    EXPECT_EQ(VCastorinFrame::VcomputeChecksum("", 0), 0xFFFF);
}

TEST(VCastorinFrameTest, GoldenMessagesCarryTheDocumentedFields)
{
    struct Case
    {
        const char* name;
        uint16_t cpuCode;
        uint16_t sequence;
        size_t payloadSize;
    };
    const Case cases[] = {
        { "info-request", P::cpuDeviceInfo, 1, 10 },       { "info-reply", P::cpuDeviceInfoReply, 1, P::deviceInfoSize },
        { "heartbeat-request", P::cpuHeartbeatRequest, 2, 0 }, { "heartbeat", P::cpuHeartbeat, 7, 8 },
        { "dsp-write", P::cpuDSPWrite, 3, 10 },             { "dsp-read-reply", P::cpuDSPRead | P::replyBit, 4, 11 },
        { "dsp-report", P::cpuDSPReport, 8, 28 },           { "notice", P::cpuNotice, 9, 6 },
        { "password", P::cpuPasswordChange, 11, 8 },        { "name", P::cpuNameChange, 12, 32 },
        { "ethernet", P::cpuEthernetSetup, 13, 39 },        { "flash", P::cpuFlash, 14, 1 },
        { "mute", P::cpuMute, 15, 1 },                      { "initialise", P::cpuInitialise, 16, 1 },
        { "preset-mask", P::cpuPresetMask, 18, 70 },        { "netlist-info-reply", P::cpuNetlistInfo | P::replyBit, 19, 37 },
        { "preset-recall", P::cpuPresetRecall, 25, 1 },     { "udp-test-answer", P::cpuUDPTestAnswer, 27, 6 },
        { "clear-user-data", P::cpuClearUserData, 28, 0 },  { "bulk-write", P::cpuBulkWrite, 29, 28 },
        { "bulk-commit", P::cpuBulkCommit, 31, 22 },        { "pc-panel-file", P::cpuPCPanelFile, 33, 16 },
    };
    for (const auto& testCase : cases)
    {
        const auto frame = vdecodeGolden(testCase.name);
        EXPECT_EQ(frame.cpuCode, testCase.cpuCode) << testCase.name;
        EXPECT_EQ(frame.sequence, testCase.sequence) << testCase.name;
        EXPECT_EQ(frame.payload.getSize(), testCase.payloadSize) << testCase.name;
    }
    EXPECT_TRUE(vdecodeGolden("pc-panel-file").extended);
}

TEST(VCastorinFrameTest, DeviceInformationFillsTheIdentityRecordAndEncodesBack)
{
    const auto frame = vdecodeGolden("info-reply");
    VCastorinDeviceID record;
    ASSERT_TRUE(P::vdecodeDeviceInfo(frame.payload, record));
    EXPECT_EQ(record.VgetID(), 0x02005e10002aLL);
    EXPECT_EQ(record.VgetBootID(), 0x0101);
    EXPECT_EQ(record.VgetName(), "Hall A");
    EXPECT_EQ(record.VgetModelName(), "DSP-880");
    EXPECT_EQ(record.VgetVersion(), "2.4.1");
    EXPECT_EQ(record.VgetIPText(), "192.0.2.20");
    EXPECT_FALSE(record.VisDHCP());
    EXPECT_TRUE(record.VgetDevicePassword().isEmpty());
    EXPECT_EQ(record.VgetAnalogBoard()[0], 3);
    EXPECT_EQ(record.VgetPanelBoard()[1], 2);
    EXPECT_EQ(record.VgetLastRecalledPreset(), 4);
    EXPECT_EQ(record.VgetDanteIP1()[3], 120);
    EXPECT_TRUE(record.VisDanteDHCP1());
    EXPECT_TRUE(record.VisDanteDHCP2());
    EXPECT_EQ(record.VgetNetlistSize(), 4096u);
    EXPECT_EQ(record.VgetSchematicSize(), P::noDesignSize);
    EXPECT_EQ(record.VgetStatusFlags(), 0x0005);

    EXPECT_EQ(P::vencodeDeviceInfo(record), frame.payload);
    EXPECT_EQ(vmakeFrame(P::cpuDeviceInfoReply, 1, P::vencodeDeviceInfo(record)).VencodeFrame(),
              vgoldenExamples().at("info-reply"));
}

TEST(VCastorinFrameTest, DeviceInformationOfAnotherSizeLeavesTheRecordUntouched)
{
    auto payload = vdecodeGolden("info-reply").payload;
    for (const size_t size : { size_t(0), size_t(152), size_t(154) })
    {
        juce::MemoryBlock resized(payload);
        resized.setSize(size, true);
        VCastorinDeviceID record;
        EXPECT_FALSE(P::vdecodeDeviceInfo(resized, record)) << size;
        EXPECT_EQ(record.VgetID(), 0) << size;
    }
}

TEST(VCastorinFrameTest, ParameterReportEntriesAndTheirBounds)
{
    const auto frame = vdecodeGolden("dsp-report");
    int64_t deviceID = 0;
    std::vector<P::VParameterValue> values;
    ASSERT_TRUE(P::vdecodeParameterReport(frame.payload, deviceID, values));
    EXPECT_EQ(deviceID, 0x02005e10002aLL);
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0].moduleID, 0x12);
    EXPECT_EQ(values[0].key32, 0x01020003u);
    EXPECT_EQ(values[0].value, 0x400u);
    EXPECT_EQ(values[1].value, 0xFFFFFFFEu);

    // A count that disagrees with the bytes, a zero count and a count above the bound are all refused.
    for (const uint16_t count : { uint16_t(1), uint16_t(3), uint16_t(0), uint16_t(401), uint16_t(0xFFFF) })
    {
        juce::MemoryBlock changed(frame.payload);
        static_cast<uint8_t*>(changed.getData())[6] = static_cast<uint8_t>(count >> 8);
        static_cast<uint8_t*>(changed.getData())[7] = static_cast<uint8_t>(count);
        EXPECT_FALSE(P::vdecodeParameterReport(changed, deviceID, values)) << count;
    }
}

TEST(VCastorinFrameTest, EveryDamagedOrCutFrameIsRefused)
{
    const auto& bytes = vgoldenExamples().at("dsp-write");
    VCastorinFrame frame;
    for (size_t index = 0; index < bytes.getSize(); ++index)
        for (const uint8_t flip : { uint8_t(0x01), uint8_t(0x80), uint8_t(0xFF) })
        {
            juce::MemoryBlock damaged(bytes);
            static_cast<uint8_t*>(damaged.getData())[index] ^= flip;
            EXPECT_NE(VCastorinFrame::VdecodeDatagram(damaged.getData(), damaged.getSize(), frame),
                      VCastorinFrame::Result::complete) << index;
        }

    for (size_t size = 0; size < bytes.getSize(); ++size)
    {
        EXPECT_EQ(VCastorinFrame::VdecodeDatagram(bytes.getData(), size, frame), VCastorinFrame::Result::badLength) << size;
        size_t used = 0;
        EXPECT_EQ(VCastorinFrame::VdecodeStream(bytes.getData(), size, frame, used), VCastorinFrame::Result::needMore) << size;
    }

    juce::MemoryBlock longer(bytes);
    longer.append("\0", 1);
    EXPECT_EQ(VCastorinFrame::VdecodeDatagram(longer.getData(), longer.getSize(), frame), VCastorinFrame::Result::badLength);
}

TEST(VCastorinFrameTest, LengthFieldsAboveTheBoundAreRefusedBeforeAnyPayload)
{
    // Only the header is there: the bound is checked on the length field alone.
    const uint8_t ordinary[] = { 0xA5, 0x5A, 0x10, 0x69, 0x00, 0x04, 0x00, 0x01 };   // 4201
    const uint8_t extended[] = { 0xA5, 0x5B, 0x04, 0x00, 0x00, 0x01, 0x82, 0x00, 0x00, 0x01 };
    const uint8_t atBound[] = { 0xA5, 0x5A, 0x10, 0x68, 0x00, 0x04, 0x00, 0x01 };    // 4200
    size_t frameSize = 0;
    EXPECT_EQ(VCastorinFrame::VpeekFrameSize(ordinary, sizeof(ordinary), frameSize), VCastorinFrame::Result::badLength);
    EXPECT_EQ(VCastorinFrame::VpeekFrameSize(extended, sizeof(extended), frameSize), VCastorinFrame::Result::badLength);
    ASSERT_EQ(VCastorinFrame::VpeekFrameSize(atBound, sizeof(atBound), frameSize), VCastorinFrame::Result::complete);
    EXPECT_EQ(frameSize, 4210u);

    EXPECT_TRUE(vmakeFrame(1, 1, juce::MemoryBlock(4201, true)).VencodeFrame().isEmpty());
    EXPECT_EQ(vmakeFrame(1, 1, juce::MemoryBlock(4201, true), true).VencodeFrame().getSize(), 4213u);
}

TEST(VCastorinFrameTest, StreamDecodingTakesFramesOneAfterAnother)
{
    juce::MemoryBlock stream(vgoldenExamples().at("dsp-write"));
    stream.append(vgoldenExamples().at("pc-panel-file").getData(), vgoldenExamples().at("pc-panel-file").getSize());
    VCastorinFrame frame;
    size_t used = 0;
    ASSERT_EQ(VCastorinFrame::VdecodeStream(stream.getData(), stream.getSize(), frame, used), VCastorinFrame::Result::complete);
    EXPECT_EQ(frame.cpuCode, P::cpuDSPWrite);
    const auto* rest = static_cast<const uint8_t*>(stream.getData()) + used;
    ASSERT_EQ(VCastorinFrame::VdecodeStream(rest, stream.getSize() - used, frame, used), VCastorinFrame::Result::complete);
    EXPECT_EQ(frame.cpuCode, P::cpuPCPanelFile);
    EXPECT_TRUE(frame.extended);
}

TEST(VCastorinFrameTest, TextFieldsRefuseWhatDoesNotFit)
{
    P::VPayloadWriter writer;
    EXPECT_TRUE(writer.text("12345678", P::passwordFieldSize));
    EXPECT_FALSE(writer.text("123456789", P::passwordFieldSize));
    EXPECT_FALSE(writer.text(juce::String::fromUTF8("\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4\xc3\xa4"), P::passwordFieldSize));
    EXPECT_EQ(writer.block.getSize(), 8u);
    EXPECT_EQ(VCastorinFrame::VbytesToHexText("\x0a\xff", 2), "0a ff ");
}
