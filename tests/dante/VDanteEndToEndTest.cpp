// The Dante control end to end in network namespaces: a private avahi-daemon serves the test network, dantesim
// is a routing device on the remote host advertised through it, dantemonitor runs as the host's monitoring service
// and learns the device through DNS-SD and ARCP, and the console's facade with its three threads runs on the
// daemon's host. The device comes online at a recording network listener with its keep-alive subscription
// confirmed; once it goes silent, the first ping and ten retries time out and it is dropped, reported offline once.

#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteSimProcess.h"

#include <gtest/gtest.h>

#include <atomic>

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
