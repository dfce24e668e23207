#pragma once

#include "proxy/VBaseProxy.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>

/** One worker of the proxy worker pool: a thread named "Proxy_Processor" that runs exactly one remote command
    of a proxy per start, then ends. Owned by VProxyProcessorPool, which hands it out, takes it back once its
    thread has ended and deletes it after 30 s without use. The pool's lock guards the lists; the worker only
    writes its own busy flag, which the pool reads. */
class VProxyProcessor : public juce::Thread
{
public:
    static constexpr int32_t idleLifetimeMs = 30000;
    static constexpr int32_t tickMs = 1000;

    VProxyProcessor();
    ~VProxyProcessor() override;

    /** Stores the proxy, the command, the first count argument slots and the count; the slots above count
        keep what they held. A count outside 0 to 8 is stored as it is and refused when the thread runs. */
    void VsetCommand(VBaseProxy* proxy, int32_t command, const VBaseProxy::VRemoteArguments& arguments,
                     int32_t count);

    bool VisBusy() const noexcept { return busy.load(); }
    void VsetBusy(bool isBusy) noexcept { busy.store(isBusy); }

    /** The idle count-down: 30000 ms when reset, minus 1000 a tick; true once it is below 1. */
    void VresetIdleCountDown() noexcept { idleCountDown = idleLifetimeMs; }
    bool VtickIdleCountDown() noexcept;
    int32_t VgetIdleCountDown() const noexcept { return idleCountDown; }

    VBaseProxy* VgetProxy() const noexcept { return proxy; }
    int32_t VgetCommand() const noexcept { return command; }
    int32_t VgetArgumentCount() const noexcept { return argumentCount; }
    const juce::var& VgetArgument(int32_t slot) const { return arguments[static_cast<size_t>(slot)]; }

private:
    void run() override;

    VBaseProxy* proxy = nullptr;
    int32_t command = 0;
    int32_t argumentCount = 0;
    VBaseProxy::VRemoteArguments arguments;
    int32_t idleCountDown = -1; // the pool's lock guards it
    std::atomic<bool> busy { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProxyProcessor)
};
