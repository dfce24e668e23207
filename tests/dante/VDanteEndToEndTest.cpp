// The Dante control end to end in network namespaces: a private avahi-daemon serves the test network, dantesim
// is a routing device on the remote host advertised through it, dantemonitor runs as the host's monitoring service
// and learns the device through DNS-SD and ARCP, and the console's facade with its three threads runs on the
// daemon's host. The device comes online at a recording network listener with its keep-alive subscription
// confirmed; once it goes silent, the first ping and ten retries time out and it is dropped, reported offline once.
// Two devices on hosts of their own report what identifies them, as the network view's cards show it: the
// manufacturer, model and product version, the versions, the clock state and each its own host's MAC.

#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteSimProcess.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace
{
    struct PingTimeOuts : VDanteProcessorListener
    {
        std::atomic<int> count { 0 };
        void VdanteBrowseDeviceNodeChangedHandler(const juce::String&, int) override {}
        void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice*, int kind) override
        {
            if (kind == VDanteRouteProcessor::kindPing)
                ++count;
        }
    };

    class DanteEndToEnd : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (!VAvahiTestDaemon::isAvailable())
                GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
            daemon = std::make_unique<VAvahiTestDaemon>();
            ASSERT_TRUE(daemon->isRunning()) << daemon->getFailure();
        }

        void TearDown() override
        {
            facade.stop();
            daemon.reset();
        }

        std::unique_ptr<VAvahiTestDaemon> daemon;
        VDanteFacadeFixture facade;
    };
}

TEST_F(DanteEndToEnd, ADeviceComesOnlineThroughDnsSdAndTheServiceAndElevenPingTimeOutsDropIt)
{
    const auto remote = VAvahiTestDaemon::getRemoteAddress();
    auto sim = std::make_unique<VDanteSimProcess>(
        juce::StringArray { "--address", remote, "--port", "4460", "--name", "SimStage", "--tx", "4", "--rx", "2" },
        &daemon->getRemoteNamespace());
    ASSERT_TRUE(sim->isReady());
    ASSERT_TRUE(daemon->advertiseRoutingDevice("SimStage", "simstage", remote, 4460,
                                               { "arcp_vers=2.7.19", "arcp_min=2.0.0", "router_vers=3.1.0",
                                                 "mf=_00001DC1", "model=SIM4" }));
    // The service on the daemon's host, on its usual port of that host's loopback, browsing the private daemon.
    VDanteSimProcess service("dantemonitor", { "--port", "8900" }, &daemon->getDaemonNamespace());
    ASSERT_TRUE(service.isReady());

    PingTimeOuts timeOuts;
    {
        // The three threads are made here and so live in the daemon's namespace.
        VScopedNetworkNamespaceEntry inside(daemon->getDaemonNamespace());
        ASSERT_TRUE(inside.isEntered());
        facade.start(8900, true);
    }
    VDanteRouteProcessor::getInstance()->VaddListener(&timeOuts);

    ASSERT_TRUE(vwaitFor([&] { return facade.network.isOnline("SimStage"); }, 60000));
    auto device = VDanteFacadeFixture::device("SimStage");
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(vwaitFor([&] { return device->keepAliveSubscribed.load(); }, 10000));
    EXPECT_TRUE(vwaitFor([] { return VDanteConmonProcessor::getInstance()->hasSubscriptionRecord("SimStage"); }, 5000));
    EXPECT_FALSE(device->VhasPlaceholderID()); // its id is the MAC the service reported
    {
        const std::lock_guard<std::mutex> hold(facade.network.lock);
        EXPECT_EQ(facade.network.addresses["SimStage"], htonl(0xC0000202)); // 192.0.2.2, learned through DNS-SD
    }
    EXPECT_EQ(device->rxChannelCount, 2);
    EXPECT_EQ(facade.errors.count(VDanteSystemErrorListener::warning), 0);

    // Silent: the next ping (the browse's or one asked for) and its ten retries time out; then it is gone.
    sim.reset();
    const int before = timeOuts.count;
    VDanteBase::getInstance()->vcheckForNewModifiedDevice("SimStage");
    ASSERT_TRUE(vwaitFor([&] { return facade.network.reportsOf("SimStage", false) > 0; }, 90000));
    EXPECT_EQ(timeOuts.count - before, 11);
    EXPECT_EQ(facade.network.reportsOf("SimStage", false), 1);
    EXPECT_EQ(VDanteFacadeFixture::device("SimStage"), nullptr);
    VDanteRouteProcessor::getInstance()->VremoveListener(&timeOuts);
}

TEST_F(DanteEndToEnd, DevicesOnTheirOwnHostsReportTheirIdentityVersionsClockAndOwnMacs)
{
    struct Device
    {
        const char* name;
        const char* address;
        int port;
        juce::StringArray identity; // the simulator's arguments for it; none: its defaults
        std::string reported;       // "vendor|model|product version"
    };
    std::vector<Device> devices {
        { "SimStage", "192.0.2.21", 4461, { "--manufacturer", "Stage Works", "--model", "SB-16", "--version", "2.10.300" },
          "Stage Works|SB-16|2.10.300" },
        { "SimAmp", "192.0.2.22", 4462, {}, "Simulated Audio|SIM4|1.2.3" },
    };
    std::vector<std::unique_ptr<VTestNetworkNamespace>> hosts;
    std::vector<std::unique_ptr<VDanteSimProcess>> sims;
    for (const auto& device : devices)
    {
        hosts.push_back(std::make_unique<VTestNetworkNamespace>("dante"));
        ASSERT_TRUE(hosts.back()->isValid());
        ASSERT_TRUE(daemon->joinHost(*hosts.back(), juce::String(device.address) + "/24"));
        juce::StringArray arguments { "--address", device.address, "--port", juce::String(device.port), "--name",
                                      device.name, "--tx", "2", "--rx", "2" };
        arguments.addArray(device.identity);
        sims.push_back(std::make_unique<VDanteSimProcess>(arguments, hosts.back().get()));
        ASSERT_TRUE(sims.back()->isReady()) << device.name;
        ASSERT_TRUE(daemon->advertiseRoutingDevice(device.name, juce::String(device.name).toLowerCase(), device.address,
                                                   device.port, { "arcp_vers=2.7.19", "arcp_min=2.0.0",
                                                                  "router_vers=3.1.0" }));
    }
    VDanteSimProcess service("dantemonitor", { "--port", "8900" }, &daemon->getDaemonNamespace());
    ASSERT_TRUE(service.isReady());
    {
        VScopedNetworkNamespaceEntry inside(daemon->getDaemonNamespace());
        ASSERT_TRUE(inside.isEntered());
        facade.start(8900, true);
    }

    auto& network = facade.network;
    for (size_t index = 0; index < devices.size(); ++index)
    {
        const auto& device = devices[index];
        SCOPED_TRACE(device.name);
        ASSERT_TRUE(vwaitFor([&] { return network.isOnline(device.name); }, 60000));
        EXPECT_TRUE(vwaitFor([&] { return network.reportOf(network.identities, device.name) == device.reported; }, 20000))
            << network.reportOf(network.identities, device.name);
        EXPECT_TRUE(vwaitFor([&] { return network.reportOf(network.versions, device.name) == "DSIM|4.2.1.3|4.2.1.3"; }, 20000))
            << network.reportOf(network.versions, device.name);
        // SYNC, not the preferred master, its one port a SLAVE
        EXPECT_TRUE(vwaitFor([&] { return network.reportOf(network.clocks, device.name) == "servo 3 master 0 port 9"; }, 20000))
            << network.reportOf(network.clocks, device.name);
        in_addr address {};
        ASSERT_EQ(::inet_pton(AF_INET, device.address, &address), 1);
        EXPECT_TRUE(vwaitFor([&] {
            const std::lock_guard<std::mutex> hold(network.lock);
            return network.addresses[device.name] == address.s_addr;
        }, 20000)) << "its own host's address";
        const auto mac = hosts[index]->getMacOfAddress(device.address).toStdString();
        ASSERT_FALSE(mac.empty());
        EXPECT_TRUE(vwaitFor([&] { return network.reportOf(network.macs, device.name) == mac; }, 20000))
            << network.reportOf(network.macs, device.name) << " is not its host's " << mac;
    }
}
