#include "net/VSimulatedSite.h"

#include "core/log/VDebugLog.h"
#include "core/util/VConversions.h"
#include "net/V3rdPartyService.h"
#include "net/VFakeClock.h"
#include "net/VIP232DeviceID.h"
#include "net/VIP232Messages.h"
#include "net/VIP232Service.h"
#include "support/VTestConsoleIdentity.h"
#include "support/VTestDisplay.h"
#include "support/VTestSingleHost.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
/** Keeps the last answer of each bridge and counts them, for tests to wait on. */
class VBridgeListener : public VIP232DeviceServiceListener
{
public:
    void VIP232DeviceReplyReceived(int64_t deviceID, const VIP232DeviceID* record, bool online) override
    {
        if (record == nullptr || ! online)
            return;
        auto copy = std::make_unique<VIP232DeviceID>();
        copy->VcopyFrom(*record, false);
        {
            const juce::ScopedLock scoped(lock);
            last[deviceID] = std::move(copy);
            ++answers[deviceID];
        }
        changed.signal();
    }

    bool waitFor(const std::function<bool()>& predicate, int timeoutMs = 5000)
    {
        return vwaitUntil([&] {
            const juce::ScopedLock scoped(lock);
            return predicate();
        }, changed, timeoutMs);
    }

    std::unique_ptr<VIP232DeviceID> copyOf(int64_t deviceID)
    {
        const juce::ScopedLock scoped(lock);
        const auto found = last.find(deviceID);
        if (found == last.end())
            return nullptr;
        auto copy = std::make_unique<VIP232DeviceID>();
        copy->VcopyFrom(*found->second, false);
        return copy;
    }

    juce::CriticalSection lock;
    std::map<int64_t, std::unique_ptr<VIP232DeviceID>> last;
    std::map<int64_t, int> answers;

private:
    juce::WaitableEvent changed;
};

/** The console (host 0) and serial bridges (hosts 1 to n, played by one devsim) on one test network, with the
    bridge service started in the console's namespace. */
class VBridgeSite
{
public:
    explicit VBridgeSite(int bridgeCount, int discoveryPeriodMs = 300) : network(bridgeCount + 1, "bridge")
    {
        if (! network.isValid())
            return;
        juce::StringArray command { TENORO_DEVSIM_PATH, "--lifetime", "120" };
        for (int index = 1; index <= bridgeCount; ++index)
            command.addArray({ "--bridge", "ip=" + VTestNetwork::getHostAddress(index) + ",netns="
                                               + network.getHost(index).getName() });
        if (! vstartDevsim(simulator, command))
            return;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        if (! entry->isEntered())
            return;
        VIP232ServiceSettings settings;
        settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
        settings.discoveryPeriodMs = discoveryPeriodMs;
        service = std::make_unique<VIP232Service>(settings);
        service->VaddDeviceListener(&listener);
        VDeviceID console;
        vsetTestConsoleIdentity(console, VTestNetwork::getHostAddress(0));
        ready = service->VstartService(console);
    }

    ~VBridgeSite()
    {
        if (service != nullptr)
        {
            service->VstopService();
            service->VremoveDeviceListener(&listener);
        }
        service.reset();
        entry.reset();
        if (simulator.isRunning())
            simulator.kill();
    }

    /** devsim's bridge ids: 02-00-5e-20 and the last two bytes of the address. */
    static int64_t bridgeIDOf(int host) { return 0x02005e200200LL | (10 + host); }

    VTestNetwork network;
    juce::ChildProcess simulator;
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    std::unique_ptr<VIP232Service> service;
    VBridgeListener listener;
    bool ready = false;
};

juce::String vreadLine(juce::StreamingSocket& socket, int timeoutMs = 3000)
{
    juce::String text;
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    char character = 0;
    while (juce::Time::getMillisecondCounter() < deadline && ! text.endsWithChar('\r'))
        if (socket.waitUntilReady(true, 100) == 1 && socket.read(&character, 1, false) == 1)
            text += character;
    return text;
}
} // namespace

TEST(VSerialBridgeServiceTest, BridgesAreDiscoveredEveryPeriodAndTakeTheirSettings)
{
    SKIP_WITHOUT_NAMESPACES();
    VBridgeSite site(2);
    ASSERT_TRUE(site.ready);
    const auto first = VBridgeSite::bridgeIDOf(1), second = VBridgeSite::bridgeIDOf(2);
    // Discovery is periodic: every bridge answers each broadcast.
    ASSERT_TRUE(site.listener.waitFor([&] { return site.listener.answers[first] >= 3 && site.listener.answers[second] >= 3; }));
    EXPECT_GE(site.service->VgetDiscoveryCount(), 3);

    const auto bridge = site.listener.copyOf(first);
    ASSERT_NE(bridge, nullptr);
    EXPECT_EQ(bridge->VgetName(), "Bridge 11");
    EXPECT_EQ(bridge->VgetModelName(), "SB-1");
    EXPECT_EQ(bridge->VgetIP232Version(), "1.3");
    EXPECT_EQ(bridge->VgetIPText(), "192.0.2.11");
    EXPECT_EQ(bridge->VgetDevicePort(), 4001);
    EXPECT_EQ(bridge->VgetIP232Mode(), VIP232DeviceID::modeTCPServer);
    EXPECT_EQ(bridge->VgetBaudRate(), 9600);
    EXPECT_EQ(bridge->VgetIP232ID(), 11);

    // New settings for the first bridge only; the broadcast reaches both.
    bridge->VsetIP232Mode(VIP232DeviceID::modeTCPClient);
    bridge->VsetBaudRate(115200);
    bridge->VsetIP232Param(0x1b);
    const uint8_t target[4] = { 192, 0, 2, 10 };
    bridge->VsetTargetIP(target);
    bridge->VsetTargetPort(5600);
    ASSERT_TRUE(site.service->VsendIP232Config(*bridge));
    ASSERT_TRUE(site.listener.waitFor([&] { return site.listener.last[first]->VgetIP232Mode() == 1; }));
    const auto configured = site.listener.copyOf(first);
    EXPECT_EQ(configured->VgetBaudRate(), 115200);
    EXPECT_EQ(configured->VgetIP232Param(), 0x1b);
    EXPECT_EQ(configured->VgetTargetIPText(), "192.0.2.10");
    EXPECT_EQ(configured->VgetTargetPort(), 5600);
    EXPECT_EQ(site.listener.copyOf(second)->VgetIP232Mode(), VIP232DeviceID::modeTCPServer);

    // A baud rate the bridge does not know is refused: the bridge answers with what it keeps, the console logs it.
    juce::CriticalSection logLock;
    juce::StringArray logged;
    VDebugLog::VScopedSink sink([&](VDebugLogLevel, const juce::String& text) {
        const juce::ScopedLock scoped(logLock);
        logged.add(text);
    });
    const auto levelBefore = VDebugLog::getInstance().VgetLevel();
    VDebugLog::getInstance().VsetLevel(VDebugLogLevel::warning);
    configured->VsetBaudRate(4800);
    ASSERT_TRUE(site.service->VsendIP232Config(*configured));
    const bool refused = site.listener.waitFor([&] {
        const juce::ScopedLock scoped(logLock);
        return logged.joinIntoString("\n").contains("VIP232Service::VdatagramReceived: Settings refused");
    });
    VDebugLog::getInstance().VsetLevel(levelBefore);
    EXPECT_TRUE(refused);
    EXPECT_EQ(site.listener.copyOf(first)->VgetBaudRate(), 115200);
}

TEST(VSerialBridgeServiceTest, SerialTrafficPassesTheBridgeInBothModes)
{
    SKIP_WITHOUT_NAMESPACES();
    VBridgeSite site(1);
    ASSERT_TRUE(site.ready);
    const auto id = VBridgeSite::bridgeIDOf(1);
    ASSERT_TRUE(site.listener.waitFor([&] { return site.listener.answers[id] >= 1; }));

    // Mode 3: what a TCP client sends to the Ethernet port goes out of the serial port, and back.
    // The serial line connects first, so the bridge takes it no later than the client, whose bytes it reads only
    // once it has taken the client: nothing the client sends can come before the line is there.
    juce::StreamingSocket serialLine, client;
    ASSERT_TRUE(serialLine.connect("192.0.2.11", 7000, 2000));
    ASSERT_TRUE(client.connect("192.0.2.11", 4001, 2000));
    ASSERT_EQ(client.write("PWR ON\r", 7), 7);
    EXPECT_EQ(vreadLine(serialLine), "PWR ON\r");
    ASSERT_EQ(serialLine.write("OK\r", 3), 3);
    EXPECT_EQ(vreadLine(client), "OK\r");

    // Mode 1: what comes from the serial port goes to the target device over TCP.
    juce::StreamingSocket target;
    ASSERT_TRUE(target.createListener(5601, VTestNetwork::getHostAddress(0)));
    auto settings = site.listener.copyOf(id);
    settings->VsetIP232Mode(VIP232DeviceID::modeTCPClient);
    const uint8_t targetAddress[4] = { 192, 0, 2, 10 };
    settings->VsetTargetIP(targetAddress);
    settings->VsetTargetPort(5601);
    ASSERT_TRUE(site.service->VsendIP232Config(*settings));
    ASSERT_TRUE(site.listener.waitFor([&] { return site.listener.last[id]->VgetIP232Mode() == 1; }));
    ASSERT_EQ(serialLine.write("VOL 12\r", 7), 7);
    ASSERT_EQ(target.waitUntilReady(true, 3000), 1);
    const std::unique_ptr<juce::StreamingSocket> equipment(target.waitForNextConnection());
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(vreadLine(*equipment), "VOL 12\r");
}

TEST(VSerialBridgeServiceTest, DiscoveryBroadcastsReachOnlyTheTestNetwork)
{
    SKIP_WITHOUT_NAMESPACES();
    constexpr int port = 41500;
    // A listener on every address of the machine's own namespace, where the real interfaces are...
    juce::DatagramSocket outside(true);
    ASSERT_TRUE(outside.bindToPort(port));

    VTestNetwork network(2, "bcast");
    ASSERT_TRUE(network.isValid());
    // ...and one on the test network's second host.
    std::unique_ptr<juce::DatagramSocket> inside;
    {
        VScopedNetworkNamespaceEntry entry(network.getHost(1));
        ASSERT_TRUE(entry.isEntered());
        inside = std::make_unique<juce::DatagramSocket>(true);
        ASSERT_TRUE(inside->bindToPort(port));
    }

    {
        VScopedNetworkNamespaceEntry entry(network.getHost(0));
        ASSERT_TRUE(entry.isEntered());
        VIP232ServiceSettings settings;
        settings.port = port;
        settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
        settings.discoveryPeriodMs = 100;
        VFakeClock clock;
        VIP232Service service(settings, clock);
        VDeviceID console;
        ASSERT_TRUE(service.VstartService(console));
        // One broadcast at the start and one each period: the thread sends, then waits for the clock.
        for (int period = 1; period <= 4; ++period)
        {
            ASSERT_TRUE(vwaitUntil([&] { return clock.VnextDeadline() == VFakeClock::startTime + period * 100; }, 10000))
                << period;
            EXPECT_EQ(service.VgetDiscoveryCount(), period);
            clock.VadvanceBy(100);
        }
        ASSERT_TRUE(vwaitUntil([&] { return service.VgetDiscoveryCount() == 5; }, 10000));
        service.VstopService();
    }

    auto countDiscoveries = [](juce::DatagramSocket& socket) {
        int count = 0;
        uint8_t buffer[512];
        while (socket.waitUntilReady(true, 50) == 1)
        {
            const auto size = socket.read(buffer, sizeof(buffer), false);
            uint8_t command = 0;
            juce::MemoryBlock payload;
            if (size > 0 && VIP232Protocol::vdecodeDatagram(buffer, static_cast<size_t>(size), command, payload)
                && command == VIP232Protocol::commandDiscovery)
                ++count;
        }
        return count;
    };
    EXPECT_EQ(countDiscoveries(*inside), 5);
    EXPECT_EQ(countDiscoveries(outside), 0);
}

TEST(VSerialBridgeServiceTest, ServicesStopWellWithinTheirBoundWhileWaiting)
{
    SKIP_WITHOUT_NAMESPACES();
    VTestNetwork network(1, "stop");
    ASSERT_TRUE(network.isValid());
    VScopedNetworkNamespaceEntry entry(network.getHost(0));
    ASSERT_TRUE(entry.isEntered());

    // The bridge service waits 10 s between broadcasts and the 3rd-party service waits for nothing at all: both
    // threads must still end at once when stopped.
    VIP232ServiceSettings settings;
    settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
    VFakeClock clock;
    VIP232Service bridges(settings, clock);
    ASSERT_TRUE(bridges.VstartService(VDeviceID()));
    V3rdPartyService thirdParty;
    ASSERT_TRUE(thirdParty.VinitClients());
    thirdParty.VstartServiceThread();
    ASSERT_TRUE(vwaitUntil([&] { return clock.VblockedCount() == 1; }, 10000)); // the bridge thread waits its period
    ASSERT_TRUE(bridges.VisRunning());

    const auto start = juce::Time::getMillisecondCounter();
    bridges.VstopService();
    thirdParty.VstopServiceThread();
    thirdParty.VdeleteClients();
    EXPECT_LT(juce::Time::getMillisecondCounter() - start, static_cast<juce::uint32>(vscaledTimeMs(1000)));
    EXPECT_FALSE(bridges.VisRunning());
    EXPECT_EQ(bridges.VgetDiscoveryCount(), 1);
}
