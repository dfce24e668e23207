#include "proxy/VProxyClock.h"

namespace
{
class VSystemWakeSignal final : public VProxyWakeSignal
{
public:
    bool Vwait(int32_t timeoutMs) override { return event.wait(static_cast<double>(timeoutMs)); }
    void Vsignal() override { event.signal(); }

private:
    juce::WaitableEvent event; // auto-reset: a signal given before the wait is kept for it
};

class VSystemClock final : public VProxyClock
{
public:
    int64_t VnowMs() override { return juce::Time::currentTimeMillis(); }
    void VsleepMs(int32_t durationMs) override { juce::Thread::sleep(durationMs); }
    std::unique_ptr<VProxyWakeSignal> VcreateWakeSignal() override { return std::make_unique<VSystemWakeSignal>(); }
};
} // namespace

VProxyClock& VProxyClock::VgetSystemClock()
{
    static VSystemClock clock;
    return clock;
}
