#include "net/VGoldenFrames.h"

#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "core/util/VDocumentTextParser.h"
#include "identities/VCastorinDeviceID.h"
#include "net/VIP232DeviceID.h"
#include "net/VIP232Messages.h"
#include "net/VIP232Service.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace
{
namespace P = VIP232Protocol;

const std::map<juce::String, juce::MemoryBlock>& vbridgeExamples()
{
    static const auto examples = vreadExamples("golden-bridge");
    return examples;
}

juce::MemoryBlock vexample(const juce::String& name)
{
    const auto found = vbridgeExamples().find(name);
    EXPECT_NE(found, vbridgeExamples().end()) << name;
    return found != vbridgeExamples().end() ? found->second : juce::MemoryBlock();
}

/** The example bridge of the document: "Lobby Bridge" at 192.0.2.30. */
std::unique_ptr<VIP232DeviceID> vexampleBridge()
{
    auto record = std::make_unique<VIP232DeviceID>();
    const uint8_t mac[6] = { 0x02, 0x00, 0x5e, 0x20, 0x00, 0x1e };
    const uint8_t address[4] = { 192, 0, 2, 30 }, mask[4] = { 255, 255, 255, 0 }, gateway[4] = { 192, 0, 2, 1 };
    record->VsetMAC(mac);
    record->VsetID(0x02005e20001eLL);
    record->VsetName("Lobby Bridge");
    record->VsetModelName("SB-1");
    record->VsetIP232Version("1.3");
    record->VsetVersion("1.3");
    record->VsetIP(address);
    record->VsetSubnetMask(mask);
    record->VsetGateway(gateway);
    record->VsetDHCP(false);
    record->VsetDevicePort(4001);
    record->VsetIP232Mode(3);
    record->VsetBaudRate(9600);
    record->VsetIP232Param(3);
    record->VsetIP232ID(7);
    record->VsetIP232IDType(1);
    return record;
}

juce::String vxmlOf(const VDeviceID& record)
{
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(record.VwriteXML(stream));
    return stream.toUTF8();
}

/** Records every answer the service reports. */
class VRecordingBridgeListener : public VIP232DeviceServiceListener
{
public:
    void VIP232DeviceReplyReceived(int64_t deviceID, const VIP232DeviceID* record, bool online) override
    {
        EXPECT_TRUE(online);
        ASSERT_NE(record, nullptr);
        auto copy = std::make_unique<VIP232DeviceID>();
        copy->VcopyFrom(*record, false);
        ids.push_back(deviceID);
        last = std::move(copy);
    }

    std::vector<int64_t> ids;
    std::unique_ptr<VIP232DeviceID> last;
};

juce::MemoryBlock vanswerOf(const VIP232DeviceID& record)
{
    return P::vencodeDatagram(P::commandDiscoveryAnswer, P::vencodeAnswer(record));
}
} // namespace

TEST(VSerialBridgeProtocolTest, ConsoleCodecMakesAndReadsTheDocumentsExamples)
{
    ASSERT_EQ(vbridgeExamples().size(), 4u);
    const uint8_t consoleMAC[6] = { 0x02, 0, 0, 0, 0, 0x01 }, consoleAddress[4] = { 192, 0, 2, 10 };
    EXPECT_EQ(P::vencodeDatagram(P::commandDiscovery, P::vencodeDiscoveryRequest(consoleMAC, consoleAddress)),
              vexample("discovery-request"));

    const auto bridge = vexampleBridge();
    EXPECT_EQ(vanswerOf(*bridge), vexample("discovery-answer"));
    const auto answer = vexample("discovery-answer");
    uint8_t command = 0;
    juce::MemoryBlock payload;
    ASSERT_TRUE(P::vdecodeDatagram(static_cast<const uint8_t*>(answer.getData()), answer.getSize(), command, payload));
    EXPECT_EQ(command, P::commandDiscoveryAnswer);
    VIP232DeviceID decoded;
    ASSERT_TRUE(P::vdecodeAnswer(static_cast<const uint8_t*>(payload.getData()), payload.getSize(), decoded));
    EXPECT_TRUE(decoded.VisEqual(*bridge)) << vxmlOf(decoded);
    EXPECT_EQ(decoded.VgetIPText(), "192.0.2.30");

    // The settings request of the document: the same bridge in mode 1 with a target, 115200 baud, even parity.
    bridge->VsetIP232Mode(VIP232DeviceID::modeTCPClient);
    bridge->VsetBaudRate(115200);
    bridge->VsetIP232Param(0x1b);
    const uint8_t target[4] = { 192, 0, 2, 10 };
    bridge->VsetTargetIP(target);
    bridge->VsetTargetPort(5000);
    EXPECT_EQ(P::vencodeDatagram(P::commandSettings, P::vencodeSettingsRequest(*bridge)), vexample("settings-request"));

    const auto settingsAnswer = vexample("settings-answer");
    ASSERT_TRUE(P::vdecodeDatagram(static_cast<const uint8_t*>(settingsAnswer.getData()), settingsAnswer.getSize(),
                                   command, payload));
    uint8_t status = 9;
    ASSERT_TRUE(P::vdecodeSettingsAnswer(static_cast<const uint8_t*>(payload.getData()), payload.getSize(), status, decoded));
    EXPECT_EQ(status, P::statusApplied);
    EXPECT_TRUE(decoded.VisEqual(*bridge));
    EXPECT_EQ(decoded.VgetTargetIPText(), "192.0.2.10");
}

TEST(VSerialBridgeProtocolTest, SimulatorCodecAgreesWithTheDocumentsExamples)
{
    juce::ChildProcess simulator;
    ASSERT_TRUE(simulator.start(juce::StringArray { TENORO_DEVSIM_PATH, "--check-golden",
                                                    juce::String(TENORO_SOURCE_DIR) + "/docs/device-protocol.md" }));
    const auto output = simulator.readAllProcessOutput();
    EXPECT_EQ(simulator.getExitCode(), 0u) << output;
    EXPECT_TRUE(output.contains("CHECKED 35")) << output;
}

TEST(VSerialBridgeProtocolTest, DamagedOrUnexpectedDatagramsAreDroppedWithADiagnostic)
{
    const auto good = vanswerOf(*vexampleBridge());
    auto damaged = [&good](size_t index, uint8_t value) {
        auto bytes = good;
        static_cast<uint8_t*>(bytes.getData())[index] = value;
        return bytes;
    };
    auto shortened = good;
    shortened.setSize(good.getSize() - 1);
    juce::MemoryBlock longer = good;
    longer.append("\0", 1);
    juce::MemoryBlock wrongSize = P::vencodeDatagram(P::commandDiscoveryAnswer, juce::MemoryBlock(75));
    juce::MemoryBlock unknown = P::vencodeDatagram(0x85, P::vencodeAnswer(*vexampleBridge()));
    const uint8_t mac[6] = {}, address[4] = {};
    const auto ownRequest = P::vencodeDatagram(P::commandDiscovery, P::vencodeDiscoveryRequest(mac, address));

    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
        bool logged;
    };
    const std::vector<Case> cases {
        { "wrong header", damaged(1, 0x33), true },          { "wrong checksum", damaged(good.getSize() - 1, 0), true },
        { "a byte changed", damaged(20, 0x41), true },        { "length beyond the datagram", damaged(3, 0x4d), true },
        { "datagram cut short", shortened, true },            { "a byte too many", longer, true },
        { "answer of the wrong size", wrongSize, true },     { "unknown command", unknown, true },
        { "a request, such as our own broadcast", ownRequest, false },
        { "nothing at all", juce::MemoryBlock(), true },
    };
    VIP232Service service;
    VRecordingBridgeListener listener;
    service.VaddDeviceListener(&listener);
    const auto levelBefore = VDebugLog::getInstance().VgetLevel();
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::debug);
    for (const auto& testCase : cases)
    {
        juce::StringArray logged;
        {
            VDebugLog::VScopedSink sink([&logged](VDebugLogLevel, const juce::String& text) { logged.add(text); });
            service.VdatagramReceived(P::port, static_cast<const uint8_t*>(testCase.bytes.getData()),
                                      testCase.bytes.getSize(), "192.0.2.30", P::port);
        }
        EXPECT_TRUE(listener.ids.empty()) << testCase.what;
        EXPECT_EQ(logged.joinIntoString("|").contains("VIP232Service::VdatagramReceived"), testCase.logged)
            << testCase.what;
    }
    VDebugLog::getInstance().VsetLevel(levelBefore);
    service.VdatagramReceived(P::port, static_cast<const uint8_t*>(good.getData()), good.getSize(), "192.0.2.30", P::port);
    ASSERT_EQ(listener.ids, std::vector<int64_t> { 0x02005e20001eLL });
    EXPECT_EQ(listener.last->VgetName(), "Lobby Bridge");
}

TEST(VSerialBridgeProtocolTest, AnswersOfMoreBridgesThanTheBoundAreDropped)
{
    VIP232ServiceSettings settings;
    settings.maxBridges = 2;
    VIP232Service service(settings);
    VRecordingBridgeListener listener;
    service.VaddDeviceListener(&listener);
    auto answerFrom = [&](uint8_t lastMACByte) {
        auto bridge = vexampleBridge();
        const uint8_t mac[6] = { 0x02, 0x00, 0x5e, 0x20, 0x00, lastMACByte };
        bridge->VsetMAC(mac);
        const auto bytes = vanswerOf(*bridge);
        service.VdatagramReceived(P::port, static_cast<const uint8_t*>(bytes.getData()), bytes.getSize(), "192.0.2.30", P::port);
    };
    answerFrom(1);
    answerFrom(2);
    answerFrom(3);   // a third bridge: beyond the bound
    answerFrom(1);   // a known one is still reported
    EXPECT_EQ(listener.ids, (std::vector<int64_t> { 0x02005e200001LL, 0x02005e200002LL, 0x02005e200001LL }));
}

TEST(VSerialBridgeProtocolTest, RecordWritesAndReadsItsSettingsAndKeepsItsKind)
{
    const auto bridge = vexampleBridge();
    const uint8_t target[4] = { 192, 0, 2, 10 };
    bridge->VsetTargetIP(target);
    bridge->VsetTargetPort(5000);
    const auto xml = vxmlOf(*bridge);
    EXPECT_TRUE(xml.contains("<DEVICE_IP232 ID=\"2200602411038\"")) << xml;
    EXPECT_TRUE(xml.contains(" IP232_VER=\"1.3\" TARGET_IP=\"192.0.2.10\" TARGET_PORT=\"5000\" DEVICE_PORT=\"4001\" "
                             "IP232_MODE=\"3\" BAUDRATE=\"9600\" IP232_PARAM=\"3\" IP232_ID=\"7\" IP232_IDTYPE=\"1\">"))
        << xml;

    const auto element = vparseDocumentText(xml);
    ASSERT_NE(element, nullptr);
    VIP232DeviceID readBack;
    ASSERT_TRUE(readBack.VloadXML(*element));
    EXPECT_TRUE(readBack.VisEqual(*bridge)) << vxmlOf(readBack);
    EXPECT_EQ(readBack.VgetTargetIPText(), "192.0.2.10");

    // Absent settings read as those of a new record; a new record is mode 2, 115200 baud, 8N1.
    VIP232DeviceID sparse;
    ASSERT_TRUE(sparse.VloadXML(juce::XmlElement("DEVICE_IP232")));
    EXPECT_EQ(sparse.VgetIP232Mode(), VIP232DeviceID::modeFactory);
    EXPECT_EQ(sparse.VgetBaudRate(), 115200);
    EXPECT_EQ(sparse.VgetIP232Param(), 3);
    EXPECT_EQ(sparse.VgetTargetIPText(), "0.0.0.0");
    EXPECT_EQ(sparse.VgetTargetPort(), 0);
    EXPECT_EQ(sparse.VgetDevicePort(), 0);

    // A record of another kind is never equal, and copying from one leaves the bridge's own fields.
    VCastorinDeviceID processor;
    processor.VcopyFrom(*bridge, false);
    EXPECT_FALSE(bridge->VisEqual(processor));
    VIP232DeviceID copy;
    copy.VcopyFrom(*bridge, false);
    copy.VcopyFrom(processor, false);
    EXPECT_EQ(copy.VgetTargetPort(), 5000);
    EXPECT_EQ(copy.VgetName(), "Lobby Bridge");

    // Reference-counted: it travels in a var and lives while a reference does.
    juce::var held(new VIP232DeviceID());
    EXPECT_NE(dynamic_cast<VIP232DeviceID*>(held.getObject()), nullptr);
}
