#include "app/TenoroApplication.h"

#include "ui/kit/VLookAndFeel.h"

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

const juce::String TenoroApplication::getApplicationName()
{
    return "Tenoro";
}

const juce::String TenoroApplication::getApplicationVersion()
{
    return "1.5.0";
}

bool TenoroApplication::moreThanOneInstanceAllowed()
{
    return true;
}

void TenoroApplication::initialise(const juce::String&)
{
    // JUCE's scan of every font file runs while the window is made (JUCE's desktop waits meanwhile for the
    // desktop settings' theme); the console's look-and-feel, made before anything draws text, waits for its end.
    VLookAndFeel::VstartSystemFontScan();
    mainWindow.reset();
    queuedEventReader = std::make_unique<VQueuedEventReader>();
    mainWindow = std::make_unique<MainWindow>(*this);
}

void TenoroApplication::shutdown()
{
    mainWindow.reset();
    queuedEventReader.reset();
}

void TenoroApplication::anotherInstanceStarted(const juce::String&)
{
}

void TenoroApplication::systemRequestedQuit()
{
    // Only the window's own timer sets quit ready, after the main component agreed and its notice was painted;
    // every other request goes through the close button's path first.
    if (mainWindow == nullptr || mainWindow->isQuitReady())
    {
        quit();
        vwakeMainLoop();
    }
    else
        mainWindow->closeButtonPressed();
}

void TenoroApplication::vwakeMainLoop()
{
    // The loop's turn that handles this message can report that it found nothing when a nested loop ran inside
    // it, and then waits for the next event; no message can be posted once the quit is, so an event of our own
    // ends that wait and the loop sees the quit.
    if (quitWake < 0)
    {
        quitWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (quitWake < 0)
            return;
        juce::LinuxEventLoop::registerFdCallback(quitWake, [](int fd) {
            uint64_t count = 0;
            [[maybe_unused]] const auto taken = read(fd, &count, sizeof(count));
        });
    }
    const uint64_t one = 1;
    [[maybe_unused]] const auto written = write(quitWake, &one, sizeof(one));
}

TenoroApplication::~TenoroApplication()
{
    if (quitWake >= 0)
    {
        juce::LinuxEventLoop::unregisterFdCallback(quitWake);
        close(quitWake);
    }
}
