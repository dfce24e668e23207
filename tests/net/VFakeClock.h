#pragma once

#include "net/VClock.h"

#include <algorithm>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

/** A clock of virtual time for the tests of throttles, time-outs and rate limits: time moves only when the test
    advances it, and an alarm goes off when the time reaches it, its action running on the thread that advanced
    the time (outside the clock's lock). A thread's timed wait is an alarm that notifies the thread. The test sees
    how many alarms are armed (waiting threads among them) and the next one's time, so it can move from deadline
    to deadline. */
class VFakeClock : public VClock
{
public:
    static constexpr int64_t startTime = 1700000000000;

    int64_t VnowMs() override
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return now;
    }

    std::unique_ptr<VClockAlarm> VcreateAlarm(std::function<void()> action) override
    {
        return std::make_unique<VAlarm>(*this, std::move(action));
    }

    void VwaitOn(const juce::Thread& thread, int64_t untilMs) override
    {
        // A notify that comes between the entry and the wait is kept by the thread's event, so none is lost.
        auto entry = std::make_shared<VEntry>([&thread] { thread.notify(); });
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (untilMs <= now)
                return;
            entry->deadline = untilMs;
            armed.push_back(entry);
        }
        thread.wait(-1);
        const std::lock_guard<std::mutex> lock(mutex);
        armed.remove(entry);
    }

    /** Moves the time on, running the action of every alarm whose time has come, earliest first. */
    void VadvanceTo(int64_t time)
    {
        std::vector<std::shared_ptr<VEntry>> due;
        {
            const std::lock_guard<std::mutex> lock(mutex);
            now = std::max(now, time);
            for (auto entry = armed.begin(); entry != armed.end();)
            {
                if ((*entry)->deadline <= now)
                {
                    due.push_back(*entry);
                    entry = armed.erase(entry);
                }
                else
                    ++entry;
            }
        }
        std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->deadline < b->deadline; });
        for (const auto& entry : due)
            entry->action();
    }
    void VadvanceBy(int64_t durationMs) { VadvanceTo(VnowMs() + durationMs); }

    /** How many alarms (and timed waits) wait for the time. */
    int VblockedCount()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(armed.size());
    }

    std::optional<int64_t> VnextDeadline()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        std::optional<int64_t> next;
        for (const auto& entry : armed)
            if (!next || entry->deadline < *next)
                next = entry->deadline;
        return next;
    }

private:
    struct VEntry
    {
        explicit VEntry(std::function<void()> alarmAction) : action(std::move(alarmAction)) {}
        std::function<void()> action;
        int64_t deadline = 0;
    };

    class VAlarm final : public VClockAlarm
    {
    public:
        VAlarm(VFakeClock& owner, std::function<void()> action)
            : clock(owner), entry(std::make_shared<VEntry>(std::move(action)))
        {
        }
        ~VAlarm() override { Vdisarm(); }
        void Varm(int32_t delayMs) override
        {
            const std::lock_guard<std::mutex> lock(clock.mutex);
            clock.armed.remove(entry);
            entry->deadline = clock.now + delayMs;
            clock.armed.push_back(entry);
        }
        bool Vdisarm() override
        {
            const std::lock_guard<std::mutex> lock(clock.mutex);
            const auto found = std::find(clock.armed.begin(), clock.armed.end(), entry);
            if (found == clock.armed.end())
                return false;
            clock.armed.erase(found);
            return true;
        }

    private:
        VFakeClock& clock;
        std::shared_ptr<VEntry> entry;
    };

    std::mutex mutex;
    int64_t now = startTime;
    std::list<std::shared_ptr<VEntry>> armed;
};
