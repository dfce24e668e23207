#include "VFakeDSPProxyServices.h"
#include "VProxyTestSupport.h"
#include "proxy/VDSPProxyManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Built also with ThreadSanitizer (scripts/test): a proxy written, fed and read from several threads at once
// on the real worker pool and clock.
TEST(VDSPProxyConcurrency, AProxyWrittenFromSeveralThreadsAtOnceEndsWithTheLastValue)
{
    constexpr int64_t deviceID = 0x00A0B0C0D0F0;
    auto& clock = VProxyClock::VgetSystemClock();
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
