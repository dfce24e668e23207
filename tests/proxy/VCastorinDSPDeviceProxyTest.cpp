#include "VDSPProxySimulation.h"
#include "VDesignTestImages.h"
#include "VDeviceProxyTestSupport.h"
#include "core/text/VLocalisedText.h"
#include "model/VDSPImageCache.h"
#include "net/VCastorinService.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinMiniDeviceProxy.h"
#include "proxy/VCastorinTouchDeviceProxy.h"
#include "proxy/VTenoroControlDeviceProxy.h"

#include <gtest/gtest.h>

#include <cstring>

// The processor proxy and the panel downloads without a network: requests go to a service that was never
// started, so every request fails at once. What needs a device is in tests/proxy/site.

namespace
{
constexpr int64_t processorID = 0x0200CC000001;

std::unique_ptr<VCastorinDSPDeviceProxy> vmakeProcessor(VCastorinService& service)
{
    auto proxy = std::make_unique<VCastorinDSPDeviceProxy>(vmakeFamilyRecord(processorID, "Stage", "CASTORIN_C0204"));
    proxy->VsetService(&service);
    return proxy;
}
} // namespace

TEST_F(VDeviceProxyTest, CommandsOfTheDownloadKindsRefuseArgumentsOfTheWrongKind)
{
    VCastorinService service;
    VDesignTestImages design(processorID, 2, 1, { 0 });
    const juce::var none(1);
    VCastorinFirmware::Ptr firmware(new VCastorinFirmware());

    auto processor = vmakeProcessor(service);
    auto touch = std::make_unique<VCastorinTouchDeviceProxy>(vmakeFamilyRecord(2, "Lobby", "CASTORIN_TP7"));
    auto mini = std::make_unique<VCastorinMiniDeviceProxy>(vmakeFamilyRecord(3, "Desk", "CASTORIN_MP4"));
    auto control = std::make_unique<VTenoroControlDeviceProxy>(vmakeFamilyRecord(4, "Wall", "TENORO_CARD"));
    for (VCastorinDeviceProxy* proxy : { static_cast<VCastorinDeviceProxy*>(processor.get()),
                                         static_cast<VCastorinDeviceProxy*>(touch.get()),
                                         static_cast<VCastorinDeviceProxy*>(mini.get()),
                                         static_cast<VCastorinDeviceProxy*>(control.get()) })
    {
        proxy->VsetService(&service);
        // Ready before: a refused argument leaves the flag as it was.
        proxy->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::onlineCommand, juce::var(0));
    }

    const auto direct = VBaseProxy::directMode;
    // A design whose parts are in the wrong places, or missing.
    EXPECT_FALSE(processor->VprocessRemoteCommand(direct, 11, design.schematicVar(), design.netlistVar(),
                                                  design.presetsVar(), design.configVar(), juce::var("Stage")));
    EXPECT_FALSE(processor->VprocessRemoteCommand(direct, 12, design.netlistVar(), design.schematicVar(), none,
                                                  design.configVar(), juce::var("Stage")));
    // Network settings need the network record; any other object sends nothing.
    EXPECT_FALSE(processor->VprocessRemoteCommand(direct, 5, juce::var(firmware.get())));
    // A panel download with a second argument that holds no image list.
    EXPECT_FALSE(touch->VprocessRemoteCommand(direct, 15, juce::var(new VCastorinPanelConfig()), none, juce::var("L")));
    EXPECT_FALSE(mini->VprocessRemoteCommand(direct, 16, design.schematicVar(), design.schematicVar(), juce::var("D"),
                                             juce::var(false)));
    EXPECT_FALSE(control->VprocessRemoteCommand(direct, 17, none, juce::var("W")));
    for (VCastorinDeviceProxy* proxy : { static_cast<VCastorinDeviceProxy*>(processor.get()),
                                         static_cast<VCastorinDeviceProxy*>(touch.get()),
                                         static_cast<VCastorinDeviceProxy*>(control.get()) })
        EXPECT_TRUE(proxy->VisDeviceReady());
    // The commands of one kind are unknown to the others.
    EXPECT_FALSE(touch->VprocessRemoteCommand(direct, 11, design.netlistVar(), design.schematicVar(),
                                              design.presetsVar(), design.configVar(), juce::var("L")));
    EXPECT_FALSE(control->VprocessRemoteCommand(direct, 18, juce::var(1)));
    // With records of the right kind but no device the download fails, and the panel's ready flag follows it.
    EXPECT_FALSE(touch->VprocessRemoteCommand(direct, 15, juce::var(new VCastorinPanelConfig()),
                                              juce::var(new VCastorinPanelImageConfig()), juce::var("L")));
    EXPECT_FALSE(touch->VisDeviceReady());
    EXPECT_FALSE(touch->VisOperationInProgress());
    EXPECT_FALSE(processor->VprocessRemoteCommand(direct, 18, juce::var(3)));
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, AFirmwareFileThatIsMissingAFolderOrEmptyIsRefusedBeforeAnythingIsPosted)
{
    VCastorinService service;
    auto proxy = vmakeProcessor(service);
    const juce::TemporaryFile emptyFile;
    ASSERT_TRUE(emptyFile.getFile().create());
    const juce::TemporaryFile folder;
    ASSERT_TRUE(folder.getFile().createDirectory());
    const juce::File missing = folder.getFile().getChildFile("missing.img");

    for (const auto& file : { missing, folder.getFile(), emptyFile.getFile() })
    {
        VCastorinFirmware::Ptr firmware(new VCastorinFirmware());
        juce::String loadMessage;
        firmware->VloadFirmwareFile(VCastorinDeviceProxy::firmwareImage512, file, loadMessage);
        juce::String message;
        EXPECT_FALSE(proxy->VloadFirmware(firmware.get(), message)) << file.getFullPathName();
        EXPECT_EQ(message, vgetMessage(211));
        EXPECT_EQ(VProxyProcessorPool::VgetInstance().VgetPendingCount(), 0);
        EXPECT_FALSE(proxy->VisOperationInProgress());
    }
    juce::String message;
    EXPECT_FALSE(proxy->VloadFirmware(nullptr, message));
    EXPECT_EQ(message, vgetMessage(211));

    // A file with bytes is posted; without a device the upgrade then fails on the worker.
    const juce::TemporaryFile image;
    ASSERT_TRUE(image.getFile().replaceWithText("firmware"));
    VCastorinFirmware::Ptr firmware(new VCastorinFirmware());
    juce::String loadMessage;
    ASSERT_TRUE(firmware->VloadFirmwareFile(VCastorinDeviceProxy::firmwareImage512, image.getFile(), loadMessage));
    // No worker to take it: message 214.
    {
        const VScopedFailingThreadStarts noThreads;
        EXPECT_FALSE(proxy->VloadFirmware(firmware.get(), message));
    }
    EXPECT_EQ(message, vgetMessage(214));
    message = {};
    EXPECT_TRUE(proxy->VloadFirmware(firmware.get(), message));
    EXPECT_TRUE(message.isEmpty());
    VwaitForPooledCommands();
    EXPECT_FALSE(proxy->VisUpgrading());
    EXPECT_FALSE(proxy->VisOperationInProgress());
}

TEST_F(VDeviceProxyTest, CurrentValuesReachTheParameterProxiesWhichTheProcessorHoldsUntilItGoes)
{
    vclearDeviceCache();
    ASSERT_NE(VDSPImageCache::VgetCacheFolder(), juce::File());
    VDesignTestImages design(processorID, 3, 2, { 0 });
    // The cached netlist comes from the cache file when the proxy is made.
    ASSERT_TRUE(design.netlist->VwriteToCacheFile());
    VDSPProxySimulation simulation;
    VCastorinService service;
    auto proxy = vmakeProcessor(service);
    proxy->VsetDSPProxyManager(simulation.manager.get());
    ASSERT_EQ(proxy->VgetCachedNetlist()->VgetParameterCount(), 3);
    EXPECT_EQ(proxy->VgetCachedNetlist()->VgetHash(), design.netlist->VgetHash());

    std::vector<uint8_t> image(VCastorinDSPDeviceProxy::currentValueImageSize, 0);
    for (int32_t index = 0; index < 4; ++index)
        vputU32(image.data() + VCastorinDSPDeviceProxy::currentValueOffset + 4 * static_cast<size_t>(index),
                static_cast<uint32_t>(500 + index));
    // A slot that is not in use, or an image too short, applies nothing.
    image[0] = 1;
    EXPECT_FALSE(proxy->vapplyDeviceCurrentValueToDSPProxy(image.data(), image.size()));
    image[0] = 0;
    EXPECT_FALSE(proxy->vapplyDeviceCurrentValueToDSPProxy(image.data(), 4000));
    EXPECT_EQ(simulation.manager->VgetProxyCount(), 0);

    // Every index the netlist knows, and no further (the fourth value has no parameter), in one batch of the
    // manager: one lock to look the device up, one more to enter the proxies the first read makes.
    auto& manager = *simulation.manager;
    for (const int64_t locks : { 2, 1 })
    {
        const auto before = manager.VgetLockCount();
        ASSERT_TRUE(proxy->vapplyDeviceCurrentValueToDSPProxy(image.data(), image.size()));
        EXPECT_EQ(manager.VgetLockCount() - before, locks);
    }
    EXPECT_EQ(simulation.manager->VgetProxyCount(), 3);
    EXPECT_EQ(proxy->VgetHeldParameterCount(), 3);
    std::vector<VDSPProxy*> held;
    for (int32_t index = 0; index < 3; ++index)
    {
        const auto parameter = VDesignTestImages::parameterOf(processorID, index);
        juce::var value;
        ASSERT_TRUE(simulation.manager->VhasDSPProxy(processorID, *parameter)) << index;
        ASSERT_TRUE(simulation.manager->VgetDSPProxyValue(processorID, *parameter, value));
        EXPECT_EQ(static_cast<int>(value), 500 + index);
        held.push_back(simulation.manager->VgetDSPProxy(processorID, *parameter));
        EXPECT_EQ(held.back()->VgetProxyUserCount(), 1);   // one reference, however often applied
    }
    proxy.reset();
    for (auto* parameterProxy : held)
        EXPECT_EQ(parameterProxy->VgetProxyUserCount(), 0);
    EXPECT_TRUE(VDSPProxyManager::VisPurgeRequested());
}

TEST_F(VDeviceProxyTest, AnOnlineProcessorIsReadEveryPeriodPlusTwoTicksAndNeverWithoutAPeriod)
{
    VScopedOfflineTolerance tolerance(1000);
    VCastorinService service;
    const struct { int32_t period; bool reads; } cases[] = { { 5, true }, { 0, false } };
    for (const auto& testCase : cases)
    {
        VScopedPeriodicRead period(testCase.period);
        VLogCapture log;
        auto proxy = vmakeProcessor(service);
        proxy->VsetDeviceOnlineStatus(true);
        std::vector<int> postedAt;
        const juce::String posted = "VCastorinDSPDeviceProxy::VtickTimer: periodic read posted.";
        for (int tick = 1; tick <= 40; ++tick)
        {
            const int before = log.VcountPrefix(posted);
            proxy->VtickTimer();
            if (log.VcountPrefix(posted) > before)
                postedAt.push_back(tick);
        }
        if (testCase.reads)
        {
            ASSERT_GE(postedAt.size(), 4u);
            EXPECT_LE(postedAt.front(), 11);
            for (size_t index = 1; index < postedAt.size(); ++index)
                EXPECT_EQ(postedAt[index] - postedAt[index - 1], 7);
        }
        else
        {
            EXPECT_TRUE(postedAt.empty());
        }
        proxy->VsetDeviceOnlineStatus(false);
        VwaitForPooledCommands();
    }
}

TEST_F(VDeviceProxyTest, AReportKeepsTheDesignHashesTheConsoleStored)
{
    // A device's report carries no design hashes: the console's note of what it stored on the device stays.
    auto stored = vmakeFamilyRecord(processorID, "Stage", "CASTORIN_C0204");
    stored->VsetNetlistHash("0123456789abcdef0123456789abcdef");
    stored->VsetSchematicHash("fedcba9876543210fedcba9876543210");
    VCastorinDSPDeviceProxy proxy(std::move(stored));
    const auto report = vmakeFamilyRecord(processorID, "Stage B", "CASTORIN_C0204");
    EXPECT_TRUE(proxy.VupdateDeviceID(*report));
    EXPECT_EQ(proxy.VcopyDeviceRecord()->VgetName(), "Stage B");
    EXPECT_EQ(proxy.VgetNetlistHash(), "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(proxy.VgetSchematicHash(), "fedcba9876543210fedcba9876543210");
    // A record that does carry hashes (the known-devices file's) replaces them.
    auto known = vmakeFamilyRecord(processorID, "Stage C", "CASTORIN_C0204");
    known->VsetNetlistHash("11111111111111111111111111111111");
    proxy.VrefreshDeviceID(*known);
    EXPECT_EQ(proxy.VgetNetlistHash(), "11111111111111111111111111111111");
    EXPECT_EQ(proxy.VgetSchematicHash(), "fedcba9876543210fedcba9876543210");
    vpumpMessages(20);
}

TEST(VCastorinMiniDeviceProxy, AConfigurationTravelsInWholeKilobytes)
{
    const struct { int32_t used, sent; } cases[] = { { 0, 0 }, { 1, 1024 }, { 1024, 1024 }, { 1025, 2048 },
                                                      { 0x3C00, 0x3C00 }, { 0x3C01, 0x3C00 }, { -5, 0 } };
    for (const auto& testCase : cases)
    {
        VCastorinMiniPanelConfig config;
        std::memset(config.VgetData(), 0x5A, 1500);
        config.usedLength = testCase.used;
        EXPECT_EQ(config.VgetTransferLength(), testCase.sent) << testCase.used;
        // The hash covers exactly the bytes that travel, and computing it leaves the image's own hash alone.
        const auto computed = config.VcomputeHash();
        EXPECT_EQ(computed, VDSPImageCache::VhashText(config.VgetData(), static_cast<size_t>(testCase.sent)));
        EXPECT_TRUE(config.VgetHash().isEmpty());
        EXPECT_EQ(config.VgenerateHash(), computed);
        EXPECT_EQ(config.VgetHash(), computed);
    }
}
