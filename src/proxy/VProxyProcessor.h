#pragma once

#include "proxy/VBaseProxy.h"

#include <juce_core/juce_core.h>

#include <condition_variable>
#include <cstdint>

class VProxyProcessorPool;

/** One pooled remote command of a proxy: the proxy (not owned), the command, the first count argument slots and
    the count. A count outside 0 to 8 is kept as it is and refused when the command runs. */
struct VProxyCommand
{
    VBaseProxy* proxy = nullptr;
    int32_t command = 0;
    VBaseProxy::VRemoteArguments arguments;
    int32_t argumentCount = 0;
};

/** One worker of the proxy worker pool: a thread named "Proxy_Processor" that takes proxies' command queues from
    its pool and runs their commands, one at a time, and waits for more when there are none, until the pool
    retires it after 30 s without work. Owned by VProxyProcessorPool; everything here besides the thread itself
    is guarded by the pool's lock. */
class VProxyProcessor : public juce::Thread
{
public:
    static constexpr int32_t idleLifetimeMs = 30000;
    static constexpr int32_t tickMs = 1000;

    explicit VProxyProcessor(VProxyProcessorPool& owner);
    ~VProxyProcessor() override;

    /** Runs the command on the calling thread: the proxy's VperformRemoteCommand of that argument count, its
        result dropped. A count outside 0 to 8 runs nothing and writes the diagnostic; a null proxy runs
        nothing. */
    static void VrunCommand(const VProxyCommand& command);

    /** The idle count-down: 30000 ms when reset, minus 1000 a tick; true once it is below 1. */
    void VresetIdleCountDown() noexcept { idleCountDown = idleLifetimeMs; }
    bool VtickIdleCountDown() noexcept;
    int32_t VgetIdleCountDown() const noexcept { return idleCountDown; }

private:
    friend class VProxyProcessorPool;

    /** Running a command; out of work since the last tick; counting down at the ticks. */
    enum class VState
    {
        running,
        resting,
        idle
    };

    void run() override;

    VProxyProcessorPool& pool;
    std::condition_variable wakeUp;
    VState state = VState::running;
    bool woken = false;   // work was handed to this worker while it waited
    bool retired = false; // the pool lets it end
    int32_t idleCountDown = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProxyProcessor)
};
