#pragma once

#include <cstdint>
#include <functional>

/** The one-shot wake-up of a VMouseMoveEventFilter: it calls back once, on the message thread, a delay after
    it was started, unless stopped first. The console's filters run on a juce::Timer (the filter's default
    clock); tests give a filter a clock whose time they move themselves.

    Owned by its filter; message thread only. */
class VMouseFilterClock
{
public:
    virtual ~VMouseFilterClock() = default;

    /** Calls the callback once, delayMs from now; a clock already running starts again. */
    virtual void VstartOneShot(int32_t delayMs, std::function<void()> callback) = 0;
    /** No callback comes from a start before this. */
    virtual void VstopOneShot() = 0;
    virtual bool VisOneShotRunning() const = 0;
};
