#pragma once

#include "ui/kit/VAlertWindowBoxPresenter.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

/** The console's main component: the content of the main window, its menu-bar model and the first command
    target. It orchestrates start-up and shutdown of every subsystem; the window asks it through
    prepareShutdown whether the console may close. Owned by the main window; message thread only. */
class Tenoro : public juce::Component,
               public juce::MenuBarModel,
               public juce::ApplicationCommandTarget
{
public:
    Tenoro();
    ~Tenoro() override;

    /** The window's command manager, set once by the main window. */
    void VsetCommandManager(juce::ApplicationCommandManager* windowCommandManager) noexcept { commandManager = windowCommandManager; }
    /** The window's menu-bar component, on which the view buttons are placed; may be null. */
    void VsetMenuBar(juce::Component* menuBarComponent) noexcept { menuBar = menuBarComponent; }

    juce::ApplicationCommandManager* VgetCommandManager() const noexcept { return commandManager; }
    /** Whether this start found no data folder: the console's first run on this account. */
    bool VisFirstRun() const noexcept { return firstRun; }
    juce::Component* VgetMenuBar() const noexcept { return menuBar; }

    /** Whether the shutdown may go on; when it may, the console is ready to be torn down. */
    bool prepareShutdown();

    // juce::Component
    void paint(juce::Graphics& g) override;
    void resized() override;

    // juce::MenuBarModel
    juce::StringArray getMenuBarNames() override;
    juce::PopupMenu getMenuForIndex(int topLevelMenuIndex, const juce::String& menuName) override;
    void menuItemSelected(int menuItemID, int topLevelMenuIndex) override;

    // juce::ApplicationCommandTarget
    juce::ApplicationCommandTarget* getNextCommandTarget() override;
    void getAllCommands(juce::Array<juce::CommandID>& commands) override;
    void getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result) override;
    bool perform(const InvocationInfo& info) override;

private:
    juce::ApplicationCommandManager* commandManager = nullptr;
    juce::Component* menuBar = nullptr;
    bool firstRun = false;
    // Shows every message box of the console while the main component lives.
    std::unique_ptr<VAlertWindowBoxPresenter> boxPresenter;
    VMessageBoxPresenter* previousBoxPresenter = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tenoro)
};
