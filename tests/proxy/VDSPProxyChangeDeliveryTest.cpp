#include "VDSPProxySimulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <ostream>
#include <thread>
#include <vector>

// The manager's change delivery: the changes of its proxies reach their listeners on the message thread in
// batches, each changed proxy once, in the order of the proxies' last changes, and nothing reaches or comes from
// a proxy that has gone. Built also with ThreadSanitizer (scripts/test).

namespace
{
constexpr int64_t deviceID = 0x00A0B0C0D1E0;

/** Every change call it was given, with the proxy and the value the proxy had then; a step may run in each. */
class VRecordingChangeListener : public juce::ChangeListener
{
public:
    void changeListenerCallback(juce::ChangeBroadcaster* source) override
    {
        auto* proxy = dynamic_cast<VDSPProxy*>(source);
        calls.push_back({ proxy, proxy != nullptr ? static_cast<int>(proxy->VgetProxyValue()) : -1 });
        if (onCall)
            onCall(proxy);
    }

    struct VCall
    {
        VDSPProxy* proxy;
        int value;
        bool operator==(const VCall& other) const { return proxy == other.proxy && value == other.value; }
        friend void PrintTo(const VCall& call, std::ostream* stream)
        {
            *stream << "(parameter " << (call.proxy != nullptr ? call.proxy->VgetParameterID()->VgetKey32() : 0u)
                    << ", " << call.value << ")";
        }
    };
    std::vector<VCall> calls;
    std::function<void(VDSPProxy*)> onCall;
};

class VDSPProxyChangeDeliveryTest : public ::testing::Test
{
protected:
    /** The proxy of parameter p, online with a known value, its change delivered, one user and the listener. */
    VDSPProxy* vproxy(uint8_t parameter)
    {
        const auto identity = vmakeCastorinParameter(deviceID, 7, parameter);
        auto* proxy = simulation.manager->VgetDSPProxy(deviceID, *identity);
        if (proxy == nullptr)
            return nullptr;
        proxy->VaddProxyUser();
        proxy->VsetProxyOnline(true);
        proxy->VsetValueInitialised();
        proxy->addChangeListener(&listener);
        listened.push_back(proxy);
        return proxy;
    }

    /** Runs the message loop until the listener has as many calls and the delivery's queue is empty, then until a
        timer of twice the delivery period has fired: whatever else was to come has come. */
    bool vdeliverAll(size_t calls)
    {
        auto& delivery = simulation.manager->VgetChangeDelivery();
        const bool reached = vrunMessageLoopUntil(
            [&] { return listener.calls.size() >= calls && delivery.VgetQueuedCount() == 0; });
        return vrunMessageLoopUntilTimerFired(2000 / VDSPProxyChangeDelivery::deliveriesPerSecond) && reached;
    }

    /** The changes of the proxies just made (as many as given) delivered and the record cleared: the proxies stand
        quiet before the case begins. */
    bool vsettle(size_t made)
    {
        const bool delivered = vdeliverAll(made);
        listener.calls.clear();
        return delivered;
    }

    void TearDown() override
    {
        for (auto* proxy : listened)
            proxy->removeChangeListener(&listener);
    }

    VDSPProxySimulation simulation;
    VRecordingChangeListener listener;
    std::vector<VDSPProxy*> listened;
};
} // namespace

TEST_F(VDSPProxyChangeDeliveryTest, ChangesWithinOneBatchReachEachListenerOnceInTheOrderOfTheLastChanges)
{
    auto* first = vproxy(1);
    auto* second = vproxy(2);
    auto* third = vproxy(3);
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr);
    ASSERT_TRUE(vsettle(3));

    // No message loop turn in between: every change waits for one delivery.
    const struct
    {
        VDSPProxy* proxy;
        int value;
    } changes[] = { { first, 10 }, { second, 20 }, { first, 11 }, { third, 30 }, { first, 12 }, { third, 31 } };
    for (const auto& change : changes)
        ASSERT_TRUE(change.proxy->VvalueFromDevice(change.value));
    EXPECT_EQ(simulation.manager->VgetChangeDelivery().VgetQueuedCount(), 3);
    EXPECT_TRUE(listener.calls.empty());

    ASSERT_TRUE(vdeliverAll(3));
    const std::vector<VRecordingChangeListener::VCall> expected = { { second, 20 }, { first, 12 }, { third, 31 } };
    EXPECT_EQ(listener.calls, expected);
}

TEST_F(VDSPProxyChangeDeliveryTest, AProxyDeletedWithItsChangeQueuedOrInDeliveryIsNeverCalled)
{
    {
        SCOPED_TRACE("queued: purged before the delivery");
        auto* kept = vproxy(1);
        auto* doomed = vproxy(2);
        ASSERT_TRUE(kept != nullptr && doomed != nullptr);
        ASSERT_TRUE(vsettle(2));
        doomed->VvalueFromDevice(5);
        kept->VvalueFromDevice(6);
        doomed->removeChangeListener(&listener);
        listened.erase(std::find(listened.begin(), listened.end(), doomed));
        doomed->VremoveProxyUser();
        simulation.manager->VtimerTick(); // the purge deletes it
        EXPECT_EQ(simulation.manager->VgetChangeDelivery().VgetQueuedCount(), 1);
        ASSERT_TRUE(vdeliverAll(1));
        EXPECT_EQ(listener.calls, std::vector<VRecordingChangeListener::VCall>({ { kept, 6 } }));
    }
    {
        SCOPED_TRACE("in delivery: purged by a listener of a proxy delivered before it");
        auto* early = vproxy(3);
        auto* late = vproxy(4);
        ASSERT_TRUE(early != nullptr && late != nullptr);
        ASSERT_TRUE(vsettle(2));
        listener.onCall = [&](VDSPProxy* proxy) {
            if (proxy != early)
                return;
            late->removeChangeListener(&listener);
            listened.erase(std::find(listened.begin(), listened.end(), late));
            late->VremoveProxyUser();
            simulation.manager->VtimerTick();
        };
        early->VvalueFromDevice(7);
        late->VvalueFromDevice(8);
        ASSERT_TRUE(vdeliverAll(1));
        listener.onCall = nullptr;
        EXPECT_EQ(listener.calls, std::vector<VRecordingChangeListener::VCall>({ { early, 7 } }));
        EXPECT_EQ(simulation.manager->VgetProxyCount(), 2);
    }
}

// Two service threads report values of the same parameters at once: the last value each proxy took is the last
// one its listener is given, and each thread's values come in the order it reported them.
TEST_F(VDSPProxyChangeDeliveryTest, ChangesFromSeveralThreadsAtOnceEndWithEveryProxysLastValueDelivered)
{
    constexpr int threadCount = 4;
    constexpr int proxyCount = 10;
    constexpr int steps = 300;
    constexpr int valuesPerThread = 100000;
    std::vector<VDSPProxy*> proxies;
    for (int index = 0; index < proxyCount; ++index)
    {
        proxies.push_back(vproxy(static_cast<uint8_t>(10 + index)));
        ASSERT_NE(proxies.back(), nullptr);
    }
    ASSERT_TRUE(vsettle(proxies.size()));

    std::atomic<bool> go { false };
    std::atomic<int> running { threadCount };
    std::atomic<int> delivered { 0 };
    listener.onCall = [&](VDSPProxy*) { ++delivered; };
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([&, thread] {
            while (! go.load())
                std::this_thread::yield();
            // Threads 0 and 1 share the even proxies, 2 and 3 the odd ones.
            for (int step = 1; step <= steps; ++step)
            {
                const int seen = delivered.load();
                for (int index = thread / 2; index < proxyCount; index += 2)
                {
                    const auto& identity = *proxies[static_cast<size_t>(index)]->VgetParameterID();
                    simulation.manager->VDSPDataUpdated(deviceID, identity,
                                                        static_cast<uint32_t>((thread + 1) * valuesPerThread + step));
                }
                // Every 50 steps the thread waits for a delivery of what it reported (with what the others
                // queued meanwhile) before it goes on, so that deliveries come between the reports.
                if (step % 50 == 0)
                {
                    EXPECT_TRUE(vwaitUntil([&] { return delivered.load() > seen; }));
                }
            }
            --running;
        });
    go.store(true);
    // The message loop delivers while the threads report.
    EXPECT_TRUE(vrunMessageLoopUntil([&] { return running.load() == 0; }));
    for (auto& thread : threads)
        thread.join();
    listener.onCall = nullptr;
    const auto lastCallHasTheValue = [&] {
        for (auto* proxy : proxies)
        {
            const auto last = std::find_if(listener.calls.rbegin(), listener.calls.rend(),
                                           [proxy](const auto& call) { return call.proxy == proxy; });
            if (last == listener.calls.rend() || last->value != static_cast<int>(proxy->VgetProxyValue()))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(vrunMessageLoopUntil(lastCallHasTheValue));

    for (auto* proxy : proxies)
        for (int thread = 0; thread < threadCount; ++thread)
        {
            int last = 0;
            for (const auto& call : listener.calls)
                if (call.proxy == proxy && call.value / valuesPerThread == thread + 1)
                {
                    // Never an older value after a newer one. The same value may come twice: a thread whose
                    // store was overtaken by the other thread's queues the proxy after its delivery took the
                    // newer value, and the proxy is delivered again with it.
                    EXPECT_GE(call.value, last);
                    last = call.value;
                }
        }
    EXPECT_LT(listener.calls.size(), static_cast<size_t>(threadCount / 2 * proxyCount * steps));
}
