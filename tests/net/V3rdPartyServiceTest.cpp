#include "net/V3rdPartyTestLayouts.h"
#include "net/VSimulatedSite.h"

#include "core/log/VDebugLog.h"
#include "net/V3rdPartyService.h"
#include "support/VTestLogCapture.h"
#include "support/VTestSingleHost.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>

namespace
{
const juce::String deviceAddress = "192.0.2.11";

/** One simulated 3rd-party device: its layout, port, the value it starts with and its fault. */
struct VSimulatedDevice
{
    juce::String layout;
    int port;
    int32_t value;
    juce::String fail;
};

/** The console (host 0) and 3rd-party devices on host 1, played by one devsim; the service's sockets open in the
    console's namespace. */
class VThirdPartySite
{
public:
    explicit VThirdPartySite(const std::vector<VSimulatedDevice>& devices) : network(2, "party")
    {
        if (! network.isValid())
            return;
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "120" };
        for (const auto& device : devices)
            command.addArray({ "--thirdparty", "ip=" + deviceAddress + ",netns=" + network.getHost(1).getName()
                                                   + ",layout=" + device.layout + ",port=" + juce::String(device.port)
                                                   + ",value=" + juce::String(device.value)
                                                   + (device.fail.isEmpty() ? juce::String() : ",fail=" + device.fail) });
        if (! vstartDevsim(simulator, command))
            return;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        if (! entry->isEntered())
            return;
        V3rdPartyServiceSettings settings;
        settings.replyTimeoutMs = 600;
        service = std::make_unique<V3rdPartyService>(settings);
        ready = service->VinitClients();
    }

    ~VThirdPartySite()
    {
        service.reset();
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
    }

    std::unique_ptr<VDSP3rdPartyParameterID> identity(const juce::String& layout, int port, bool keep = true) const
    {
        const auto* found = vfind3rdPartyTestLayout(layout);
        EXPECT_NE(found, nullptr) << layout;
        return vmake3rdPartyIdentity(*found, deviceAddress, port, keep);
    }

    bool read(const VDSP3rdPartyParameterID& identity, int32_t& value)
    {
        juce::MemoryBlock request;
        return identity.VgetReadCommand(request) && service->VsendDSPReadCommand(identity, request, value);
    }

    bool write(const VDSP3rdPartyParameterID& identity, int32_t value)
    {
        juce::MemoryBlock command;
        juce::String fault;
        return identity.VbuildWriteCommand(command, value, fault) && service->VsendDSPWriteCommand(identity, command);
    }

    int openConnections() const { return service->VgetTCPClient()->VgetOpenConnectionCount(); }

    VTestNetwork network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    std::unique_ptr<V3rdPartyService> service;
    bool ready = false;
};
} // namespace

TEST(V3rdPartyServiceTest, EveryReplyLayoutIsReadAndWrittenAndWhatDoesNotFitIsNeverSent)
{
    SKIP_WITHOUT_NAMESPACES();
    struct Case
    {
        const char* layout;
        int32_t first;
        int32_t written;
        std::optional<int32_t> refused;   // a value its field cannot hold
    };
    // The mixer starts at 15, the value of its end byte, which only its fixed-length layout reads right. Cut to
    // fit, the refused values would reach the devices as VOL=100, ZOOM 0000.0, 0, -128 and base-96 digits out of
    // step; the matrix's 32 bits hold every value.
    const Case cases[] = { { "projector", 42, 77, 1000 },     { "camera", 125, 33, 100000 },
                           { "amplifier", 300, 1000, 65536 }, { "matrix", 7, 12, std::nullopt },
                           { "processor", 9217, 5000, -1 },   { "mixer", 15, -6, 128 } };
    std::vector<VSimulatedDevice> devices;
    for (int index = 0; index < 6; ++index)
        devices.push_back({ cases[index].layout, 5001 + index, cases[index].first, {} });
    VThirdPartySite site(devices);
    ASSERT_TRUE(site.ready);

    for (int index = 0; index < 6; ++index)
    {
        const auto& testCase = cases[index];
        const auto identity = site.identity(testCase.layout, 5001 + index);
        int32_t value = 0;
        ASSERT_TRUE(site.read(*identity, value)) << testCase.layout;
        EXPECT_EQ(value, testCase.first) << testCase.layout;
        ASSERT_TRUE(site.write(*identity, testCase.written)) << testCase.layout;
        // On the kept connection: the projector's "OK" to the write is not taken for the reply.
        ASSERT_TRUE(site.read(*identity, value)) << testCase.layout;
        EXPECT_EQ(value, testCase.written) << testCase.layout;
        if (! testCase.refused.has_value())
            continue;
        juce::MemoryBlock command;
        juce::String fault;
        EXPECT_FALSE(identity->VbuildWriteCommand(command, *testCase.refused, fault)) << testCase.layout;
        EXPECT_TRUE(fault.contains("value " + juce::String(*testCase.refused) + " does not fit")) << fault;
        EXPECT_FALSE(site.write(*identity, *testCase.refused)) << testCase.layout;
        ASSERT_TRUE(site.read(*identity, value)) << testCase.layout;
        EXPECT_EQ(value, testCase.written) << testCase.layout;
    }
    EXPECT_EQ(site.openConnections(), 6);

    // A client that sends what the document refuses, a value field not in its format's form: the device keeps
    // its value.
    const auto projector = site.identity("projector", 5001);
    const auto processor = site.identity("processor", 5005);
    juce::MemoryBlock hex("VOL=0x2\r", 8);
    juce::MemoryBlock lowDigit = processor->VgetWriteBytes();
    static_cast<uint8_t*>(lowDigit.getData())[2] = 0x1f;
    ASSERT_TRUE(processor->VapplyChecksum(lowDigit));
    for (const auto& [port, bytes] : { std::pair<int, juce::MemoryBlock> { 5001, hex }, { 5005, lowDigit } })
    {
        juce::StreamingSocket client;
        ASSERT_TRUE(client.connect(deviceAddress, port, 2000));
        ASSERT_EQ(client.write(bytes.getData(), static_cast<int>(bytes.getSize())), static_cast<int>(bytes.getSize()));
        juce::Thread::sleep(200);
    }
    int32_t value = 0;
    ASSERT_TRUE(site.read(*projector, value));
    EXPECT_EQ(value, 77);
    ASSERT_TRUE(site.read(*processor, value));
    EXPECT_EQ(value, 5000);
}

TEST(V3rdPartyServiceTest, FaultyRepliesAreRefusedWithADiagnostic)
{
    SKIP_WITHOUT_NAMESPACES();
    struct Case
    {
        const char* layout;
        const char* fail;
        bool accepted;
        const char* diagnostic;
    };
    const Case cases[] = {
        { "amplifier", "bad-checksum", false, "Reply refused" },
        { "matrix", "bad-checksum", false, "Reply refused" },
        { "processor", "bad-checksum", false, "Reply refused" },
        { "matrix", "short", false, "Short or missing reply" },
        { "projector", "short", false, "Reply passed over" },
        { "projector", "long", false, "Over-long reply" },
        { "camera", "silent", false, "Short or missing reply" },
        { "amplifier", "stale", true, "" },
    };
    std::vector<VSimulatedDevice> devices;
    for (int index = 0; index < static_cast<int>(std::size(cases)); ++index)
        devices.push_back({ cases[index].layout, 5101 + index, 300, cases[index].fail });
    VThirdPartySite site(devices);
    ASSERT_TRUE(site.ready);

    for (int index = 0; index < static_cast<int>(std::size(cases)); ++index)
    {
        const auto& testCase = cases[index];
        const auto identity = site.identity(testCase.layout, 5101 + index);
        VLogCapture warnings(VDebugLogLevel::warning);
        int32_t value = -1;
        EXPECT_EQ(site.read(*identity, value), testCase.accepted) << testCase.layout << " " << testCase.fail;
        EXPECT_EQ(value, testCase.accepted ? 300 : -1) << testCase.layout << " " << testCase.fail;
        if (! testCase.accepted)
        {
            EXPECT_TRUE(warnings.Vtext().contains(testCase.diagnostic)) << testCase.fail << ":\n" << warnings.Vtext();
        }
    }
    // A whole reply that failed its check leaves the stream in step and its connection open (the three bad
    // checksums and the stale bytes); one cut short, over-long or missing closes its connection.
    EXPECT_EQ(site.openConnections(), 4);
}

TEST(V3rdPartyServiceTest, KeptConnectionsServePeriodicReadsAndOthersAreClosed)
{
    SKIP_WITHOUT_NAMESPACES();
    VThirdPartySite site({ { "amplifier", 5201, 300, {} }, { "projector", 5202, 42, {} } });
    ASSERT_TRUE(site.ready);

    const auto closing = site.identity("projector", 5202, false);
    int32_t value = 0;
    ASSERT_TRUE(site.read(*closing, value));
    EXPECT_EQ(site.openConnections(), 0);

    // Periodic reads of several workers at once share the amplifier's kept connection, one exchange at a time.
    const auto kept = site.identity("amplifier", 5201, true);
    std::atomic<int> good { 0 };
    std::vector<std::thread> workers;
    for (int worker = 0; worker < 4; ++worker)
        workers.emplace_back([&] {
            for (int round = 0; round < 10; ++round)
            {
                int32_t read = 0;
                if (site.read(*kept, read) && read == 300)
                    ++good;
            }
        });
    for (auto& worker : workers)
        worker.join();
    EXPECT_EQ(good.load(), 40);
    EXPECT_EQ(site.openConnections(), 1);

    // The online switch closes every connection; the next read opens its own again.
    site.service->VgetTCPClient()->VcloseAllConnections();
    EXPECT_EQ(site.openConnections(), 0);
    ASSERT_TRUE(site.read(*kept, value));
    EXPECT_EQ(site.openConnections(), 1);
}

TEST(V3rdPartyServiceTest, TestScreenExchangesKeepTheirBytes)
{
    SKIP_WITHOUT_NAMESPACES();
    VThirdPartySite site({ { "projector", 5301, 42, {} }, { "matrix", 5302, 7, {} } });
    ASSERT_TRUE(site.ready);

    auto projector = site.identity("projector", 5301);
    juce::MemoryBlock request;
    ASSERT_TRUE(projector->VgetReadCommand(request));
    int32_t value = 0;
    ASSERT_TRUE(site.service->VtestDSPReadCommand(*projector, request, value));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(projector->VgetLastSentBytes(), request);
    EXPECT_EQ(projector->VgetLastReceivedBytes(), juce::MemoryBlock("VOL=042\r", 8));

    juce::MemoryBlock command;
    juce::String fault;
    ASSERT_TRUE(projector->VbuildWriteCommand(command, 50, fault)) << fault;
    ASSERT_TRUE(site.service->VtestDSPWriteCommand(*projector, command));
    EXPECT_EQ(projector->VgetLastSentBytes(), command);
    EXPECT_EQ(projector->VgetLastReceivedBytes(), juce::MemoryBlock("OK\r", 3));

    // Without an end type nothing is awaited after a write.
    auto matrix = site.identity("matrix", 5302);
    ASSERT_TRUE(matrix->VbuildWriteCommand(command, 3, fault)) << fault;
    ASSERT_TRUE(site.service->VtestDSPWriteCommand(*matrix, command));
    EXPECT_TRUE(matrix->VgetLastReceivedBytes().isEmpty());

    EXPECT_TRUE(V3rdPartyService::VtestTCPConnection(*projector));
    EXPECT_TRUE(site.service->VtestConnection(*matrix));
    projector->VsetPort(5399);
    EXPECT_FALSE(V3rdPartyService::VtestTCPConnection(*projector));

    // Destinations that are refused without any attempt, at once.
    const std::pair<juce::String, uint32_t> refused[] = { { "", 5301 },          { "0.0.0.0", 5301 },
                                                          { "192.0.2", 5301 },    { "192.0.2.300", 5301 },
                                                          { "device.local", 80 }, { deviceAddress, 0 },
                                                          { deviceAddress, 65536 } };
    for (const auto& [address, port] : refused)
    {
        projector->VsetIP(address);
        projector->VsetPort(port);
        const auto start = juce::Time::getMillisecondCounter();
        EXPECT_FALSE(V3rdPartyService::VtestTCPConnection(*projector)) << address << ":" << static_cast<int>(port);
        EXPECT_FALSE(site.service->VtestDSPReadCommand(*projector, request, value)) << address;
        EXPECT_FALSE(site.read(*projector, value)) << address;
        EXPECT_LT(juce::Time::getMillisecondCounter() - start, static_cast<juce::uint32>(vscaledTimeMs(100))) << address;
    }
}

TEST(V3rdPartyServiceTest, UdpWritesAreSentAndUdpReadsRefused)
{
    SKIP_WITHOUT_NAMESPACES();
    VThirdPartySite site({});
    ASSERT_TRUE(site.ready);
    juce::DatagramSocket device;
    ASSERT_TRUE(device.bindToPort(5401, "127.0.0.1"));

    const auto* projector = vfind3rdPartyTestLayout("projector");
    const auto identity = vmake3rdPartyIdentity(*projector, "127.0.0.1", 5401, false, 1);
    ASSERT_TRUE(site.write(*identity, 9));
    ASSERT_EQ(device.waitUntilReady(true, 2000), 1);
    char received[64] = {};
    EXPECT_EQ(device.read(received, sizeof(received), false), 8);
    EXPECT_EQ(juce::String(received, 8), "VOL=009\r");

    int32_t value = 0;
    EXPECT_FALSE(site.read(*identity, value));
}
