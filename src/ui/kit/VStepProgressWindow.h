#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** JUCE's progress window (a title, a line and a bar, no button) for long work that the message thread does in
    steps, such as a project being opened. While it is up it is modal, so that no click or key reaches the
    windows behind it; between its steps the work calls VletScreenRepaint, which lets the message loop run for a
    moment now and then, so that the window and the screen behind it repaint. Work that may run on a worker is
    handed to VwaitFor, which keeps the loop running until it is done.

    A stack object of the message thread; the window goes with it. */
class VStepProgressWindow
{
public:
    VStepProgressWindow(const juce::String& title, const juce::String& line);
    ~VStepProgressWindow();

    /** The share of the work done, 0 to 1, as the bar shows it. */
    void VsetProgress(double shareDone);
    double VgetProgress() const noexcept { return progress; }

    /** Lets the message loop run for a moment when the last time is longer ago than a repaint interval; returns
        at once otherwise, so that it may be called after every small step. */
    void VletScreenRepaint();
    /** Lets the message loop run for a moment now, whenever the last time was: after a step the screen should
        show at once (a project read, about to get its views). */
    void VletScreenRepaintNow();

    /** Runs the job on a worker thread and the message loop until it has ended. The job touches nothing that
        the message thread uses meanwhile. */
    void VwaitFor(const std::function<void()>& job);

    juce::AlertWindow& VgetWindow() noexcept { return window; }

    /** How long the work runs between two turns of the message loop, and how long each turn lasts. */
    static constexpr double workSliceMs = 50.0;
    static constexpr int loopTurnMs = 5;
    /** The work's slice from now on for every window (workSliceMs until set): a test that must see the loop turn
        within short work shortens it. Message thread only. */
    static void VsetWorkSlice(double milliseconds) noexcept;
    static double VgetWorkSlice() noexcept;

private:
    void vrunLoop();

    double progress = 0.0;
    juce::AlertWindow window;
    double lastTurn = 0.0;

    JUCE_DECLARE_NON_COPYABLE(VStepProgressWindow)
};
