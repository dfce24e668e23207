#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** Has JUCE's loop handle the window events that wait, read but not handled, in the X library's queue.

    JUCE's loop reads the connection to the X server when the connection has data. A call that waits for the
    server's answer outside that read (a window's focus asked, a paint's completion looked for) takes the events
    that came meanwhile off the connection into the library's queue, and there they stay until some later event
    arrives: a key typed into a box while nothing else happens, or the pointer moved into a window, is then never
    seen. While the reader lives, a timer of the message thread looks into the queue, and whatever waits there is
    handled on the loop's next turn.

    The console holds one from start-up to shutdown, as do the test programs that put windows on a display.
    Message thread only; without a display it does nothing. */
class VQueuedEventReader : private juce::Timer
{
public:
    VQueuedEventReader();
    ~VQueuedEventReader() override;

    /** Has JUCE's loop handle the events waiting in the queue, at once; false when none were waiting. */
    static bool VreadQueuedEvents();

    /** The events waiting, read but not handled, in the queue of JUCE's connection; 0 without a display. */
    static int VgetQueuedEventCount();

private:
    void timerCallback() override;

    bool readPosted = false;
    /** Cleared when the reader goes: a read it posted then does nothing. */
    const std::shared_ptr<bool> alive = std::make_shared<bool>(true);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VQueuedEventReader)
};
