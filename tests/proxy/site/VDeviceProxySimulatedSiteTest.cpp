#include "proxy/VDeviceProxyTestSupport.h"
#include "core/util/VConversions.h"
#include "net/VIP232Service.h"
#include "net/VSimulatedSite.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232DeviceProxyManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// The device proxies against tools/devsim in network namespaces. The service's threads announce new proxies under
// the message-manager lock, so the test thread (the message thread) waits by running the message loop.

TEST_F(VDeviceProxyTest, AFoundPanelGetsItsProxyTakesCommandsAndGoesOfflineWhenSilent)
{
    VScopedOfflineTolerance tolerance(1);
    VSimulatedSite site({ "kind=touch,model=CASTORIN_TP7,name=Lobby" });
    ASSERT_TRUE(site.isReady());
    VCastorinDeviceProxyManager manager(&site.getService());
    site.getService().VaddDeviceListener(&manager);
    const int64_t deviceID = VSimulatedSite::deviceIDOf(0);

    ASSERT_TRUE(site.getService().VsendDeviceInfoRequest());
    ASSERT_TRUE(vpumpUntil([&] { return manager.VgetDeviceProxy(deviceID) != nullptr; }));
    auto* proxy = dynamic_cast<VCastorinDeviceProxy*>(manager.VgetDeviceProxy(deviceID));
    ASSERT_NE(proxy, nullptr);
    EXPECT_TRUE(proxy->VisProxyOnline());
    EXPECT_EQ(proxy->VcopyDeviceRecord()->VgetName(), "Lobby");
    EXPECT_EQ(proxy->VgetNetworkViewCardID(), 400004);
    EXPECT_TRUE(vpumpUntil([&] { return proxy->VisDeviceReady(); }));

    // A rename posted to a worker reaches the device: its next device information carries the new name.
    EXPECT_TRUE(proxy->VprocessRemoteCommand(VBaseProxy::pooledMode, VCastorinDeviceProxy::renameCommand,
                                             juce::var("Foyer")));
    VwaitForPooledCommands();
    ASSERT_TRUE(site.getService().VsendDeviceInfoRequest());
    // The record is read through its locked copy: the service's thread rewrites it meanwhile.
    EXPECT_TRUE(vpumpUntil([&] { return proxy->VcopyDeviceRecord()->VgetName() == "Foyer"; }));
    // The device acknowledges the flash and the mute.
    EXPECT_TRUE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::flashCommand, juce::var(true)));
    EXPECT_TRUE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::muteCommand, juce::var(false)));
    EXPECT_TRUE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::tcpTestCommand));
    EXPECT_EQ(proxy->VgetTCPTestState(), VCastorinDeviceProxy::testPassed);
    EXPECT_TRUE(proxy->VprocessRemoteCommand(VBaseProxy::directMode, VCastorinDeviceProxy::udpTestCommand));
    EXPECT_TRUE(vpumpUntil([&] { return proxy->VgetUDPTestState() == VCastorinDeviceProxy::testPassed; }));

    // A firmware image goes out, is read back whole and the upgrade started.
    VActionRecorder actions;
    proxy->addActionListener(&actions);
    juce::MemoryBlock image(3000);
    for (size_t index = 0; index < image.getSize(); ++index)
        static_cast<uint8_t*>(image.getData())[index] = static_cast<uint8_t>(index * 7);
    EXPECT_TRUE(proxy->vloadDeviceFirmware(VCastorinDeviceProxy::firmwareImage512,
                                           static_cast<const uint8_t*>(image.getData()),
                                           static_cast<int32_t>(image.getSize())));
    EXPECT_TRUE(proxy->VisUpgrading());
    EXPECT_FALSE(proxy->VisOperationInProgress());
    EXPECT_TRUE(vpumpUntil([&] { return actions.messages.contains("j"); }));
    proxy->removeActionListener(&actions);

    // Heard no more, the device goes offline when its count-down runs out.
    site.getService().VremoveDeviceListener(&manager);
    EXPECT_TRUE(vpumpUntil([&] { return ! proxy->VisProxyOnline(); }, 6000));
    VwaitForPooledCommands();
}

TEST_F(VDeviceProxyTest, AFoundSerialBridgeGetsItsProxy)
{
    VTestNetwork network(2, "bridgeproxy");
    ASSERT_TRUE(network.isValid());
    juce::ChildProcess simulator;
    ASSERT_TRUE(vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "60", "--bridge",
                                          "ip=" + VTestNetwork::getHostAddress(1) + ",netns=" + network.getHost(1).getName() }));
    {
        VScopedNetworkNamespaceEntry entry(network.getHost(0));
        ASSERT_TRUE(entry.isEntered());
        VIP232ServiceSettings settings;
        settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
        settings.discoveryPeriodMs = 300;
        VIP232Service service(settings);
        VIP232DeviceProxyManager manager(&service);
        VIP232DeviceProxyManager::VregisterWithService(&manager);
        VDeviceID console;
        uint8_t consoleAddress[4];
        vtextToIP(VTestNetwork::getHostAddress(0), consoleAddress);
        console.VsetIP(consoleAddress);
        ASSERT_TRUE(service.VstartService(console));
        EXPECT_TRUE(vpumpUntil([&] { return manager.VgetProxyCount() == 1; }));
        // The service stops first: an answer being announced then gives up its wait for the message loop.
        service.VstopService();
        VIP232DeviceProxyManager::VunregisterFromService(&manager);
        if (manager.VgetProxyCount() == 1)
        {
            // the one bridge's proxy
            VIP232DeviceProxy* proxy = nullptr;
            for (int64_t id = 0x02005e200200LL; id < 0x02005e200300LL && proxy == nullptr; ++id)
                proxy = manager.VgetDeviceProxy(id);
            ASSERT_NE(proxy, nullptr);
            EXPECT_TRUE(proxy->VisProxyOnline() && proxy->VisDeviceReady());
            EXPECT_EQ(proxy->VgetDeviceName(), "Bridge 11");
        }
    }
    simulator.kill();
}

namespace
{
/** Told of every bridge answer before the manager (it registers after it): notes the reporting thread. */
class VAnswerProbe : public VIP232DeviceServiceListener
{
public:
    void VIP232DeviceReplyReceived(int64_t, const VIP232DeviceID*, bool) override
    {
        auto* expected = static_cast<juce::Thread*>(nullptr);
        reportingThread.compare_exchange_strong(expected, juce::Thread::getCurrentThread());
        answered.store(true);
    }
    std::atomic<juce::Thread*> reportingThread { nullptr };
    std::atomic<bool> answered { false };
};
} // namespace

// A bridge's first answer is being announced: the service's thread waits inside the service's walk for the
// message thread, which takes the manager off the service's list meanwhile and so waits for that walk. The
// announcement gives up and the removal returns. (A wait that went on would be a deadlock: the watchdog then asks
// the reporting thread to stop, which ends the wait too, and the test fails.)
TEST_F(VDeviceProxyTest, TakingTheManagerOffTheServiceWhileAnAnswerWaitsToBeAnnouncedDoesNotDeadlock)
{
    VTestNetwork network(2, "bridgegate");
    ASSERT_TRUE(network.isValid());
    juce::ChildProcess simulator;
    ASSERT_TRUE(vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "60", "--bridge",
                                          "ip=" + VTestNetwork::getHostAddress(1) + ",netns=" + network.getHost(1).getName() }));
    {
        VScopedNetworkNamespaceEntry entry(network.getHost(0));
        ASSERT_TRUE(entry.isEntered());
        VIP232ServiceSettings settings;
        settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
        settings.discoveryPeriodMs = 300;
        VIP232Service service(settings);
        VIP232DeviceProxyManager manager(&service);
        VRecordingProxyListener listener;
        manager.VaddAddedListener(&listener);
        VIP232DeviceProxyManager::VregisterWithService(&manager);
        VAnswerProbe probe;
        service.VaddDeviceListener(&probe);
        VDeviceID console;
        uint8_t consoleAddress[4];
        vtextToIP(VTestNetwork::getHostAddress(0), consoleAddress);
        console.VsetIP(consoleAddress);
        ASSERT_TRUE(service.VstartService(console));
        // The message loop does not run here: the first answer's announcement waits for it.
        for (int waited = 0; ! probe.answered.load() && waited < 10000; waited += 5)
            juce::Thread::sleep(5);
        ASSERT_TRUE(probe.answered.load());
        juce::Thread::sleep(200);

        std::atomic<bool> unregistered { false }, deadlocked { false };
        std::thread watchdog([&] {
            for (int waited = 0; ! unregistered.load() && waited < 10000; waited += 5)
                juce::Thread::sleep(5);
            if (! unregistered.load())
            {
                deadlocked.store(true);
                if (auto* thread = probe.reportingThread.load())
                    thread->signalThreadShouldExit();
            }
        });
        VIP232DeviceProxyManager::VunregisterFromService(&manager);
        unregistered.store(true);
        watchdog.join();
        EXPECT_FALSE(deadlocked.load());
        EXPECT_TRUE(listener.added.isEmpty()) << "a manager leaving its service announces nothing";
        service.VremoveDeviceListener(&probe);
        service.VstopService();
    }
    simulator.kill();
}
