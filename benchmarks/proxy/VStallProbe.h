#pragma once

#include <juce_events/juce_events.h>

#include <algorithm>

/** A 10 ms timer that keeps the longest wait beyond its period. */
class VStallProbe : private juce::Timer
{
public:
    VStallProbe() { startTimer(10); }
    ~VStallProbe() override { stopTimer(); }
    double worstStallMs = 0.0;

private:
    void timerCallback() override
    {
        const double now = juce::Time::getMillisecondCounterHiRes();
        if (last > 0.0)
            worstStallMs = std::max(worstStallMs, now - last - 10.0);
        last = now;
    }
    double last = 0.0;
};
