#include "net/VGoldenFrames.h"

#include "compiler/VDSPCastorinPreset.h"
#include "core/util/VConversions.h"
#include "identities/VCastorinDeviceID.h"
#include "net/VCastorinFrame.h"
#include "net/VCastorinMessages.h"
#include "net/VCastorinService.h"
#include "support/VTestDevsim.h"
#include "support/VTestSingleHost.h"

#include <gtest/gtest.h>

#include <juce_cryptography/juce_cryptography.h>

// devsim, talked to as a client written from docs/device-protocol.md would talk to it: the document's own request
// bytes go out, and what comes back must be the document's answer bytes, byte for byte. The console's service
// only stores images where a test needs a device that holds them.

namespace
{
namespace P = VCastorinProtocol;

/** tools/devsim playing devices on hosts 1, 2, ... of a test network, the test's thread on host 0 (the console) for
    the fixture's lifetime, with raw sockets on the document's ports. */
class VDocumentedDevices
{
public:
    explicit VDocumentedDevices(const juce::StringArray& deviceFields)
        : network(deviceFields.size() + 1, "doc")
    {
        if (! network.isValid())
            return;
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "60", "--heartbeat-ms", "0" };
        for (int index = 0; index < deviceFields.size(); ++index)
            command.addArray({ "--device", "ip=" + addressOf(index) + ",netns=" + network.getHost(index + 1).getName()
                                               + "," + deviceFields[index] });
        const auto failure = vstartDevsimProcess(simulator, command, juce::ChildProcess::wantStdOut);
        if (failure.isNotEmpty())
        {
            ADD_FAILURE() << failure;
            return;
        }
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        ready = entry->isEntered();
        if (ready)
            service.VinitClients();
    }

    ~VDocumentedDevices()
    {
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
    }

    bool isReady() const noexcept { return ready; }
    static juce::String addressOf(int index) { return VTestNetwork::getHostAddress(index + 1); }

    /** A record of device index for the console's service. */
    const VCastorinDeviceID& recordOf(int index)
    {
        while (records.size() <= static_cast<size_t>(index))
        {
            auto record = std::make_unique<VCastorinDeviceID>();
            uint8_t address[4];
            vtextToIP(addressOf(static_cast<int>(records.size())), address);
            record->VsetIP(address);
            records.push_back(std::move(record));
        }
        return *records[static_cast<size_t>(index)];
    }

    /** The frame bytes by TCP to device index, port 10001; the whole reply frame, or nothing within 2 s. */
    static juce::MemoryBlock exchangeTCP(int index, const juce::MemoryBlock& request)
    {
        juce::StreamingSocket socket;
        if (! socket.connect(addressOf(index), P::tcpPort, 2000)
            || socket.write(request.getData(), static_cast<int>(request.getSize())) != static_cast<int>(request.getSize()))
            return {};
        juce::MemoryBlock reply;
        size_t frameSize = 0;
        const auto deadline = juce::Time::getMillisecondCounter() + 2000;
        while (juce::Time::getMillisecondCounter() < deadline)
        {
            if (VCastorinFrame::VpeekFrameSize(reply.getData(), reply.getSize(), frameSize) == VCastorinFrame::Result::complete
                && reply.getSize() >= frameSize)
                return reply;
            if (socket.waitUntilReady(true, 100) != 1)
                continue;
            uint8_t bytes[4096];
            const int count = socket.read(bytes, sizeof(bytes), false);
            if (count <= 0)
                return {};
            reply.append(bytes, static_cast<size_t>(count));
        }
        return {};
    }

    /** The datagram by UDP to device index, port 10002; the first datagram that reaches the console's port
        answerPort within waitMs, or nothing. */
    static juce::MemoryBlock exchangeUDP(int index, const juce::MemoryBlock& request, int answerPort, int waitMs = 2000)
    {
        juce::DatagramSocket socket(false);
        if (! socket.bindToPort(answerPort))
        {
            ADD_FAILURE() << "console port " << answerPort << " in use";
            return {};
        }
        socket.write(addressOf(index), P::devicePort, request.getData(), static_cast<int>(request.getSize()));
        if (socket.waitUntilReady(true, waitMs) != 1)
            return {};
        uint8_t bytes[2048];
        const int count = socket.read(bytes, sizeof(bytes), false);
        return count > 0 ? juce::MemoryBlock(bytes, static_cast<size_t>(count)) : juce::MemoryBlock();
    }

    /** The console's service, its TCP and UDP clients only (the document's ports stay free for the raw sockets):
        for storing the images a test needs, and for reading as the console reads. */
    VCastorinService service;

private:
    VTestNetwork network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    std::vector<std::unique_ptr<VCastorinDeviceID>> records;
    bool ready = false;
};

juce::String vhex(const juce::MemoryBlock& bytes)
{
    return VCastorinFrame::VbytesToHexText(bytes.getData(), bytes.getSize());
}

/** A TCP request of the console's own encoder, numbered by the caller. */
juce::MemoryBlock vrequest(uint16_t cpuCode, uint16_t sequence, const juce::MemoryBlock& payload)
{
    VCastorinFrame frame;
    frame.cpuCode = cpuCode;
    frame.sequence = sequence;
    frame.payload = payload;
    return frame.VencodeFrame();
}

/** The status byte of a reply frame, or -1 when the bytes are no reply with one. */
int vstatusOf(const juce::MemoryBlock& reply)
{
    VCastorinFrame frame;
    if (VCastorinFrame::VdecodeDatagram(reply.getData(), reply.getSize(), frame) != VCastorinFrame::Result::complete
        || frame.payload.isEmpty())
        return -1;
    return static_cast<const uint8_t*>(frame.payload.getData())[0];
}

/** The value of a DSP read reply (module 0x12, key 0x01020003 as the document's example), or -1. */
int64_t vreadValue(int device)
{
    const auto reply = VDocumentedDevices::exchangeTCP(device, vgoldenExamples().at("dsp-read"));
    VCastorinFrame frame;
    if (VCastorinFrame::VdecodeDatagram(reply.getData(), reply.getSize(), frame) != VCastorinFrame::Result::complete
        || frame.payload.getSize() != 11 || vstatusOf(reply) != 0)
        return -1;
    P::VPayloadReader reader(frame.payload);
    reader.take(7);
    return reader.u32();
}
} // namespace

TEST(VDeviceProtocolDocumentTest, TheSimulatorAnswersTheDocumentsRequestsWithTheDocumentsBytes)
{
    SKIP_WITHOUT_NAMESPACES();
    VDocumentedDevices devices({ "mac=02005e10002a,design=4096", "mac=02005e10002b,check=images" });
    ASSERT_TRUE(devices.isReady());
    const auto& golden = vgoldenExamples();

    // UDP answers copy the request's sequence and carry no status; a UDP-only message by TCP is an unknown request.
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeUDP(0, golden.at("heartbeat-request"), P::heartbeatPort)),
              vhex(golden.at("heartbeat-answer")));
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeUDP(0, golden.at("udp-test"), P::heartbeatPort)),
              vhex(golden.at("udp-test-answer")));
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("udp-test"))), vhex(golden.at("udp-test-by-tcp-reply")));
    // A UDP request of another length has no answer that could say so: it is dropped.
    {
        VCastorinFrame shortRequest = vdecodeGolden("info-request");
        shortRequest.payload.setSize(9);
        EXPECT_TRUE(VDocumentedDevices::exchangeUDP(0, shortRequest.VencodeFrame(), P::infoPort, 300).isEmpty());
    }

    // A bulk read longer than the kind's segment is refused, even where the image holds the bytes.
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("bulk-read-too-long"))),
              vhex(golden.at("bulk-read-refused")));

    // The 16-byte transfer of the document: taken by a device that does not check the layout, and read back; refused
    // with status 1 by one that does (the hash matched: the image itself is wrong), and that one keeps nothing.
    const std::pair<const char*, const char*> transfer[] = {
        { "bulk-write", "bulk-write-ack" }, { "bulk-commit", "bulk-commit-ok" }, { "bulk-read", "bulk-read-reply" },
        { "bulk-hash", "bulk-hash-reply" },
    };
    for (const auto& [request, answer] : transfer)
        EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at(request))), vhex(golden.at(answer))) << request;
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(1, golden.at("bulk-write"))), vhex(golden.at("bulk-write-ack")));
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(1, golden.at("bulk-commit"))), vhex(golden.at("bulk-commit-layout")));
    EXPECT_EQ(vstatusOf(VDocumentedDevices::exchangeTCP(1, golden.at("bulk-read"))), P::statusRefused);

    // A commit whose hash does not match is a verification failure.
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("bulk-write"))), vhex(golden.at("bulk-write-ack")));
    juce::MemoryBlock wrongHash;
    {
        VCastorinFrame commit = vdecodeGolden("bulk-commit");
        static_cast<uint8_t*>(commit.payload.getData())[6] ^= 1;
        wrongHash = commit.VencodeFrame();
    }
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, wrongHash)), vhex(golden.at("bulk-commit-fail")));
}

TEST(VDeviceProtocolDocumentTest, TheNetlistSizeIsTheOneOfTheDesignInformationEverywhere)
{
    SKIP_WITHOUT_NAMESPACES();
    VDocumentedDevices devices({ "mac=02005e10002a" });
    ASSERT_TRUE(devices.isReady());
    const auto& golden = vgoldenExamples();

    // The whole 65536-byte image travels, and the console gives the netlist block's 4096 as the design's size.
    auto& service = devices.service;
    const auto& record = devices.recordOf(0);
    const std::vector<uint8_t> image(65536, 0x5A);
    ASSERT_TRUE(service.VloadNetlistToDevice(record, image.data(), static_cast<int32_t>(image.size())));
    EXPECT_EQ(vstatusOf(VDocumentedDevices::exchangeTCP(0, golden.at("netlist-info-load"))), P::statusDone);
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("netlist-info-request"))),
              vhex(golden.at("netlist-info-reply")));

    // The device information reports the same size, not the image's.
    VCastorinFrame answer;
    const auto info = VDocumentedDevices::exchangeUDP(0, golden.at("info-request"), P::infoPort);
    ASSERT_EQ(VCastorinFrame::VdecodeDatagram(info.getData(), info.getSize(), answer), VCastorinFrame::Result::complete);
    EXPECT_EQ(answer.sequence, 1);
    VCastorinDeviceID reported;
    ASSERT_TRUE(P::vdecodeDeviceInfo(answer.payload, reported));
    EXPECT_EQ(reported.VgetNetlistSize(), 4096u);
    EXPECT_EQ(reported.VgetSchematicSize(), P::noDesignSize);

    // Clearing the user data leaves the device without design information, in both answers.
    EXPECT_EQ(vstatusOf(VDocumentedDevices::exchangeTCP(0, golden.at("clear-user-data"))), P::statusDone);
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("netlist-info-request"))),
              vhex(golden.at("netlist-info-none")));
    const auto cleared = VDocumentedDevices::exchangeUDP(0, golden.at("info-request"), P::infoPort);
    ASSERT_EQ(VCastorinFrame::VdecodeDatagram(cleared.getData(), cleared.getSize(), answer), VCastorinFrame::Result::complete);
    ASSERT_TRUE(P::vdecodeDeviceInfo(answer.payload, reported));
    EXPECT_EQ(reported.VgetNetlistSize(), P::noDesignSize);
}

TEST(VDeviceProtocolDocumentTest, ThePresetInformationNamesASlotByItsStoredNameAndItsImageHash)
{
    SKIP_WITHOUT_NAMESPACES();
    VDocumentedDevices devices({ "mac=02005e10002a" });
    ASSERT_TRUE(devices.isReady());
    const auto& golden = vgoldenExamples();

    // Slot 0 of docs/compiler.md's golden bytes, made by the console's own preset image.
    VDSPCastorinPreset presets;
    ASSERT_TRUE(presets.VenablePreset(0, "Day", true));
    ASSERT_TRUE(presets.VsetPresetValues(0, { 0, 0, 0, 0, 0, 0, -1000, -1000, 0, -6000, 0, 0, 0, 0, 0, 0, -1000, -1000 }));
    presets.VgenerateHash(0);
    ASSERT_EQ(presets.VgetHash(0), "9c4cc2cbd04261fb3f34a61a57395d26");
    const auto imageHash = juce::MD5(presets.VgetPresetData(0), VDSPCastorinPreset::slotSize).toHexString();

    auto& service = devices.service;
    const auto& record = devices.recordOf(0);
    ASSERT_TRUE(service.VloadPresetToDevice(record, 0, presets.VgetPresetData(0),
                                            static_cast<int32_t>(VDSPCastorinPreset::slotSize)));
    EXPECT_EQ(vstatusOf(VDocumentedDevices::exchangeTCP(0, golden.at("preset-mask"))), P::statusDone);
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("preset-info-request"))),
              vhex(golden.at("preset-info-reply")));

    // The console reads the same: the stored name, and the image hash it compares its own copy's with.
    uint8_t flags[P::presetCount] {};
    juce::StringArray names, hashes;
    ASSERT_TRUE(service.VsendPresetInfoRequest(record, flags, names, hashes));
    EXPECT_EQ(flags[0], 1);
    EXPECT_EQ(names[0], "Day");
    EXPECT_EQ(hashes[0], imageHash);
    EXPECT_NE(hashes[0], presets.VgetHash(0));
}

TEST(VDeviceProtocolDocumentTest, OneStoreOfValuesForWritesReadsRecallsReportsAndTheCurrentValues)
{
    SKIP_WITHOUT_NAMESPACES();
    VDocumentedDevices devices({ "mac=02005e10002a" });
    ASSERT_TRUE(devices.isReady());
    const auto& golden = vgoldenExamples();

    // A netlist whose index lists the document's two parameters of module 0x12, and preset 3 with values for both.
    std::vector<uint8_t> netlist(65536, 0);
    const uint8_t index[] = { 0x00, 0x12, 0x01, 0x02, 0x00, 0x03, 0x00, 0x12, 0x01, 0x02, 0x00, 0x04 };
    netlist[0x0009] = 2;
    std::memcpy(netlist.data() + 0x9000, index, sizeof(index));
    std::vector<uint8_t> preset(P::presetSlotSize, 0xFF);
    const uint8_t header[] = { 0x00, 0x00, 'L', 'o', 'u', 'd' };
    std::memcpy(preset.data(), header, sizeof(header));
    const uint8_t values[] = { 0x00, 0x00, 0x01, 0x23, 0xFF, 0xFF, 0xFF, 0xFE };
    std::memcpy(preset.data() + 0x1200, values, sizeof(values));
    auto& service = devices.service;
    const auto& record = devices.recordOf(0);
    ASSERT_TRUE(service.VloadNetlistToDevice(record, netlist.data(), static_cast<int32_t>(netlist.size())));
    ASSERT_TRUE(service.VloadPresetToDevice(record, 3, preset.data(), static_cast<int32_t>(preset.size())));
    auto currentValue = [&](size_t at) -> int64_t {
        std::vector<uint8_t> current(P::presetSlotSize, 0x11);
        if (! service.VreadCurrentValuesFromDevice(record, current.data()) || current[0] != 0)
            return -1;
        P::VPayloadReader reader(current.data() + 0x1200 + 4 * at, 4);
        return reader.u32();
    };

    // A DSP write by UDP is no request the device takes.
    EXPECT_TRUE(VDocumentedDevices::exchangeUDP(0, golden.at("dsp-write"), P::reportPort, 300).isEmpty());
    EXPECT_EQ(vreadValue(0), 0);

    // A write by TCP: acknowledged, reported, read and shown in the current values alike.
    {
        juce::DatagramSocket reports(false);
        ASSERT_TRUE(reports.bindToPort(P::reportPort));
        EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("dsp-write"))), vhex(golden.at("dsp-write-ack")));
        ASSERT_EQ(reports.waitUntilReady(true, 2000), 1);
        uint8_t datagram[256];
        const int size = reports.read(datagram, sizeof(datagram), false);
        VCastorinFrame report;
        ASSERT_EQ(VCastorinFrame::VdecodeDatagram(datagram, static_cast<size_t>(juce::jmax(0, size)), report),
                  VCastorinFrame::Result::complete);
        int64_t deviceID = 0;
        std::vector<P::VParameterValue> reported;
        ASSERT_TRUE(P::vdecodeParameterReport(report.payload, deviceID, reported));
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].value, 0x400u);
    }
    EXPECT_EQ(vhex(VDocumentedDevices::exchangeTCP(0, golden.at("dsp-read"))), vhex(golden.at("dsp-read-reply")));
    EXPECT_EQ(currentValue(0), 0x400);

    // The document's recall of preset 3: its values become what reads and the current values show.
    EXPECT_EQ(vstatusOf(VDocumentedDevices::exchangeTCP(0, golden.at("preset-recall"))), P::statusDone);
    EXPECT_EQ(vreadValue(0), 0x123);
    EXPECT_EQ(currentValue(0), 0x123);
    EXPECT_EQ(currentValue(1), 0xFFFFFFFE);

    // A write after the recall changes both again.
    EXPECT_EQ(vstatusOf(VDocumentedDevices::exchangeTCP(0, golden.at("dsp-write"))), P::statusDone);
    EXPECT_EQ(vreadValue(0), 0x400);
    EXPECT_EQ(currentValue(0), 0x400);
}

TEST(VDeviceProtocolDocumentTest, BulkTransfersKeepToTheKindsSegmentsSlotsAndSizes)
{
    SKIP_WITHOUT_NAMESPACES();
    VDocumentedDevices devices({ "" });
    ASSERT_TRUE(devices.isReady());

    // Each kind's image, stored through the console's service.
    auto& service = devices.service;
    const auto& record = devices.recordOf(0);
    const std::vector<uint8_t> image(0x5200, 0x33);
    ASSERT_TRUE(service.VloadNetlistToDevice(record, image.data(), 4096));
    ASSERT_TRUE(service.VloadSchematicToDevice(record, image.data(), 4096));
    ASSERT_TRUE(service.VloadPresetToDevice(record, 0, image.data(), static_cast<int32_t>(P::presetSlotSize)));
    ASSERT_TRUE(service.VloadPanelMiniToDevice(record, image.data(), 4096));
    ASSERT_TRUE(service.VloadFirmwareToDevice(record, image.data(), 8192, 4096));
    ASSERT_TRUE(service.Vload3rdPartyConfigToDevice(record, image.data(), 8192));

    uint16_t sequence = 100;
    auto read = [&](uint8_t kind, uint8_t slot, uint16_t length) {
        P::VPayloadWriter writer;
        writer.u8(kind).u8(slot).u32(0).u16(length);
        return vstatusOf(VDocumentedDevices::exchangeTCP(0, vrequest(P::cpuBulkRead, ++sequence, writer.block)));
    };
    auto write = [&](uint8_t kind, uint8_t slot, uint32_t total, uint16_t length) {
        P::VPayloadWriter writer;
        writer.u8(kind).u8(slot).u32(total).u32(0).u16(length).bytes(image.data(), length);
        return vstatusOf(VDocumentedDevices::exchangeTCP(0, vrequest(P::cpuBulkWrite, ++sequence, writer.block)));
    };

    struct Kind
    {
        uint8_t kind;
        uint16_t segment;
        uint32_t size;
    };
    for (const auto& kind : { Kind { 1, 1024, 4096 }, Kind { 2, 512, 4096 }, Kind { 3, 512, 0x5200 },
                              Kind { 4, 1024, 4096 }, Kind { 5, 4096, 8192 }, Kind { 6, 1024, 8192 } })
    {
        EXPECT_EQ(read(kind.kind, 0, kind.segment), P::statusDone) << int(kind.kind);
        EXPECT_EQ(read(kind.kind, 0, static_cast<uint16_t>(kind.segment + 1)), P::statusRefused) << int(kind.kind);
        EXPECT_EQ(write(kind.kind, 0, kind.size, kind.segment), P::statusDone) << int(kind.kind);
        EXPECT_EQ(write(kind.kind, 0, kind.size, static_cast<uint16_t>(kind.segment + 1)), P::statusRefused) << int(kind.kind);
        EXPECT_EQ(write(kind.kind, 0, kind.size, 0), P::statusRefused) << int(kind.kind);
    }

    // A preset and a 3rd-party configuration have one size; the slots are those of the table; slot 70 is read only.
    EXPECT_EQ(write(3, 1, 0x5200 - 1, 512), P::statusRefused);
    EXPECT_EQ(write(6, 0, 4096, 1024), P::statusRefused);
    EXPECT_EQ(write(1, 1, 4096, 1024), P::statusRefused);
    EXPECT_EQ(write(3, 70, 0x5200, 512), P::statusRefused);
    EXPECT_EQ(write(7, 0, 16, 16), P::statusRefused);
    EXPECT_EQ(read(1, 1, 16), P::statusRefused);
    EXPECT_EQ(read(3, 70, 512), P::statusDone);
    EXPECT_EQ(read(3, 71, 16), P::statusRefused);

    // What was refused left the stored images as they were.
    std::vector<uint8_t> back(4096);
    ASSERT_TRUE(service.VreadNetlistFromDevice(record, back.data(), 4096));
    EXPECT_EQ(back, std::vector<uint8_t>(image.begin(), image.begin() + 4096));
}

// The discovery paragraph gives the service's own figures: how long an unconfirmed answer is held, how many are,
// how many devices are taken, and where the one heartbeat request goes.
TEST(VDeviceProtocolDocumentTest, TheDiscoveryParagraphGivesTheServicesFigures)
{
    juce::StringArray lines;
    juce::File(juce::String(TENORO_SOURCE_DIR) + "/docs/device-protocol.md").readLines(lines);
    juce::String paragraph;
    for (const auto& line : lines)
    {
        if (paragraph.isEmpty() && ! line.startsWith("Anyone can send a device information answer"))
            continue;
        if (line.trim().isEmpty())
            break;
        paragraph << line << " ";
    }
    ASSERT_TRUE(paragraph.isNotEmpty());

    const VCastorinServiceSettings defaults;
    ASSERT_EQ(defaults.confirmTimeoutMs % 1000, 0);
    const juce::String figures[] = {
        juce::String(defaults.confirmTimeoutMs / 1000) + " s after the first of them",
        "at most " + juce::String(defaults.maxUnconfirmedDevices) + " are held",
        "at most " + juce::String(defaults.maxKnownDevices) + " devices are taken",
        "one heartbeat request (0x0000) to port " + juce::String(defaults.devicePort) + " of that address",
    };
    for (const auto& figure : figures)
        EXPECT_TRUE(paragraph.contains(figure)) << figure << "\n" << paragraph;
}
