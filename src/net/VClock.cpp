#include "net/VClock.h"

#include <atomic>
#include <algorithm>
#include <chrono>
#include <limits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace
{
using VSteadyTime = std::chrono::steady_clock::time_point;

/** What an alarm and the alarm thread share: the thread keeps it while the action runs, so that an alarm deleted
    meanwhile leaves nothing behind that the thread still reads. */
struct VAlarmState
{
    explicit VAlarmState(std::function<void()> alarmAction) : action(std::move(alarmAction)) {}
    std::function<void()> action;
    bool armed = false;                                              // the thread's mutex guards it
    std::multimap<VSteadyTime, std::shared_ptr<VAlarmState>>::iterator entry; // valid while armed
};

/** The one thread that runs the system clock's alarms, in the order of their times. Made on the first alarm and
    ended at the program's exit; its actions only hand work on (a post to the worker pool), so one thread serves
    every alarm. */
class VAlarmThread final : public juce::Thread
{
public:
    VAlarmThread() : juce::Thread("Clock_Alarms") {}

    ~VAlarmThread() override
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            ending = true;
        }
        changed.notify_all();
        stopThread(10000);
    }

    void Varm(const std::shared_ptr<VAlarmState>& state, int32_t delayMs)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (state->armed)
                alarms.erase(state->entry);
            state->entry = alarms.emplace(std::chrono::steady_clock::now() + std::chrono::milliseconds(delayMs), state);
            state->armed = true;
            if (!isThreadRunning())
                startThread();
        }
        changed.notify_all();
    }

    bool Vdisarm(VAlarmState& state)
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (!state.armed)
            return false;
        alarms.erase(state.entry);
        state.armed = false;
        return true;
    }

private:
    void run() override
    {
        std::unique_lock<std::mutex> lock(mutex);
        while (!ending)
        {
            if (alarms.empty())
            {
                changed.wait(lock);
                continue;
            }
            // A copy: the earliest alarm may be disarmed while the thread waits.
            const VSteadyTime earliest = alarms.begin()->first;
            if (changed.wait_until(lock, earliest) != std::cv_status::timeout)
                continue; // re-armed, disarmed or ending: look again
            std::vector<std::shared_ptr<VAlarmState>> due;
            const auto now = std::chrono::steady_clock::now();
            while (!alarms.empty() && alarms.begin()->first <= now)
            {
                due.push_back(alarms.begin()->second);
                due.back()->armed = false;
                alarms.erase(alarms.begin());
            }
            lock.unlock();
            for (const auto& state : due)
                state->action();
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    std::multimap<VSteadyTime, std::shared_ptr<VAlarmState>> alarms;
    bool ending = false;
};

VAlarmThread& valarmThread()
{
    static VAlarmThread thread;
    return thread;
}

class VSystemAlarm final : public VClockAlarm
{
public:
    explicit VSystemAlarm(std::function<void()> action) : state(std::make_shared<VAlarmState>(std::move(action))) {}
    ~VSystemAlarm() override { Vdisarm(); }
    void Varm(int32_t delayMs) override
    {
        everArmed = true;
        valarmThread().Varm(state, delayMs);
    }
    // An alarm never armed does not make the thread.
    bool Vdisarm() override { return everArmed && valarmThread().Vdisarm(*state); }

private:
    std::shared_ptr<VAlarmState> state;
    std::atomic<bool> everArmed { false };
};

class VSystemClock final : public VClock
{
public:
    int64_t VnowMs() override
    {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        return std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    }
    std::unique_ptr<VClockAlarm> VcreateAlarm(std::function<void()> action) override
    {
        return std::make_unique<VSystemAlarm>(std::move(action));
    }
    void VwaitOn(const juce::Thread& thread, int64_t untilMs) override
    {
        const auto remainingMs = untilMs - VnowMs();
        if (remainingMs > 0)
            thread.wait(static_cast<int>(std::min<int64_t>(remainingMs, std::numeric_limits<int>::max())));
    }
};
} // namespace

VClock& VClock::VgetSystemClock()
{
    static VSystemClock clock;
    return clock;
}
