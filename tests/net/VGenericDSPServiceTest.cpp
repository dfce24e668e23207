#include "net/VGenericDSPService.h"

#include "core/log/VDebugLog.h"
#include "identities/VDSPGenericParameterID.h"
#include "net/VGenericMessageCodec.h"
#include "net/VGenericProtocolLibrary.h"
#include "net/VSimulatedSite.h"
#include "support/VTestLogCapture.h"
#include "support/VTestNetworkNamespace.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Records every value the service reports. */
class VRecordingGenericListener : public VGenericDSPServiceListener
{
public:
    struct Report
    {
        int64_t key64;
        int64_t deviceKey;
        int32_t value;
        bool create;
    };

    void VDSPGenericDataUpdated(const VDSPGenericParameterID& identity, const juce::var& value, bool create) override
    {
        {
            const juce::ScopedLock scoped(lock);
            reports.push_back({ identity.VgetKey64(), identity.VgetDevicePhysicalID(), static_cast<int32_t>(value), create });
        }
        changed.signal();
    }

    /** Waits for a report of the parameter with that value. */
    bool waitFor(int64_t key64, int32_t value, int timeoutMs = 3000)
    {
        return vwaitUntil([&] {
            const juce::ScopedLock scoped(lock);
            for (const auto& report : reports)
                if (report.key64 == key64 && report.value == value)
                    return true;
            return false;
        }, changed, timeoutMs);
    }

    size_t count()
    {
        const juce::ScopedLock scoped(lock);
        return reports.size();
    }

    void clear()
    {
        const juce::ScopedLock scoped(lock);
        reports.clear();
    }

    juce::CriticalSection lock;
    std::vector<Report> reports;

private:
    juce::WaitableEvent changed;
};

/** One parameter of each library protocol, with the value the test writes; the key is moved off its default so
    that a reply must carry it back. */
struct VProtocolCase
{
    int32_t protocol;
    int32_t value;
    int32_t readReply;
};

const VProtocolCase protocolCases[] = {
    { 2000001, 4, 3 },      // matrix switcher: input 4 to output 3
    { 2000002, 30, 3 },     // display: volume 30
    { 2000003, -120, 3 },   // amplifier: gain -12.0 dB on channel 3
    { 2000004, 1234, 3 },   // camera: position
    { 2000005, -125, 3 },   // media player: -12.5 dB
    { 2000006, 200, 3 },    // lighting: circuit 3 at 200
    { 2000007, 42, 3 },     // paging player: volume 42
    { 2000008, -5000, 3 },  // conference system: channel 3
    { 2000009, -200, 3 },   // KT/KW processor: block 3 at -20.0 dB
    { 2000010, 777, 4 },    // serial device: register 3
};

/** The console on host 0 and five simulated hosts, each with a generic device of every library protocol:
    host 1 answers well, host 2 damages every reply's checksum, host 3 cuts every reply short, host 4 pushes a
    report of the next parameter before every TCP reply, host 5 sends a byte more after every fixed-length
    reply. */
class VGenericSite
{
public:
    static constexpr int hostCount = 5;

    VGenericSite() : network(6, "gen")
    {
        if (! network.isValid())
            return;
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "120" };
        const char* failures[] = { "", "fail=bad-checksum", "fail=short", "push=1", "fail=long" };
        for (int host = 1; host <= hostCount; ++host)
            for (const auto& item : protocolCases)
            {
                juce::String fields = "ip=" + VTestNetwork::getHostAddress(host) + ",netns=" + network.getHost(host).getName()
                                      + ",protocol=" + juce::String(item.protocol);
                if (host > 1)
                    fields << "," << failures[host - 1];
                command.addArray({ "--generic", fields });
            }
        if (! vstartDevsim(simulator, command))
            return;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        if (! entry->isEntered())
            return;
        service = std::make_unique<VGenericDSPService>();
        service->VinitClients();
        service->VaddListener(&listener);
        service->VstartServiceThread();
        for (int host = 1; host <= hostCount; ++host)
            for (const auto& item : protocolCases)
            {
                juce::String errors;
                if (! service->VregisterGenericProtocolProcessing(VTestNetwork::getHostAddress(host), library.get(item.protocol),
                                                                  nullptr, errors))
                {
                    ADD_FAILURE() << errors;
                    return;
                }
            }
        ready = true;
    }

    ~VGenericSite()
    {
        if (service != nullptr)
        {
            service->VremoveListener(&listener);
            service.reset();
        }
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
    }

    /** An identity of the case's parameter on a host: the first key attribute set to 3 (a text to its default);
        with other, to 4 (a text to "BRI"), another parameter of the same device. */
    std::unique_ptr<VDSPGenericParameterID> identityOf(const VProtocolCase& item, int host, bool other = false) const
    {
        const auto* protocol = library.get(item.protocol);
        auto identity = std::make_unique<VDSPGenericParameterID>();
        identity->VsetIP(VTestNetwork::getHostAddress(host));
        bool changed = false;
        identity->VsetProtocol(static_cast<uint32_t>(item.protocol), changed);
        identity->VsetWriteMsgID(1, changed);
        identity->VsetWriteReplyID(3, changed);
        identity->VsetReadMsgID(2, changed);
        identity->VsetReadReplyID(static_cast<uint32_t>(item.readReply), changed);
        protocol->VinitKeyAttributes(*identity);
        const auto type = identity->VgetKeyAttributes().VgetEntryType(0);
        const auto key = static_cast<uint8_t>(other ? 4 : 3);
        if (type == VDeviceGenericParameterID::typeUInt8)
            identity->VsetKeyAttrUInt8(0, key);
        else if (type == VDeviceGenericParameterID::typeUInt16)
            identity->VsetKeyAttrUInt16(0, key);
        else if (type == VDeviceGenericParameterID::typeString && other)
            identity->VsetKeyAttrString(0, "BRI");
        identity->VcomputeKey64();
        return identity;
    }

    /** Writes the case's value (write message 1, reply 3) to a host. */
    bool write(const VProtocolCase& item, const VDSPGenericParameterID& identity, int32_t value)
    {
        const auto* protocol = library.get(item.protocol);
        const auto& transport = protocol->VgetTransportDescriptor();
        if (transport.transport == VGenericProtocolDefinition::udpTransport)
            return service->VsendDSPUDPCommand(transport, protocol->VgetMessage(1), identity, {}, value);
        return service->VsendDSPTCPCommand(transport, protocol->VgetMessage(1), protocol->VgetMessage(3), identity, {}, value);
    }

    bool read(const VProtocolCase& item, const VDSPGenericParameterID& identity)
    {
        const auto* protocol = library.get(item.protocol);
        const auto& transport = protocol->VgetTransportDescriptor();
        if (transport.transport == VGenericProtocolDefinition::udpTransport)
            return service->VsendDSPUDPCommand(transport, protocol->VgetMessage(2), identity, {}, juce::var());
        return service->VsendDSPTCPCommand(transport, protocol->VgetMessage(2), protocol->VgetMessage(item.readReply),
                                           identity, {}, juce::var());
    }

    bool isReady() const noexcept { return ready; }

    /** The diagnostics written since the site started, for a failure's message. */
    juce::String logged()
    {
        const juce::ScopedLock scoped(logLock);
        return log.joinIntoString("\n");
    }

    VGenericProtocolLibrary library;
    VRecordingGenericListener listener;
    std::unique_ptr<VGenericDSPService> service;

private:
    juce::CriticalSection logLock;
    juce::StringArray log;
    VDebugLog::VScopedSink sink { [this](VDebugLogLevel, const juce::String& line) {
        const juce::ScopedLock scoped(logLock);
        log.add(line);
    } };
    VTestNetwork network;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    juce::ChildProcess simulator;
    bool ready = false;
};

class VGenericDSPServiceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        previousLevel = VDebugLog::getInstance().VgetLevel();
        VDebugLog::getInstance().VsetLevel(VDebugLogLevel::debug);
        if (VTestNetworkNamespace::isAvailable())
            site = new VGenericSite();
    }

    static void TearDownTestSuite()
    {
        delete site;
        site = nullptr;
        VDebugLog::getInstance().VsetLevel(previousLevel);
    }

    void SetUp() override
    {
        if (site == nullptr)
            GTEST_SKIP() << "network namespaces are not available here";
        ASSERT_TRUE(site->isReady());
    }

    static VGenericSite* site;
    static VDebugLogLevel previousLevel;
};

VGenericSite* VGenericDSPServiceTest::site = nullptr;
VDebugLogLevel VGenericDSPServiceTest::previousLevel = VDebugLogLevel::none;
} // namespace

TEST_F(VGenericDSPServiceTest, EveryLibraryProtocolWritesReadsAndReportsTheParameter)
{
    for (const auto& item : protocolCases)
    {
        SCOPED_TRACE(item.protocol);
        const auto identity = site->identityOf(item, 1);
        const auto udp = site->library.get(item.protocol)->VgetTransport() == VGenericProtocolDefinition::udpTransport;

        // The write's reply (TCP) or the device's report (UDP, on the server port) carries the value back.
        site->listener.clear();
        ASSERT_TRUE(site->write(item, *identity, item.value)) << site->logged();
        ASSERT_TRUE(site->listener.waitFor(identity->VgetKey64(), item.value)) << site->logged();

        // A read of this parameter gets the value back; a read of another parameter of the device gets that
        // parameter's own value (the simulator's 0), reported for the other parameter.
        site->listener.clear();
        ASSERT_TRUE(site->read(item, *identity)) << site->logged();
        ASSERT_TRUE(site->listener.waitFor(identity->VgetKey64(), item.value)) << site->logged();
        const auto other = site->identityOf(item, 1, true);
        ASSERT_NE(other->VgetKey64(), identity->VgetKey64());
        ASSERT_TRUE(site->read(item, *other)) << site->logged();
        ASSERT_TRUE(site->listener.waitFor(other->VgetKey64(), 0)) << site->logged();
        const juce::ScopedLock scoped(site->listener.lock);
        EXPECT_EQ(std::count_if(site->listener.reports.begin(), site->listener.reports.end(),
                                [&](const VRecordingGenericListener::Report& report) {
                                    return report.key64 == other->VgetKey64() && report.value != 0;
                                }),
                  0);
        const auto& report = site->listener.reports.back();
        EXPECT_EQ(report.deviceKey, VDSPGenericParameterID::VmakeDevicePhysicalID(VTestNetwork::getHostAddress(1)));
        // Values a device sends to the UDP server may create a proxy; replies to the console's own requests not.
        EXPECT_EQ(report.create, udp);
    }
}

TEST_F(VGenericDSPServiceTest, RepliesWithAWrongChecksumOrAShortLengthAreRefused)
{
    std::vector<juce::String> lines;
    juce::CriticalSection linesLock;
    const VDebugLog::VScopedSink sink([&](VDebugLogLevel, const juce::String& line) {
        const juce::ScopedLock scoped(linesLock);
        lines.push_back(line);
    });
    for (const auto& item : protocolCases)
    {
        const auto& framing = site->library.get(item.protocol)->VgetFraming();
        const bool lengthBearing = framing.frameType == VGenericFraming::fixedLengthFrame
                                   || framing.frameType == VGenericFraming::lengthFieldFrame;
        for (int host : { 2, 3 })
        {
            if ((host == 2 && framing.checksumType == VGenericFraming::noChecksum) || (host == 3 && ! lengthBearing))
                continue;
            SCOPED_TRACE(juce::String(item.protocol) + " on host " + juce::String(host));
            const auto identity = site->identityOf(item, host);
            const auto udp = site->library.get(item.protocol)->VgetTransport() == VGenericProtocolDefinition::udpTransport;
            site->listener.clear();
            if (udp)
                EXPECT_TRUE(site->read(item, *identity));   // sent; what comes back is dropped
            else
                EXPECT_FALSE(site->read(item, *identity));
            EXPECT_FALSE(site->listener.waitFor(identity->VgetKey64(), 0, 300));
            EXPECT_EQ(site->listener.count(), 0u);
        }
    }
    const juce::ScopedLock scoped(linesLock);
    const auto mentions = [&lines](const char* text) {
        return std::any_of(lines.begin(), lines.end(), [text](const juce::String& line) { return line.contains(text); });
    };
    EXPECT_TRUE(mentions("wrong checksum"));
    EXPECT_TRUE(mentions("short frame"));
}

TEST_F(VGenericDSPServiceTest, DatagramsFromUnregisteredDevicesOrOfUnknownMessagesAreDropped)
{
    const auto* paging = site->library.get(2000007);
    std::vector<juce::String> lines;
    const VDebugLog::VScopedSink sink([&](VDebugLogLevel, const juce::String& line) { lines.push_back(line); });
    auto withSum = [](const char* text) {   // the paging player's datagram: the text and its byte sum
        juce::MemoryBlock block(text, std::strlen(text));
        const auto sum = VGenericMessageCodec::VcomputeChecksum(VGenericFraming::sum8Checksum,
                                                                static_cast<const uint8_t*>(block.getData()), block.getSize());
        block.append(sum.getData(), sum.getSize());
        return block;
    };
    const auto known = withSum("@volume=5");
    const auto unknown = withSum("volume:5");
    site->listener.clear();
    site->service->VdatagramReceived(paging->VgetUDPServerPort(), static_cast<const uint8_t*>(unknown.getData()),
                                     unknown.getSize(), VTestNetwork::getHostAddress(1), 7000);
    site->service->VdatagramReceived(paging->VgetUDPServerPort(), static_cast<const uint8_t*>(known.getData()),
                                     known.getSize(), "192.0.2.99", 7000);
    EXPECT_EQ(site->listener.count(), 0u);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].contains("unknown message"));
    EXPECT_TRUE(lines[1].contains("unregistered device"));
}

TEST_F(VGenericDSPServiceTest, AReportPushedOnAKeptConnectionBeforeTheReplyGoesToItsOwnParameter)
{
    for (const auto& item : protocolCases)
    {
        const auto* protocol = site->library.get(item.protocol);
        // The serial device's read reply names no register: a frame before it could not be told from it.
        if (protocol->VgetTransport() != VGenericProtocolDefinition::tcpTransport || item.protocol == 2000010)
            continue;
        SCOPED_TRACE(item.protocol);
        const auto identity = site->identityOf(item, 4);
        site->listener.clear();
        ASSERT_TRUE(site->read(item, *identity)) << site->logged();
        ASSERT_TRUE(site->listener.waitFor(identity->VgetKey64(), 0)) << site->logged();
        const juce::ScopedLock scoped(site->listener.lock);
        ASSERT_EQ(site->listener.reports.size(), 2u);
        const auto& pushed = site->listener.reports[0];
        const auto& reply = site->listener.reports[1];
        EXPECT_NE(pushed.key64, identity->VgetKey64());
        EXPECT_EQ(pushed.value, 99);
        EXPECT_TRUE(pushed.create);
        EXPECT_EQ(reply.key64, identity->VgetKey64());
        EXPECT_FALSE(reply.create);
    }
}

TEST_F(VGenericDSPServiceTest, ValuesThatDoNotFitTheirFieldAndKeysHoldingTheStopBytesAreNeverSent)
{
    // Block 5 of each device, which no other test touches.
    auto parameter = [](const VProtocolCase& item, const juce::String& key = {}) {
        auto identity = site->identityOf(item, 1);
        if (key.isNotEmpty())
            identity->VsetKeyAttrString(0, key);
        else if (identity->VgetKeyAttributes().VgetEntryType(0) == VDeviceGenericParameterID::typeUInt8)
            identity->VsetKeyAttrUInt8(0, 5);
        else
            identity->VsetKeyAttrUInt16(0, 5);
        identity->VcomputeKey64();
        return identity;
    };
    const VProtocolCase amplifier { 2000003, 0, 3 }, camera { 2000004, 0, 3 }, player { 2000005, 0, 3 };
    struct Case
    {
        const VProtocolCase& item;
        juce::String key;
        int32_t kept, refused;
        int32_t wrapped;   // what the device would have taken, had the value been cut to its field
        const char* fault;
    };
    const Case cases[] = {
        { amplifier, {}, 32767, 32768, -32768, "does not fit 2 bytes signed" },
        { amplifier, {}, -32768, -32769, 32767, "does not fit 2 bytes signed" },
        { camera, {}, 1000, -1, 65535, "does not fit 2 bytes unsigned" },
        { camera, {}, 1000, 65536, 0, "does not fit 2 bytes unsigned" },
        { player, "MA\r\nIN", 0, 10, 10, "stop bytes" },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(juce::String(testCase.item.protocol) + " " + juce::String(testCase.refused));
        const auto identity = parameter(testCase.item, testCase.key);
        if (testCase.key.isEmpty())
        {
            site->listener.clear();
            ASSERT_TRUE(site->write(testCase.item, *identity, testCase.kept)) << site->logged();
            ASSERT_TRUE(site->listener.waitFor(identity->VgetKey64(), testCase.kept)) << site->logged();
        }
        VLogCapture errors(VDebugLogLevel::error);
        site->listener.clear();
        EXPECT_FALSE(site->write(testCase.item, *identity, testCase.refused));
        EXPECT_TRUE(errors.Vtext().contains(testCase.fault)) << errors.Vtext();
        if (testCase.key.isNotEmpty())
            continue;
        // Nothing reached the device: it still holds the value written before.
        ASSERT_TRUE(site->read(testCase.item, *identity)) << site->logged();
        EXPECT_TRUE(site->listener.waitFor(identity->VgetKey64(), testCase.kept)) << site->logged();
        EXPECT_FALSE(site->listener.waitFor(identity->VgetKey64(), testCase.wrapped, 100));
    }
}

TEST_F(VGenericDSPServiceTest, AFixedLengthReplyLongerThanItsFrameIsRefusedWhole)
{
    VLogCapture log;
    int fixedLengthTCP = 0;
    for (const auto& item : protocolCases)
    {
        const auto* protocol = site->library.get(item.protocol);
        if (protocol->VgetFraming().frameType != VGenericFraming::fixedLengthFrame
            || protocol->VgetTransport() != VGenericProtocolDefinition::tcpTransport)
            continue;
        ++fixedLengthTCP;
        SCOPED_TRACE(item.protocol);
        // Its first FRAME_LENGTH bytes are the whole reply, right to the checksum: read as them, the byte after
        // would spoil the next reply on the kept connection.
        const auto identity = site->identityOf(item, 5);
        site->listener.clear();
        EXPECT_FALSE(site->read(item, *identity));
        EXPECT_FALSE(site->write(item, *identity, item.value));
        EXPECT_EQ(site->listener.count(), 0u);
    }
    EXPECT_EQ(fixedLengthTCP, 2);
    EXPECT_TRUE(log.Vtext().contains("No reply from " + VTestNetwork::getHostAddress(5) + ": over-long frame: 1 more bytes arrived with its "))
        << log.Vtext();
}

TEST_F(VGenericDSPServiceTest, AFixedLengthDeviceRefusesALongerWriteWhole)
{
    // A client of the amplifier's protocol from the document alone: eight-byte frames on TCP 5010.
    const auto* protocol = site->library.get(2000003);
    auto identity = site->identityOf({ 2000003, 0, 3 }, 1);
    identity->VsetKeyAttrUInt8(0, 6);
    VDeviceGenericParameterID device;
    protocol->VfillDeviceAttributes(device);
    auto frameOf = [&](int32_t messageID, const juce::var& value) {
        juce::MemoryBlock frame;
        juce::String fault;
        EXPECT_TRUE(VGenericMessageCodec::VbuildFrame(*protocol->VgetMessage(messageID), *identity, &device, {}, value, frame,
                                                      fault))
            << fault;
        return frame;
    };
    juce::StreamingSocket socket;
    ASSERT_TRUE(socket.connect(VTestNetwork::getHostAddress(1), protocol->VgetRemotePort(), 2000));
    auto exchange = [&socket](const juce::MemoryBlock& request, juce::MemoryBlock& reply) {
        reply.reset();
        if (socket.write(request.getData(), static_cast<int>(request.getSize())) != static_cast<int>(request.getSize()))
            return false;
        uint8_t bytes[64];
        while (socket.waitUntilReady(true, 300) == 1)
        {
            const auto count = socket.read(bytes, sizeof(bytes), false);
            if (count <= 0)
                break;
            reply.append(bytes, static_cast<size_t>(count));
            if (reply.getSize() >= 8)
                break;
        }
        return true;
    };
    auto valueOf = [&](const juce::MemoryBlock& reply) {
        VDSPGenericParameterID parsed;
        int32_t value = 0;
        bool hasValue = false;
        juce::String fault;
        const auto* message = VGenericMessageCodec::VparseFrame(*protocol, protocol->VgetMessage(3),
                                                                static_cast<const uint8_t*>(reply.getData()), reply.getSize(),
                                                                &device, *identity, parsed, value, hasValue, fault);
        EXPECT_NE(message, nullptr) << fault;
        return value;
    };

    juce::MemoryBlock reply;
    ASSERT_TRUE(exchange(frameOf(1, 77), reply));
    EXPECT_EQ(valueOf(reply), 77);

    // The same write with one byte more: no answer, and the value stays.
    auto longer = frameOf(1, 1234);
    longer.append("\x00", 1);
    ASSERT_TRUE(exchange(longer, reply));
    EXPECT_TRUE(reply.isEmpty()) << juce::String::toHexString(reply.getData(), static_cast<int>(reply.getSize()));

    // Nothing of it is left in the stream: the next frame is read whole and answered.
    ASSERT_TRUE(exchange(frameOf(2, juce::var()), reply));
    EXPECT_EQ(valueOf(reply), 77);
}
