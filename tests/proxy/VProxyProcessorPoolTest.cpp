#include "VProxyTestSupport.h"
#include "proxy/VBaseProxy.h"
#include "proxy/VProxyProcessorPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
/** A proxy whose command 1 waits for the test's gate and counts its runs. */
class VGatedProxy : public VBaseProxy
{
public:
    using VBaseProxy::VperformRemoteCommand;
    bool VperformRemoteCommand(int32_t command) override
    {
        started.store(true);
        if (command == 1)
            gate.wait(10000);
        ++runs;
        finished.store(true);
        return true;
    }
    juce::WaitableEvent gate { true };
    std::atomic<bool> started { false };
    std::atomic<bool> finished { false };
    std::atomic<int> runs { 0 };
};

/** Waits until the worker's thread has ended. */
bool vwaitForEnd(VProxyProcessor* processor)
{
    return processor->waitForThreadToExit(5000);
}

/** A fresh pool for each test: the singleton is deleted before and after. */
class VProxyProcessorPoolTest : public ::testing::Test
{
protected:
    void SetUp() override { VProxyProcessorPool::VdeleteInstance(); }
    void TearDown() override { VProxyProcessorPool::VdeleteInstance(); }
    VProxyProcessorPool& pool() { return VProxyProcessorPool::VgetInstance(); }

    VProxyProcessor* vrun(VBaseProxy& proxy, int32_t command)
    {
        auto* processor = pool().VgetFreeProcessor();
        processor->VsetCommand(&proxy, command, {}, 0);
        EXPECT_TRUE(processor->startThread());
        return processor;
    }
};
} // namespace

TEST_F(VProxyProcessorPoolTest, WorkersAreReusedOldestFirstOnceTakenBack)
{
    VGatedProxy proxy;
    auto* first = vrun(proxy, 2);
    auto* second = vrun(proxy, 2);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getThreadName(), "Proxy_Processor");
    ASSERT_TRUE(vwaitForEnd(first) && vwaitForEnd(second));

    // Finished, but not yet taken back: a third request makes a third worker.
    auto* third = pool().VgetFreeProcessor();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    pool().VreturnUnstartedProcessor(third);

    pool().VtimerTick();
    EXPECT_EQ(pool().VgetBusyCount(), 0);
    // The unstarted one went back first, then the two finished ones, in hand-out order.
    EXPECT_EQ(pool().VgetFreeProcessor(), third);
    EXPECT_EQ(pool().VgetFreeProcessor(), first);
    EXPECT_EQ(pool().VgetFreeProcessor(), second);
}

TEST_F(VProxyProcessorPoolTest, AWorkerIsTakenBackOnlyOnceItsCommandHasReturnedAndItsThreadEnded)
{
    VGatedProxy proxy;
    auto* running = vrun(proxy, 1);
    ASSERT_TRUE(vpumpUntil([&] { return proxy.started.load(); }));
    auto* handedOut = pool().VgetFreeProcessor(); // handed out, not started: busy until started and finished

    for (int tick = 0; tick < 3; ++tick)
        pool().VtimerTick();
    EXPECT_TRUE(pool().VisHandedOut(running));
    EXPECT_TRUE(pool().VisHandedOut(handedOut));

    proxy.gate.signal();
    ASSERT_TRUE(vwaitForEnd(running));
    pool().VtimerTick();
    EXPECT_TRUE(pool().VisIdle(running));
    EXPECT_FALSE(running->isThreadRunning());
    EXPECT_TRUE(pool().VisHandedOut(handedOut));

    // Its next start really runs the next command.
    VGatedProxy next;
    EXPECT_EQ(vrun(next, 2), running);
    EXPECT_TRUE(vpumpUntil([&] { return next.finished.load(); }));
    pool().VreturnUnstartedProcessor(handedOut);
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
        auto* worker = vrun(proxy, 2);
        ASSERT_TRUE(vwaitForEnd(worker));
        pool().VtimerTick(); // taken back: the count-down starts at 30000
        for (int tick = 0; tick < testCase.ticksAfterTakingBack; ++tick)
            pool().VtimerTick();
        EXPECT_EQ(pool().VgetIdleCount(), testCase.stillThere ? 1 : 0) << testCase.ticksAfterTakingBack;
        if (testCase.stillThere)
        {
            EXPECT_EQ(pool().VgetFreeProcessor(), worker) << testCase.ticksAfterTakingBack;
        }
    }
}

TEST_F(VProxyProcessorPoolTest, AnArgumentCountOutsideTheRangeRunsNothing)
{
    VLogCapture log;
    VGatedProxy proxy;
    auto* processor = pool().VgetFreeProcessor();
    processor->VsetCommand(&proxy, 2, {}, 9);
    ASSERT_TRUE(processor->startThread());
    ASSERT_TRUE(vwaitForEnd(processor));
    EXPECT_EQ(proxy.runs.load(), 0);
    EXPECT_TRUE(log.Vcontains("VProxyProcessor->run: Invalid number of argument :9 Operation Skipped"));
    pool().VtimerTick();
    EXPECT_TRUE(pool().VisIdle(processor));
}

TEST_F(VProxyProcessorPoolTest, ShutdownReturnsOnlyAfterTheRunningCommandHasReturned)
{
    VGatedProxy proxy;
    vrun(proxy, 1);
    ASSERT_TRUE(vpumpUntil([&] { return proxy.started.load(); }));
    std::thread opener([&proxy] {
        juce::Thread::sleep(200);
        proxy.gate.signal();
    });
    VProxyProcessorPool::VdeleteInstance();
    EXPECT_TRUE(proxy.finished.load());
    opener.join();
    EXPECT_FALSE(VProxyProcessorPool::VhasInstance());
}
