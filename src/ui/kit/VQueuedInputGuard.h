#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Held while the message thread does work that keeps it from reading input (a project being opened): when it
    goes, the key presses, button presses and pointer moves that the window system queued for the console's
    windows meanwhile are dropped, so that a gesture made at what was on the screen before never lands on what
    the work put in its place. Releases are kept: a button or key pressed before the work began is still let go.

    A stack object of the message thread. */
class VQueuedInputGuard
{
public:
    VQueuedInputGuard() = default;
    ~VQueuedInputGuard();

private:
    static void vdropQueuedInput();

    JUCE_DECLARE_NON_COPYABLE(VQueuedInputGuard)
};
