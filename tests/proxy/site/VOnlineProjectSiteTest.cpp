#include "proxy/VDeviceProxyTestSupport.h"

#include "devices/VDevicesTestSupport.h"

#include "compiler/VCompilerRegistration.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "devices/VCastorinDSPDevice.h"
#include "devices/VCastorinTouchDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDSPDownloadImages.h"
#include "model/VModelRegistration.h"
#include "model/VProjectContainer.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VCastorinTouchPhysicalDevice.h"
#include "proxy/VProxyProcessorPool.h"
#include "proxy/site/VFoundSite.h"
#include "proxy/site/VOnlineProjectSiteFixture.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <memory>

// A project goes ONLINE against tools/devsim in network namespaces: two processors and a touch panel, found by
// discovery, mapped, pushed, checked, downloaded and verified until every device is ready, then taken OFFLINE
// with the devices' values, through the processor family's own physical devices and proxies.

namespace
{
TEST_F(VOnlineProjectSiteTest, TwoProcessorsAndATouchPanelGoOnlineAndBackOffline)
{
    VScopedOfflineTolerance tolerance(5);
    VFoundSite found(vtwoProcessorsAndATouchPanel(), 0);
    ASSERT_TRUE(found.site.isReady());
    auto& manager = found.manager;
    ASSERT_TRUE(vdiscover(found, 3));

    auto* proxyA = vprocessorProxy(manager, 0);
    auto* proxyB = vprocessorProxy(manager, 1);
    auto* touchProxy = dynamic_cast<VCastorinDeviceProxy*>(manager.VgetDeviceProxy(VSimulatedSite::deviceIDOf(2)));
    ASSERT_TRUE(proxyA && proxyB && touchProxy);
    {
        VCastorinDSPPhysicalDevice rackA(proxyA), rackB(proxyB);
        VCastorinTouchPhysicalDevice lobby(touchProxy);
        auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
        auto* stage = vaddDevice<VCastorinDSPDevice>(*project, 700000, rackA, "Stage");
        auto* foyer = vaddDevice<VCastorinDSPDevice>(*project, 700000, rackB, "Foyer");
        auto* touch = vaddDevice<VCastorinTouchDevice>(*project, 700104, lobby, "Touch");
        ASSERT_TRUE(stage && foyer && touch);

        // Push and checks: neither processor holds the design yet; nothing stands in the way.
        int32_t designState = 0, status = 0;
        juce::String loadList, sameList, message;
        ASSERT_TRUE(project->VprepareDevicesForOnline(designState, loadList, sameList, status, message)) << message;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(designState, 2);
        EXPECT_EQ(juce::StringArray::fromLines(loadList.trimEnd()).size(), 3 * 2) << loadList;
        const auto netlistHash = stage->VgetNetlistImage()->VgetHash();
        const auto schematicHash = stage->VgetSchematicImage()->VgetHash();

        // Mute, download, and wait until every loaded device reports ready.
        VLoadedDeviceList loaded;
        ASSERT_TRUE(project->VdownloadToOnlineDevices(loaded, false, status, message)) << message;
        ASSERT_EQ(loaded.size(), 3);
        EXPECT_TRUE(vpumpUntil([&] {
            for (auto* device : loaded)
                if (! device->VisDeviceReady())
                    return false;
            return ! proxyA->VisDownloadRunning() && ! proxyB->VisDownloadRunning();
        }, 60000));
        EXPECT_TRUE(project->VunmuteDanteTransmitOfOnlineDevices(status, message));

        // The processors hold the design now: a second push finds nothing to load.
        EXPECT_EQ(proxyA->VgetNetlistHash(), netlistHash);
        EXPECT_EQ(proxyA->VgetSchematicHash(), schematicHash);
        designState = 0;
        loadList.clear();
        sameList.clear();
        ASSERT_TRUE(project->VprepareDeviceDownloads(designState, loadList, sameList, status, message)) << message;
        EXPECT_EQ(designState, 1);
        EXPECT_EQ(juce::StringArray::fromLines(sameList.trimEnd()).size(), 2 * 2) << sameList;

        // OFFLINE with the devices' values.
        project->VsetModifiedRecursive(false);
        EXPECT_TRUE(project->VcopyOnlineDeviceValuesToProject(status, message));
        EXPECT_TRUE(project->VisModified());
        EXPECT_EQ(status, 0);
        // The stage's modules now hold what the processor reported in its last current-value read.
        std::vector<VCastorinDSPDeviceProxy::VCurrentValue> live;
        ASSERT_TRUE(proxyA->VcopyCurrentValues(live));
        ASSERT_FALSE(live.empty());
        auto* schematic = VSchematicContainer::VfindFirstSchematic(*stage);
        ASSERT_NE(schematic, nullptr);
        for (const auto& entry : live)
        {
            auto* module = schematic->VgetModuleByCompID(entry.moduleCompID);
            ASSERT_NE(module, nullptr) << entry.moduleCompID;
            int32_t value = 0;
            EXPECT_TRUE(module->VgetCurrentValue(entry.parameterKey, value));
            EXPECT_EQ(value, entry.value) << entry.moduleCompID << " " << entry.parameterKey;
        }
        VwaitForPooledCommands();
        project.reset();
    }
    VwaitForPooledCommands();
}

TEST_F(VOnlineProjectSiteTest, AProcessorThatDropsMidDownloadNeverBecomesReadyAndTheAttemptUnmutes)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VScopedOfflineTolerance tolerance(5);
    VFoundSite found(vprocessorDroppingMidDownload(), 0);
    ASSERT_TRUE(found.site.isReady());
    auto& manager = found.manager;
    ASSERT_TRUE(vdiscover(found, 2));
    auto* proxyA = vprocessorProxy(manager, 0);
    auto* proxyB = vprocessorProxy(manager, 1);
    ASSERT_TRUE(proxyA && proxyB);
    {
        VCastorinDSPPhysicalDevice rackA(proxyA), rackB(proxyB);
        auto project = vmakeSiteProject(rackA, rackB);
        ASSERT_NE(project, nullptr);

        int32_t designState = 0, status = 0;
        juce::String loadList, sameList, message;
        ASSERT_TRUE(project->VprepareDevicesForOnline(designState, loadList, sameList, status, message)) << message;
        VLoadedDeviceList loaded;
        ASSERT_TRUE(project->VdownloadToOnlineDevices(loaded, false, status, message)) << message;

        // The first processor becomes ready; the second's download breaks off and it does not.
        EXPECT_TRUE(vpumpUntil([&] { return rackA.VisDeviceReady() && ! proxyB->VisDownloadRunning(); }, 60000));
        EXPECT_FALSE(rackB.VisDeviceReady());
        EXPECT_NE(proxyB->VgetNetlistHash(), proxyA->VgetNetlistHash());

        // The ONLINE attempt is abandoned: what it muted is unmuted, and a new push wants the second processor
        // loaded again.
        EXPECT_TRUE(project->VunmuteDevicesOfFailedOnlineAttempt(status, message));
        designState = 0;
        loadList.clear();
        sameList.clear();
        ASSERT_TRUE(project->VprepareDeviceDownloads(designState, loadList, sameList, status, message));
        EXPECT_EQ(designState, 2);
        EXPECT_TRUE(loadList.contains("\"Foyer\"")) << loadList;
        EXPECT_TRUE(sameList.contains("\"Stage\"")) << sameList;
        VwaitForPooledCommands();
        project.reset();
    }
    VwaitForPooledCommands();
}
} // namespace
