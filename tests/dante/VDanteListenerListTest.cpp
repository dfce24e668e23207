// The walking rules of the Dante facade's network list, which the Dante threads walk while the message thread
// adds and removes listeners, and the removal of the proxy layer's connection while a Dante thread's report waits
// in it for the message thread.

#include "core/lifetime/VSingletonRegistry.h"
#include "core/object/VObjectFactory.h"
#include "dante/VDanteBase.h"
#include "dante/VDanteNetworkListener.h"
#include "dante/VDanteProcessDevice.h"
#include "dante/VDanteProxyConnection.h"
#include "proxy/VDanteDeviceProxyManager.h"
#include "proxy/VDanteProxyTestSupport.h"
#include "proxy/VListenerWalkRules.h"
#include "proxy/VProxyRegistration.h"
#include "support/VTestDisplay.h"

#include <gtest/gtest.h>

namespace
{
class VDanteWalkListener : public VWalkRecorder, public VDanteNetworkListener
{
public:
    using VWalkRecorder::VWalkRecorder;

    void VdeviceOnlineStatusChangedHandler(const juce::String&, bool) override {}
    void VdeviceNumberOfDanteIOUpdateHandler(const juce::String&, int, int) override { vnotice(); }
};

struct DanteNetworkList : ::testing::Test
{
    void SetUp() override { vregisterProxyClasses(VObjectFactory::VgetInstance()); }
    void TearDown() override { VSingletonRegistry::VdeleteAllInstances(); }

    VListKind<VDanteWalkListener> vkind()
    {
        auto* base = VDanteBase::getInstance();
        return { "Dante network list", [base](VDanteWalkListener* l) { base->VaddDanteNetworkListener(l); },
                 [base](VDanteWalkListener* l) { base->VremoveDanteNetworkListener(l); },
                 [base, reported = reportedDevice] { base->VdeviceNumberOfDanteIOUpdateHandler(reported.get(), 2, 2); } };
    }

    VDanteProcessDevice::Ptr reportedDevice { new VDanteProcessDevice("stage") };
};

TEST_F(DanteNetworkList, AListenerThatLeavesDuringAWalkIsNotCalledAgainAndNoneTwice)
{
    vexpectALeavingListenerIsNotCalledAgainAndNoneTwice(vkind());
}

TEST_F(DanteNetworkList, AListenerRemovedWhileAnotherThreadWalksIsNotCalledOnceRemovalReturned)
{
    vexpectNoCallAfterTheRemovalWhileAnotherThreadWalks(vkind());
}

/** A reporting thread of the kind the Dante processors run: a juce::Thread, which a waiting announcement watches
    for the signal to stop. */
class VReportingThread : public juce::Thread
{
public:
    explicit VReportingThread(std::function<void()> workToRun) : juce::Thread("Test Reporter"), work(std::move(workToRun)) {}
    ~VReportingThread() override { stopThread(5000); }
    void run() override { work(); }

private:
    std::function<void()> work;
};

// A Dante thread is inside the facade's walk, where the proxy manager waits for the message-manager lock to
// announce a proxy, when the message thread takes the connection off the facade's list and deletes the manager.
// The removal waits for the walk, so the waiting announcement gives up. (One that went on waiting would be a
// deadlock; the watchdog then stops the reporting thread, which ends the wait too, and the test fails.)
TEST_F(DanteNetworkList, TakingTheProxyLayerOffTheListWhileItsAnnouncementWaitsDoesNotDeadlock)
{
    auto* base = VDanteBase::getInstance();
    VDanteProxyConnection::VregisterWithDanteBase();
    auto* manager = VDanteDeviceProxyManager::VgetInstanceWithoutCreating();
    ASSERT_NE(manager, nullptr);
    VRecordingProxyListener listener;
    manager->VaddProxyAddedListener(&listener);
    const uint8_t mac[6] { 0, 0x1d, 0xc1, 0, 0, 0x30 };
    manager->VdeviceManufacturerVersionsUpdateHandler("stage", "Vendor", 7, "Type", 9, "1.0");
    manager->VdeviceInterfaceUpdateHandler("stage", 0x30, 1, 0, mac, 0x0100a8c0); // the counts will complete it

    std::atomic<bool> walking { false };
    VDanteWalkListener probe("probe", nullptr);
    probe.action = [&walking] { walking.store(true); };
    base->VaddDanteNetworkListener(&probe); // added last: called first, before the connection
    VReportingThread reporter([&] { base->VdeviceNumberOfDanteIOUpdateHandler(reportedDevice.get(), 2, 2); });
    reporter.startThread();
    // This thread is the message thread and dispatches nothing meanwhile: the announcement waits.
    ASSERT_TRUE(vwaitUntil([&walking] { return walking.load(); }, 10000));
    juce::Thread::sleep(100);

    EXPECT_TRUE(vreturnsInTime([] { VDanteProxyConnection::VunregisterFromDanteBase(); },
                               [&reporter] { reporter.signalThreadShouldExit(); }));
    EXPECT_TRUE(reporter.waitForThreadToExit(5000));
    EXPECT_TRUE(listener.added.isEmpty()) << "the manager going away announces nothing";
    base->VremoveDanteNetworkListener(&probe);
}
} // namespace
