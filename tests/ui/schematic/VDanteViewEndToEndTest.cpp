// The Dante channel views end to end in network namespaces: two dantesim routing devices on the remote host,
// dantemonitor as the monitoring service, the facade feeding the console's Dante device proxies. A transmit
// channel of SimB dropped on a receive channel of SimA reaches SimA as a subscription; the device's notice comes
// back as a link of the connection view's model, whose square appears on SimB's channel row and takes the
// marker the drop left.

#include "VTestDanteViews.h"
#include "dante/VDanteSimNetwork.h"
#include "dante/VDanteSimSession.h"
#include "proxy/VDanteDeviceProxy.h"
#include "proxy/VDanteDeviceProxyManager.h"

namespace
{
class VDanteViewEndToEndTest : public VDanteViewTest
{
protected:
    void SetUp() override
    {
        if (! VDanteSimSession::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        VDanteViewTest::SetUp();
        juce::String failure;
        ASSERT_TRUE(session.start(failure)) << failure;
    }

    void TearDown() override
    {
        if (! session.isStarted())
            return;
        // The views and devices go before the physical devices they are mapped to, and those before the facade.
        VDanteViewTest::TearDown();
        physicalA.reset();
        physicalB.reset();
        session.stop();
    }

    /** A connection-detail device for the proxy, its channels built from the proxy's counts, in the container. */
    VDanteConnectionDetailDevice* vaddMapped(VDantePhysicalDevice& physical, VDanteDeviceProxy& proxy)
    {
        auto device = vcreateObjectAs<VDanteConnectionDetailDevice>(connectionDetailID, container.get(),
                                                                     static_cast<VDiscoveredDevice*>(&physical));
        if (device == nullptr)
            return nullptr;
        const int in = proxy.VgetDanteNumIn(), out = proxy.VgetDanteNumOut();
        physical.VsendDanteNotice([in, out](VPhysicalDanteDeviceStatusListener& l) { l.VdanteChannelCountChanged(in, out); });
        auto* raw = device.get();
        return container->VaddChild(device.release()) ? raw : nullptr;
    }

    VDanteSimSession session;
    std::unique_ptr<VDantePhysicalDevice> physicalA, physicalB;
};
} // namespace

TEST_F(VDanteViewEndToEndTest, ADroppedChannelSubscribesTheSimulatedDeviceAndItsSquareAppears)
{
    VDanteSimNetwork network(session.getDaemon());
    ASSERT_TRUE(network.vaddRoutingDevice("SimA", 4460, 2, 2));
    ASSERT_TRUE(network.vaddRoutingDevice("SimB", 4461, 4, 2));
    ASSERT_TRUE(network.vstartMonitoring(session.facade));
    auto* manager = VDanteDeviceProxyManager::VgetInstance();
    ASSERT_TRUE(vrunMessageLoopUntil([&] {
        auto* a = manager->VgetDeviceProxyByName("SimA");
        auto* b = manager->VgetDeviceProxyByName("SimB");
        return a != nullptr && b != nullptr && a->VisAnnounced() && b->VisAnnounced() && a->VisProxyOnline()
               && b->VisProxyOnline() && b->VgetDanteTransmitChannelName(1).isNotEmpty();
    }, 60000));
    auto* proxyA = manager->VgetDeviceProxyByName("SimA");
    auto* proxyB = manager->VgetDeviceProxyByName("SimB");
    physicalA = std::make_unique<VDantePhysicalDevice>(proxyA);
    physicalB = std::make_unique<VDantePhysicalDevice>(proxyB);

    // The simulated devices stand in for the fixture's fakes: SimB transmits, SimA receives.
    receiver = vaddMapped(*physicalA, *proxyA);
    transmitter = vaddMapped(*physicalB, *proxyB);
    ASSERT_TRUE(receiver != nullptr && transmitter != nullptr);
    receiver->VsetBounds(20, 120, 210, 100);
    transmitter->VsetBounds(250, 20, 140, 60);
    transmitterBlock = vshowBlock(*transmitter, VGUISystemDanteConnectionDetailIO::rowOrientation);
    receiverBlock = vshowBlock(*receiver, 2);
    ASSERT_TRUE(vtransmitPin(1) != nullptr && vreceivePin(0) != nullptr);

    vreceivePin(0)->VhandleDropItem(vtransmitPin(1));
    EXPECT_GT(vreceivePoint(0)->VgetDragMarker(), 0) << "the marker shows what was asked";
    EXPECT_EQ(proxyA->VgetDanteReceiveConnectionName(0), "Tx2@SimB") << "the request reached SimA's proxy";

    // SimA takes the route and says so; the model links the channels and the row shows the square.
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwireOf(1) != nullptr; }, 20000))
        << "links of SimB's channel 2: " << transmitter->VgetOutputPoint(1)->VgetOutputLinks().size();
    EXPECT_EQ(proxyA->VgetPendingRequestBits(0), 0) << "confirmed by the device";
    EXPECT_EQ(vwireOf(1)->VgetLinkModel()->VgetDestinationIndex(), 0);
    EXPECT_EQ(vreceivePoint(0)->VgetDragMarker(), -1) << "the square took the marker";

    // A click on the square asks SimA to drop the subscription; the link and its square go when it has.
    auto* wire = vwireOf(1);
    const juce::Point<float> centre(6.0f, 6.0f);
    wire->mouseUp(vmouseAt(*wire, centre, vleft));
    ASSERT_TRUE(vrunMessageLoopUntil([&] { return vwireOf(1) == nullptr; }, 20000)) << "the unsubscribed link took its square";
    EXPECT_TRUE(proxyA->VgetDanteReceiveConnectionName(0).isEmpty());
}
