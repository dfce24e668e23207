#pragma once

#include "proxy/VProxyClock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>
#include <optional>

/** A clock of virtual time for the throttle tests: time moves only when the test advances it; a worker that
    sleeps or waits blocks until the time reaches its deadline (or its wake signal is given). The test sees
    how many threads are blocked, so it can advance only once every worker has come to rest. The releasing
    side (the advance, the signal) counts a thread as running again at once, so no step is missed. */
class VFakeProxyClock : public VProxyClock
{
public:
    static constexpr int64_t startTime = 1700000000000;

    int64_t VnowMs() override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return now;
    }

    void VsleepMs(int32_t durationMs) override { vblock(durationMs, nullptr); }

    std::unique_ptr<VProxyWakeSignal> VcreateWakeSignal() override { return std::make_unique<VSignal>(*this); }

    /** Moves the time on, releasing every sleeper whose deadline has come. */
    void VadvanceTo(int64_t time)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        now = std::max(now, time);
        for (auto entry = blocked.begin(); entry != blocked.end();)
        {
            if ((*entry)->deadline <= now)
            {
                (*entry)->released = true;
                entry = blocked.erase(entry);
            }
            else
                ++entry;
        }
        changed.notify_all();
    }
    void VadvanceBy(int64_t durationMs) { VadvanceTo(VnowMs() + durationMs); }

    int VblockedCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(blocked.size());
    }

    std::optional<int64_t> VnextDeadline()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        std::optional<int64_t> next;
        for (const auto& entry : blocked)
            if (!next || entry->deadline < *next)
                next = entry->deadline;
        return next;
    }

private:
    class VSignal;

    struct VBlocked
    {
        int64_t deadline = 0;
        VSignal* signal = nullptr;
        bool released = false;
        bool signalled = false;
    };

    class VSignal final : public VProxyWakeSignal
    {
    public:
        explicit VSignal(VFakeProxyClock& owner) : clock(owner) {}
        bool Vwait(int32_t timeoutMs) override { return clock.vblock(timeoutMs, this); }
        void Vsignal() override { clock.vsignal(*this); }
        bool raised = false; // the clock's mutex guards it

    private:
        VFakeProxyClock& clock;
    };

    /** True when released by the signal. */
    bool vblock(int32_t durationMs, VSignal* signal)
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (signal != nullptr && signal->raised)
        {
            signal->raised = false;
            return true;
        }
        if (durationMs <= 0)
            return false;
        auto entry = std::make_shared<VBlocked>();
        entry->deadline = now + durationMs;
        entry->signal = signal;
        blocked.push_back(entry);
        changed.wait(lock, [&] { return entry->released; });
        return entry->signalled;
    }

    void vsignal(VSignal& signal)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        for (auto entry = blocked.begin(); entry != blocked.end(); ++entry)
            if ((*entry)->signal == &signal)
            {
                (*entry)->released = true;
                (*entry)->signalled = true;
                blocked.erase(entry);
                changed.notify_all();
                return;
            }
        signal.raised = true;
    }

    std::mutex mutex;
    std::condition_variable changed;
    int64_t now = startTime;
    std::list<std::shared_ptr<VBlocked>> blocked;
};
