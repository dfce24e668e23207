#include "VProxyTestSupport.h"
#include "proxy/VBaseProxy.h"
#include "proxy/VProxyProcessorPool.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
/** Records every command it is asked to run, with its arguments; command 1 succeeds, others fail. A gate can
    hold the command until the test opens it. */
class VRecordingProxy : public VBaseProxy
{
public:
    struct VCall
    {
        int32_t command = 0;
        juce::Array<juce::var> arguments;
    };

    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2, juce::var a3, juce::var a4, juce::var a5,
                               juce::var a6, juce::var a7, juce::var a8) override
    {
        return vrecord(c, { a1, a2, a3, a4, a5, a6, a7, a8 });
    }
    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2, juce::var a3, juce::var a4, juce::var a5,
                               juce::var a6, juce::var a7) override
    {
        return vrecord(c, { a1, a2, a3, a4, a5, a6, a7 });
    }
    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2, juce::var a3, juce::var a4, juce::var a5,
                               juce::var a6) override
    {
        return vrecord(c, { a1, a2, a3, a4, a5, a6 });
    }
    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2, juce::var a3, juce::var a4,
                               juce::var a5) override
    {
        return vrecord(c, { a1, a2, a3, a4, a5 });
    }
    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2, juce::var a3, juce::var a4) override
    {
        return vrecord(c, { a1, a2, a3, a4 });
    }
    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2, juce::var a3) override
    {
        return vrecord(c, { a1, a2, a3 });
    }
    bool VperformRemoteCommand(int32_t c, juce::var a1, juce::var a2) override { return vrecord(c, { a1, a2 }); }
    bool VperformRemoteCommand(int32_t c, juce::var a1) override { return vrecord(c, { a1 }); }
    bool VperformRemoteCommand(int32_t c) override { return vrecord(c, {}); }

    std::vector<VCall> Vcalls()
    {
        const juce::ScopedLock lock(callsLock);
        return calls;
    }
    /** Waits for the calls, and for the last one to have returned: the proxy may go once it has. */
    bool VwaitForCalls(size_t count)
    {
        return vpumpUntil([&] { return Vcalls().size() >= count && (holdCommands || commandReturned.load()); });
    }

    bool holdCommands = false;
    juce::WaitableEvent gate { true };
    std::atomic<bool> commandReturned { false };

private:
    bool vrecord(int32_t command, juce::Array<juce::var> arguments)
    {
        {
            const juce::ScopedLock lock(callsLock);
            calls.push_back({ command, arguments });
        }
        if (holdCommands)
            gate.wait(10000);
        commandReturned.store(true);
        return command == 1;
    }

    juce::CriticalSection callsLock;
    std::vector<VCall> calls;
};

/** Calls the member of the count: the mode, the command and the first n of the arguments 10, "b", 30.5, ... */
bool vprocessWithCount(VBaseProxy& proxy, int32_t mode, int32_t command, int count)
{
    const juce::var v[] = { 10, "b", 30.5, true, 50, "f", 70, juce::int64(80) };
    switch (count)
    {
        case 0: return proxy.VprocessRemoteCommand(mode, command);
        case 1: return proxy.VprocessRemoteCommand(mode, command, v[0]);
        case 2: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1]);
        case 3: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1], v[2]);
        case 4: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1], v[2], v[3]);
        case 5: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1], v[2], v[3], v[4]);
        case 6: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1], v[2], v[3], v[4], v[5]);
        case 7: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1], v[2], v[3], v[4], v[5], v[6]);
        default: return proxy.VprocessRemoteCommand(mode, command, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
    }
}
} // namespace

TEST(VBaseProxy, ModesOtherThanPooledAndDirectRunNothing)
{
    for (const int32_t mode : { 2, -1, 100 })
    {
        VRecordingProxy proxy;
        EXPECT_FALSE(proxy.VprocessRemoteCommand(mode, 1)) << mode;
        EXPECT_FALSE(proxy.VprocessRemoteCommand(mode, 1, juce::var(3), juce::var(4))) << mode;
        vpumpMessages(20);
        EXPECT_TRUE(proxy.Vcalls().empty()) << mode;
    }
}

TEST(VBaseProxy, EveryArgumentCountReachesItsCommandInOrderInBothModes)
{
    const juce::var expected[] = { 10, "b", 30.5, true, 50, "f", 70, juce::int64(80) };
    for (const int32_t mode : { VBaseProxy::directMode, VBaseProxy::pooledMode })
        for (int count = 0; count <= VBaseProxy::maximumArgumentCount; ++count)
        {
            VRecordingProxy proxy;
            EXPECT_TRUE(vprocessWithCount(proxy, mode, 1, count)) << mode << " " << count;
            ASSERT_TRUE(proxy.VwaitForCalls(1)) << mode << " " << count;
            const auto call = proxy.Vcalls().front();
            EXPECT_EQ(call.command, 1);
            ASSERT_EQ(call.arguments.size(), count) << mode;
            for (int index = 0; index < count; ++index)
                EXPECT_TRUE(call.arguments[index].equalsWithSameType(expected[index])) << mode << " " << index;
        }
}

TEST(VBaseProxy, DirectModeAnswersTheCommandsResultAndPooledModeAnswersBeforeItRan)
{
    VRecordingProxy proxy;
    EXPECT_TRUE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 1));
    EXPECT_FALSE(proxy.VprocessRemoteCommand(VBaseProxy::directMode, 5));

    VRecordingProxy held;
    held.holdCommands = true;
    // The command fails, and is still running: the pooled call has answered true all the same.
    EXPECT_TRUE(held.VprocessRemoteCommand(VBaseProxy::pooledMode, 5));
    ASSERT_TRUE(held.VwaitForCalls(1));
    EXPECT_FALSE(held.commandReturned.load());
    held.gate.signal();
    EXPECT_TRUE(vpumpUntil([&] { return held.commandReturned.load(); }));
    // The worker's last steps after the command returned, before the proxy goes.
    EXPECT_TRUE(vpumpUntil([] { return VProxyProcessorPool::VgetInstance().VgetBusyCount() == 0; }));
}

TEST(VBaseProxy, TheBaseKnowsNoCommandAndSaysWithHowManyArguments)
{
    for (const int count : { 0, 3, 8 })
    {
        VLogCapture log;
        VBaseProxy proxy;
        EXPECT_FALSE(vprocessWithCount(proxy, VBaseProxy::directMode, 42, count));
        EXPECT_TRUE(log.Vcontains("VBaseProxy->VperformRemoteCommand: unknown command with " + juce::String(count)
                                  + " argument :42"))
            << count;
    }
}

TEST(VBaseProxy, AFailedThreadStartIsReportedAndTheCommandIsNotKept)
{
    VLogCapture log;
    VRecordingProxy proxy;
    {
        const VScopedFailingThreadStarts noThreads;
        EXPECT_FALSE(proxy.VprocessRemoteCommand(VBaseProxy::pooledMode, 1, juce::var(1)));
        auto& pool = VProxyProcessorPool::VgetInstance();
        EXPECT_TRUE(log.Vcontains("VProxyProcessorPool->VpostCommand: Thread not started. Command:1"));
        EXPECT_EQ(pool.VgetWorkerCount(), 0);
        EXPECT_EQ(pool.VgetPendingCount(), 0);
    }
    vpumpMessages(20);
    EXPECT_TRUE(proxy.Vcalls().empty());

    // The next start works and runs only the next command.
    EXPECT_TRUE(proxy.VprocessRemoteCommand(VBaseProxy::pooledMode, 1, juce::var(2)));
    ASSERT_TRUE(proxy.VwaitForCalls(1));
    EXPECT_TRUE(proxy.Vcalls().front().arguments[0].equalsWithSameType(2));
}

TEST(VBaseProxy, OnlineFlagReportsOnlyChanges)
{
    VBaseProxy proxy;
    EXPECT_FALSE(proxy.VisProxyOnline());
    EXPECT_TRUE(proxy.VsetProxyOnline(true));
    EXPECT_FALSE(proxy.VsetProxyOnline(true));
    EXPECT_TRUE(proxy.VisProxyOnline());
    EXPECT_TRUE(proxy.VsetProxyOnline(false));
    EXPECT_FALSE(proxy.VsetProxyOnline(false));
    proxy.VsetProxyOnline(true);
    proxy.VobjectInitialize();
    EXPECT_FALSE(proxy.VisProxyOnline());
}

TEST(VBaseProxy, ActionCodesArriveOnTheMessageThreadInTheOrderSent)
{
    VBaseProxy proxy;
    VActionRecorder recorder;
    proxy.addActionListener(&recorder);
    proxy.VsendActionCode(0, -5);
    proxy.VsendActionCode(0);
    proxy.VsendActionCode(16, 127);
    proxy.VsendActionCode(36);
    proxy.VsendActionCode(35, 1);
    EXPECT_TRUE(recorder.messages.isEmpty()); // nothing is delivered before the message loop runs
    EXPECT_TRUE(vpumpUntil([&] { return recorder.messages.size() == 5; }));
    EXPECT_EQ(recorder.messages, juce::StringArray({ "a@-5", "a", "q@127", "", "J@1" }));
    proxy.removeActionListener(&recorder);
}

TEST(VBaseProxy, CloningIntoAnotherObjectChangesNothing)
{
    VBaseProxy proxy;
    VBaseObject target;
    target.VsetCompID(7);
    target.VsetDisplayOrder(3);
    proxy.VsetCompID(9);
    proxy.VobjectClone(&target, true);
    EXPECT_EQ(target.VgetCompID(), 7);
    EXPECT_EQ(target.VgetDisplayOrder(), 3);
}
