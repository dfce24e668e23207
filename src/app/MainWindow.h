#pragma once

#include "app/Tenoro.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The console's one top-level window: titled "Tenoro Console", maximised, carrying the menu bar and the main
    component, which it owns. The close button asks the main component to prepare the shutdown and, when it
    agrees, asks the application to quit 50 ms later so that the shutdown notice is painted first.
    Message thread only. */
class MainWindow : public juce::DocumentWindow,
                   private juce::Timer
{
public:
    /** The application whose quit request the window's timer makes; usually the running JUCEApplication. */
    explicit MainWindow(juce::JUCEApplication& application);
    ~MainWindow() override;

    void closeButtonPressed() override;
    void resized() override;
    void moved() override;

    bool isQuitReady() const noexcept { return quitReady; }
    Tenoro* getMainComponent() const noexcept { return mainComponent.get(); }
    juce::ApplicationCommandManager& getCommandManager() noexcept { return commandManager; }

    static constexpr int quitDelayMs = 50;

private:
    void timerCallback() override;

    juce::JUCEApplication& application;
    juce::ApplicationCommandManager commandManager;
    std::unique_ptr<Tenoro> mainComponent;
    bool quitReady = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(MainWindow)
};
