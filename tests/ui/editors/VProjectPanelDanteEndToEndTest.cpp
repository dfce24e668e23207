// The project editor panel's ONLINE toggle with a Dante device block mapped to a dantesim device in network
// namespaces (dantemonitor as the monitoring service): its transmit channels, muted before, are unmuted by the
// end of the ONLINE watch, as the simulator reports back; the periodic reading starts.

#include "core/text/VLocalisedText.h"
#include "dante/VDanteSimNetwork.h"
#include "dante/VDanteSimSession.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/editors/VDanteDeviceGUIComponent.h"
#include "ui/editors/VDeviceBlockTestSupport.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VProjectEditorPanel.h"

namespace
{
constexpr int64_t vsimulatedDeviceID = 0x4D51;

struct VRecordingPolling : VOnlineSwitchController::VPolling
{
    void VsetPeriodicRead(bool on) override { reading = on; }
    void VcloseThirdPartyConnections() override {}
    bool reading = false;
};

class VProjectPanelDanteEndToEndTest : public VDeviceBlockTest
{
protected:
    void SetUp() override
    {
        if (! VDanteSimSession::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        VDeviceBlockTest::SetUp();
        juce::String failure;
        ASSERT_TRUE(session.start(failure)) << failure;
    }

    void TearDown() override
    {
        if (! session.isStarted())
            return;
        VDeviceBlockTest::TearDown();
        session.stop();
    }

    VDanteSimSession session;
};
} // namespace

TEST_F(VProjectPanelDanteEndToEndTest, AfterOnlineTheSimulatorReportsTheDanteTransmitChannelsUnmuted)
{
    VDanteSimNetwork network(session.getDaemon());
    ASSERT_TRUE(network.vaddRoutingDevice("SimEight", 4480, 8, 8));
    ASSERT_TRUE(network.vstartMonitoring(session.facade));
    auto* manager = VDanteDeviceProxyManager::VgetInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* eight = manager->VgetDeviceProxyByName("SimEight");
        return eight != nullptr && eight->VisAnnounced() && eight->VisProxyOnline() && eight->VgetDanteNumOut() == 8;
    }, 60000));
    auto* proxy = manager->VgetDeviceProxyByName("SimEight");
    auto& physicalDevices = VPhysicalDeviceManager::VgetInstance();
    ASSERT_TRUE(physicalDevices.VaddDevice(vsimulatedDeviceID, std::make_unique<VDantePhysicalDevice>(proxy)));
    discovered.add(vsimulatedDeviceID);

    auto* device = vplace(danteID);
    ASSERT_NE(device, nullptr);
    auto* block = vblockOf<VDanteDeviceGUIComponent>(*device);
    ASSERT_NE(block, nullptr);
    ASSERT_FALSE(vpopupOf(*block).empty()); // the mapping menu, with the simulated device as its candidate
    ASSERT_EQ(block->VgetCandidates(), juce::Array<int64_t>({ vsimulatedDeviceID }));
    block->VperformPopupAction(VDeviceGUIComponent::firstCandidateItemID);
    ASSERT_TRUE(device->VisMapped());
    project->VsetModifiedRecursive(false);

    VScriptedMessageBoxes panelBoxes;
    VRecordingPolling polling;
    juce::Component host;
    host.setSize(904, 604);
    auto panel = std::make_unique<VProjectEditorPanel>(polling);
    host.addAndMakeVisible(*panel);
    panel->VsetPanelBounds(0, 0, 900, 600);
    editor.reset(); // the panel shows its own editor of the project
    panel->VsetEditor(std::make_unique<VProjectEditor>(project.get()));

    // Muted beforehand, as a load left them: only the end of the ONLINE watch unmutes them.
    auto* physical = physicalDevices.VgetDevice(vsimulatedDeviceID);
    ASSERT_NE(physical, nullptr);
    for (int32_t channel = 0; channel < 8; ++channel)
        physical->VconfigSetDeviceTransmitChannelMute(channel, true);
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        for (int32_t channel = 0; channel < 8; ++channel)
            if (! proxy->VgetDanteTransmitChannelMuteState(channel))
                return false;
        return true;
    }, 20000));

    panelBoxes.pressButton(vgetText(79));
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return panel->VareDevicesReady() || ! panel->VisOnline(); }, 30000))
        << (panelBoxes.getNumAsked() > 0 ? panelBoxes.getAsked().back().message : juce::String());
    ASSERT_TRUE(panel->VisOnline()) << panelBoxes.getAsked().back().message;
    EXPECT_TRUE(polling.reading);

    // Every transmit channel unmuted again, as the simulator reports through the monitoring service.
    EXPECT_TRUE(vrunMessageLoopUntil([&] {
        for (int32_t channel = 0; channel < 8; ++channel)
            if (proxy->VgetDanteTransmitChannelMuteState(channel))
                return false;
        return true;
    }, 20000));

    panelBoxes.pressButton(vgetText(82)); // OFFLINE without the copy-back
    panel->VtitleButtonActionHandler(VTitleBarButtonType::online);
    EXPECT_FALSE(panel->VisOnline());
    EXPECT_FALSE(polling.reading);
    panel.reset();
}
