#pragma once

#include "core/app/MainWindow.h"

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

    MainWindow* getMainWindow() const noexcept { return mainWindow.get(); }

private:
    std::unique_ptr<MainWindow> mainWindow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(TenoroApplication)
};
