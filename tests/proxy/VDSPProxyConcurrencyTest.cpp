#include "VFakeDSPProxyServices.h"
#include "VProxyTestSupport.h"
#include "proxy/VDSPProxyManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>

// Built also with ThreadSanitizer (scripts/test): a proxy written, fed and read from several threads at once
// on the real worker pool and clock.
TEST(VDSPProxyConcurrency, AProxyWrittenFromSeveralThreadsAtOnceEndsWithTheLastValue)
{
    constexpr int64_t deviceID = 0x00A0B0C0D0F0;
    auto& clock = VClock::VgetSystemClock();
    VFakeDSPProxyServices services(clock);
    services.usePool = true;
    services.readValue = 5;
    auto manager = std::make_unique<VDSPProxyManager>(services, clock);
    const auto identity = vmakeCastorinParameter(deviceID, 3, 3);
    auto* proxy = manager->VgetDSPProxy(deviceID, *identity);
    ASSERT_NE(proxy, nullptr);
    VChangeCounter changes;
    proxy->addChangeListener(&changes);

    std::atomic<bool> go { false };
    std::vector<std::thread> threads;
    for (int writer = 0; writer < 4; ++writer)
        threads.emplace_back([&, writer] {
            while (!go.load())
                std::this_thread::yield();
            for (int step = 0; step < 400; ++step)
            {
                proxy->VsetValueWithInterval(writer * 1000 + step, false, step % 3 == 0 ? 150 : -1);
                if (step % 50 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    threads.emplace_back([&] {
        while (!go.load())
            std::this_thread::yield();
        for (int step = 0; step < 400; ++step)
            manager->VDSPDataUpdated(deviceID, *identity, static_cast<uint32_t>(50000 + step));
    });
    threads.emplace_back([&] {
        while (!go.load())
            std::this_thread::yield();
        for (int step = 0; step < 400; ++step)
        {
            juce::ignoreUnused(proxy->VgetProxyValue(), proxy->VgetPendingState());
            if (step % 100 == 0)
                proxy->VreadProxyDSPValueFromNetwork();
        }
    });
    go.store(true);
    for (auto& thread : threads)
        thread.join();

    proxy->VupdateNetwork(999999, true);
    EXPECT_TRUE(vpumpUntil(
        [&] {
            const auto sends = services.VgetSends();
            return !sends.empty() && sends.back().value.equalsWithSameType(999999)
                   && proxy->VgetPendingState() == VDSPProxy::idleState && !proxy->VhasCommandsInFlight();
        },
        10000));
    EXPECT_EQ(services.maximumConcurrentSends.load(), 1);
    EXPECT_TRUE(proxy->VgetProxyValue().equalsWithSameType(999999));
    proxy->removeChangeListener(&changes);
    manager.reset();
}

// Four times as many proxies as the pool has workers, each moved several times in a row: the writers give their
// workers back while they wait for the throttle and the ignore window, so the pool never grows beyond its limit,
// and every proxy's last value still reaches its device.
TEST(VDSPProxyConcurrency, ManyProxiesMovingAtOnceShareTheBoundedPoolAndEachDeliversItsLastValue)
{
    constexpr int64_t deviceID = 0x00A0B0C0D0F1;
    constexpr int rounds = 4;
    VProxyProcessorPool::VdeleteInstance();
    const int limit = VProxyProcessorPool::VgetWorkerLimit();
    auto& clock = VClock::VgetSystemClock();
    VFakeDSPProxyServices services(clock);
    services.usePool = true;
    auto manager = std::make_unique<VDSPProxyManager>(services, clock);
    std::vector<VDSPProxy*> proxies;
    for (int index = 0; index < limit * 4; ++index)
    {
        const auto identity = vmakeCastorinParameter(deviceID, static_cast<uint16_t>(index), 1);
        proxies.push_back(manager->VgetDSPProxy(deviceID, *identity));
        ASSERT_NE(proxies.back(), nullptr);
    }
    const auto valueOf = [](int index, int round) { return index * 100 + round; };
    for (int round = 0; round < rounds; ++round)
    {
        for (int index = 0; index < static_cast<int>(proxies.size()); ++index)
            proxies[static_cast<size_t>(index)]->VupdateNetwork(valueOf(index, round), false);
        juce::Thread::sleep(30);
    }
    EXPECT_TRUE(vpumpUntil(
        [&] {
            return std::all_of(proxies.begin(), proxies.end(), [](VDSPProxy* proxy) {
                return proxy->VgetPendingState() == VDSPProxy::idleState && !proxy->VhasCommandsInFlight();
            });
        },
        10000));
    EXPECT_LE(VProxyProcessorPool::VgetInstance().VgetWorkerCount(), limit);

    std::set<int> sent;
    for (const auto& send : services.VgetSends())
        sent.insert(static_cast<int>(send.value));
    for (int index = 0; index < static_cast<int>(proxies.size()); ++index)
        EXPECT_EQ(sent.count(valueOf(index, rounds - 1)), 1u) << index;
    manager.reset();
}

// A writer that gave its worker back to wait for its throttle and its ignore window is still the pool's: the
// pool's shutdown returns only once its last step has run there, and no new pool is left behind by it.
TEST(VDSPProxyConcurrency, ThePoolsShutdownWaitsForAWriteWaitingForItsThrottleAndWindow)
{
    constexpr int64_t deviceID = 0x00A0B0C0D0F2;
    VProxyProcessorPool::VdeleteInstance();
    auto& clock = VClock::VgetSystemClock();
    VFakeDSPProxyServices services(clock);
    services.usePool = true;
    auto manager = std::make_unique<VDSPProxyManager>(services, clock);
    const auto identity = vmakeCastorinParameter(deviceID, 4, 4);
    auto* proxy = manager->VgetDSPProxy(deviceID, *identity);
    ASSERT_NE(proxy, nullptr);

    ASSERT_TRUE(proxy->VupdateNetwork(1, false));
    ASSERT_TRUE(vpumpUntil([&] { return services.VgetSends().size() == 1; }));
    ASSERT_TRUE(proxy->VupdateNetwork(2, false)); // in the window: goes after the throttle
    VProxyProcessorPool::VdeleteInstance();

    EXPECT_FALSE(VProxyProcessorPool::VhasInstance());
    const auto sends = services.VgetSends();
    ASSERT_EQ(sends.size(), 2u);
    EXPECT_TRUE(sends.back().value.equalsWithSameType(2));
    EXPECT_EQ(proxy->VgetPendingState(), VDSPProxy::idleState);
    EXPECT_FALSE(proxy->VhasCommandsInFlight());
    manager.reset();
}
