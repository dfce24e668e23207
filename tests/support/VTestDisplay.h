#pragma once

#include <juce_core/juce_core.h>

#include <functional>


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

/** Polls the condition every 20 ms, without running the message loop, until it holds (true) or the time is up
    (false): for waiting on other processes, such as a server that starts or a window that appears. */
bool vwaitUntil(const std::function<bool()>& condition, int timeoutMs);
