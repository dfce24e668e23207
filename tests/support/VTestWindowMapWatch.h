#pragma once

#include <juce_core/juce_core.h>

#include <chrono>

/** A window's title as JUCE writes it, UTF-8 in _NET_WM_NAME and WM_NAME; the empty text when it has none.
    display is an X Display* and window an X Window, passed untyped so that this header needs no X headers. */
juce::String vtestWindowTitle(void* display, unsigned long window);

/** Watches the top-level windows that appear on a display, for tests and benchmarks that start a program and
    ask how its main window came onto the screen: when the first window at least a given width was mapped,
    and what was mapped before it. Opens a connection of its own; start watching before the program starts.
    One thread. */
class VTestWindowMapWatch
{
public:
    struct Result
    {
        bool found = false;                // a window of the width was mapped in time
        double seconds = 0.0;              // from the start given to waitForWindowAtLeast until then
        int windowsMappedBefore = 0;       // narrower windows mapped before it
        int firstMappedWidth = 0;          // the size of the first window mapped at all
        int firstMappedHeight = 0;
        juce::String firstMappedTitle;
        unsigned long window = 0;          // the main window (an X Window)
    };

    explicit VTestWindowMapWatch(const juce::String& displayName);
    ~VTestWindowMapWatch();

    bool isValid() const noexcept { return display != nullptr; }

    /** Drops what earlier programs left, so that a new watch begins with the next program. */
    void reset();

    /** Waits until a client window at least minimumWidth wide is mapped, or the time is up. */
    Result waitForWindowAtLeast(int minimumWidth, std::chrono::steady_clock::time_point started, int timeoutMs);

    /** Waits until the window's pixel fromRight columns left of its last one differs by more than the tolerance
        (in some colour channel) from the pixel referenceFromRight columns left of it, both fromTop rows down (as
        the window's size is at each look): something was drawn at the one over a plain background that the other
        still shows. Or until the time is up. The seconds from the start until then, or a negative number. */
    double waitForDrawingAt(unsigned long window, int fromRight, int referenceFromRight, int fromTop, int tolerance,
                            std::chrono::steady_clock::time_point started, int timeoutMs);

private:
    void* display = nullptr;  // the X display, kept out of the header so that its users need no X headers

    JUCE_DECLARE_NON_COPYABLE(VTestWindowMapWatch)
};
