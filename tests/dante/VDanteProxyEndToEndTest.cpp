// The Dante device proxies end to end in network namespaces: two dantesim routing devices on the remote host,
// dantemonitor as the host's monitoring service, the facade with its three threads feeding the console's Dante
// device proxy manager. Both devices appear as announced proxies with their real ids; the route SimA's receive
// channel 2 has from SimB's first transmit channel shows in both proxies' tables, and a subscription asked for
// through SimA's physical device shows in its table at once, awaiting the device's confirmation, which comes
// back through the monitoring service's routing notice as the upper-case code; so do a new name, a label, mutes
// and a disable.

#include "core/object/VObjectFactory.h"
#include "dante/VAvahiTestDaemon.h"
#include "dante/VDanteFacadeFixture.h"
#include "dante/VDanteProxyConnection.h"
#include "dante/VDanteSimNetwork.h"
#include "dante/VDanteSimProcess.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestWait.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
class VAnnouncements : public VProxyListener
{
public:
    void VproxyAddedHandler(VBaseProxy*) override { ++added; }
    void VproxyRemovedHandler(VBaseProxy*) override {}
    std::atomic<int> added { 0 };
};

class VActionLog : public juce::ActionListener
{
public:
    void actionListenerCallback(const juce::String& message) override { messages.add(message); }
    juce::StringArray messages;
};

/** Waits while the message loop runs: the manager announces its proxies under the message-manager lock. */
bool vwaitPumping(const std::function<bool()>& condition, int timeoutMs)
{
    return vrunMessageLoopUntil(condition, timeoutMs);
}

class DanteProxyEndToEnd : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (! VAvahiTestDaemon::isAvailable())
            GTEST_SKIP() << "needs root, ip and the avahi, dbus and unshare programs";
        vregisterProxyClasses(VObjectFactory::VgetInstance());
        juce::MessageManager::getInstance();
        daemon = std::make_unique<VAvahiTestDaemon>();
        ASSERT_TRUE(daemon->isRunning()) << daemon->getFailure();
        VDanteProxyConnection::VregisterWithDanteBase();
        manager = VDanteDeviceProxyManager::VgetInstance();
        manager->VaddProxyAddedListener(&announcements);
    }

    void TearDown() override
    {
        // The console's order: the manager stops getting reports and goes before the facade's threads stop.
        VDanteProxyConnection::VunregisterFromDanteBase();
        facade.stop();
        daemon.reset();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(5);
    }

    std::unique_ptr<VAvahiTestDaemon> daemon;
    VDanteFacadeFixture facade;
    VDanteDeviceProxyManager* manager = nullptr;
    VAnnouncements announcements;
};
} // namespace

TEST_F(DanteProxyEndToEnd, ASubscriptionBetweenTwoSimulatedDevicesShowsInBothProxies)
{
    VDanteSimNetwork network(*daemon);
    ASSERT_TRUE(network.vaddRoutingDevice("SimA", 4460, 2, 2, { "--subscribe", "2=Tx1@SimB" }));
    ASSERT_TRUE(network.vaddRoutingDevice("SimB", 4461, 4, 2));
    ASSERT_TRUE(network.vstartMonitoring(facade));

    auto proxyOf = [&](const char* name) { return manager->VgetDeviceProxyByName(name); };
    ASSERT_TRUE(vwaitPumping([&] {
        auto* a = proxyOf("SimA");
        auto* b = proxyOf("SimB");
        return a != nullptr && b != nullptr && a->VisAnnounced() && b->VisAnnounced() && a->VisProxyOnline()
               && b->VisProxyOnline() && b->VgetDanteTransmitChannelName(0).isNotEmpty()
               && a->VgetDanteReceiveConnectionName(1).isNotEmpty();
    }, 60000));
    EXPECT_EQ(announcements.added.load(), 2);
    auto* proxyA = proxyOf("SimA");
    auto* proxyB = proxyOf("SimB");
    EXPECT_FALSE(VDanteDeviceProxyManager::visPlaceholderID(proxyA->VgetDanteDeviceID()));
    EXPECT_EQ(proxyA->VgetDanteNumIn(), 2);
    EXPECT_EQ(proxyB->VgetDanteNumOut(), 4);
    EXPECT_EQ(proxyB->VgetDanteTransmitChannelName(0), "Tx1");
    EXPECT_EQ(proxyA->VgetDanteReceiveConnectionName(1), "Tx1@SimB") << "the route, as the receiving device reports it";
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0);

    VActionLog codesA;
    proxyA->addActionListener(&codesA);
    VDantePhysicalDevice deviceA(proxyA);
    deviceA.VconfigConnectDeviceReceiveChannel(0, "SimB", "Tx2");
    EXPECT_EQ(proxyA->VgetDanteReceiveConnectionName(0), "Tx2@SimB") << "shown at once";
    EXPECT_EQ(proxyA->VgetPendingRequestBits(0), 0x80);
    deviceA.VconfigConnectDeviceReceiveChannel(1, "SimB", "Tx1"); // the route it has: nothing to ask
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0);

    // The device takes the route and tells the monitoring service, which tells the console: the routing
    // processor reads the receive channels again and the proxy confirms the request with the upper-case code.
    EXPECT_TRUE(vwaitPumping([&] { return codesA.messages.contains("F@0"); }, 20000)) << codesA.messages.joinIntoString(" ");
    EXPECT_EQ(proxyA->VgetPendingRequestBits(0), 0);
    EXPECT_EQ(proxyA->VgetDanteReceiveConnectionName(0), "Tx2@SimB");
    EXPECT_FALSE(codesA.messages.contains("y@0")) << "the device reported what was asked";
    EXPECT_EQ(proxyB->VgetDanteTransmitChannelName(1), "Tx2") << "the sending end of the route";

    // Clearing the route is confirmed the same way, and the table shows the channel unsubscribed.
    codesA.messages.clear();
    deviceA.VconfigClearDeviceReceiveChannel(1);
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0x80);
    EXPECT_TRUE(vwaitPumping([&] { return codesA.messages.contains("F@1"); }, 20000)) << codesA.messages.joinIntoString(" ");
    EXPECT_EQ(proxyA->VgetDanteReceiveConnectionName(1), "");
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0);

    // A receive channel's new name and a transmit channel's label come back confirmed by their own notices.
    codesA.messages.clear();
    VActionLog codesB;
    proxyB->addActionListener(&codesB);
    proxyA->VconfigSetDeviceReceiveChannelName(0, "Vocals");
    proxyB->VconfigSetDeviceTransmitChannelLabel(2, "Lead");
    EXPECT_EQ(proxyA->VgetPendingRequestBits(0), 0x20);
    EXPECT_EQ(proxyB->VgetPendingRequestBits(2), 0x02);
    EXPECT_TRUE(vwaitPumping([&] { return codesA.messages.contains("D@0") && codesB.messages.contains("A@2"); }, 20000))
        << codesA.messages.joinIntoString(" ") << " / " << codesB.messages.joinIntoString(" ");
    EXPECT_EQ(proxyA->VgetDanteReceiveChannelName(0), "Vocals");
    EXPECT_EQ(proxyB->VgetDanteTransmitChannelLabel(2), "Lead");
    EXPECT_EQ(proxyA->VgetPendingRequestBits(0), 0);
    EXPECT_EQ(proxyB->VgetPendingRequestBits(2), 0);

    // The devices' channels start enabled and unmuted; a receive mute, a transmit mute and a transmit disable
    // come back confirmed by the receive and transmit channel notices.
    EXPECT_FALSE(proxyA->VgetDanteReceiveChannelMuteState(1));
    EXPECT_FALSE(proxyB->VgetDanteTransmitChannelMuteState(1));
    EXPECT_TRUE(proxyB->VgetDanteTransmitChannelEnableState(3));
    codesA.messages.clear();
    codesB.messages.clear();
    proxyA->VconfigSetDeviceReceiveChannelMute(1, true);
    proxyB->VconfigSetDeviceTransmitChannelMute(1, true);
    proxyB->VconfigSetDeviceTransmitChannelEnable(3, false);
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0x40);
    EXPECT_EQ(proxyB->VgetPendingRequestBits(1), 0x08);
    EXPECT_EQ(proxyB->VgetPendingRequestBits(3), 0x04);
    EXPECT_TRUE(vwaitPumping([&] {
        return codesA.messages.contains("E@1") && codesB.messages.contains("B@1") && codesB.messages.contains("C@3");
    }, 20000)) << codesA.messages.joinIntoString(" ") << " / " << codesB.messages.joinIntoString(" ");
    EXPECT_TRUE(proxyA->VgetDanteReceiveChannelMuteState(1));
    EXPECT_TRUE(proxyB->VgetDanteTransmitChannelMuteState(1));
    EXPECT_FALSE(proxyB->VgetDanteTransmitChannelEnableState(3));
    EXPECT_EQ(proxyA->VgetPendingRequestBits(1), 0);
    EXPECT_EQ(proxyB->VgetPendingRequestBits(1), 0);
    EXPECT_EQ(proxyB->VgetPendingRequestBits(3), 0);
    proxyB->removeActionListener(&codesB);
    proxyA->removeActionListener(&codesA);
}
