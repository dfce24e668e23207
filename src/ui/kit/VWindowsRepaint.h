#pragma once

namespace juce
{
class Component;
}

/** Paints the program's windows on the screen again once the desktop's animations have ended (at most about a
    second later). For what a short-lived window of its own leaves behind when it goes: the image of a drag, which
    fades out in a window of its own after the drop, and a popup menu. Under a window manager on X the window
    below was seen keeping the pixels of such a window, which no expose event asked to paint again, until
    something else repainted there. Message thread only; does not wait. */
void vrepaintWindowsOnceAnimationsEnd();

/** Once the window (a popup menu's) is hidden or deleted, vrepaintWindowsOnceAnimationsEnd; once only. Message
    thread only. */
void vrepaintWindowsWhenGone(juce::Component& window);
