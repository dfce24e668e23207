#pragma once

#include "app/VStartupSequence.h"
#include "boxes/VModalDialogResultListener.h"
#include "dante/VDanteSystemErrorListener.h"
#include "ui/kit/VAlertWindowBoxPresenter.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VTopLevelPanelResizeListener.h"
#include "ui/views/VNetworkViewPanelListener.h"
#include "ui/views/VPanelListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <memory>

class VComponentSelectionPanel;
class VDanteConnectionViewPanel;
class VDanteSystemErrorReporter;
class VNetworkViewDisplay;
class VNetworkViewPanel;
class VObjectPropertyPanel;
class VProjectContainer;
class VProjectEditorPanel;

/** The console's main component: the content of the main window, its menu-bar model and the first command
    target. It orchestrates start-up and shutdown of every subsystem; the window asks it through
    prepareShutdown whether the console may close. Owned by the main window; message thread only. */
class Tenoro : public VNetworkViewPanelListener,
               public VPanelListener,
               public VTopLevelPanelResizeListener,
               public VModalDialogResultListener,
               public VDanteSystemErrorListener,
               public VLookAndFeel::FontListener,
               public juce::Timer,
               public juce::Component,
               public juce::MenuBarModel,
               public juce::Button::Listener,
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

    // ---- Commands, menus and project files (TenoroCommands.cpp, TenoroProjectFiles.cpp) ----
    /** The ids of the console's commands; every menu entry is one of them. */
    enum CommandIDs : juce::CommandID
    {
        newProjectCommand = 0x2000,
        openProjectCommand = 0x2001,
        saveProjectCommand = 0x2002,
        saveProjectAsCommand = 0x2003,
        closeProjectCommand = 0x2004,
        retrieveProjectCommand = 0x2005, // a remote project store the console does not have: always disabled
        exitCommand = 0x2006,
        preferencesCommand = 0x2010,
        projectInformationCommand = 0x2020,
        projectPasswordCommand = 0x2021,
        projectPresetsCommand = 0x2022,
        thirdPartyControlsCommand = 0x2023,
        exportDrawingsCommand = 0x2024,
        exportBillOfMaterialsCommand = 0x2025,
        publishProjectCommand = 0x2026, // the same store: always disabled, in no menu
        networkViewCommand = 0x2030,
        danteViewCommand = 0x2031,
        projectViewCommand = 0x2032,
        aboutCommand = 0x2040,
        helpCommand = 0x2050
    };

    /** Closes the open project, asking to save it first; false when there is none or the user kept it. */
    bool closeProject();
    /** Writes the project to its file (Save As for a project never saved); true when written. */
    bool saveProject();
    /** Asks for a file and writes the project to it; true when written. */
    bool saveProjectAs();
    /** Closes the open project, asks for a file and opens it as the project, under a progress window: the file
        is parsed on a worker, then the project is read and its view made in steps between which the screen
        repaints. The console holds the project only once it is read. */
    void openProject();
    /** Closes the open project and opens a new empty one. */
    void newProject();
    /** Closes the open project and opens a new one with one device per listed discovered device. */
    void vnewProject(const juce::Array<int64_t>& deviceIDs);

    /** Where the file commands ask for files (null: the native dialogs again); the chooser must outlive its use. */
    void VsetProjectFileChooser(class VProjectFileChooser* chooser) noexcept;

private:
    /** The steps every way of opening a project shares, ending in the project view; onBuildStep is called now
        and then while the view's blocks and wires are made (VSelectableDisplay::VsetRebuildStepCallback). */
    void vshowProject(const juce::String& title, std::function<void(double)> onBuildStep = {});
    /** Before an export: a project with unsaved changes is saved under a name first; false to stop. */
    bool vconfirmProjectSavedForExport();
    bool vhasProject() const noexcept;
    bool visProjectOnline() const noexcept;
    void vshowProjectInformation();
    void vshowProjectPassword();
    void vshowProjectPresets();
    void vshowThirdPartyControls();
    void vshowDrawingExport();
    void vshowBillOfMaterials();
    void vexitConsole();

    /** The chooser the tests set; null: the native dialogs. */
    class VProjectFileChooser* projectFileChooser = nullptr;
    class VProjectFileChooser& vgetProjectFileChooser();
    // ---- end of commands, menus and project files ----

private:
    juce::ApplicationCommandManager* commandManager = nullptr;
    juce::Component* menuBar = nullptr;
    bool firstRun = false;
    bool librariesRead = false;
    bool librariesComplete = true; // false when one could not be read; the ones after it stay empty
    // Shows every message box of the console while the main component lives.
    std::unique_ptr<VAlertWindowBoxPresenter> boxPresenter;
    VMessageBoxPresenter* previousBoxPresenter = nullptr;

    // ---- Start-up, shutdown, views and dialog results (Tenoro.cpp) ----
public:
    /** The three views; during start-up the current view holds the start choice (VStartupSequence). */
    static constexpr int32_t networkView = 0;
    static constexpr int32_t danteView = 1;
    static constexpr int32_t projectView = 2;

    void showNetworkView();
    void showDanteView();
    void showProjectView();
    int32_t VgetCurrentView() const noexcept { return startup.VgetCurrentView(); }

    /** The Exit command's quit step once the shutdown preparation agreed: the application is asked to quit
        50 ms later, so that the shutdown notice is painted first. */
    void VrequestQuitStep();

    bool VisMainInitialisationRunning() const noexcept { return mainInitialisationRunning; }
    /** The warning about device ports that could not be bound: one line of four blanks and the port each. */
    static juce::String VformatFailedPortsWarning(const juce::Array<int>& failedPorts);
    const VStartupSequence& VgetStartupSequence() const noexcept { return startup; }

    VNetworkViewPanel* VgetNetworkViewPanel() const noexcept { return networkViewPanel.get(); }
    VDanteConnectionViewPanel* VgetDanteViewPanel() const noexcept { return danteViewPanel.get(); }
    VProjectEditorPanel* VgetProjectEditorPanel() const noexcept { return projectEditorPanel.get(); }
    VProjectContainer* VgetProject() const noexcept { return project.get(); }
    juce::TextButton* VgetViewButton(int32_t view) const noexcept;
    juce::Label* VgetStartupNotice() const noexcept { return startupNotice.get(); }
    juce::Label* VgetShutdownNotice() const noexcept { return shutdownNotice.get(); }

    // VNetworkViewPanelListener
    void VcreateProjectFromDevices(const juce::Array<int64_t>& deviceIDs) override;
    // VPanelListener
    void VpanelSaveRequest(juce::Component* panel) override;
    void VpanelCloseRequest(juce::Component* panel) override;
    void VpanelActivated(juce::Component* panel) override;
    void VpanelPresetChanged(int32_t presetId) override;
    // VTopLevelPanelResizeListener
    void VtopLevelPanelResized(int32_t reason) override;
    // VModalDialogResultListener
    void VmodalDialogResultCallback(int32_t dialogId, int32_t result) override;
    // VDanteSystemErrorListener: any thread, returns at once
    void danteSystemError(int kind, const juce::String& text) override;
    // juce::Timer: the start-up sequence's ticks
    void timerCallback() override;
    // VLookAndFeel::FontListener: the buttons sized from their captions follow a new font size or typeface at once
    void VfontChanged() override;
    // juce::Button::Listener: the view buttons
    void buttonClicked(juce::Button* button) override;

private:
    class StartupPorts;
    void vrunMainInitialisation();
    /** Once the main initialisation is due, the definition libraries are read from the message loop in the wait
        before it (an idle wait of 10 to 100 ms, after the window's first paint), so that the initialisation only
        builds the views. */
    void vreadLibrariesAheadOfInitialisation();
    /** Reads the definition libraries, once. */
    void vreadDefinitionLibraries();
    void vstartDeviceSide();
    void vstopDeviceSide();
    void vcarryOutStartChoice(int32_t choice);
    void vcreateViewButtons();
    void vcolourViewButtons();
    void vlayoutViewButtons();
    void vswitchView(int32_t view);
    // What the start-up and the panels ask of the project file commands.
    void vstartProjectChoice(int32_t choice);
    bool vcloseProjectForShutdown();
    void vnewProjectFromDevices(const juce::Array<int64_t>& deviceIDs);
    void vsaveProjectRequest();
    void vcloseProjectRequest();
    /** The open project and its editor let go, once nothing reads them: a drawing export under way is stopped
        first (its worker reads the project), then the editor's views go, then the project. */
    void vreleaseProject();

    std::unique_ptr<VNetworkViewDisplay> networkViewDisplay; // shown by the panel, which does not own it
    std::unique_ptr<VNetworkViewPanel> networkViewPanel;
    std::unique_ptr<VProjectEditorPanel> projectEditorPanel;
    std::unique_ptr<VDanteConnectionViewPanel> danteViewPanel;
    std::unique_ptr<juce::TextButton> danteViewButton;
    std::unique_ptr<juce::Label> startupNotice;
    std::unique_ptr<juce::Label> shutdownNotice;
    std::unique_ptr<juce::TextButton> networkViewButton;
    std::unique_ptr<juce::TextButton> projectViewButton;
    std::unique_ptr<juce::TooltipWindow> tooltipWindow;
    int32_t libraryPanelWidth = 250;
    bool libraryPanelCollapsed = false;
    int32_t propertyPanelWidth = 250;
    bool propertyPanelCollapsed = false;
    std::unique_ptr<VProjectContainer> project;
    std::atomic<bool> mainInitialisationRunning { false };
    VComponentSelectionPanel* libraryPanel = nullptr;
    VObjectPropertyPanel* propertyPanel = nullptr;
    std::unique_ptr<StartupPorts> startupPorts;
    VStartupSequence startup;
    std::unique_ptr<VDanteSystemErrorReporter> danteErrorReporter;
    // ---- end of start-up, shutdown, views and dialog results ----

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(Tenoro)
};
