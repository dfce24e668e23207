#pragma once

#include "app/MainWindow.h"
#include "ui/kit/VQueuedEventReader.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The application object that JUCE starts. It owns the one main window and turns every quit request into the
    window's close path, so that the main component always prepares the shutdown first. Message thread only. */
class TenoroApplication : public juce::JUCEApplication
{
public:
    TenoroApplication() = default;

    const juce::String getApplicationName() override;
    const juce::String getApplicationVersion() override;
    bool moreThanOneInstanceAllowed() override;
    void initialise(const juce::String& commandLine) override;
    void shutdown() override;
    void anotherInstanceStarted(const juce::String& commandLine) override;
    void systemRequestedQuit() override;
    ~TenoroApplication() override;

    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    /** Makes the main loop see a quit asked for from a message that ran a nested loop (a modal box): JUCE's
        Linux loop may then wait for the next event before it looks at the quit, and none may come. */
    void vwakeMainLoop();

    // Before the window and gone after it: every event of the window's life is handled when it comes.
    std::unique_ptr<VQueuedEventReader> queuedEventReader;
    std::unique_ptr<MainWindow> mainWindow;
    int quitWake = -1; // an event the main loop waits on, once a quit has been asked for

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TenoroApplication)
};
