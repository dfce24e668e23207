// The Dante view end to end in network namespaces: eight dantesim routing devices on the remote host, dantemonitor
// as the monitoring service and the facade feeding the console's Dante device proxies, shown by the connection
// view panel. A press on a crosspoint subscribes the simulated device and the mark appears once the device has
// confirmed it; a click on the mark unsubscribes; a device that vanishes leaves all four editors. A channel let go on
// the crosspoint of two devices at different sample rates gives message 220 and never reaches the device.

#include "VOnlineFakeDanteSide.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/text/VLocalisedText.h"
#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteProxyConnection.h"
#include "dante/VDanteSimNetwork.h"
#include "devices/VDanteConnectionDetailDevice.h"
#include "devices/VDevicesRegistration.h"
#include "model/VDanteConnectionDetailContainer.h"
#include "model/VModelRegistration.h"
#include "model/VSystemDanteConnectionDetailIO.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VProxyRegistration.h"
#include "support/VScriptedMessageBoxes.h"
#include "support/VTestWindowSystem.h"
#include "ui/VUIRegistration.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/kit/VViewTestSupport.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailIO.h"
#include "ui/schematic/VGUISystemDanteConnectionDetailLink.h"
#include "ui/views/VDVDanteDetailGUIComponent.h"
#include "ui/views/VDVDanteIOLabelGUIComponent.h"
#include "ui/views/VDVDanteOverviewGUIComponent.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VDanteDetailConnectionEditor.h"
#include "ui/views/VDanteOverviewEditor.h"
#include "ui/views/VDanteVerReceiverEditor.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace
{
template <typename Block>
int vcountBlocks(juce::Component& editor)
{
    int count = 0;
    for (auto* child : editor.getChildren())
        count += dynamic_cast<Block*>(child) != nullptr ? 1 : 0;
    return count;
}

class VDanteConnectionViewEndToEndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! VAvahiTestDaemon::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        vstartDanteViewTest();
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        daemon = std::make_unique<VAvahiTestDaemon>();
        ASSERT_TRUE(daemon->isRunning()) << daemon->getFailure();
        VDanteProxyConnection::VregisterWithDanteBase();
    }

    void TearDown() override
    {
        if (daemon == nullptr)
            return;
        // The view goes before the physical devices it shows, and those before the facade.
        panel.reset();
        physical.clear();
        network.reset();
        VDanteProxyConnection::VunregisterFromDanteBase();
        facade.stop();
        daemon.reset();
        VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();
        vdeliverPostedMessages();
    }

    VDanteConnectionDetailDevice* vmodelOf(const juce::String& name) const
    {
        for (int32_t index = 0; auto* child = panel->VgetModel().VgetNextChild(index);)
            if (auto* device = dynamic_cast<VDanteConnectionDetailDevice*>(child);
                device != nullptr && device->VgetPhysicalDevice() == physical.at(name).get())
                return device;
        return nullptr;
    }

    VDVDanteDetailGUIComponent* vgridBlockOf(const juce::String& name) const
    {
        for (auto* child : panel->VgetGridEditor().getChildren())
            if (auto* block = dynamic_cast<VDVDanteDetailGUIComponent*>(child);
                block != nullptr && block->VgetDataModel() == vmodelOf(name))
                return block;
        return nullptr;
    }

    /** Presses the grid at the crosspoint of the receiver's row and the sender's transmit column. */
    void vpressCrosspoint(const juce::String& receiver, int32_t receiveChannel, const juce::String& sender,
                          int32_t transmitChannel)
    {
        auto* row = vgridBlockOf(receiver)->VgetInputPoint(receiveChannel);
        auto* column = vgridBlockOf(sender)->VgetOutputPoint(transmitChannel);
        ASSERT_TRUE(row != nullptr && column != nullptr);
        row->mouseDown(vmouseAt(*row, { static_cast<float>(column->getX() - row->getX() + 4), 5.0f }, vleft));
    }

    std::unique_ptr<VAvahiTestDaemon> daemon;
    VDanteFacadeFixture facade;
    std::unique_ptr<VDanteSimNetwork> network;
    std::map<juce::String, std::unique_ptr<VDantePhysicalDevice>> physical;
    std::unique_ptr<VDanteConnectionViewPanel> panel;
    VScriptedMessageBoxes boxes;
};
} // namespace

TEST_F(VDanteConnectionViewEndToEndTest, EightSimulatedDevicesAreRoutedThroughTheGrid)
{
    network = std::make_unique<VDanteSimNetwork>(*daemon);
    const juce::StringArray names { "SimA", "SimB", "SimC", "SimD", "SimE", "SimF", "SimG", "SimH" };
    for (int index = 0; index < names.size(); ++index)
    {
        ASSERT_TRUE(network->vaddRoutingDevice(names[index], 4470 + index, 4, 4)) << names[index];
    }
    ASSERT_TRUE(network->vstartMonitoring(facade));
    auto* manager = VDanteDeviceProxyManager::VgetInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        for (const auto& name : names)
        {
            auto* proxy = manager->VgetDeviceProxyByName(name);
            if (proxy == nullptr || ! proxy->VisAnnounced() || ! proxy->VisProxyOnline()
                || proxy->VgetDanteTransmitChannelName(3).isEmpty())
                return false;
        }
        return true;
    }, 60000)) << [&] {
        juce::String state;
        for (const auto& name : names)
            if (auto* proxy = manager->VgetDeviceProxyByName(name))
                state << name << ": announced " << (int) proxy->VisAnnounced() << " online " << (int) proxy->VisProxyOnline()
                      << " tx4 '" << proxy->VgetDanteTransmitChannelName(3) << "' rate " << proxy->VgetDanteSamplingRate() << "; ";
            else
                state << name << ": none; ";
        return state.toStdString();
    }();

    for (const auto& name : names)
        physical[name] = std::make_unique<VDantePhysicalDevice>(manager->VgetDeviceProxyByName(name));
    panel = std::make_unique<VDanteConnectionViewPanel>();
    panel->setSize(1200, 800);
    for (const auto& name : names)
        panel->VphysicalDeviceAdded(physical[name].get());
    panel->VgetGridEditor().VlayoutIfPending();

    // Eight tiles, eight bands and eight headers each way.
    EXPECT_EQ(vcountBlocks<VDVDanteOverviewGUIComponent>(panel->VgetOverviewEditor()), 8);
    EXPECT_EQ(vcountBlocks<VDVDanteDetailGUIComponent>(panel->VgetGridEditor()), 8);
    EXPECT_EQ(vcountBlocks<VDVDanteHorTransmitterGUIComponent>(panel->VgetTransmitterEditor()), 8);
    EXPECT_EQ(vcountBlocks<VDVDanteVerReceiverGUIComponent>(panel->VgetReceiverEditor()), 8);
    EXPECT_EQ(panel->VgetGridEditor().getWidth(), 8 * 80);
    EXPECT_EQ(panel->VgetOverviewEditor().getHeight(), 10 + 8 * 140);
    EXPECT_EQ(panel->VgetOverviewHint().getText(), vgetText(177));

    // SimA's receive channel 1 subscribed to SimB's transmit channel 2: the request reaches SimA, the mark waits
    // for its confirmation.
    auto* proxyA = manager->VgetDeviceProxyByName("SimA");
    auto* pointA = dynamic_cast<VSystemDanteConnectionDetailIO*>(vmodelOf("SimA")->VgetInputPoint(1));
    ASSERT_NE(pointA, nullptr);
    vpressCrosspoint("SimA", 1, "SimB", 2);
    EXPECT_EQ(proxyA->VgetDanteReceiveConnectionName(1), "Tx3@SimB");
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return pointA->VisConnected(); }, 20000)) << "SimA confirmed it";
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0);
    panel->VgetGridEditor().VlayoutIfPending();
    auto* mark = dynamic_cast<VGUISystemDanteConnectionDetailLink*>(
        vgridBlockOf("SimB")->VgetOutputPoint(2)->VgetOutputLinkView(0));
    ASSERT_NE(mark, nullptr) << "the mark stands at the crosspoint";

    // A click on the mark unsubscribes.
    const juce::Point<float> centre(6.0f, 6.0f);
    mark->mouseUp(vmouseAt(*mark, centre, vleft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return ! pointA->VisConnected(); }, 20000)) << "SimA dropped it";
    EXPECT_TRUE(proxyA->VgetDanteReceiveConnectionName(1).isEmpty());

    // SimG vanishes, as the device manager reports before it deletes the device: it leaves all four editors.
    panel->VphysicalDeviceRemoved(physical["SimG"].get());
    EXPECT_EQ(vmodelOf("SimG"), nullptr);
    physical.erase("SimG");
    panel->VgetGridEditor().VlayoutIfPending();
    EXPECT_EQ(vcountBlocks<VDVDanteOverviewGUIComponent>(panel->VgetOverviewEditor()), 7);
    EXPECT_EQ(vcountBlocks<VDVDanteDetailGUIComponent>(panel->VgetGridEditor()), 7);
    EXPECT_EQ(vcountBlocks<VDVDanteHorTransmitterGUIComponent>(panel->VgetTransmitterEditor()), 7);
    EXPECT_EQ(vcountBlocks<VDVDanteVerReceiverGUIComponent>(panel->VgetReceiverEditor()), 7);
    EXPECT_EQ(panel->VgetGridEditor().getWidth(), 7 * 80);
}

TEST_F(VDanteConnectionViewEndToEndTest, AChannelLetGoBetweenDevicesAtDifferentRatesIsRefusedAndNeverSent)
{
    juce::TemporaryFile controlLog(".log");
    const auto logged = [&] { return controlLog.getFile().loadFileAsString(); };
    network = std::make_unique<VDanteSimNetwork>(*daemon);
    const std::pair<const char*, const char*> devices[] { { "SimA", "48000" }, { "SimB", "96000" }, { "SimC", "48000" } };
    for (int index = 0; index < 3; ++index)
        ASSERT_TRUE(network->vaddRoutingDevice(devices[index].first, 4480 + index, 4, 4,
                                               { "--rate", devices[index].second, "--rates", "44100,48000,96000",
                                                 "--control-log", controlLog.getFile().getFullPathName() }))
            << devices[index].first;
    ASSERT_TRUE(network->vstartMonitoring(facade));
    auto* manager = VDanteDeviceProxyManager::VgetInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        for (const auto& [name, rate] : devices)
        {
            auto* proxy = manager->VgetDeviceProxyByName(name);
            if (proxy == nullptr || ! proxy->VisProxyOnline() || proxy->VgetDanteTransmitChannelName(3).isEmpty()
                || proxy->VgetDanteSamplingRate() != juce::String(rate).getLargeIntValue())
                return false;
        }
        return true;
    }, 60000)) << "every device online with its rate reported";

    for (const auto& [name, rate] : devices)
        physical[name] = std::make_unique<VDantePhysicalDevice>(manager->VgetDeviceProxyByName(name));
    panel = std::make_unique<VDanteConnectionViewPanel>();
    panel->setSize(1200, 800);
    for (const auto& [name, rate] : devices)
        panel->VphysicalDeviceAdded(physical[name].get());
    auto& grid = panel->VgetGridEditor();
    grid.VlayoutIfPending();

    // SimA's receive channel 2 let go on SimB's transmit column 1: the rates differ, the user is told, nothing goes
    auto* row = vgridBlockOf("SimA")->VgetInputPoint(1);
    auto* column = vgridBlockOf("SimB")->VgetOutputPoint(0);
    ASSERT_TRUE(row != nullptr && column != nullptr);
    grid.VconnectDraggedIO(row, column->getX() + 4, row->getY() + 5);
    ASSERT_EQ(boxes.getNumAsked(), 1);
    EXPECT_EQ(boxes.getAsked().back().message, vgetMessage(220) + "96000 -- 48000");
    auto* proxyA = manager->VgetDeviceProxyByName("SimA");
    EXPECT_TRUE(proxyA->VgetDanteReceiveConnectionName(1).isEmpty());
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0);
    auto* pointA = dynamic_cast<VSystemDanteConnectionDetailIO*>(vmodelOf("SimA")->VgetInputPoint(1));
    ASSERT_NE(pointA, nullptr);
    EXPECT_LE(pointA->VgetDragMarker(), 0) << "no marker waits for a subscription that was never asked for";

    // the same gesture onto SimC, at SimA's rate, reaches the simulator: its log would have shown the refused one
    column = vgridBlockOf("SimC")->VgetOutputPoint(0);
    grid.VconnectDraggedIO(row, column->getX() + 4, row->getY() + 5);
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return logged().contains("SimA subscribe 2 Tx1@SimC"); }, 20000)) << logged();
    EXPECT_EQ(boxes.getNumAsked(), 1);
    EXPECT_FALSE(logged().contains("@SimB")) << logged();
    EXPECT_FALSE(logged().contains("SimB subscribe")) << logged();
}
