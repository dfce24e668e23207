#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Hands a top-level window's size limits to the X window manager again.

    JUCE 7 writes the limits into the window's normal hints and then, in the same move or resize, overwrites
    those hints with position and size only, so after a maximise or restore a window manager may let the window
    shrink below its minimum. The main window calls this after each of its own moves and resizes to put the
    limits back. Message thread only; does nothing for windows without a native X window. */
void vapplyNativeWindowLimits(juce::ResizableWindow& window);
