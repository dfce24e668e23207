// The Dante facade with its three threads on loopback: tools/dantemonitor as the monitoring service, tools/dantesim
// as the devices, the routing devices resolved by the test. A device comes online at the network listener with its
// keep-alive subscribed; configuration commands return at once; the 97th subscription is refused; without the
// service the console warns once and goes on; lost answers free the client's records.

#include "dante/VDanteBrowseProcessor.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteSimProcess.h"
#include "net/VFakeClock.h"
#include "support/VTestDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
    juce::StringArray serviceArguments(int port, const juce::StringArray& devices)
    {
        juce::StringArray arguments { "--no-browse", "--port", juce::String(port) };
        for (const auto& device : devices)
            arguments.addArray({ "--device", device });
        return arguments;
    }

    /** The longest a call of every configuration command takes on the calling thread, in milliseconds. */
    double slowestCommand(VDanteBase& base, const juce::String& name, int rounds)
    {
        double slowest = 0;
        auto timed = [&slowest](const std::function<void()>& call) {
            const auto started = juce::Time::getMillisecondCounterHiRes();
            call();
            slowest = std::max(slowest, juce::Time::getMillisecondCounterHiRes() - started);
        };
        for (int round = 0; round < rounds; ++round)
        {
            timed([&] { base.VconfigSetDeviceTransmitChannelEnable(name, 0, round % 2 == 0); });
            timed([&] { base.VconfigSetDeviceTransmitChannelMute(name, 1, true); });
            timed([&] { base.VconfigSetDeviceReceiveChannelMute(name, 1, false); });
            timed([&] { base.VconfigSetDeviceTransmitChannelLabel(name, 2, "Vocal", "Old"); });
            timed([&] { base.VconfigSetDeviceReceiveChannelName(name, 6, ""); });
            timed([&] { base.VconfigConnectDeviceReceiveChannel(name, 1, "Mixer", "Out3"); });
            timed([&] { base.VconfigClearDeviceReceiveChannel(name, 2); });
            timed([&] { base.VconfigDeviceUnicastPerformance(name, 1000, 16); });
            timed([&] { base.VconfigSamplingRate(name, 48000); });
            timed([&] { base.VconfigEncodingFormat(name, 24); });
            timed([&] { base.VconfigClockingSlaveOnly(name, true); });
            timed([&] { base.VconfigClockingPerferredMaster(name, false); });
            timed([&] { base.VsendDeviceIfstatQuery(name); });
            timed([&] { base.VsendDeviceIfstatClearError(name); });
            timed([&] { base.VsendDeviceIdentify(name); });
        }
        return slowest;
    }

    struct DanteFacade : ::testing::Test
    {
        VFakeClock clock; // outlives the facade, for a test that gives it to the monitoring processor
        VDanteFacadeFixture facade;
        int port = vfreeUdpPort();
    };
}

TEST_F(DanteFacade, ADeviceComesOnlineThroughTheServiceAndCommandsNeverHoldTheCaller)
{
    VDanteSimProcess sim({ "--address", "127.0.66.70", "--name", "Stage", "--tx", "4", "--rx", "4" });
    VDanteSimProcess service("dantemonitor", serviceArguments(port, { "Stage=127.0.66.70/00:1d:c1:12:34:56" }));
    ASSERT_TRUE(sim.isReady());
    ASSERT_TRUE(service.isReady());
    facade.resolveAs("Stage", "127.0.66.70");
    facade.start(port);
    VDanteFacadeFixture::browseAdds("Stage");

    ASSERT_TRUE(vwaitFor([&] { return facade.network.isOnline("Stage"); }, 15000));
    auto device = VDanteFacadeFixture::device("Stage");
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(vwaitFor([&] { return device->keepAliveSubscribed.load(); }, 5000));
    EXPECT_TRUE(VDanteConmonProcessor::getInstance()->hasSubscriptionRecord("Stage"));
    EXPECT_EQ(device->getDeviceID(), 0x001DC1123456u);
    {
        const std::lock_guard<std::mutex> hold(facade.network.lock);
        EXPECT_EQ(facade.network.addresses["Stage"], htonl(0x7F004246));
    }
    // A browse add of a known, online device makes no second device and no new queries, only a ping, whose
    // answer reports it online once more.
    const auto sent = VDanteConmonProcessor::getInstance()->getControlMessagesSent();
    ASSERT_TRUE(vwaitFor([] { return VDanteConmonProcessor::getInstance()->getQueuedCommands() == 0; }, 15000));
    VDanteFacadeFixture::browseAdds("Stage");
    EXPECT_EQ(VDanteProcessDeviceList::getInstance()->size(), 1);
    EXPECT_EQ(VDanteConmonProcessor::getInstance()->getQueuedCommands(), 0);
    EXPECT_TRUE(vwaitFor([&] { return facade.network.reportsOf("Stage", true) == 2; }, 10000));
    EXPECT_GE(VDanteConmonProcessor::getInstance()->getControlMessagesSent(), sent);

    // Every command returns at once, however many wait for the device's answers.
    const double slowest = slowestCommand(*VDanteBase::getInstance(), "Stage", 5);
    std::cout << "[ figures  ] slowest configuration command call: " << slowest << " ms" << std::endl;
    EXPECT_LT(slowest, 50.0);

    // The subscription reaches the device and is read back once the device reports a receive change.
    auto* routing = VDanteRouteProcessor::getInstance();
    auto routingIdle = [routing] { return routing->getQueuedCommands() == 0 && routing->getRequestsInFlight() == 0; };
    ASSERT_TRUE(vwaitFor(routingIdle, 30000)) << routing->getQueuedCommands() << " queued, " << routing->getRequestsInFlight()
                                               << " in flight, pending " << device->VhasPendingRoutingRequest();
    VDanteBase::getInstance()->VconfigConnectDeviceReceiveChannel("Stage", 0, "Mixer", "Out3");
    ASSERT_TRUE(vwaitFor(routingIdle, 10000));
    VDanteBase::getInstance()->VdanteDeviceRxChannelChangeHandler(device.get());
    ASSERT_TRUE(vwaitFor([&] { return facade.network.subscriptionOf("Stage", 0) == "Out3@Mixer"; }, 10000));

    // A command for a name that is not in the list queues nothing.
    ASSERT_TRUE(vwaitFor([] { return VDanteConmonProcessor::getInstance()->getQueuedCommands() == 0; }, 15000));
    VDanteBase::getInstance()->VsendDeviceIdentify("Nobody");
    VDanteBase::getInstance()->VconfigSetDeviceTransmitChannelMute("Nobody", 0, true);
    EXPECT_EQ(VDanteConmonProcessor::getInstance()->getQueuedCommands(), 0);
    EXPECT_EQ(VDanteRouteProcessor::getInstance()->getQueuedCommands(), 0);

    // Renaming drops the old name at once; the device comes back under its new name through the browse.
    VDanteBase::getInstance()->VconfigSetDeviceName("Stage", "Stage2");
    EXPECT_EQ(facade.network.reportsOf("Stage", false), 1);
    EXPECT_EQ(VDanteFacadeFixture::device("Stage"), nullptr);
}

TEST_F(DanteFacade, TheNinetySeventhSubscriptionIsRefused)
{
    juce::StringArray devices;
    for (int i = 1; i <= 97; ++i)
        devices.add("d" + juce::String(i) + "=127.0.67." + juce::String(i));
    VDanteSimProcess service("dantemonitor", serviceArguments(port, devices));
    ASSERT_TRUE(service.isReady());
    facade.start(port);
    ASSERT_TRUE(vwaitFor([] { return VDanteConmonProcessor::getInstance()->isConnected(); }, 5000));
    for (int i = 1; i <= 97; ++i)
        VDanteFacadeFixture::browseAdds("d" + juce::String(i));

    auto subscribed = [] {
        int count = 0;
        for (auto* device : VDanteProcessDeviceList::getInstance()->VgetAllDevices())
            count += device->keepAliveSubscribed ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(vwaitFor([&] { return subscribed() == 96 && VDanteConmonProcessor::getInstance()->getSlotsInUse() == 0
                                   && VDanteConmonProcessor::getInstance()->hasSubscriptionRecord("d96"); },
                         30000))
        << subscribed();
    juce::Thread::sleep(500);
    EXPECT_EQ(subscribed(), 96);
    EXPECT_FALSE(VDanteFacadeFixture::device("d97")->keepAliveSubscribed);
    EXPECT_FALSE(VDanteConmonProcessor::getInstance()->hasSubscriptionRecord("d97"));
    EXPECT_TRUE(VDanteConmonProcessor::getInstance()->hasSubscriptionRecord("d1"));
}

TEST_F(DanteFacade, WithoutTheServiceTheConsoleWarnsOnceAndKeepsWorking)
{
    auto* monitoring = VDanteConmonProcessor::getInstance();
    monitoring->VsetClock(clock);
    facade.start(port); // nothing listens there
    // A try a second, not a spin on the dead socket. Without a connection the thread looks every 200 ms of the
    // clock, and a wait that ends 200 ms after the clock's time shows that it has looked since the clock moved.
    auto waitingAfter = [&](int attempts) {
        return vwaitUntil([&] {
            return monitoring->getConnectAttempts() == attempts && clock.VnextDeadline() == clock.VnowMs() + 200;
        }, 10000);
    };
    for (int attempt = 1; attempt <= 3; ++attempt)
    {
        ASSERT_TRUE(waitingAfter(attempt)) << monitoring->getConnectAttempts();
        clock.VadvanceBy(VDanteConmonProcessor::reconnectDelayMs - 1);
        ASSERT_TRUE(waitingAfter(attempt)) << "a try before the second was over";
        clock.VadvanceBy(200);
    }
    ASSERT_TRUE(waitingAfter(4));
    EXPECT_EQ(facade.errors.count(VDanteSystemErrorListener::warning), 1);
    EXPECT_EQ(facade.errors.count(VDanteSystemErrorListener::fatal), 0);
    EXPECT_TRUE(VDanteBrowseProcessor::getInstance()->isThreadRunning());
    EXPECT_TRUE(VDanteRouteProcessor::getInstance()->isThreadRunning());

    // Devices are still taken in; their commands return at once and wait for the service.
    VDanteFacadeFixture::browseAdds("Amp");
    EXPECT_LT(slowestCommand(*VDanteBase::getInstance(), "Amp", 5), 50.0);

    // Once the service runs, monitoring begins without a second report; the clock moves 10 ms at each look.
    VDanteSimProcess service("dantemonitor", serviceArguments(port, { "Amp=127.0.68.1" }));
    ASSERT_TRUE(service.isReady());
    auto whileTheClockRuns = [&](const std::function<bool()>& condition) {
        return vwaitUntil([&] {
            clock.VadvanceBy(10);
            return condition();
        }, 30000);
    };
    clock.VadvanceBy(VDanteConmonProcessor::reconnectDelayMs + 200); // the next try's time and the thread's look
    ASSERT_TRUE(whileTheClockRuns([monitoring] { return monitoring->isConnected(); }));
    EXPECT_TRUE(whileTheClockRuns([] { return VDanteFacadeFixture::device("Amp")->keepAliveSubscribed.load(); }));
    EXPECT_EQ(facade.errors.count(VDanteSystemErrorListener::warning), 1);
}

TEST_F(DanteFacade, EnvironmentFailureIsReportedAndNothingStarts)
{
    VDanteBase::getInstance()->VsetEnvironmentSetUp([](aud_env**) { return AUD_ERR_NOMEMORY; });
    facade.start(port);
    EXPECT_EQ(facade.errors.count(VDanteSystemErrorListener::fatal), 1);
    {
        const std::lock_guard<std::mutex> hold(facade.errors.lock);
        EXPECT_EQ(facade.errors.reports[0].second, "Error setting up Dante Environment! Do you want to exit application?");
    }
    EXPECT_FALSE(VDanteConmonProcessor::getInstance()->isThreadRunning());
    EXPECT_FALSE(VDanteRouteProcessor::getInstance()->isThreadRunning());
    facade.stop(); // ends cleanly
}
