// The walking rules every listener list of the engine keeps: a listener is never called after its removal
// returned, not even by a thread that was walking the list at that moment; none is called twice in one walk; a
// listener may leave during its own call. Run by the ThreadSanitizer stage of the test command.

#include "VDanteProxyTestSupport.h"
#include "dante/VDanteProcessDevice.h"
#include "proxy/VPhysicalDevice.h"
#include "devices/VPhysicalDeviceStatusListener.h"
#include "proxy/VProxyListenerLists.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>

namespace
{
/** A listener of every list kind under test: each notice, whichever list it comes through, records the
    listener's name (when given a record) and runs its scripted action. */
class VWalkListener : public VDanteNetworkListener,
                      public VProxyListener,
                      public VPhysicalDeviceStatusListener,
                      public VPhysicalDanteDeviceStatusListener
{
public:
    VWalkListener(juce::String nameToRecord, juce::StringArray* callsToRecord)
        : name(std::move(nameToRecord)), calls(callsToRecord)
    {
    }

    std::function<void()> action;

    void VdeviceOnlineStatusChangedHandler(const juce::String&, bool) override {}
    void VdeviceNumberOfDanteIOUpdateHandler(const juce::String&, int, int) override { vnotice(); }
    void VproxyAddedHandler(VBaseProxy*) override { vnotice(); }
    void VproxyRemovedHandler(VBaseProxy*) override { vnotice(); }
    void VphysicalDeviceDanteProxyChanged(VDiscoveredDevice*) override { vnotice(); }
    void VdanteChannelCountChanged(int32_t, int32_t) override { vnotice(); }
    void VdanteDeviceStatusChanged() override { vnotice(); }

private:
    void vnotice()
    {
        if (calls != nullptr)
            calls->add(name);
        if (action != nullptr)
            action();
    }

    const juce::String name;
    juce::StringArray* const calls;
};

/** One list kind: how a listener joins and leaves it, and a walk over it on the calling thread. */
struct VListKind
{
    const char* name;
    std::function<void(VWalkListener*)> add;
    std::function<void(VWalkListener*)> remove;
    std::function<void()> notify;
};

class VListenerListTest : public VDanteProxyFixture
{
protected:
    void TearDown() override
    {
        physical.reset();
        VDanteProxyFixture::TearDown();
    }

    /** The kinds whose walk a test can start: the Dante facade's network list (walked by the Dante threads), a
        proxy manager's list (walked by the reporting threads) and the physical device's three lists (message
        thread). */
    std::vector<VListKind> vkinds()
    {
        auto* base = VDanteBase::getInstance();
        physical = std::make_unique<VPhysicalDevice>();
        auto* device = physical.get();
        return {
            { "Dante network list", [base](VWalkListener* l) { base->VaddDanteNetworkListener(l); },
              [base](VWalkListener* l) { base->VremoveDanteNetworkListener(l); },
              [base, reported = reportedDevice] { base->VdeviceNumberOfDanteIOUpdateHandler(reported.get(), 2, 2); } },
            { "proxy removed list", [this](VWalkListener* l) { proxyLists.VaddRemovedListener(l); },
              [this](VWalkListener* l) { proxyLists.VremoveRemovedListener(l); },
              [this] { proxyLists.VannounceRemoved(nullptr); } },
            { "physical status list", [device](VWalkListener* l) { device->VaddPhysicalDeviceStatusListener(l); },
              [device](VWalkListener* l) { device->VremovePhysicalDeviceStatusListener(l); },
              [device] { device->VsetDanteProxy(nullptr); } },
            { "physical Dante list", [device](VWalkListener* l) { device->VaddPhysicalDanteDeviceStatusListener(l); },
              [device](VWalkListener* l) { device->VremovePhysicalDanteDeviceStatusListener(l); },
              [device] { device->VsendDanteNotice([](VPhysicalDanteDeviceStatusListener& l) { l.VdanteChannelCountChanged(1, 1); }); } },
            { "physical config list", [device](VWalkListener* l) { device->VaddPhysicalDanteConfigListener(l); },
              [device](VWalkListener* l) { device->VremovePhysicalDanteConfigListener(l); },
              [device] { device->VsendDanteStatusChanged(); } },
        };
    }

    VDanteProcessDevice::Ptr reportedDevice { new VDanteProcessDevice("stage") };
    VProxyListenerLists proxyLists;
    std::unique_ptr<VPhysicalDevice> physical;
};

// Listeners are added a, b, c and called c, b, a. The one that leaves does so during c's call (an earlier
// listener of the list, not yet called) or during its own call.
TEST_F(VListenerListTest, AListenerThatLeavesDuringAWalkIsNotCalledAgainAndNoneTwice)
{
    const struct
    {
        const char* leaving;
        const char* leavesDuring;
        juce::String firstWalk, secondWalk;
    } cases[] = {
        { "a", "c", "c b", "c b" },
        { "b", "c", "c a", "c a" },
        { "b", "b", "c b a", "c a" },
        { "c", "c", "c b a", "b a" },
    };
    for (const auto& kind : vkinds())
        for (const auto& row : cases)
        {
            juce::StringArray calls;
            VWalkListener a("a", &calls), b("b", &calls), c("c", &calls);
            std::map<juce::String, VWalkListener*> byName { { "a", &a }, { "b", &b }, { "c", &c } };
            for (auto* member : { &a, &b, &c })
                kind.add(member);
            auto* leaving = byName[row.leaving];
            byName[row.leavesDuring]->action = [&kind, leaving] { kind.remove(leaving); };

            kind.notify();
            EXPECT_EQ(calls.joinIntoString(" "), row.firstWalk) << kind.name << ": " << row.leaving << " leaves during " << row.leavesDuring;
            calls.clear();
            byName[row.leavesDuring]->action = nullptr;
            kind.notify();
            EXPECT_EQ(calls.joinIntoString(" "), row.secondWalk) << kind.name << ": " << row.leaving << " leaves during " << row.leavesDuring;
            for (auto* member : { &a, &b, &c })
                kind.remove(member);
        }
}

// The lists that threads share: another thread walks the list again and again while this one removes a listener
// and deletes it at once. The removal comes while the walk is in a slower listener that is called before the
// doomed one. A call after the removal returned is counted (and a call into the deleted listener is what the
// sanitizer stages of the test command catch).
TEST_F(VListenerListTest, AListenerRemovedWhileAnotherThreadWalksIsNotCalledOnceRemovalReturned)
{
    auto kinds = vkinds();
    kinds.resize(2); // the Dante network list and a proxy manager's list
    for (const auto& kind : kinds)
    {
        std::atomic<bool> stop { false };
        std::atomic<int> walks { 0 };
        std::thread walker([&] {
            while (! stop.load())
            {
                kind.notify();
                ++walks;
            }
        });

        std::atomic<bool> removed { false }, pausing { false };
        std::atomic<int> lateCalls { 0 };
        VWalkListener pause("pause", nullptr);
        pause.action = [&pausing] {
            pausing.store(true);
            juce::Thread::sleep(1);
        };
        for (int round = 0; round < 100; ++round)
        {
            auto doomed = std::make_unique<VWalkListener>("doomed", nullptr);
            doomed->action = [&removed, &lateCalls] {
                if (removed.load())
                    ++lateCalls;
            };
            removed.store(false);
            kind.add(doomed.get());
            pausing.store(false);
            kind.add(&pause); // added last: called first, before the doomed listener
            while (! pausing.load())
                std::this_thread::yield();
            kind.remove(doomed.get());
            removed.store(true);
            doomed.reset();
            kind.remove(&pause);
        }
        stop.store(true);
        walker.join();
        EXPECT_EQ(lateCalls.load(), 0) << kind.name;
    }
}

/** A reporting thread of the kind the Dante processors and the services run: a juce::Thread, which a waiting
    announcement watches for the signal to stop. */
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
// announce a proxy, when the message thread takes the manager off the facade's list and deletes it. The removal
// waits for the walk, so the waiting announcement gives up. (One that went on waiting would be a deadlock; the
// watchdog then stops the reporting thread, which ends the wait too, and the test fails.)
TEST_F(VListenerListTest, TakingAProxyManagerOffTheListWhileItsAnnouncementWaitsDoesNotDeadlock)
{
    auto* base = VDanteBase::getInstance();
    VDanteDeviceProxyManager::VregisterWithDanteBase();
    const uint8_t mac[6] { 0, 0x1d, 0xc1, 0, 0, 0x30 };
    manager->VdeviceManufacturerVersionsUpdateHandler("stage", "Vendor", 7, "Type", 9, "1.0");
    manager->VdeviceInterfaceUpdateHandler("stage", 0x30, 1, 0, mac, 0x0100a8c0); // the counts will complete it

    std::atomic<bool> walking { false };
    VWalkListener probe("probe", nullptr);
    probe.action = [&walking] { walking.store(true); };
    base->VaddDanteNetworkListener(&probe); // added last: called first, before the manager
    VReportingThread reporter([&] { base->VdeviceNumberOfDanteIOUpdateHandler(reportedDevice.get(), 2, 2); });
    reporter.startThread();
    // This thread is the message thread and dispatches nothing meanwhile: the announcement waits.
    for (int waited = 0; ! walking.load() && waited < 5000; waited += 5)
        juce::Thread::sleep(5);
    ASSERT_TRUE(walking.load());
    juce::Thread::sleep(100);

    EXPECT_TRUE(vreturnsInTime([] { VDanteDeviceProxyManager::VunregisterFromDanteBase(); },
                               [&reporter] { reporter.signalThreadShouldExit(); }));
    manager = nullptr;
    EXPECT_TRUE(reporter.waitForThreadToExit(5000));
    EXPECT_TRUE(listener.added.isEmpty()) << "the manager going away announces nothing";
    base->VremoveDanteNetworkListener(&probe);
}
} // namespace
