#include "model/VDSPImageCache.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinMiniDeviceProxy.h"
#include "proxy/VCastorinTouchDeviceProxy.h"
#include "proxy/VDSPProxySimulation.h"
#include "proxy/VDesignTestImages.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VTenoroControlDeviceProxy.h"
#include "proxy/site/VFoundSite.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <thread>

// The processor and panel downloads against tools/devsim in network namespaces. The test thread is the message
// thread: it waits by running the message loop, on which new proxies are announced.

namespace
{
juce::var vtext(const char* text)
{
    return juce::var(juce::String(text));
}

/** The value the parameter proxies' manager holds for parameter index i of the test design. */
int vvalueOf(VDSPProxyManager& manager, int64_t deviceID, int32_t index)
{
    const auto parameter = VDesignTestImages::parameterOf(deviceID, index);
    juce::var value;
    return manager.VhasDSPProxy(deviceID, *parameter) && manager.VgetDSPProxyValue(deviceID, *parameter, value)
               ? static_cast<int>(value)
               : -1;
}

constexpr int kindNetlist = 1, kindSchematic = 2, kindPreset = 3;
} // namespace

TEST_F(VDeviceProxyTest, AProcessorTakesADesignVerifiesItAndReadsItsValuesBack)
{
    VScopedOfflineTolerance tolerance(30);
    VDSPProxySimulation values;   // outlives the proxies, which hold some of its parameter proxies
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,name=Stage" });
    ASSERT_TRUE(found.site.isReady());
    auto* processor = found.proxyOf<VCastorinDSPDeviceProxy>(0);
    ASSERT_NE(processor, nullptr);
    processor->VsetDSPProxyManager(values.manager.get());
    const int64_t deviceID = VSimulatedSite::deviceIDOf(0);
    // The device holds no design yet: its online check fails and it is not ready.
    VwaitForPooledCommands();
    EXPECT_FALSE(processor->VisDeviceReady());
    const auto direct = VBaseProxy::directMode;
    // A check of a device that reports no design (size 4294967295) fails and clears a ready flag.
    ASSERT_TRUE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::onlineCommand, juce::var(1)));
    ASSERT_TRUE(processor->VisDeviceReady());
    EXPECT_FALSE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::recheckCommand));
    EXPECT_FALSE(processor->VisDeviceReady());

    VDesignTestImages design(deviceID, 3, 1, { 0, 1 }, true);
    ASSERT_TRUE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::downloadCommand, design.netlistVar(),
                                                 design.schematicVar(), design.presetsVar(), design.configVar(),
                                                 vtext("Stage A")));
    EXPECT_TRUE(processor->VisDeviceReady());
    EXPECT_FALSE(processor->VisOperationInProgress());
    // The record and the caches describe what the device now holds, the cache files are written.
    EXPECT_EQ(processor->VgetNetlistHash(), design.netlist->VgetHash());
    EXPECT_EQ(processor->VgetSchematicHash(), design.schematic->VgetHash());
    EXPECT_EQ(processor->VcopyDeviceRecord()->VgetNetlistSize(), 4096u);
    EXPECT_EQ(processor->VgetCachedPresets()->VgetHash(1), design.presets->VgetHash(1));
    EXPECT_EQ(processor->VgetCached3rdPartyConfig()->VgetCount(), 1);
    juce::MemoryBlock schematicBytes;
    ASSERT_TRUE(processor->VgetCachedSchematicData(schematicBytes));
    EXPECT_EQ(schematicBytes.toString(), "<SCHEMATIC SEED=\"1\"/>");
    const auto folder = VDSPImageCache::VgetCacheFolder();
    for (const char* suffix : { VDSPImageCache::netlistSuffix, VDSPImageCache::schematicSuffix,
                                VDSPImageCache::presetSuffix, VDSPImageCache::thirdPartySuffix })
        EXPECT_TRUE(VDSPImageCache::VgetCacheFile(folder, deviceID, suffix).existsAsFile()) << suffix;
    // The current values were read at the end: three parameters, each with its proxy.
    EXPECT_EQ(values.manager->VgetProxyCount(), 3);
    EXPECT_EQ(processor->VgetHeldParameterCount(), 3);
    EXPECT_TRUE(found.rediscoverUntil(*processor, [](const auto& record) { return record.VgetName() == "Stage A"; }));

    // The same design again: the hashes match, so neither netlist nor schematic moves; forced, both do.
    const int netlistsBefore = found.finishedTransfers(kindNetlist);
    const int schematicsBefore = found.finishedTransfers(kindSchematic);
    ASSERT_TRUE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::downloadCommand, design.netlistVar(),
                                                 design.schematicVar(), design.presetsVar(), design.configVar(),
                                                 vtext("Stage A")));
    EXPECT_EQ(found.finishedTransfers(kindNetlist), netlistsBefore);
    EXPECT_EQ(found.finishedTransfers(kindSchematic), schematicsBefore);
    ASSERT_TRUE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::forcedDownloadCommand,
                                                 design.netlistVar(), design.schematicVar(), design.presetsVar(),
                                                 design.configVar(), vtext("Stage A")));
    // Sent and read back for the verification.
    EXPECT_EQ(found.finishedTransfers(kindNetlist), netlistsBefore + 2);
    EXPECT_EQ(found.finishedTransfers(kindSchematic), schematicsBefore + 2);

    // A preset recalled on the device becomes its current values; its notice makes the proxy check and read again.
    ASSERT_TRUE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::presetRecallCommand, juce::var(1)));
    EXPECT_TRUE(vpumpUntil([&] {
        return vvalueOf(*values.manager, deviceID, 2) == VDesignTestImages::presetValue(1, 2, 1);
    }));
    EXPECT_EQ(vvalueOf(*values.manager, deviceID, 0), VDesignTestImages::presetValue(1, 0, 1));

    // The network settings reach the device: its next device information carries them.
    VCastorinNetworkConfig::Ptr network(new VCastorinNetworkConfig());
    network->control.mask = { 255, 255, 0, 0 };
    network->control.gateway = { 10, 99, 0, 254 };
    network->control.dhcp = true;
    ASSERT_TRUE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::networkSetupCommand,
                                                 juce::var(network.get())));
    EXPECT_TRUE(found.rediscoverUntil(*processor, [](const auto& record) {
        return record.VgetSubnetMask()[1] == 255 && record.VgetSubnetMask()[2] == 0 && record.VgetGateway()[1] == 99
               && record.VisDHCP();
    }));

    // A device that reports a schematic larger than any device holds is refused before anything is allocated.
    {
        VLogCapture log;
        ASSERT_TRUE(found.site.getService().VloadSchematicInfoToDevice(*processor->VcopyDeviceRecord(), 0xF0000000u,
                                                                       "oversized"));
        EXPECT_FALSE(processor->VprocessRemoteCommand(direct, VCastorinDeviceProxy::recheckCommand));
        EXPECT_TRUE(log.VcontainsPrefix("VCastorinDSPDeviceProxy::vcheckDSPDeviceOnlineAction: the device reports a "
                                        "schematic size too large to read: 4026531840"));
        EXPECT_EQ(processor->VgetCachedSchematic()->VgetHash(), design.schematic->VgetHash());
    }

    // A proxy made again from the cache files holds the design without reading the device.
    VCastorinDSPDeviceProxy again(processor->VcopyDeviceRecord());
    EXPECT_EQ(again.VgetCachedNetlist()->VgetHash(), design.netlist->VgetHash());
    EXPECT_EQ(again.VgetCachedSchematic()->VgetHash(), design.schematic->VgetHash());
    EXPECT_EQ(again.VgetCachedPresets()->VgetHash(0), design.presets->VgetHash(0));
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, ADeviceThatDropsMidDownloadFailsTheDownloadWithADiagnostic)
{
    VScopedOfflineTolerance tolerance(30);
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,fail=drop-mid-transfer,drop-after=10" });
    ASSERT_TRUE(found.site.isReady());
    auto* processor = found.proxyOf<VCastorinDSPDeviceProxy>(0);
    ASSERT_NE(processor, nullptr);
    VwaitForPooledCommands();
    VLogCapture log;
    VDesignTestImages design(VSimulatedSite::deviceIDOf(0), 3, 4, { 0 });
    EXPECT_FALSE(processor->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::downloadCommand,
                                                  design.netlistVar(), design.schematicVar(), design.presetsVar(),
                                                  design.configVar(), vtext("Stage")));
    EXPECT_TRUE(log.VcontainsPrefix("VCastorinDSPDeviceProxy->vloadDeviceNetlistPresetSchematic: the transfer failed."));
    EXPECT_FALSE(processor->VisDeviceReady());
    EXPECT_FALSE(processor->VisOperationInProgress());
    EXPECT_FALSE(processor->VisDownloadRunning());
    // Nothing of the broken design is taken for the device's: record and caches stay empty.
    EXPECT_TRUE(processor->VgetNetlistHash().isEmpty());
    EXPECT_NE(processor->VgetCachedNetlist()->VgetHash(), design.netlist->VgetHash());
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, ReportsAndTheTimerNeverHoldUpTheServiceOrADownload)
{
    VScopedOfflineTolerance tolerance(60);
    // Every answer of this device comes 20 ms late: a current-value read takes about a second.
    VDSPProxySimulation values;
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,slow=20" });
    ASSERT_TRUE(found.site.isReady());
    auto* processor = found.proxyOf<VCastorinDSPDeviceProxy>(0);
    ASSERT_NE(processor, nullptr);
    processor->VsetDSPProxyManager(values.manager.get());
    VwaitForPooledCommands();
    const int64_t deviceID = VSimulatedSite::deviceIDOf(0);
    VDesignTestImages first(deviceID, 2, 5, { 0 });
    ASSERT_TRUE(processor->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::downloadCommand,
                                                 first.netlistVar(), first.schematicVar(), first.presetsVar(),
                                                 first.configVar(), vtext("Stage")));

    // A parameter report reaches the manager on the service's receive thread: the read goes to a worker, so the
    // thread is free again at once for the heartbeats of every other device. A burst of reports (a knob turned
    // on the front panel reports with every datagram) gives one read, or one more that starts after it.
    const int readsBefore = found.finishedTransfers(kindPreset);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    for (int report = 0; report < 20; ++report)
        found.manager.VdspReportReceived(deviceID);
    EXPECT_LT(juce::Time::getMillisecondCounterHiRes() - started, vscaledTimeMs(300));
    EXPECT_EQ(found.finishedTransfers(kindPreset), readsBefore);
    EXPECT_TRUE(vpumpUntil([&] { return found.finishedTransfers(kindPreset) > readsBefore; }, 10000));
    VwaitForPooledCommands();
    EXPECT_LE(found.finishedTransfers(kindPreset) - readsBefore, 2);
    // Once those have run, the next report reads again.
    const int readsAfterBurst = found.finishedTransfers(kindPreset);
    found.manager.VdspReportReceived(deviceID);
    EXPECT_TRUE(vpumpUntil([&] { return found.finishedTransfers(kindPreset) > readsAfterBurst; }, 10000));
    VwaitForPooledCommands();

    // A download posted while a design check runs waits for it and verifies against what it sent.
    VLogCapture log;
    VDesignTestImages second(deviceID, 2, 6, { 0, 2 });
    std::atomic<int> downloaded { -1 };
    ASSERT_TRUE(processor->VprocessRemoteCommand(VBaseProxy::pooledMode, VCastorinDeviceProxy::recheckCommand));
    std::jthread download([&] {   // joined on every way out, a failed ASSERT too
        downloaded.store(processor->VprocessRemoteCommand(VBaseProxy::directMode,
                                                          VCastorinDeviceProxy::downloadCommand, second.netlistVar(),
                                                          second.schematicVar(), second.presetsVar(),
                                                          second.configVar(), vtext("Stage")) ? 1 : 0);
    });
    ASSERT_TRUE(vpumpUntil([&] { return processor->VisDownloadRunning() || downloaded.load() >= 0; }, 10000));
    // Meanwhile the timer's periodic read and a report's read are both skipped. (The period is set only now, so
    // that the message loop's own ticks before cannot post a read.)
    VScopedPeriodicRead period(1);
    for (int tick = 0; tick < 4 && processor->VisDownloadRunning(); ++tick)
        processor->VtickTimer();
    if (processor->VisDownloadRunning())
    {
        EXPECT_TRUE(processor->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::syncCommand));
    }
    download.join();
    EXPECT_EQ(downloaded.load(), 1);
    EXPECT_TRUE(log.VcontainsPrefix("VCastorinDSPDeviceProxy::VtickTimer: periodic read skipped while a download runs."));
    EXPECT_FALSE(log.VcontainsPrefix("VCastorinDSPDeviceProxy::VtickTimer: periodic read posted."));
    EXPECT_EQ(processor->VgetNetlistHash(), second.netlist->VgetHash());
    EXPECT_EQ(processor->VgetCachedPresets()->VgetHash(2), second.presets->VgetHash(2));
    EXPECT_FALSE(processor->VgetCachedPresets()->VhasPreset(1));
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, PanelsTakeTheirFilesAndAMiniPanelSkipsWhatItHolds)
{
    VScopedOfflineTolerance tolerance(30);
    VFoundSite found({ "kind=touch,model=CASTORIN_TP7,name=Lobby", "kind=mini,model=CASTORIN_WP_K1,name=Desk",
                       "kind=touch,model=TENORO_TC10,name=Wall" });
    ASSERT_TRUE(found.site.isReady());
    ASSERT_TRUE(vpumpUntil([&] { return found.manager.VgetProxyCount() == 3; }));
    auto* touch = found.proxyOf<VCastorinTouchDeviceProxy>(0);
    auto* mini = found.proxyOf<VCastorinMiniDeviceProxy>(1);
    auto* control = found.proxyOf<VTenoroControlDeviceProxy>(2);
    ASSERT_NE(touch, nullptr);
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(control, nullptr);
    VwaitForPooledCommands();

    // A touch panel: the panel file, then its images but the empty one, a rename and a reset.
    VCastorinPanelConfig::Ptr panel(new VCastorinPanelConfig());
    const juce::String text = "<PANEL/>";
    std::memcpy(panel->VallocateBuffer(text.getNumBytesAsUTF8()), text.toRawUTF8(), text.getNumBytesAsUTF8());
    panel->VsetDeviceID(VSimulatedSite::deviceIDOf(0));
    juce::MemoryBlock imageOne("one", 3), imageThree("three", 5);
    VCastorinPanelImageConfig::Ptr images(new VCastorinPanelImageConfig());
    images->VaddImage(&imageOne);
    images->VaddImage(nullptr);
    images->VaddImage(&imageThree);
    VActionRecorder actions;
    touch->addActionListener(&actions);
    ASSERT_TRUE(touch->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::panelDownloadCommand,
                                             juce::var(panel.get()), juce::var(images.get()), vtext("Foyer")));
    EXPECT_TRUE(touch->VisDeviceReady());
    EXPECT_FALSE(touch->VisOperationInProgress());
    EXPECT_TRUE(found.rediscoverUntil(*touch, [](const auto& record) { return record.VgetName() == "Foyer"; }));
    EXPECT_TRUE(VDSPImageCache::VgetCacheFile(VDSPImageCache::VgetCacheFolder(), VSimulatedSite::deviceIDOf(0),
                                              VDSPImageCache::panelSuffix).existsAsFile());
    touch->removeActionListener(&actions);

    // A control device takes its one panel file, is renamed and ready.
    ASSERT_TRUE(control->VprocessRemoteCommand(VBaseProxy::directMode,
                                               VCastorinDeviceProxy::controlPanelDownloadCommand,
                                               juce::var(panel.get()), vtext("Wall 2")));
    EXPECT_TRUE(control->VisDeviceReady());
    EXPECT_TRUE(found.rediscoverUntil(*control, [](const auto& record) { return record.VgetName() == "Wall 2"; }));

    // A mini panel: 1025 used bytes travel as 2048, and the same configuration again sends nothing.
    VCastorinMiniPanelConfig::Ptr config(new VCastorinMiniPanelConfig());
    for (int entry = 0; entry < 17; ++entry)
        std::memset(config->VappendEntry(), entry, VCastorinMiniPanelConfig::entrySize);
    config->usedLength = 1025;
    VDesignTestImages design(VSimulatedSite::deviceIDOf(1), 1, 8, {});
    const auto sendMini = [&](bool force) {
        return mini->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::miniPanelDownloadCommand,
                                           juce::var(config.get()), design.schematicVar(), vtext("Desk 2"),
                                           juce::var(force));
    };
    ASSERT_TRUE(sendMini(false));
    EXPECT_EQ(mini->VgetCachedMiniPanelConfig()->usedLength, 2048);
    const auto record = mini->VcopyDeviceRecord();
    EXPECT_EQ(record->VgetNetlistSize(), 2048u);
    EXPECT_EQ(record->VgetSchematicHash(), design.schematic->VgetHash());
    const int miniTransfers = found.finishedTransfers(4);
    ASSERT_TRUE(sendMini(false));
    EXPECT_EQ(found.finishedTransfers(4), miniTransfers);
    ASSERT_TRUE(sendMini(true));
    EXPECT_EQ(found.finishedTransfers(4), miniTransfers + 2);   // sent and read back

    // A download waits for a check that runs already: nothing travels, and no progress shows, until it is over.
    ASSERT_TRUE(mini->VtryStartOnlineCheck());
    std::atomic<int> waited { -1 };
    std::thread download([&] { waited.store(sendMini(true) ? 1 : 0); });
    juce::Thread::sleep(300);
    EXPECT_EQ(found.finishedTransfers(4), miniTransfers + 2);
    EXPECT_FALSE(mini->VisOperationInProgress());
    EXPECT_EQ(waited.load(), -1);
    mini->VendOnlineCheck();
    download.join();
    EXPECT_EQ(waited.load(), 1);
    EXPECT_EQ(found.finishedTransfers(4), miniTransfers + 4);
    EXPECT_FALSE(mini->VisOperationInProgress());
    VwaitForPooledCommands();
}
