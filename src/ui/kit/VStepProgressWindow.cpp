#include "ui/kit/VStepProgressWindow.h"

#include <atomic>
#include <thread>

namespace
{
double workSlice = VStepProgressWindow::workSliceMs;
} // namespace

void VStepProgressWindow::VsetWorkSlice(double milliseconds) noexcept
{
    workSlice = milliseconds;
}

double VStepProgressWindow::VgetWorkSlice() noexcept
{
    return workSlice;
}

VStepProgressWindow::VStepProgressWindow(const juce::String& title, const juce::String& line)
    : window(title, line, juce::MessageBoxIconType::NoIcon)
{
    JUCE_ASSERT_MESSAGE_THREAD
    window.addProgressBarComponent(progress);
    window.setEscapeKeyCancels(false);
    window.enterModalState(true);
    // The first turn shows the window at once.
    vrunLoop();
}

VStepProgressWindow::~VStepProgressWindow()
{
    if (window.isCurrentlyModal(false))
        window.exitModalState(0);
    window.setVisible(false);
}

void VStepProgressWindow::VsetProgress(double shareDone)
{
    progress = juce::jlimit(0.0, 1.0, shareDone);
}

void VStepProgressWindow::VletScreenRepaint()
{
    if (juce::Time::getMillisecondCounterHiRes() - lastTurn >= workSlice)
        vrunLoop();
}

void VStepProgressWindow::VletScreenRepaintNow()
{
    vrunLoop();
}

void VStepProgressWindow::VwaitFor(const std::function<void()>& job)
{
    std::atomic<bool> done { false };
    std::thread worker([&job, &done] {
        job();
        done = true;
    });
    while (! done.load())
        vrunLoop();
    worker.join();
}

void VStepProgressWindow::vrunLoop()
{
   #if JUCE_MODAL_LOOPS_PERMITTED
    juce::MessageManager::getInstance()->runDispatchLoopUntil(loopTurnMs);
   #endif
    lastTurn = juce::Time::getMillisecondCounterHiRes();
}
