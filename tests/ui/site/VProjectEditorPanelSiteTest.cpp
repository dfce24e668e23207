#include "proxy/site/VOnlineProjectSiteFixture.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "proxy/VDSPProxyManager.h"
#include "support/VScriptedMessageBoxes.h"
#include "ui/VUIRegistration.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VProjectEditorPanel.h"

#include <gtest/gtest.h>

#include <memory>

// The project editor panel end to end against tools/devsim in network namespaces: its ONLINE toggle answered
// through the console's message boxes, the overlay and its progress while two processors and a touch panel
// load, the periodic reading once all are ready, OFFLINE with the copy-back; and the watchdog's question when
// a processor drops mid-download.

namespace
{
class VProjectEditorPanelSiteTest : public VOnlineProjectSiteTest
{
protected:
    void SetUp() override
    {
        VOnlineProjectSiteTest::SetUp();
        vregisterUIClasses(VObjectFactory::VgetInstance());
        vloadSharedGUIResources();
    }

    /** The panel of the project, 900 x 600 in a host, with the console's own polling. */
    static std::unique_ptr<VProjectEditorPanel> vmakePanel(VProjectContainer& project, juce::Component& host)
    {
        auto panel = std::make_unique<VProjectEditorPanel>();
        host.setSize(904, 604);
        host.addAndMakeVisible(*panel);
        panel->VsetPanelBounds(0, 0, 900, 600);
        panel->VsetEditor(std::make_unique<VProjectEditor>(&project));
        return panel;
    }

    static bool vasked(const VScriptedMessageBoxes& boxes, int32_t messageID, juce::String* text = nullptr)
    {
        for (const auto& request : boxes.getAsked())
            if (request.message.contains(vgetMessage(messageID)))
            {
                if (text != nullptr)
                    *text = request.message;
                return true;
            }
        return false;
    }
};

TEST_F(VProjectEditorPanelSiteTest, TheToggleLoadsTwoProcessorsAndATouchPanelShowsReadyAndGoesBackOffline)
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
        project->VsetModifiedRecursive(false);

        VScriptedMessageBoxes boxes;
        juce::Component host;
        auto panel = vmakePanel(*project, host);
        auto& readers = VDSPProxyManager::VgetInstance();

        boxes.pressButton(vgetText(79)); // Ok to the confirmation
        panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
        EXPECT_TRUE(panel->VisOverlayShown());
        ASSERT_TRUE(vrunMessageLoopUntil([&] { return panel->VisPreparing() || ! panel->VisOnline(); }, 10000));
        ASSERT_TRUE(panel->VisOnline()) << boxes.getAsked().back().message;
        EXPECT_TRUE(vasked(boxes, 170));
        EXPECT_TRUE(panel->VisOverlayShown());
        EXPECT_EQ(panel->VgetDisplayMode(), 1);
        EXPECT_EQ(panel->VgetOnlineSwitch().VgetMonitoredDeviceCount(), 3);
        EXPECT_FALSE(readers.VisPeriodicRead());

        // The bar moves between none and all while the devices load.
        bool partial = false;
        EXPECT_TRUE(vrunMessageLoopUntil([&] {
            partial = partial || (panel->VgetProgress() > 0.0 && panel->VgetProgress() < 1.0);
            return panel->VareDevicesReady();
        }, 60000)) << boxes.getAsked().back().message;
        EXPECT_TRUE(partial);
        EXPECT_FALSE(panel->VisOverlayShown());
        EXPECT_FALSE(panel->VisPreparing());
        EXPECT_TRUE(readers.VisPeriodicRead());
        EXPECT_TRUE(panel->VgetProjectTitleBar()->VisOnline());
        EXPECT_EQ(rackA.VgetStatusListenerCount(), 1); // the project device's own listening only

        // OFFLINE with the copy-back: the project takes the devices' values.
        VwaitForPooledCommands();
        project->VsetModifiedRecursive(false);
        boxes.pressButton(vgetText(81));
        panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
        EXPECT_TRUE(vasked(boxes, 173));
        EXPECT_FALSE(panel->VisOnline());
        EXPECT_TRUE(project->VisModified());
        EXPECT_FALSE(readers.VisPeriodicRead());
        EXPECT_EQ(panel->VgetDisplayMode(), 0);
        EXPECT_FALSE(panel->VgetProjectTitleBar()->VisOnline());
        EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
        VwaitForPooledCommands();
        panel.reset();
        project.reset();
    }
    VwaitForPooledCommands();
}

TEST_F(VProjectEditorPanelSiteTest, AProcessorDroppingMidDownloadAsksRetryOrOfflineNamingItAndOfflineEndsIt)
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

        VScriptedMessageBoxes boxes;
        juce::Component host;
        auto panel = vmakePanel(*project, host);
        panel->VgetOnlineSwitch().VsetStallTimeout(20000);

        boxes.pressButton(vgetText(79)); // the confirmation
        boxes.pressButton("OFFLINE");   // then at the watchdog
        panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
        EXPECT_TRUE(vrunMessageLoopUntil([&] { return boxes.getNumAnswersLeft() == 0 && ! panel->VisOnline(); }, 60000));
        EXPECT_FALSE(panel->VisPreparing());
        EXPECT_FALSE(panel->VisOverlayShown());
        EXPECT_FALSE(panel->VareDevicesReady());
        EXPECT_FALSE(VDSPProxyManager::VgetInstance().VisPeriodicRead());
        EXPECT_EQ(panel->VgetDisplayMode(), 0);

        juce::String question;
        ASSERT_TRUE(vasked(boxes, 245, &question));
        EXPECT_TRUE(question.startsWith(vgetMessage(241))) << question;
        EXPECT_TRUE(question.contains(rackB.VgetDeviceName() + vgetMessage(243))
                    || question.contains(rackB.VgetDeviceName() + vgetMessage(242)))
            << question;
        for (const auto& request : boxes.getAsked())
            if (request.message == question)
            {
                EXPECT_EQ(VScriptedMessageBoxes::getCaptions(request), juce::StringArray("Retry", "OFFLINE"));
            }
        VwaitForPooledCommands();
        panel.reset();
        project.reset();
    }
    VwaitForPooledCommands();
}
} // namespace
