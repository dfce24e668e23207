#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

/** Ties a modal top-level window of the console (a dialog window or a message box) to the window it was opened
    over, and lets the console go on when the window is destroyed from outside.

    The owner is the top modal window below it, else the active top-level window of the console, else its first
    shown one. The window manager is told that the window belongs to its owner (WM_TRANSIENT_FOR), so that it
    keeps the window above the owner whatever raises the owner (a click into it, Alt+Tab, a maximised main window
    coming to the front), and windows of other programs (a file chooser) may still go over it. A window whose
    native window another client destroyed (xdotool windowclose) is dismissed as its close button would dismiss
    it (the given step, which ends its modal state): the windows under it take input again.

    The keeper belongs to the window and lives as long as it; it looks at the window every 200 ms, on the message
    thread, through its own connection to the X server. Without a display it does nothing. */
class VModalWindowKeeper : private juce::Timer
{
public:
    VModalWindowKeeper(juce::Component& modalWindow, std::function<void()> dismiss);
    ~VModalWindowKeeper() override;

    /** The window the kept one belongs to; null when there was none or it has gone. */
    juce::Component* VgetOwner() const noexcept { return owner.getComponent(); }

private:
    void timerCallback() override;
    /** Tells the window manager of the owner, once for each native window the two have. */
    void vmarkOwner();

    juce::Component& window;
    juce::Component::SafePointer<juce::Component> owner;
    const std::function<void()> dismissWindow;
    uint32_t markedWindow = 0;
    uint32_t markedOwner = 0;

    JUCE_DECLARE_NON_COPYABLE(VModalWindowKeeper)
};
