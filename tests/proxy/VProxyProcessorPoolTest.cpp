#include "VProxyTestSupport.h"
#include "proxy/VBaseProxy.h"
#include "proxy/VProxyProcessorPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace
{
/** A proxy whose command 1 waits for the test's gate; it records every command's number, its thread and how
    many of its commands ran at once. */
class VGatedProxy : public VBaseProxy
{
public:
    using VBaseProxy::VperformRemoteCommand;
    bool VperformRemoteCommand(int32_t command) override
    {
        const int concurrent = ++running;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            mostAtOnce = std::max(mostAtOnce, concurrent);
            threads.insert(juce::Thread::getCurrentThreadId());
            threadName = juce::Thread::getCurrentThread() != nullptr ? juce::Thread::getCurrentThread()->getThreadName()
                                                                     : juce::String();
        }
        started.store(true);
        if (command == 1)
            gate.wait(10000);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            order.push_back(command);
        }
        --running;
        ++runs;
        finished.store(true);
        return true;
    }
    std::vector<int32_t> Vorder()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return order;
    }
    std::set<juce::Thread::ThreadID> Vthreads()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return threads;
    }
    int VmostAtOnce()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return mostAtOnce;
    }
    juce::String VthreadName()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return threadName;
    }

    juce::WaitableEvent gate { true };
    std::atomic<bool> started { false };
    std::atomic<bool> finished { false };
    std::atomic<int> runs { 0 };

private:
    std::mutex mutex;
    std::vector<int32_t> order;
    std::set<juce::Thread::ThreadID> threads;
    juce::String threadName;
    std::atomic<int> running { 0 };
    int mostAtOnce = 0;
};

/** A fresh pool for each test: the singleton is deleted before and after. */
class VProxyProcessorPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { VProxyProcessorPool::VdeleteInstance(); }
    void TearDown() override { VProxyProcessorPool::VdeleteInstance(); }
    VProxyProcessorPool& pool() { return VProxyProcessorPool::VgetInstance(); }

    bool vpost(VBaseProxy& proxy, int32_t command) { return pool().VpostCommand(&proxy, command, {}, 0); }
    /** Until every command has run and every worker waits for work. */
    bool vsettle()
    {
        return vpumpUntil([this] { return pool().VgetPendingCount() == 0 && pool().VgetIdleCount() == pool().VgetWorkerCount(); });
    }
};
} // namespace

TEST_F(VProxyProcessorPoolTest, AWorkerThatRanOutOfWorkIsReusedWithoutANewThread)
{
    VGatedProxy proxy;
    ASSERT_TRUE(vpost(proxy, 2));
    ASSERT_TRUE(vsettle());
    EXPECT_EQ(proxy.VthreadName(), "Proxy_Processor");
    for (int32_t command = 3; command < 8; ++command)
    {
        ASSERT_TRUE(vpost(proxy, command));
        ASSERT_TRUE(vsettle());
    }
    EXPECT_EQ(proxy.runs.load(), 6);
    EXPECT_EQ(proxy.Vthreads().size(), 1u);
    EXPECT_EQ(pool().VgetWorkerCount(), 1);
}

TEST_F(VProxyProcessorPoolTest, AWorkerRunningACommandIsNeitherIdleNorRetired)
{
    VGatedProxy proxy;
    ASSERT_TRUE(vpost(proxy, 1));
    ASSERT_TRUE(vpumpUntil([&] { return proxy.started.load(); }));
    for (int tick = 0; tick < 40; ++tick)
        pool().VtimerTick();
    EXPECT_EQ(pool().VgetBusyCount(), 1);
    EXPECT_EQ(pool().VgetIdleCount(), 0);
    EXPECT_EQ(pool().VgetWorkerCount(), 1);

    proxy.gate.signal();
    ASSERT_TRUE(vsettle());
    EXPECT_EQ(pool().VgetBusyCount(), 0);
    EXPECT_EQ(pool().VgetIdleCount(), 1);

    // Its next command really runs, on the same thread.
    VGatedProxy next;
    ASSERT_TRUE(vpost(next, 2));
    EXPECT_TRUE(vpumpUntil([&] { return next.finished.load(); }));
    EXPECT_EQ(next.Vthreads(), proxy.Vthreads());
}

TEST_F(VProxyProcessorPoolTest, IdleWorkersAreRetiredAfterThirtyTicks)
{
    const struct
    {
        int ticksAfterTakingBack;
        bool stillThere;
    } cases[] = { { 28, true }, { 29, true }, { 30, false }, { 32, false } };

    for (const auto& testCase : cases)
    {
        VProxyProcessorPool::VdeleteInstance();
        VGatedProxy proxy;
        ASSERT_TRUE(vpost(proxy, 2));
        ASSERT_TRUE(vsettle());
        pool().VtimerTick(); // taken back: the count-down starts at 30000
        for (int tick = 0; tick < testCase.ticksAfterTakingBack; ++tick)
            pool().VtimerTick();
        EXPECT_EQ(pool().VgetWorkerCount(), testCase.stillThere ? 1 : 0) << testCase.ticksAfterTakingBack;
        // A worker still there takes the next command on its own thread; after a retirement a new one does.
        ASSERT_TRUE(vpost(proxy, 3));
        ASSERT_TRUE(vsettle());
        EXPECT_EQ(proxy.runs.load(), 2) << testCase.ticksAfterTakingBack;
        EXPECT_EQ(pool().VgetWorkerCount(), 1) << testCase.ticksAfterTakingBack;
        if (testCase.stillThere)
        {
            EXPECT_EQ(proxy.Vthreads().size(), 1u) << testCase.ticksAfterTakingBack;
        }
    }
}

TEST_F(VProxyProcessorPoolTest, AnArgumentCountOutsideTheRangeRunsNothing)
{
    VLogCapture log;
    VGatedProxy proxy;
    ASSERT_TRUE(pool().VpostCommand(&proxy, 2, {}, 9));
    ASSERT_TRUE(vsettle());
    EXPECT_EQ(proxy.runs.load(), 0);
    EXPECT_TRUE(log.Vcontains("VProxyProcessor->run: Invalid number of argument :9 Operation Skipped"));
    EXPECT_EQ(pool().VgetIdleCount(), 1);
}

TEST_F(VProxyProcessorPoolTest, ShutdownReturnsOnlyAfterTheRunningAndQueuedCommandsHaveReturned)
{
    VGatedProxy proxy;
    ASSERT_TRUE(vpost(proxy, 1));
    ASSERT_TRUE(vpost(proxy, 2)); // queued behind it
    ASSERT_TRUE(vpumpUntil([&] { return proxy.started.load(); }));
    std::thread opener([&proxy] {
        juce::Thread::sleep(200);
        proxy.gate.signal();
    });
    VProxyProcessorPool::VdeleteInstance();
    EXPECT_EQ(proxy.Vorder(), (std::vector<int32_t> { 1, 2 }));
    opener.join();
    EXPECT_FALSE(VProxyProcessorPool::VhasInstance());
}

TEST_F(VProxyProcessorPoolTest, AProxysCommandsRunInTheOrderPostedOneAtATime)
{
    // Posted from two threads at once, each thread's commands keep their order; never two run together.
    VGatedProxy proxy;
    std::atomic<bool> go { false };
    std::vector<std::thread> posters;
    for (int poster = 0; poster < 2; ++poster)
        posters.emplace_back([&, poster] {
            while (!go.load())
                std::this_thread::yield();
            for (int32_t step = 0; step < 200; ++step)
                EXPECT_TRUE(vpost(proxy, 10 + poster * 1000 + step));
        });
    go.store(true);
    for (auto& poster : posters)
        poster.join();
    ASSERT_TRUE(vsettle());

    const auto order = proxy.Vorder();
    ASSERT_EQ(order.size(), 400u);
    int32_t lastOfEach[2] = { -1, -1 };
    for (const auto command : order)
    {
        const int poster = command >= 1000 ? 1 : 0;
        EXPECT_GT(command, lastOfEach[poster]);
        lastOfEach[poster] = command;
    }
    EXPECT_EQ(proxy.VmostAtOnce(), 1);
}

TEST_F(VProxyProcessorPoolTest, ManyBusyProxiesShareAtMostTheWorkerLimit)
{
    const int limit = VProxyProcessorPool::VgetWorkerLimit();
    EXPECT_EQ(limit, juce::jmax(2, 2 * juce::SystemStats::getNumCpus()));
    std::vector<std::unique_ptr<VGatedProxy>> proxies;
    for (int index = 0; index < limit * 3; ++index)
    {
        proxies.push_back(std::make_unique<VGatedProxy>());
        ASSERT_TRUE(vpost(*proxies.back(), 1));
        ASSERT_TRUE(vpost(*proxies.back(), 2));
    }
    // Every worker holds a gated command; the rest wait in their queues.
    ASSERT_TRUE(vpumpUntil([&] { return pool().VgetBusyCount() == limit; }));
    vpumpMessages(50);
    EXPECT_EQ(pool().VgetWorkerCount(), limit);
    EXPECT_EQ(pool().VgetBusyCount(), limit);
    EXPECT_EQ(pool().VgetPendingCount(), limit * 3 * 2);

    for (auto& proxy : proxies)
        proxy->gate.signal();
    ASSERT_TRUE(vsettle());
    EXPECT_EQ(pool().VgetWorkerCount(), limit);
    for (auto& proxy : proxies)
        EXPECT_EQ(proxy->Vorder(), (std::vector<int32_t> { 1, 2 }));
}

TEST_F(VProxyProcessorPoolTest, SlowProxiesHoldOneWorkerEachAndTheOthersGoOn)
{
    // All workers but one are held by slow proxies, each with more commands queued behind the slow one: the
    // last worker still runs every other proxy's commands.
    const int limit = VProxyProcessorPool::VgetWorkerLimit();
    std::vector<std::unique_ptr<VGatedProxy>> slow;
    for (int index = 0; index < limit - 1; ++index)
    {
        slow.push_back(std::make_unique<VGatedProxy>());
        for (const int32_t command : { 1, 2, 3 })
            ASSERT_TRUE(vpost(*slow.back(), command));
    }
    ASSERT_TRUE(vpumpUntil([&] { return pool().VgetBusyCount() == limit - 1; }));

    std::vector<std::unique_ptr<VGatedProxy>> quick;
    for (int index = 0; index < 50; ++index)
    {
        quick.push_back(std::make_unique<VGatedProxy>());
        ASSERT_TRUE(vpost(*quick.back(), 2));
        ASSERT_TRUE(vpost(*quick.back(), 3));
    }
    EXPECT_TRUE(vpumpUntil([&] {
        return std::all_of(quick.begin(), quick.end(), [](const auto& proxy) { return proxy->runs.load() == 2; });
    }));
    for (const auto& proxy : slow)
        EXPECT_EQ(proxy->runs.load(), 0);
    EXPECT_EQ(pool().VgetWorkerCount(), limit);

    for (auto& proxy : slow)
        proxy->gate.signal();
    ASSERT_TRUE(vsettle());
    for (const auto& proxy : slow)
        EXPECT_EQ(proxy->Vorder(), (std::vector<int32_t> { 1, 2, 3 }));
}
