#include "ui/kit/VMouseMoveEventFilter.h"

namespace
{
// The console's clock: a juce::Timer, which fires on the message thread and never after it is stopped or
// deleted.
class VTimerFilterClock final : public VMouseFilterClock,
                                private juce::Timer
{
public:
    ~VTimerFilterClock() override { stopTimer(); }

    void VstartOneShot(int32_t delayMs, std::function<void()> newCallback) override
    {
        callback = std::move(newCallback);
        startTimer(delayMs);
    }
    void VstopOneShot() override { stopTimer(); }
    bool VisOneShotRunning() const override { return isTimerRunning(); }

private:
    void timerCallback() override
    {
        stopTimer();
        if (callback)
            callback();
    }

    std::function<void()> callback;
};
} // namespace

VMouseMoveEventFilter::VMouseMoveEventFilter() : VMouseMoveEventFilter(std::make_unique<VTimerFilterClock>())
{
}

VMouseMoveEventFilter::VMouseMoveEventFilter(std::unique_ptr<VMouseFilterClock> filterClock)
    : clock(std::move(filterClock))
{
    jassert(clock != nullptr);
}

VMouseMoveEventFilter::~VMouseMoveEventFilter()
{
    clock->VstopOneShot();
}

void VMouseMoveEventFilter::VaddMouseFilterEventListener(VMouseFilterEventListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VMouseMoveEventFilter::VremoveMouseFilterEventListener(VMouseFilterEventListener* listener)
{
    listeners.remove(listener);
}

void VMouseMoveEventFilter::VpostMouseEvent(int32_t newValue1, int32_t newValue2, int32_t newValue3,
                                            int32_t newValue4)
{
    JUCE_ASSERT_MESSAGE_THREAD
    value1 = newValue1;
    value2 = newValue2;
    value3 = newValue3;
    value4 = newValue4;
    pending = true;
    if (! clock->VisOneShotRunning())
        clock->VstartOneShot(deliveryDelayMs, [this] { vdeliver(); });
}

void VMouseMoveEventFilter::VcancelMouseEvent()
{
    JUCE_ASSERT_MESSAGE_THREAD
    pending = false;
    value1 = value2 = value3 = value4 = 0;
}

void VMouseMoveEventFilter::vdeliver()
{
    if (! pending)
        return;
    pending = false;
    // Copied first: a listener may post again (starting the next wake-up) or cancel during the walk.
    const auto a = value1;
    const auto b = value2;
    const auto c = value3;
    const auto d = value4;
    listeners.call([a, b, c, d](VMouseFilterEventListener& l) { l.VhandleMouseFilterEvent(a, b, c, d); });
}
