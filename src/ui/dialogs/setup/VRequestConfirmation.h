#pragma once

#include <juce_events/juce_events.h>

#include <cstdint>
#include <functional>

/** Follows one request sent to a device until the device's next report shows it carried out: a screen starts
    it when the device took the request, tells it of every report, and shows "request sent" while it waits.
    The outcome (confirmed, or not reported within the time limit) goes to the screen's callback once.
    Owned by its screen; message thread only. */
class VRequestConfirmation : private juce::Timer
{
public:
    static constexpr int32_t defaultTimeoutMs = 5000;

    /** Called once per request with true when a report confirmed it, false when the time ran out. */
    std::function<void(bool confirmed)> onOutcome;

    /** Starts waiting; the check says whether a report shows the request carried out. Replaces a request still
        waiting (whose outcome is then never given). */
    void VstartWaiting(std::function<bool()> reportConfirms, int32_t timeoutMs = defaultTimeoutMs);

    /** A report of the device arrived: ends the wait when the check holds. */
    void VdeviceReported();

    /** Stops waiting without an outcome (the screen detached). */
    void Vcancel();

    bool VisWaiting() const noexcept { return waiting; }

private:
    void timerCallback() override;
    void vfinish(bool confirmed);

    std::function<bool()> check;
    bool waiting = false;
};
