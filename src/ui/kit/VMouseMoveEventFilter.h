#pragma once

#include "ui/kit/VMouseFilterClock.h"
#include "ui/kit/VMouseFilterEventListener.h"

#include <juce_events/juce_events.h>

#include <cstdint>
#include <memory>

/** Thins out the mouse events of a drag (a selection being moved, a slider handle, a graph band handle, a
    Dante channel) so that the work each step starts runs at most once per 40 ms. The first post starts a
    one-shot wake-up; further posts only replace the four values; 40 ms after the first post the values current
    then go to every listener, the last added first. A cancel before that suppresses the delivery; a post
    made during or after it starts the next one.

    Everything runs on the message thread: nothing is delivered to a listener that has left, or after the
    filter is deleted. Owned by the display (or the shared control handles) that posts to it. */
class VMouseMoveEventFilter
{
public:
    /** The time from the first post to the delivery. */
    static constexpr int32_t deliveryDelayMs = 40;

    /** With a juce::Timer as its clock. */
    VMouseMoveEventFilter();
    /** With the given clock (tests). */
    explicit VMouseMoveEventFilter(std::unique_ptr<VMouseFilterClock> clock);
    ~VMouseMoveEventFilter();

    /** Ignores null and a listener held already. */
    void VaddMouseFilterEventListener(VMouseFilterEventListener* listener);
    void VremoveMouseFilterEventListener(VMouseFilterEventListener* listener);

    /** Stores the values (replacing any not yet delivered), marks them pending, and starts the wake-up unless
        it is running. */
    void VpostMouseEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4);

    /** Drops the pending values: nothing is delivered until the next post. */
    void VcancelMouseEvent();

    bool VisPending() const noexcept { return pending; }

private:
    void vdeliver();

    std::unique_ptr<VMouseFilterClock> clock;
    bool pending = false;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    juce::ListenerList<VMouseFilterEventListener> listeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VMouseMoveEventFilter)
};
