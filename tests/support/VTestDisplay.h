#pragma once

#include "support/VTestWait.h"

#include <juce_core/juce_core.h>


/** A private X display for a test that starts the console program or drives real windows: its own Xvfb server
    and, when asked, a window manager on it, so that window-manager behaviour (size limits, maximising, the close
    request) is real and no other test's windows share the screen. Both processes end with the object.

    isAvailable tells whether Xvfb is installed, so a test can skip cleanly where it is not. */
class VTestDisplay
{
public:
    explicit VTestDisplay(bool withWindowManager = true, int width = 1280, int height = 1024);
    ~VTestDisplay();

    static bool isAvailable();

    bool isValid() const noexcept { return valid; }
    /** The value for DISPLAY, such as ":57". */
    const juce::String& getName() const noexcept { return name; }

private:
    juce::String name;
    int serverPid = -1;
    int windowManagerPid = -1;
    bool valid = false;

    JUCE_DECLARE_NON_COPYABLE(VTestDisplay)
};

/** Waits until the window manager of that process has taken the display (it has announced itself on the root
    window, and from then on it frames every window that maps); false when it ends first or never does. */
bool vwaitForWindowManager(const juce::String& displayName, int pid);
