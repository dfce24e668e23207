#include "VDanteProxyTestSupport.h"
#include "proxy/VDeviceActionCodes.h"
#include "proxy/VIP232DeviceProxy.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
class VDanteDeviceProxyTest : public VDanteProxyFixture
{
protected:
    void SetUp() override
    {
        VDanteProxyFixture::SetUp();
        auto identity = std::make_unique<VDanteDeviceID>();
        identity->VsetID(0x001dc1010203);
        identity->VsetName("stagebox");
        proxy = std::make_unique<VDanteDeviceProxy>(std::move(identity));
        proxy->VobjectInitialize();
        proxy->addActionListener(&recorder);
    }
    void TearDown() override
    {
        proxy->removeActionListener(&recorder);
        proxy.reset();
        VDanteProxyFixture::TearDown();
    }

    /** Two interfaces reported, both links down. */
    void vgiveTwoInterfaces()
    {
        const uint8_t mac[6] { 0, 0x1d, 0xc1, 1, 2, 3 };
        proxy->VdeviceInterfaceUpdateHandler(2, 0, mac, 0x0a00000a);
        proxy->VdeviceInterfaceUpdateHandler(2, 1, mac, 0x0b00000a);
        vdrain(recorder);
    }

    std::unique_ptr<VDanteDeviceProxy> proxy;
    VActionRecorder recorder;
};

TEST_F(VDanteDeviceProxyTest, AnswersItsKindAndStartsWithServoStateNone)
{
    EXPECT_EQ(proxy->VgetNetworkViewCardID(), 410007);
    EXPECT_EQ(proxy->VgetDeviceIconName(), "device_dante_png");
    EXPECT_EQ(proxy->VgetDanteClockServoState(), 6);
    EXPECT_TRUE(proxy->VgetDanteClockServoStateName().isEmpty());
    proxy->VdeviceClockingUpdate(3, true, 1, 2, 3);
    EXPECT_EQ(proxy->VgetDanteClockServoStateName(), "SYNC");
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "I" });
}

TEST_F(VDanteDeviceProxyTest, ASecondIdenticalUpdateSendsNothing)
{
    vgiveTwoInterfaces();
    const std::vector<std::function<void()>> updates {
        [&] { proxy->VdeviceManufacturerVersionsUpdate("stagebox", "V", 1, "T", 2, "3.0"); },
        [&] { proxy->VdeviceInterfaceDetailUpdate(1, 0x00ffffff, 0x0100000a, 0x0200000a, false); },
        [&] { proxy->VdeviceVersionsUpdate("M", "1.2", "3.4", 0x11); },
        [&] { proxy->VdeviceEncodingUpdate(24, { 16, 24 }); },
        [&] { proxy->VdeviceClockingStateUpdate(0, 9); },
        [&] { proxy->VdeviceIfstatUpdate(1, 1, 2, 3, 4, 5); },
        [&] { proxy->VdeviceUnicastPerformanceUpdate(1000, 16, 2000); },
        [&] { proxy->VdeviceNumberOfDanteIOUpdate(16, 8); },
    };
    for (size_t index = 0; index < updates.size(); ++index)
    {
        SCOPED_TRACE(index);
        updates[index]();
        EXPECT_EQ(vdrain(recorder).size(), 1);
        updates[index]();
        EXPECT_TRUE(vdrain(recorder).isEmpty());
    }
    EXPECT_EQ(proxy->VgetDanteIfstatRxUtilitization(1), 4);
    EXPECT_EQ(proxy->VgetDanteDeviceClockStateName(0), "SLAVE");
}

TEST_F(VDanteDeviceProxyTest, ANewRateListWithTheSameRateIsStoredSilently)
{
    proxy->VdeviceSampleRateUpdate(48000, { 48000 });
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "o" });
    proxy->VdeviceSampleRateUpdate(48000, { 44100, 48000, 96000 });
    EXPECT_TRUE(vdrain(recorder).isEmpty());
    EXPECT_EQ(proxy->VgetDanteAvailableSamplingRates().size(), 3);
}

TEST_F(VDanteDeviceProxyTest, LinksDecideOnlineAndTheStatisticsTimerFollows)
{
    vgiveTwoInterfaces();
    proxy->VdeviceInterfaceOnlineStatusUpdateHandler(1, true, 1000);
    EXPECT_TRUE(proxy->VisProxyOnline());
    EXPECT_TRUE(proxy->VisDeviceReady());
    EXPECT_TRUE(proxy->VisIfstatTimerRunning());
    EXPECT_EQ(vdrain(recorder), (juce::StringArray { "n", "l", "b" }));

    proxy->VdeviceInterfaceOnlineStatusUpdateHandler(0, true, 1000);
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "n" });
    proxy->VdeviceInterfaceOnlineStatusUpdateHandler(0, false, 1000);
    proxy->VdeviceInterfaceOnlineStatusUpdateHandler(1, false, 1000);
    EXPECT_EQ(vdrain(recorder), (juce::StringArray { "n", "n", "l", "b" }));
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_FALSE(proxy->VisIfstatTimerRunning());
}

TEST_F(VDanteDeviceProxyTest, InterfacesBeyondTheReportedCountAreRefused)
{
    VLogCapture log;
    const uint8_t mac[6] { 0, 0x1d, 0xc1, 1, 2, 3 };
    proxy->VdeviceInterfaceUpdateHandler(1, 0, mac, 0x0a00000a);
    vdrain(recorder);
    proxy->VdeviceInterfaceOnlineStatusUpdateHandler(1, true, 1000);
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VdeviceInterfaceOnlineStatusUpdateHandler: trying to set non-exists "
                              "interface number : 1. Aborted!"));
    EXPECT_EQ(proxy->VgetDanteInterfaceSpeed(2), 0);
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VgetDanteInterfaceSpeed: Invalid interface Number 2"));
}

TEST_F(VDanteDeviceProxyTest, AnInterfaceCountOfThreeIsClampedAndTheInterfaceStored)
{
    VLogCapture log;
    const uint8_t mac[6] { 0, 0x1d, 0xc1, 9, 8, 7 };
    proxy->VdeviceInterfaceUpdateHandler(3, 1, mac, 0x0501a8c0);
    EXPECT_EQ(proxy->VgetDanteNumInterface(), 2);
    EXPECT_EQ(proxy->VgetDanteDeviceMac(1)[3], 9);
    const auto ip = proxy->VgetDanteDeviceIp(1);
    EXPECT_EQ(juce::String(ip[0]) + "." + juce::String(ip[1]) + "." + juce::String(ip[2]) + "." + juce::String(ip[3]), "192.168.1.5");
    EXPECT_EQ(vdrain(recorder), (juce::StringArray { "m", "o" }));
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VdeviceInterfaceUpdateHandler: max interface too large : 3"));
}

TEST_F(VDanteDeviceProxyTest, ARequestGivesOneUpperCaseCodeWhenTheDeviceConfirmsIt)
{
    VLogCapture log;
    proxy->VdeviceNumberOfDanteIOUpdate(8, 8);
    vdrain(recorder);
    const juce::String facadeText = "VDanteBase::VconfigSetDeviceReceiveChannelMute: Cannot obtain dante device:stagebox";

    proxy->VconfigSetDeviceReceiveChannelMute(3, true); // already muted: nothing reaches the facade
    EXPECT_FALSE(log.Vcontains(facadeText));
    proxy->VconfigSetDeviceReceiveChannelMute(3, false);
    EXPECT_TRUE(log.Vcontains(facadeText));
    EXPECT_FALSE(proxy->VgetDanteReceiveChannelMuteState(3));
    EXPECT_TRUE(vdrain(recorder).isEmpty()) << "the request itself sends no code";

    proxy->VdeviceDanteReceiveChannelInfoChanged(3, 0, false);
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "E@3" });
    proxy->VdeviceDanteReceiveChannelInfoChanged(3, 0, false);
    EXPECT_TRUE(vdrain(recorder).isEmpty());
}

TEST_F(VDanteDeviceProxyTest, ChannelsOutsideTheTablesOrTheCountsAreRefused)
{
    VLogCapture log;
    proxy->VdeviceNumberOfDanteIOUpdate(2, 2);
    vdrain(recorder);
    proxy->VdeviceDanteReceiveChannelConnectionChanged(128, "01@desk");
    proxy->VdeviceDanteTransmitChannelNameChanged(128, "01", "");
    EXPECT_TRUE(vdrain(recorder).isEmpty());
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VdeviceDanteReceiveChannelConnectionChanged: Invalid In Channel 128"));
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VdeviceDanteTransmitChannelNameChanged: Invalid Out Channel 128"));

    proxy->VdeviceDanteTransmitChannelNameChanged(5, "06", "");
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "q@5" });
    EXPECT_TRUE(proxy->VgetDanteTransmitChannelName(5).isEmpty()) << "channel 5 is beyond the two transmit channels";
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VgetDanteTransmitChannelName: Invalid Output Channel Number 5"));
    EXPECT_TRUE(proxy->VgetDanteReceiveChannelMuteState(2));
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxy->VgetDanteReceiveChannelMuteState: Invalid Input Channel Number 2"));
    EXPECT_EQ(proxy->VgetDanteTransmitChannelNames()[5], "06");
}

TEST_F(VDanteDeviceProxyTest, TheStatisticsPollAsksOnlyWhileOnlineAndPolling)
{
    VLogCapture log;
    const juce::String query = "VDanteBase::VsendDeviceIfstatQuery: Cannot obtain destination device :stagebox";
    vgiveTwoInterfaces();
    proxy->VpollInterfaceStatistics();
    proxy->VsetIfstatPolling(true);
    proxy->VpollInterfaceStatistics();
    EXPECT_FALSE(log.Vcontains(query)) << "offline";
    proxy->VdeviceInterfaceOnlineStatusUpdateHandler(0, true, 100);
    proxy->VpollInterfaceStatistics();
    EXPECT_TRUE(log.Vcontains(query));
}

TEST_F(VDanteDeviceProxyTest, AnIdentityOfAnotherKindMakesTheUpdatesDoNothing)
{
    VDanteDeviceProxy plain(std::make_unique<VDeviceID>());
    VActionRecorder plainRecorder;
    plain.addActionListener(&plainRecorder);
    plain.VdeviceNumberOfDanteIOUpdate(4, 4);
    plain.VdeviceManufacturerVersionsUpdate("x", "V", 1, "T", 2, "1");
    EXPECT_EQ(plain.VgetDanteNumIn(), 0);
    EXPECT_EQ(plain.VgetDeviceMAC(), nullptr);
    EXPECT_TRUE(vdrain(plainRecorder).isEmpty());
    plain.removeActionListener(&plainRecorder);
}

// Reports on two Dante threads while the message thread reads every table and text: the data lock keeps the
// copies whole (run under ThreadSanitizer by the test script).
TEST_F(VDanteDeviceProxyTest, ReportsOnDanteThreadsAndReadsOnTheMessageThreadDoNotRace)
{
    proxy->VdeviceNumberOfDanteIOUpdate(128, 128);
    std::atomic<bool> stop { false };
    auto reporter = [&](int seed) {
        for (int round = 0; ! stop.load() && round < 2000; ++round)
        {
            const int channel = (round * 7 + seed) % 128;
            proxy->VdeviceDanteTransmitChannelNameChanged(channel, "tx" + juce::String(round), "label" + juce::String(seed));
            proxy->VdeviceDanteReceiveChannelConnectionChanged(channel, juce::String(round) + "@desk");
            proxy->VdeviceManufacturerVersionsUpdate("stagebox", "Vendor" + juce::String(round % 3), seed, "T", 2, "1");
            proxy->VdeviceIfstatUpdate(0, round, round, round, round, (uint16_t) round);
        }
    };
    std::thread first(reporter, 1), second(reporter, 2);
    for (int round = 0; round < 300; ++round)
    {
        EXPECT_EQ(proxy->VgetDanteTransmitChannelNames().size(), 128);
        juce::ignoreUnused(proxy->VgetDanteReceiveConnectionName(round % 128), proxy->VgetDanteVendorName(),
                           proxy->VgetDanteDeviceName(), proxy->VgetDanteIfstatTxErrorCount(0));
        proxy->VconfigSetDeviceTransmitChannelMute(round % 128, round % 2 == 0);
    }
    stop.store(true);
    first.join();
    second.join();
}
} // namespace

// The factory's typed helper with a subject its creator takes over: the identity passes to whatever the factory
// builds (an object of another class than asked for takes it along when it is deleted at once) and stays with
// the caller only when the id is refused; under AddressSanitizer a wrong hand-over shows as a leak or a double
// delete.
TEST(VDanteDeviceProxyCreation, TheIdentityPassesToWhatTheFactoryBuildsAndStaysWhenTheIdIsRefused)
{
    const auto identityNamed = [](const char* name) {
        auto identity = std::make_unique<VDanteDeviceID>();
        identity->VsetName(name);
        return identity;
    };
    constexpr int32_t danteProxy = VDanteDeviceProxyManager::danteProxyTypeID;

    auto identity = identityNamed("stagebox");
    const auto proxy = vcreateObjectAs<VDanteDeviceProxy>(danteProxy, nullptr, identity);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(identity, nullptr);
    EXPECT_EQ(proxy->VgetDanteDeviceName(), "stagebox");

    identity = identityNamed("amplifier");
    EXPECT_EQ(vcreateObjectAs<VIP232DeviceProxy>(danteProxy, nullptr, identity), nullptr);
    EXPECT_EQ(identity, nullptr);

    identity = identityNamed("refused");
    auto* kept = identity.get();
    juce::String diagnostic;
    EXPECT_EQ(vcreateObjectAs<VDanteDeviceProxy>(52, nullptr, identity, &diagnostic), nullptr);
    EXPECT_EQ(identity.get(), kept);
    EXPECT_EQ(diagnostic, "VBaseObject->VcreateObject: Unknown object ID 52");
}
