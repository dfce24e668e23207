#include "VDanteProxyTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
using Manager = VDanteDeviceProxyManager;
constexpr int64_t firstPlaceholder = Manager::placeholderIDBase;

class VDanteDeviceProxyManagerTest : public VDanteProxyFixture
{
};

TEST_F(VDanteDeviceProxyManagerTest, NameThenIDGivesOneProxyAndFreesThePlaceholder)
{
    manager->VdeviceManufacturerVersionsUpdateHandler("stagebox", "Vendor", 1, "Type", 2, "1.0");
    auto* proxy = manager->VgetDeviceProxyByName("stagebox");
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->VgetDanteDeviceID(), firstPlaceholder) << "the first placeholder is 2^48";
    EXPECT_EQ(manager->VgetDeviceProxyByID(firstPlaceholder), nullptr) << "placeholders stay out of the id map";

    const uint8_t mac[6] { 0, 0x1d, 0xc1, 1, 2, 3 };
    manager->VdeviceInterfaceUpdateHandler("stagebox", 0x1dc1010203, 1, 0, mac, 0x0100a8c0);
    EXPECT_EQ(manager->VgetDeviceProxyByID(0x1dc1010203), proxy);
    EXPECT_EQ(proxy->VgetDanteDeviceID(), 0x1dc1010203);
    EXPECT_EQ(manager->VgetProxyCount(), 1);

    manager->VdeviceOnlineStatusChangedHandler("desk", false);
    EXPECT_EQ(manager->VgetDeviceProxyByName("desk")->VgetDanteDeviceID(), firstPlaceholder) << "released and handed out again";
}

TEST_F(VDanteDeviceProxyManagerTest, TheAnnouncementComesOnceWhicheverOfIDAndCountsComesSecond)
{
    const uint8_t mac[6] { 0, 0x1d, 0xc1, 1, 2, 3 };
    for (const bool countsFirst : { true, false })
    {
        SCOPED_TRACE(countsFirst);
        SetUp();
        manager->VdeviceOnlineStatusChangedHandler("stagebox", true);
        if (countsFirst)
            manager->VdeviceNumberOfDanteIOUpdateHandler("stagebox", 8, 8);
        else
            manager->VdeviceInterfaceUpdateHandler("stagebox", 0x1dc1010203, 1, 0, mac, 1);
        EXPECT_TRUE(listener.added.isEmpty());
        if (countsFirst)
            manager->VdeviceInterfaceUpdateHandler("stagebox", 0x1dc1010203, 1, 0, mac, 1);
        else
            manager->VdeviceNumberOfDanteIOUpdateHandler("stagebox", 8, 8);
        manager->VdeviceInterfaceUpdateHandler("stagebox", 0x1dc1010203, 1, 0, mac, 1);
        manager->VdeviceNumberOfDanteIOUpdateHandler("stagebox", 8, 8);
        manager->VdeviceInterfaceOnlineStatusUpdateHandler("stagebox", 0x1dc1010203, 0, true, 100);
        ASSERT_EQ(listener.added.size(), 1);
        EXPECT_EQ(listener.added[0], manager->VgetDeviceProxyByName("stagebox"));
        listener.added.clear();
        TearDown();
    }
}

TEST_F(VDanteDeviceProxyManagerTest, AKnownIDUnderANewNameRenamesTheProxy)
{
    auto* proxy = vmakeKnownDevice("stagebox", 0x10);
    VActionRecorder recorder;
    proxy->addActionListener(&recorder);
    const uint8_t mac[6] { 0, 0x1d, 0xc1, 1, 2, 0x10 };
    manager->VdeviceInterfaceUpdateHandler("stagebox-2", 0x10, 1, 0, mac, 0x0100a8c0);
    EXPECT_EQ(manager->VgetDeviceProxyByName("stagebox-2"), proxy);
    EXPECT_EQ(manager->VgetDeviceProxyByName("stagebox"), nullptr);
    EXPECT_EQ(proxy->VgetDanteDeviceName(), "stagebox-2");
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "d" });
    EXPECT_EQ(manager->VgetProxyCount(), 1);
    proxy->removeActionListener(&recorder);
}

TEST_F(VDanteDeviceProxyManagerTest, AListOnlyChangeSendsNothing)
{
    auto* proxy = vmakeKnownDevice("stagebox", 0x10);
    VActionRecorder recorder;
    proxy->addActionListener(&recorder);
    manager->VdeviceSampleRateUpdateHandler("stagebox", 48000, { 48000 });
    manager->VdeviceEncodingUpdateHandler("stagebox", 24, { 24 });
    EXPECT_EQ(vdrain(recorder), (juce::StringArray { "o", "o" }));
    manager->VdeviceSampleRateUpdateHandler("stagebox", 48000, { 44100, 48000 });
    manager->VdeviceEncodingUpdateHandler("stagebox", 24, { 16, 24, 32 });
    EXPECT_TRUE(vdrain(recorder).isEmpty());
    EXPECT_EQ(proxy->VgetDanteAvailableEncodings().size(), 3);
    proxy->removeActionListener(&recorder);
}

TEST_F(VDanteDeviceProxyManagerTest, ChannelReportsReachTheProxyAndUnknownNamesAreNamed)
{
    VLogCapture log;
    auto* proxy = vmakeKnownDevice("stagebox", 0x10);
    VActionRecorder recorder;
    proxy->addActionListener(&recorder);
    proxy->VconfigConnectDeviceReceiveChannel(2, "desk", "01");
    manager->VdeviceDanteReceiveChannelConnectionChangedHandler("stagebox", 2, "01@desk");
    manager->VdeviceDanteReceiveChannelConnectionChangedHandler("stagebox", 128, "01@desk");
    EXPECT_EQ(vdrain(recorder), juce::StringArray { "F@2" });
    EXPECT_EQ(proxy->VgetDanteReceiveConnectionName(2), "01@desk");

    manager->VdeviceDanteReceiveChannelInfoChangedHandler("nobody", 0, 48000, false);
    manager->VdeviceVersionsUpdateHandler("nobody", "m", "s", "f", 0);
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxyManager->VdeviceDanteReceiveChannelInfoChangedHandler: Cannot find device Proxy: nobody"));
    EXPECT_EQ(manager->VgetProxyCount(), 1);
    proxy->removeActionListener(&recorder);
}

TEST_F(VDanteDeviceProxyManagerTest, OnlyOfflineProxiesWithARealIDAreRemoved)
{
    VLogCapture log;
    auto* proxy = vmakeKnownDevice("stagebox", 0x10);
    manager->VdeviceInterfaceOnlineStatusUpdateHandler("stagebox", 0x10, 0, true, 100);
    EXPECT_FALSE(manager->VremoveOfflineProxy(0x10));
    EXPECT_TRUE(log.Vcontains("VDanteDeviceProxyManager::VremoveOfflineProxy: Device is ONLINE! Device ID:16"));
    manager->VdeviceOnlineStatusChangedHandler("desk", false);
    EXPECT_FALSE(manager->VremoveOfflineProxy(firstPlaceholder + 1));
    EXPECT_TRUE(log.VcontainsPrefix("VDanteDeviceProxyManager::VremoveOfflineProxy: Device Not found!"));

    manager->VdeviceInterfaceOnlineStatusUpdateHandler("stagebox", 0x10, 0, false, 100);
    EXPECT_TRUE(manager->VremoveOfflineProxy(0x10));
    EXPECT_EQ(listener.removed, juce::Array<VBaseProxy*> { proxy });
    EXPECT_EQ(manager->VgetDeviceProxyByName("stagebox"), nullptr);
    EXPECT_EQ(manager->VgetProxyCount(), 1);
}

TEST_F(VDanteDeviceProxyManagerTest, AnOfflineReportForANewNameMakesAQuietPlaceholderProxy)
{
    manager->VdeviceOnlineStatusChangedHandler("ghost", false);
    auto* proxy = manager->VgetDeviceProxyByName("ghost");
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(Manager::visPlaceholderID(proxy->VgetDanteDeviceID()));
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_TRUE(listener.added.isEmpty());
}

TEST_F(VDanteDeviceProxyManagerTest, ARememberedDeviceIsReplayedOfflineWithItsAddress)
{
    VDanteDeviceID record;
    record.VsetName("amp-1");
    record.VsetDanteVendorName("Vendor");
    record.VsetDanteNumIn(4);
    record.VsetDanteNumOut(2);
    record.VsetDanteNumInterface(0);
    manager->VaddOfflineDeviceProxy(0x20, record);
    EXPECT_TRUE(listener.added.isEmpty()) << "no interface: not announced until the network reports one";

    const uint8_t mac[6] { 0, 0x1d, 0xc1, 0, 0, 0x21 };
    const uint8_t ip[4] { 192, 168, 1, 33 };
    record.VsetName("amp-2");
    record.VsetDanteNumInterface(1);
    record.VsetDanteDeviceMac(0, mac);
    record.VsetDanteDeviceIP(0, ip);
    manager->VaddOfflineDeviceProxy(0x21, record);
    ASSERT_EQ(listener.added.size(), 1);
    auto* proxy = manager->VgetDeviceProxyByID(0x21);
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_EQ(proxy->VgetDanteDeviceIp(0), (VDanteDeviceProxy::VAddressBytes { 192, 168, 1, 33 }));
    EXPECT_EQ(proxy->VgetDanteNumOut(), 2);
}

// The three Dante processor threads report at once about the same devices: one proxy per name, announced once.
TEST_F(VDanteDeviceProxyManagerTest, ReportsFromSeveralThreadsMakeOneProxyPerDeviceAnnouncedOnce)
{
    auto reporter = [&](int seed) {
        for (int device = 0; device < 20; ++device)
        {
            const juce::String name = "dev" + juce::String(device);
            const uint8_t mac[6] { 0, 0x1d, 0xc1, 0, 0, (uint8_t) device };
            if (seed == 0)
                manager->VdeviceManufacturerVersionsUpdateHandler(name, "V", 1, "T", 2, "1");
            manager->VdeviceInterfaceUpdateHandler(name, (uint64_t) (100 + device), 1, 0, mac, 1);
            manager->VdeviceNumberOfDanteIOUpdateHandler(name, 2, 2);
            manager->VdeviceDanteTransmitChannelNameChangedHandler(name, seed, "0" + juce::String(seed), "");
        }
    };
    std::thread a(reporter, 0), b(reporter, 1), c(reporter, 2);
    // The announcements need the message thread's lock: keep the loop running until every thread is done.
    std::atomic<int> finished { 0 };
    std::thread watcher([&] { a.join(); b.join(); c.join(); finished.store(1); });
    vpumpUntil([&] { return finished.load() == 1; }, 20000);
    watcher.join();
    for (int device = 0; device < 20; ++device)
        EXPECT_NE(manager->VgetDeviceProxyByID(100 + device), nullptr);
    EXPECT_EQ(manager->VgetProxyCount(), 20);
    EXPECT_EQ(listener.added.size(), 20);
}

// A Dante thread keeps reporting about a device that the message thread removes, offline, again and again: a
// removal waits for the report in flight, so that no report reaches a deleted proxy (the sanitizer stages of the
// test command catch one that does), and no proxy the reports bring back is announced twice.
TEST_F(VDanteDeviceProxyManagerTest, ARemovalWaitsForTheReportsInFlightAboutTheDevice)
{
    std::atomic<bool> stop { false };
    std::atomic<int> reports { 0 };
    std::thread reporter([&] {
        const uint8_t mac[6] { 0, 0x1d, 0xc1, 0, 0, 0x30 };
        while (! stop.load())
        {
            manager->VdeviceInterfaceUpdateHandler("stage", 0x30, 1, 0, mac, 0x0100a8c0);
            manager->VdeviceNumberOfDanteIOUpdateHandler("stage", 4, 4);
            manager->VdeviceDanteReceiveChannelConnectionChangedHandler("stage", 1, "01@desk");
            manager->VdeviceClockingUpdateHandler("stage", 3, false, 1, 2, 3);
            manager->VdeviceDanteTransmitChannelNameChangedHandler("stage", 0, "Tx" + juce::String(reports.load() % 2), "");
            manager->VdeviceInterfaceOnlineStatusUpdateHandler("stage", 0x30, 0, false, 0);
            ++reports;
        }
    });
    int removals = 0;
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    while (juce::Time::getMillisecondCounter() < end || removals < 3)
    {
        if (manager->VremoveOfflineProxy(0x30))
            ++removals;
        vpumpMessages(1);
    }
    stop.store(true);
    // The announcements need the message thread's lock: keep the loop running until the reporter is done.
    std::atomic<int> finished { 0 };
    std::thread watcher([&] { reporter.join(); finished.store(1); });
    vpumpUntil([&] { return finished.load() == 1; }, 20000);
    watcher.join();

    EXPECT_GT(reports.load(), removals);
    EXPECT_EQ(listener.removed.size(), removals);
    // A proxy removed before its announcement could take the message thread's lock is not announced at all.
    const int left = manager->VgetDeviceProxyByID(0x30) != nullptr ? 1 : 0;
    EXPECT_GT(listener.added.size(), 0);
    EXPECT_LE(listener.added.size(), removals + left) << "no proxy announced twice";
}
} // namespace
