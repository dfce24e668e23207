#include "core/util/VConversions.h"
#include "net/VIP232Service.h"
#include "net/VSimulatedSite.h"
#include "proxy/VCastorinDeviceProxy.h"
#include "proxy/VCastorinDeviceProxyManager.h"
#include "proxy/VDeviceProxyTestSupport.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232DeviceProxyManager.h"
#include "support/VTestDisplay.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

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
    EXPECT_EQ(proxy->VgetNetworkViewCardID(), 410004); // the touch panels' card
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

namespace
{
/** One serial bridge simulated on host 1 of a network of two, and the test's serial-bridge service and manager on
    host 0 (this thread stays in host 0's namespace while the site lives). */
class VBridgeSite
{
public:
    explicit VBridgeSite(const char* name) : network(2, name)
    {
        uint8_t consoleAddress[4];
        vtextToIP(VTestNetwork::getHostAddress(0), consoleAddress);
        console.VsetIP(consoleAddress);
    }
    ~VBridgeSite()
    {
        manager.reset();
        service.reset();
        simulator.kill();
    }

    /** The bridge started, and the service and its manager made (not yet started, the manager not registered). */
    bool VstartBridge()
    {
        if (! network.isValid()
            || ! vstartDevsim(simulator, { TENORO_DEVSIM_PATH, "--lifetime", "60", "--bridge",
                                           "ip=" + VTestNetwork::getHostAddress(1) + ",netns=" + network.getHost(1).getName() }))
            return false;
        entry = std::make_unique<VScopedNetworkNamespaceEntry>(network.getHost(0));
        if (! entry->isEntered())
            return false;
        VIP232ServiceSettings settings;
        settings.broadcastAddress = VTestNetwork::getBroadcastAddress();
        settings.discoveryPeriodMs = 300;
        service = std::make_unique<VIP232Service>(settings);
        manager = std::make_unique<VIP232DeviceProxyManager>(service.get());
        return true;
    }

    VTestNetwork network;
    juce::ChildProcess simulator;
    VDeviceID console; // the console's identity on host 0
    std::unique_ptr<VScopedNetworkNamespaceEntry> entry;
    std::unique_ptr<VIP232Service> service;
    std::unique_ptr<VIP232DeviceProxyManager> manager;
};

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

TEST_F(VDeviceProxyTest, AFoundSerialBridgeGetsItsProxy)
{
    VBridgeSite site("bridgeproxy");
    ASSERT_TRUE(site.VstartBridge());
    auto& service = *site.service;
    auto& manager = *site.manager;
    VIP232DeviceProxyManager::VregisterWithService(&manager);
    ASSERT_TRUE(service.VstartService(site.console));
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

// A bridge's first answer is being announced: the service's thread waits inside the service's walk for the
// message thread, which takes the manager off the service's list meanwhile and so waits for that walk. The
// announcement gives up and the removal returns. (A wait that went on would be a deadlock: the watchdog then asks
// the reporting thread to stop, which ends the wait too, and the test fails.)
TEST_F(VDeviceProxyTest, TakingTheManagerOffTheServiceWhileAnAnswerWaitsToBeAnnouncedDoesNotDeadlock)
{
    VBridgeSite site("bridgegate");
    ASSERT_TRUE(site.VstartBridge());
    auto& service = *site.service;
    auto& manager = *site.manager;
    VRecordingProxyListener listener;
    manager.VaddAddedListener(&listener);
    VIP232DeviceProxyManager::VregisterWithService(&manager);
    VAnswerProbe probe;
    service.VaddDeviceListener(&probe);
    ASSERT_TRUE(service.VstartService(site.console));
    // The message loop does not run here: the first answer's announcement waits for it.
    ASSERT_TRUE(vwaitUntil([&probe] { return probe.answered.load(); }, 10000));
    juce::Thread::sleep(200);

    EXPECT_TRUE(vreturnsInTime([&manager] { VIP232DeviceProxyManager::VunregisterFromService(&manager); }, [&probe] {
        if (auto* thread = probe.reportingThread.load())
            thread->signalThreadShouldExit();
    }));
    EXPECT_TRUE(listener.added.isEmpty()) << "a manager leaving its service announces nothing";
    service.VremoveDeviceListener(&probe);
    service.VstopService();
}
