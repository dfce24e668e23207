// The Dante setup dialog end to end in network namespaces: a dantesim routing device on the remote host,
// dantemonitor as the monitoring service and the facade feeding the console's Dante device proxy. A label typed
// and a mute pressed on the Channel Setup tab and a rename applied on the Dante tab reach the simulated device:
// a routing client of the test's own reads the label and the name back, the mute returns in the device's
// channel report.

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteProxyConnection.h"
#include "dante/VDanteSimNetwork.h"
#include "dante/VRoutingTestDriver.h"
#include "devices/VDevicesRegistration.h"
#include "model/VModelRegistration.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/setup/VDanteDeviceSetupChannelScreen.h"
#include "ui/dialogs/setup/VDanteDeviceSetupDialog.h"
#include "ui/dialogs/setup/VDanteDeviceSetupGeneralScreen.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr int simPort = 4491;

/** What the simulated device holds, read by a routing client of the test's own. */
struct VSimulatedState
{
    juce::String name;
    juce::StringArray labels; // per transmit channel, its first label
};

bool vreadSimulatedDevice(VTestNetworkNamespace& inside, VSimulatedState& state)
{
    VScopedNetworkNamespaceEntry entry(inside);
    if (! entry.isEntered())
        return false;
    VRoutingTestDriver driver;
    dr_device* device = driver.open(VAvahiTestDaemon::getRemoteAddress().toRawUTF8(), simPort);
    if (device == nullptr)
        return false;
    bool read = driver.bringUp(device);
    read = read && driver.update(device, DR_DEVICE_COMPONENT_TXLABELS) == AUD_SUCCESS;
    if (read)
    {
        state.name = dr_device_get_name(device);
        uint16_t count = 0;
        dr_txchannel** channels = nullptr;
        dr_device_get_txchannels(device, &count, &channels);
        state.labels.clear();
        for (uint16_t index = 0; index < count; ++index)
        {
            dr_txlabel labels[4];
            const uint16_t found = dr_txchannel_get_labels(channels[index], 4, labels);
            state.labels.add(found > 0 ? juce::String(labels[0].name) : juce::String());
        }
    }
    dr_device_close(device);
    return read;
}

class VDanteSetupEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! VAvahiTestDaemon::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        vstartTestWindowSystem();
        VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
        auto& factory = VObjectFactory::VgetInstance();
        vregisterModelClasses(factory);
        vregisterDevicesClasses(factory);
        vregisterProxyClasses(factory);
        daemon = std::make_unique<VAvahiTestDaemon>();
        ASSERT_TRUE(daemon->isRunning()) << daemon->getFailure();
        VDanteProxyConnection::VregisterWithDanteBase();
    }

    void TearDown() override
    {
        if (daemon == nullptr)
            return;
        deleteAllDialogs();
        physical.reset();
        network.reset();
        VDanteProxyConnection::VunregisterFromDanteBase();
        facade.stop();
        daemon.reset();
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        vdeliverPostedMessages();
    }

    bool vuntilSimulated(const std::function<bool(const VSimulatedState&)>& condition, VSimulatedState& state)
    {
        return vrunMessageLoopUntil([&] { return vreadSimulatedDevice(daemon->getDaemonNamespace(), state) && condition(state); },
                                    20000);
    }

    std::unique_ptr<VAvahiTestDaemon> daemon;
    VDanteFacadeFixture facade;
    std::unique_ptr<VDanteSimNetwork> network;
    std::unique_ptr<VDantePhysicalDevice> physical;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VDanteSetupEndToEndTest, ALabelAMuteAndARenameReachTheSimulatedDevice)
{
    network = std::make_unique<VDanteSimNetwork>(*daemon);
    ASSERT_TRUE(network->vaddRoutingDevice("SimSetup", simPort, 4, 4));
    ASSERT_TRUE(network->vstartMonitoring(facade));
    auto* manager = VDanteDeviceProxyManager::VgetInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* proxy = manager->VgetDeviceProxyByName("SimSetup");
        return proxy != nullptr && proxy->VisAnnounced() && proxy->VisProxyOnline()
               && proxy->VgetDanteTransmitChannelName(3).isNotEmpty();
    }, 60000));
    auto* proxy = manager->VgetDeviceProxyByName("SimSetup");
    physical = std::make_unique<VDantePhysicalDevice>(proxy);

    auto* dialog = VDanteDeviceSetupDialog::getInstance();
    auto* channels = dialog->VfindScreen<VDanteDeviceSetupChannelScreen>();
    auto* general = dialog->VfindScreen<VDanteDeviceSetupGeneralScreen>();
    ASSERT_TRUE(channels != nullptr && general != nullptr);
    dialog->setCurrentTabIndex(dialog->VgetScreenCount() - 1);
    dialog->VsetPhysicalDevice(physical.get());
    ASSERT_EQ(channels->VgetTransmitRowsShown(), 4);

    // a label committed in its box and a mute pressed
    auto& labelBox = channels->VgetTransmitLabelBox(0);
    labelBox.VgetEditor().setText("Kick", true);
    labelBox.textEditorReturnKeyPressed(labelBox.VgetEditor());
    channels->VgetMuteButton(1).triggerClick();
    VSimulatedState state;
    ASSERT_TRUE(vuntilSimulated([](const VSimulatedState& s) { return s.labels[0] == "Kick"; }, state))
        << state.labels.joinIntoString(",");
    // the mute comes back in the device's channel report to the monitoring service, which the button follows
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return channels->VgetMuteButton(1).getButtonText() == vgetText(289); }, 20000));
    EXPECT_TRUE(proxy->VgetDanteTransmitChannelMuteState(1));
    EXPECT_EQ(proxy->VgetPendingRequestBits(1), 0);
    EXPECT_EQ(channels->VgetMuteButton(0).getButtonText(), vgetText(288));

    // the rename, typed and applied on the Dante tab after the route warning
    dialog->setCurrentTabIndex(0);
    ASSERT_EQ(general->VgetDanteDevice(), dialog->VgetOwnDanteDevice());
    general->VgetModifyButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return general->VisRenaming(); }));
    general->VgetNameEditor().setText("SimRenamed", false);
    boxes.pressButton("Yes");
    general->textEditorReturnKeyPressed(general->VgetNameEditor());
    EXPECT_EQ(boxes.getNumAnswersLeft(), 0);
    ASSERT_TRUE(vuntilSimulated([](const VSimulatedState& s) { return s.name == "SimRenamed"; }, state)) << state.name;

    dialog->VgetDoneButton().triggerClick();
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return dialog->VgetOwnDanteDevice() == nullptr; }));
}
