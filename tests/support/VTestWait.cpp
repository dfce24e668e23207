#include "support/VTestWait.h"

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <thread>

namespace
{
using Clock = std::chrono::steady_clock;

Clock::time_point deadlineAfter(int timeoutMs)
{
    return Clock::now() + std::chrono::milliseconds(vscaledTimeMs(timeoutMs));
}
} // namespace

int vtestTimeScale()
{
    static const int scale = [] {
        const char* setting = std::getenv("TENORO_TEST_TIME_SCALE");
        const int value = setting != nullptr ? juce::String(setting).getIntValue() : 0;
        return value > 0 ? value : 1;
    }();
    return scale;
}

int vscaledTimeMs(int milliseconds)
{
    return static_cast<int>(juce::jlimit<int64_t>(0, std::numeric_limits<int>::max(),
                                                  static_cast<int64_t>(milliseconds) * vtestTimeScale()));
}

bool vwaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = deadlineAfter(timeoutMs);
    // Short turns at first, for what comes at once, then turns of 20 ms.
    for (int turn = 1; ! condition(); ++turn)
    {
        if (Clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(juce::jmin(turn, 20)));
    }
    return true;
}

bool vwaitUntil(const std::function<bool()>& condition, juce::WaitableEvent& changed, int timeoutMs)
{
    const auto deadline = deadlineAfter(timeoutMs);
    while (! condition())
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return condition();
        // A bounded turn: a signal given between the check and the wait is not lost for long.
        changed.wait(static_cast<int>(juce::jmin<int64_t>(left, 50)));
    }
    return true;
}

bool vrunMessageLoopUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = deadlineAfter(timeoutMs);
    while (! condition())
    {
        if (Clock::now() >= deadline)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil(2);
    }
    return true;
}

bool vdeliverPostedMessages()
{
    auto delivered = std::make_shared<bool>(false);
    if (! juce::MessageManager::callAsync([delivered] { *delivered = true; }))
        return false;
    return vrunMessageLoopUntil([delivered] { return *delivered; });
}
