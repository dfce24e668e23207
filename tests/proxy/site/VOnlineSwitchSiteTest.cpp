#include "proxy/site/VOnlineProjectSiteFixture.h"

#include "core/log/VDebugLog.h"
#include "net/VCastorinMessages.h"
#include "proxy/VDSPProxyManager.h"
#include "proxy/VOnlineSwitchController.h"
#include "proxy/VOnlineSwitchTestSupport.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>

// The ONLINE switch end to end against tools/devsim in network namespaces: the project's checks, download and
// copy-back through the processor family's own physical devices and proxies, the switch's watch over the
// loaded devices, the console's periodic reading, and the watchdog when a processor or a panel drops mid-download.

namespace
{
/** The project editor panel's part as the switch sees it, carried out on the project itself; the display
    mode, the overlay and the progress are recorded. */
class VProjectOperations : public VOnlineSwitchController::VEditorOperations
{
public:
    explicit VProjectOperations(VProjectContainer& projectToUse) : project(projectToUse) {}

    bool VhasProjectEditor() const override { return true; }
    bool VisProjectModified() const override { return project.VisModified(); }
    void VsaveProject() override { project.VsetModifiedRecursive(false); }
    bool VcheckDevicesForOnline(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                                int32_t& status, juce::String& messages) override
    {
        int32_t designState = 0;
        const bool fine = project.VprepareDevicesForOnline(designState, toUpdate, toReload, status, messages);
        allDesignsMatch = designState == 1 ? 1 : 0;
        return fine;
    }
    bool VdownloadProjectToDevices(VLoadedDeviceList& loaded, bool reload, int32_t& status,
                                   juce::String& messages) override
    {
        return project.VdownloadToOnlineDevices(loaded, reload, status, messages);
    }
    bool VunmuteDanteTransmitOfOnlineDevices(int32_t& status, juce::String& messages) override
    {
        return project.VunmuteDanteTransmitOfOnlineDevices(status, messages);
    }
    bool VunmuteDevicesOfFailedOnlineAttempt(int32_t& status, juce::String& messages) override
    {
        ++abortUnmutes;
        return project.VunmuteDevicesOfFailedOnlineAttempt(status, messages);
    }
    bool VclearGenericProtocolProcessing(int32_t& status, juce::String& messages) override
    {
        return project.VclearGenericProtocolProcessing(status, messages);
    }
    bool VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& messages) override
    {
        return ! copy || project.VcopyOnlineDeviceValuesToProject(status, messages);
    }
    void VsetDisplayMode(int32_t mode) override { displayMode = mode; }
    void VonlineModeChanged(bool) override {}
    void VshowPreparingOverlay(bool show) override { overlay = show; }
    void VpreparingProgressChanged(double value) override
    {
        if (value > 0.0 && value < 1.0)
            ++partialProgressReports;
    }
    void VdevicesReady() override { ++readyNotices; }

    VProjectContainer& project;
    int32_t displayMode = 0;
    bool overlay = false;
    int partialProgressReports = 0, readyNotices = 0, abortUnmutes = 0;
};

TEST_F(VOnlineProjectSiteTest, TheSwitchPutsTwoProcessorsAndATouchPanelOnlineAndBackOfflineWithTheirValues)
{
    VScopedOfflineTolerance tolerance(5);
    VFoundSite found(vtwoProcessorsAndATouchPanel(), 0);
    ASSERT_TRUE(found.site.isReady());
    ASSERT_TRUE(vdiscover(found, 3));
    auto* proxyA = vprocessorProxy(found.manager, 0);
    auto* proxyB = vprocessorProxy(found.manager, 1);
    auto* touchProxy = dynamic_cast<VCastorinDeviceProxy*>(found.manager.VgetDeviceProxy(VSimulatedSite::deviceIDOf(2)));
    ASSERT_TRUE(proxyA && proxyB && touchProxy);
    {
        VCastorinDSPPhysicalDevice rackA(proxyA), rackB(proxyB);
        VCastorinTouchPhysicalDevice lobby(touchProxy);
        auto project = vmakeSiteProject(rackA, rackB, &lobby);
        ASSERT_NE(project, nullptr);

        VScriptedPrompts prompts;
        VProjectOperations operations(*project);
        auto polling = VOnlineSwitchController::VmakeConsolePolling();
        auto& readers = VDSPProxyManager::VgetInstance();
        VOnlineSwitchController controller(prompts, operations, *polling);

        // Unsaved: saved first; then the confirmation; the timer runs the preparation after 200 ms.
        prompts.answers = { Answer::yes, Answer::yes };
        controller.VtoggleRequested();
        EXPECT_TRUE(vpumpUntil([&] { return controller.VisPreparing() || ! controller.VisOnline(); }, 10000));
        ASSERT_TRUE(controller.VisOnline()) << prompts.texts.joinIntoString("\n----\n");
        EXPECT_TRUE(prompts.VaskedMessage(10));
        EXPECT_EQ(operations.displayMode, 1);
        EXPECT_EQ(controller.VgetMonitoredDeviceCount(), 3);
        EXPECT_FALSE(readers.VisPeriodicRead());

        EXPECT_TRUE(vpumpUntil([&] { return controller.VareDevicesReady(); }, 60000))
            << prompts.texts.joinIntoString("\n----\n");
        EXPECT_FALSE(controller.VisPreparing());
        EXPECT_FALSE(operations.overlay);
        EXPECT_EQ(operations.readyNotices, 1);
        EXPECT_GT(operations.partialProgressReports, 0);
        EXPECT_DOUBLE_EQ(controller.VgetProgress(), 1.0);
        EXPECT_TRUE(readers.VisPeriodicRead());
        EXPECT_EQ(rackA.VgetStatusListenerCount(), 1); // the project device's own listening only
        EXPECT_TRUE(prompts.answers.empty());

        // OFFLINE with the copy-back: the project takes the devices' values and is modified.
        VwaitForPooledCommands();
        project->VsetModifiedRecursive(false);
        prompts.answers = { Answer::yes };
        controller.VtoggleRequested();
        EXPECT_TRUE(prompts.VaskedMessage(173));
        EXPECT_FALSE(controller.VisOnline());
        EXPECT_TRUE(project->VisModified());
        EXPECT_FALSE(readers.VisPeriodicRead());
        EXPECT_EQ(operations.displayMode, 0);
        EXPECT_EQ(operations.abortUnmutes, 0);
        VwaitForPooledCommands();
        project.reset();
    }
    VwaitForPooledCommands();
}

TEST_F(VOnlineProjectSiteTest, AProcessorDroppingMidDownloadEndsTheSwitchWatchWithTheWatchdogsMessage)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VScopedOfflineTolerance tolerance(5);
    VFoundSite found(vprocessorDroppingMidDownload(), 0);
    ASSERT_TRUE(found.site.isReady());
    ASSERT_TRUE(vdiscover(found, 2));
    auto* proxyA = vprocessorProxy(found.manager, 0);
    auto* proxyB = vprocessorProxy(found.manager, 1);
    ASSERT_TRUE(proxyA && proxyB);
    {
        VCastorinDSPPhysicalDevice rackA(proxyA), rackB(proxyB);
        auto project = vmakeSiteProject(rackA, rackB);
        ASSERT_NE(project, nullptr);
        project->VsetModifiedRecursive(false);

        VScriptedPrompts prompts;
        VProjectOperations operations(*project);
        auto polling = VOnlineSwitchController::VmakeConsolePolling();
        VOnlineSwitchController controller(prompts, operations, *polling);
        controller.VsetStallTimeout(20000);

        prompts.answers = { Answer::yes, Answer::no }; // the confirmation; then OFFLINE at the watchdog
        controller.VtoggleRequested();
        EXPECT_TRUE(vpumpUntil([&] { return operations.abortUnmutes > 0; }, 60000));
        EXPECT_FALSE(controller.VisPreparing());
        EXPECT_FALSE(controller.VisOnline());
        EXPECT_EQ(operations.readyNotices, 0);
        EXPECT_FALSE(VDSPProxyManager::VgetInstance().VisPeriodicRead());

        const auto question = prompts.VlastText("retry");
        EXPECT_TRUE(question.startsWith(vgetMessage(241))) << question;
        // Its download broke off (or the device went offline before the proxy saw it end).
        EXPECT_TRUE(question.contains(rackB.VgetDeviceName() + vgetMessage(243))
                    || question.contains(rackB.VgetDeviceName() + vgetMessage(242)))
            << question;
        EXPECT_FALSE(question.contains(rackA.VgetDeviceName() + " (")) << question;
        EXPECT_EQ(operations.displayMode, 0);
        VwaitForPooledCommands();
        project.reset();
    }
    VwaitForPooledCommands();
}

TEST_F(VOnlineProjectSiteTest, APanelWhoseDownloadBreaksOffIsNamedAsFailedAtOnceNotAfterTheStallTime)
{
    // A touch panel's load without images has no progress steps: a download that broke off once left it not
    // ready with nothing to say so, and the watchdog named it "(no progress)" only when the stall time ran out.
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VScopedOfflineTolerance tolerance(5);
    VFoundSite found({ "kind=processor,model=CASTORIN_C0204,version=5.4.1,name=Rack A",
                       "kind=touch,model=CASTORIN_TP7,version=5.4.1,name=Lobby,fail=drop-mid-transfer,drop-after=0" },
                     0);
    ASSERT_TRUE(found.site.isReady());
    ASSERT_TRUE(vdiscover(found, 2));
    auto* proxyA = vprocessorProxy(found.manager, 0);
    auto* touchProxy = dynamic_cast<VCastorinDeviceProxy*>(found.manager.VgetDeviceProxy(VSimulatedSite::deviceIDOf(1)));
    ASSERT_TRUE(proxyA && touchProxy);
    {
        VCastorinDSPPhysicalDevice rackA(proxyA);
        VCastorinTouchPhysicalDevice lobby(touchProxy);
        VTestDeviceDirectory directory;
        directory.add(rackA);
        directory.add(lobby);
        auto project = vcreateObjectAs<VProjectContainer>(130001, nullptr);
        ASSERT_NE(project, nullptr);
        ASSERT_NE(vaddDevice<VCastorinDSPDevice>(*project, 700000, rackA, "Stage"), nullptr);
        ASSERT_NE(vaddDevice<VCastorinTouchDevice>(*project, 700104, lobby, "Touch"), nullptr);
        project->VsetModifiedRecursive(false);

        VScriptedPrompts prompts;
        VProjectOperations operations(*project);
        auto polling = VOnlineSwitchController::VmakeConsolePolling();
        VOnlineSwitchController controller(prompts, operations, *polling);
        controller.VsetStallTimeout(3600 * 1000); // a stall is never what ends this attempt

        prompts.answers = { Answer::yes, Answer::no }; // the confirmation; then OFFLINE at the watchdog
        controller.VtoggleRequested();
        ASSERT_TRUE(vpumpUntil([&] { return operations.abortUnmutes > 0; }, 60000))
            << prompts.texts.joinIntoString("\n----\n");
        EXPECT_TRUE(lobby.VhasDownloadFailed());
        const auto question = prompts.VlastText("retry");
        EXPECT_TRUE(question.contains(lobby.VgetDeviceName() + vgetMessage(243))) << question;
        EXPECT_FALSE(question.contains(rackA.VgetDeviceName() + " (")) << question;
        EXPECT_FALSE(controller.VisOnline());
        VwaitForPooledCommands();
        project.reset();
    }
    VwaitForPooledCommands();
}
} // namespace

TEST_F(VOnlineProjectSiteTest, AProcessorLostWhileOnlineIsNamedAndWhenItComesBackItIsLoadedAgain)
{
    VDebugLog::VScopedSink sink([](VDebugLogLevel, const juce::String&) {});
    VScopedOfflineTolerance tolerance(3);
    VFoundSite found(vtwoProcessorsAndATouchPanel(), 0);
    ASSERT_TRUE(found.site.isReady());
    ASSERT_TRUE(vdiscover(found, 2));
    auto* proxyA = vprocessorProxy(found.manager, 0);
    auto* proxyB = vprocessorProxy(found.manager, 1);
    ASSERT_TRUE(proxyA && proxyB);
    {
        VCastorinDSPPhysicalDevice rackA(proxyA), rackB(proxyB);
        VTestDeviceDirectory directory;
        directory.add(rackA);
        directory.add(rackB);
        auto project = vmakeSiteProject(rackA, rackB);
        ASSERT_NE(project, nullptr);
        project->VsetModifiedRecursive(false);

        VScriptedPrompts prompts;
        struct VMarks : VProjectOperations
        {
            using VProjectOperations::VProjectOperations;
            void VlostDevicesChanged(const juce::Array<int64_t>& lostDeviceIDs) override { lost = lostDeviceIDs; }
            juce::Array<int64_t> lost;
        } operations(*project);
        auto polling = VOnlineSwitchController::VmakeConsolePolling();
        VOnlineSwitchController controller(prompts, operations, *polling);
        prompts.answers = { Answer::yes };
        controller.VtoggleRequested();
        ASSERT_TRUE(vpumpUntil([&] { return controller.VareDevicesReady(); }, 60000))
            << prompts.texts.joinIntoString("\n----\n");
        const auto asked = prompts.texts.size();

        // The simulator is switched off: both processors go; the loss is said once and marked.
        ASSERT_TRUE(found.site.stopDevices());
        const auto lostAt = juce::Time::getMillisecondCounter();
        ASSERT_TRUE(vpumpUntil([&] { return prompts.texts.size() > asked; }, 20000)) << "no notice of the loss";
        const auto lossShownMs = juce::Time::getMillisecondCounter() - lostAt;
        const auto notice = prompts.texts[asked];
        EXPECT_EQ(prompts.kinds[asked], "warning");
        EXPECT_TRUE(notice.startsWith(vgetMessage(278))) << notice;
        EXPECT_TRUE(notice.contains("Rack A") && notice.contains("Rack B")) << notice;
        EXPECT_EQ(operations.lost.size(), 2);
        EXPECT_TRUE(controller.VisOnline());

        // On again, without the design (no state kept): it speaks by itself, the question comes, Retry loads it
        // again and the project is ONLINE and ready once more.
        ASSERT_TRUE(found.site.restartDevices());
        const auto backAt = juce::Time::getMillisecondCounter();
        prompts.answers = { Answer::yes, Answer::yes }; // Retry; the confirmation of the load
        ASSERT_TRUE(vpumpUntil([&] { return prompts.kinds.contains("retry"); }, 20000)) << "no question at the return";
        const auto returnAskedMs = juce::Time::getMillisecondCounter() - backAt;
        EXPECT_TRUE(prompts.VlastText("retry").contains(vgetMessage(279))) << prompts.VlastText("retry");
        ASSERT_TRUE(vpumpUntil([&] { return controller.VareDevicesReady(); }, 60000))
            << prompts.texts.joinIntoString("\n----\n");
        const auto reloadedMs = juce::Time::getMillisecondCounter() - backAt;
        EXPECT_TRUE(operations.lost.isEmpty());
        EXPECT_TRUE(controller.VisOnline());
        EXPECT_TRUE(proxyB->VisDeviceReady());
        // The processors hold the design again.
        for (int index = 0; index < 2; ++index)
        {
            uint32_t size = 0;
            juce::String name;
            EXPECT_TRUE(found.site.getService().VsendNetlistInfoRequest(*VSimulatedSite::recordOf(index), size, name));
            EXPECT_NE(size, VCastorinProtocol::noDesignSize) << index;
        }
        std::cout << "loss shown after " << lossShownMs << " ms; return asked after " << returnAskedMs
                  << " ms, loaded and ready after " << reloadedMs << " ms\n";

        VwaitForPooledCommands();
        prompts.answers = { Answer::no };
        controller.VtoggleRequested();
        EXPECT_FALSE(controller.VisOnline());
        VwaitForPooledCommands();
        project.reset();
    }
    VwaitForPooledCommands();
}
