#include "VProxyTestSupport.h"
#include "core/object/VObjectTypeTable.h"
#include "core/settings/VSystemSettings.h"
#include "proxy/VDeviceProxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

namespace
{
std::unique_ptr<VDeviceProxy> vmakeProxy(int64_t id = 0x0011223344, const juce::String& name = "Stage Left")
{
    auto identity = std::make_unique<VDeviceID>();
    identity->VsetID(id);
    identity->VsetName(name);
    auto proxy = std::make_unique<VDeviceProxy>(std::move(identity));
    proxy->VobjectInitialize();
    return proxy;
}


/** The message thread's 1000 ms timer of one proxy, on a clock the test moves: reports come at chosen
    milliseconds, the ticks at every whole second after the timer started (its phase is kept). Answers the
    millisecond at which the proxy went offline, or -1. */
int64_t vrunSchedule(VDeviceProxy& proxy, const std::set<int64_t>& reportTimes, int64_t endMs)
{
    int64_t timerStart = -1;
    for (int64_t now = 0; now <= endMs; ++now)
    {
        if (reportTimes.count(now) != 0)
        {
            const bool wasOnline = proxy.VisProxyOnline();
            proxy.VsetDeviceOnlineStatus(true);
            if (!wasOnline)
                timerStart = now;
        }
        if (timerStart >= 0 && now > timerStart && (now - timerStart) % VDeviceProxy::onlineTickMs == 0)
        {
            EXPECT_TRUE(proxy.VisOnlineTimerRunning());
            proxy.VtickOnlineCountDown();
            if (!proxy.VisProxyOnline())
                return now;
        }
    }
    return -1;
}
} // namespace

TEST(VDeviceProxy, TheOnlineCountDownRunsOutAfterTheToleranceOfTicks)
{
    const struct
    {
        int32_t tolerance;
        std::set<int64_t> reports;
        int64_t end;
        int64_t offlineAt;
    } cases[] = {
        { 3, { 0 }, 10000, 4000 },                       // the fourth tick after the only report
        { 3, { 0, 2500 }, 10000, 6000 },                 // a later report reloads the count without a new phase
        { 3, { 0, 999, 1999, 2999, 3999, 4999 }, 6000, -1 }, // a report every tick keeps it online
        { 1, { 0 }, 10000, 2000 },
        { 0, { 0 }, 10000, 1000 },
    };
    for (const auto& testCase : cases)
    {
        VScopedOfflineTolerance tolerance(testCase.tolerance);
        auto proxy = vmakeProxy();
        EXPECT_EQ(vrunSchedule(*proxy, testCase.reports, testCase.end), testCase.offlineAt) << testCase.tolerance;
        if (testCase.offlineAt >= 0)
        {
            EXPECT_FALSE(proxy->VisOnlineTimerRunning());
            EXPECT_EQ(proxy->VgetOfflineCountDown(), -1);
        }
    }
}

TEST(VDeviceProxy, OfflineReportsAndRepeatedOnlineReports)
{
    VScopedOfflineTolerance tolerance(3);
    auto proxy = vmakeProxy();
    proxy->VsetDeviceOnlineStatus(false); // offline already: nothing changes
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_EQ(proxy->VgetOfflineCountDown(), -1);
    EXPECT_FALSE(proxy->VisOnlineTimerRunning());

    proxy->VsetDeviceOnlineStatus(true);
    EXPECT_TRUE(proxy->VisOnlineTimerRunning());
    proxy->VtickOnlineCountDown();
    proxy->VtickOnlineCountDown();
    EXPECT_EQ(proxy->VgetOfflineCountDown(), 1);
    proxy->VsetDeviceOnlineStatus(true); // reloads, the timer keeps running
    EXPECT_EQ(proxy->VgetOfflineCountDown(), 3);
    EXPECT_TRUE(proxy->VisOnlineTimerRunning());

    proxy->VsetDeviceOnlineStatus(false); // the manager's offline report
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_FALSE(proxy->VisOnlineTimerRunning());
    EXPECT_EQ(proxy->VgetOfflineCountDown(), -1);
}

TEST(VDeviceProxy, IdentityUpdatesAndReadySendTheirActionCodesOnlyOnChange)
{
    auto proxy = vmakeProxy();
    VActionRecorder recorder;
    proxy->addActionListener(&recorder);

    VDeviceID same;
    same.VcopyFrom(*proxy->VgetDeviceIdentity(), false);
    EXPECT_FALSE(proxy->VupdateDeviceID(same));

    VDeviceID renamed;
    renamed.VcopyFrom(same, false);
    renamed.VsetName("Stage Right");
    EXPECT_TRUE(proxy->VupdateDeviceID(renamed));
    EXPECT_EQ(proxy->VgetDeviceName(), "Stage Right");

    proxy->VsetDeviceReady(true);
    proxy->VsetDeviceReady(true);
    proxy->VsetDeviceReady(false);
    proxy->VsetDeviceName("Booth");

    EXPECT_TRUE(vpumpUntil([&] { return recorder.messages.size() >= 5; }));
    vpumpMessages(20);
    EXPECT_EQ(recorder.messages, juce::StringArray({ "a", "d", "b", "b", "d" }));
    EXPECT_FALSE(proxy->VisDeviceReady());
    proxy->removeActionListener(&recorder);
}

TEST(VDeviceProxy, OverridingTheDeviceIdIsReportedOnlyForAnotherKnownId)
{
    VLogCapture log;
    auto proxy = vmakeProxy(0x0011223344);
    proxy->VsetDeviceID(0x0011223344);
    EXPECT_FALSE(log.VcontainsPrefix("VDeviceProxy->VsetDeviceID"));
    proxy->VsetDeviceID(0x55);
    EXPECT_EQ(proxy->VgetDeviceID(), 0x55);
    EXPECT_TRUE(log.Vcontains("VDeviceProxy->VsetDeviceID: Overriding Deivce ID Old " + juce::String(0x0011223344)
                              + ", New 85 Stage Left"));

    VLogCapture fresh;
    auto unnamed = vmakeProxy(0);
    unnamed->VsetDeviceID(12);
    EXPECT_FALSE(fresh.VcontainsPrefix("VDeviceProxy->VsetDeviceID"));
}

TEST(VDeviceProxy, TheIdentityQuestionsAnswerFromTheRecordAndDefaultsWithout)
{
    auto identity = std::make_unique<VDeviceID>();
    identity->VsetModelName("MX-8");
    identity->VsetVersion("2.1.0");
    const uint8_t mac[] = { 1, 2, 3, 4, 5, 6 };
    identity->VsetMAC(mac);
    identity->VsetDHCP(false);
    identity->VsetStatusFlags(0x06);
    VDeviceProxy proxy(std::move(identity));
    EXPECT_EQ(proxy.VgetDeviceModelName(), "MX-8");
    EXPECT_EQ(proxy.VgetDeviceVersionText(), "2.1.0");
    EXPECT_EQ(proxy.VgetDeviceDescription(), "2.1.0");
    EXPECT_EQ(proxy.VgetDeviceMAC()[5], 6);
    EXPECT_FALSE(proxy.VisDeviceDHCP());
    EXPECT_EQ(proxy.VgetDeviceStatusFlags(), 0x06);
    EXPECT_TRUE(proxy.VgetDeviceStatusFlag1());
    EXPECT_TRUE(proxy.VgetDeviceStatusFlag2());
    EXPECT_EQ(proxy.VgetNetworkViewCardID(), 410000);
    EXPECT_EQ(proxy.VgetDeviceIconName(), "device_default_png");
    EXPECT_EQ(proxy.VgetNumberOfInputs(), 0);

    VDeviceProxy bare(nullptr);
    EXPECT_EQ(bare.VgetDeviceVersionText(), "");
    EXPECT_EQ(bare.VgetDeviceName(), "");
    EXPECT_EQ(bare.VgetDeviceStatusFlags(), 0);
    EXPECT_FALSE(bare.VisDeviceProgressValid());
}

TEST(VDeviceProxy, TheFactoryMakesTheDeviceProxyAroundItsIdentityRecord)
{
    auto* identity = new VDeviceID();
    identity->VsetID(77);
    auto proxy = vcreateObjectAs<VDeviceProxy>(300000, nullptr, identity);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->VgetDefinitionID(), 300000);
    EXPECT_EQ(proxy->VgetDeviceIdentity(), identity);
    EXPECT_FALSE(proxy->VisProxyOnline());
    EXPECT_EQ(proxy->VgetOfflineCountDown(), -1);
}

TEST(VDeviceProxy, GettersReadTheRecordWholeWhileReportsRewriteIt)
{
    // Reports rewrite the record on the service's threads while the views read it on theirs.
    auto makeRecord = [](const juce::String& name, uint8_t lastByte) {
        auto record = std::make_unique<VDeviceID>();
        record->VsetID(0x0200AA000001);
        record->VsetName(name);
        record->VsetVersion(name + "-version");
        const uint8_t address[4] = { 10, lastByte, lastByte, lastByte };
        record->VsetIP(address);
        return record;
    };
    VDeviceProxy proxy(makeRecord("Alpha", 1));
    const auto alpha = makeRecord("Alpha", 1);
    const auto bravo = makeRecord("Bravo", 2);
    std::atomic<bool> done { false };
    std::jthread reports([&] {   // joined on every way out, a failed ASSERT too
        for (int round = 0; round < 4000; ++round)
            proxy.VupdateDeviceID(round % 2 == 0 ? *bravo : *alpha);
        done.store(true);
    });
    int reads = 0;
    while (! done.load() || reads < 100)
    {
        const auto name = proxy.VgetDeviceName();
        ASSERT_TRUE(name == "Alpha" || name == "Bravo") << name;
        const auto version = proxy.VgetDeviceVersionText();
        ASSERT_TRUE(version == "Alpha-version" || version == "Bravo-version") << version;
        VDeviceProxy::VDeviceAddresses addresses;
        ASSERT_TRUE(proxy.VcopyDeviceAddresses(addresses));
        EXPECT_TRUE(addresses.ip[1] == addresses.ip[2] && addresses.ip[2] == addresses.ip[3]);
        EXPECT_EQ(proxy.VgetDeviceID(), 0x0200AA000001);
        ++reads;
    }
    reports.join();
    vpumpMessages(20);
}
