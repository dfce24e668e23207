// The main component's command table and menu bar: what each command is called, when it is enabled or ticked,
// what it does, and the six menus built from the commands.
#include "app/Tenoro.h"

#include "boxes/VMessageBoxes.h"
#include "core/text/VLocalisedText.h"
#include "model/VProjectContainer.h"
#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsole3rdPartyControlManagerDialog.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleDocumentDataDialog.h"
#include "ui/dialogs/console/VConsolePreferenceDialog.h"
#include "ui/dialogs/console/VConsolePresetManagerDialog.h"
#include "ui/dialogs/console/VConsoleProjectPasswordDialog.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/views/VProjectEditorPanel.h"

#include <array>

namespace
{
/** When a command is enabled. */
enum class VCommandState
{
    alwaysEnabled,
    enabledWithProject,
    enabledWithProjectOffline, // and while the open project, if any, is not ONLINE
    alwaysDisabled
};

struct VCommandRow
{
    juce::CommandID id;
    const char* shortName;
    const char* description;
    const char* category;
    VCommandState state;
    int32_t tickedInView; // -1: never ticked
};

// In the order getAllCommands lists them. New and Open close the open project first, which an ONLINE project
// refuses, so both wait until the project is OFFLINE again.
constexpr std::array<VCommandRow, 20> vcommandTable { {
    { Tenoro::newProjectCommand, "Create New Project File", "Create a project", "File",
      VCommandState::enabledWithProjectOffline, -1 },
    { Tenoro::openProjectCommand, "Open Project File", "Open a Project", "File",
      VCommandState::enabledWithProjectOffline, -1 },
    { Tenoro::saveProjectCommand, "Save Project File", "Save a project", "File", VCommandState::enabledWithProject,
      -1 },
    { Tenoro::saveProjectAsCommand, "Save Project File As", "Save a Project as..", "File",
      VCommandState::enabledWithProject, -1 },
    { Tenoro::closeProjectCommand, "Close Project File", "Close a Project", "File", VCommandState::enabledWithProject,
      -1 },
    { Tenoro::retrieveProjectCommand, "Retrieve Project (no project store in this console)", "Retrieve a Project",
      "File", VCommandState::alwaysDisabled, -1 },
    { Tenoro::exitCommand, "Exit Application", "Exit", "File", VCommandState::alwaysEnabled, -1 },
    { Tenoro::preferencesCommand, "System Preferences", "Preferences ...", "Settings", VCommandState::alwaysEnabled,
      -1 },
    { Tenoro::projectInformationCommand, "Set Project Info", "Set Project Information ...", "Project",
      VCommandState::enabledWithProject, -1 },
    { Tenoro::projectPasswordCommand, "Project Password", "Project Password ...", "Project",
      VCommandState::enabledWithProject, -1 },
    { Tenoro::projectPresetsCommand, "Manage Project Presets", "Manage Project Presets ...", "Project",
      VCommandState::enabledWithProject, -1 },
    { Tenoro::thirdPartyControlsCommand, "Manage Project 3rd Party Control Elements",
      "Manage Project 3rd Party Control Elements ...", "Project", VCommandState::enabledWithProject, -1 },
    { Tenoro::exportDrawingsCommand, "Print Project", "Print Project", "Project", VCommandState::enabledWithProject,
      -1 },
    { Tenoro::exportBillOfMaterialsCommand, "Print Bill Of Material", "Print Bill Of Material", "Project",
      VCommandState::enabledWithProject, -1 },
    { Tenoro::publishProjectCommand, "Publish Project (no project store in this console)",
      "Send the project to a project store, which this console does not have", "Project",
      VCommandState::alwaysDisabled, -1 },
    { Tenoro::networkViewCommand, "Network View", "Network View", "View", VCommandState::alwaysEnabled,
      Tenoro::networkView },
    { Tenoro::danteViewCommand, "Dante View", "Dante View", "View", VCommandState::alwaysEnabled, Tenoro::danteView },
    { Tenoro::projectViewCommand, "Project View", "Project View", "View", VCommandState::enabledWithProject,
      Tenoro::projectView },
    { Tenoro::aboutCommand, "About", "About", "Abort", VCommandState::alwaysEnabled, -1 },
    { Tenoro::helpCommand, "Help", "Help", "Help", VCommandState::alwaysDisabled, -1 },
} };

const VCommandRow* vfindCommand(juce::CommandID id)
{
    for (const auto& row : vcommandTable)
        if (row.id == id)
            return &row;
    return nullptr;
}

/** One menu entry: a command and the user-interface text it shows; a command id of 0 is a separator. */
struct VMenuEntry
{
    juce::CommandID id;
    int32_t textID;
};

constexpr VMenuEntry vseparator { 0, 0 };

/** The user-interface texts of the menu names, menu 0 to 5. */
constexpr std::array<int32_t, 6> vmenuNameTextIDs { 2, 3, 4, 5, 6, 7 };

std::vector<VMenuEntry> vgetMenuEntries(int menuIndex)
{
    switch (menuIndex)
    {
        case 0:
            return { { Tenoro::newProjectCommand, 8 },  { Tenoro::openProjectCommand, 9 },
                     { Tenoro::saveProjectCommand, 10 }, { Tenoro::saveProjectAsCommand, 11 },
                     { Tenoro::closeProjectCommand, 12 }, vseparator,
                     { Tenoro::retrieveProjectCommand, 13 }, vseparator,
                     { Tenoro::exitCommand, 14 } };
        case 1:
            return { { Tenoro::preferencesCommand, 15 } };
        case 2:
            return { { Tenoro::projectInformationCommand, 402 }, { Tenoro::projectPasswordCommand, 16 }, vseparator,
                     { Tenoro::projectPresetsCommand, 18 },      { Tenoro::thirdPartyControlsCommand, 544 },
                     vseparator,
                     { Tenoro::exportDrawingsCommand, 560 },     { Tenoro::exportBillOfMaterialsCommand, 19 } };
        case 3:
            return { { Tenoro::networkViewCommand, 0 }, { Tenoro::danteViewCommand, 167 },
                     { Tenoro::projectViewCommand, 1 } };
        case 4:
            return { { Tenoro::aboutCommand, 6 } };
        case 5:
            return { { Tenoro::helpCommand, 7 } };
        default:
            return {};
    }
}

constexpr int32_t vsaveBeforeExportMessageID = 10;
} // namespace

// --- the command target ------------------------------------------------------------------------------------------

juce::ApplicationCommandTarget* Tenoro::getNextCommandTarget()
{
    // None in the main window: the command manager then asks the application.
    return findFirstTargetParentComponent();
}

void Tenoro::getAllCommands(juce::Array<juce::CommandID>& commands)
{
    for (const auto& row : vcommandTable)
        commands.add(row.id);
}

void Tenoro::getCommandInfo(juce::CommandID commandID, juce::ApplicationCommandInfo& result)
{
    const auto* row = vfindCommand(commandID);
    if (row == nullptr)
        return;
    bool enabled = true;
    switch (row->state)
    {
        case VCommandState::alwaysEnabled: enabled = true; break;
        case VCommandState::enabledWithProject: enabled = vhasProject(); break;
        case VCommandState::enabledWithProjectOffline: enabled = ! visProjectOnline(); break;
        case VCommandState::alwaysDisabled: enabled = false; break;
    }
    const bool ticked = row->tickedInView >= 0 && VgetCurrentView() == row->tickedInView;
    result.setInfo(row->shortName, row->description, row->category, 0);
    result.setActive(enabled);
    result.setTicked(ticked);
    result.defaultKeypresses.clear();
}

bool Tenoro::perform(const InvocationInfo& info)
{
    switch (info.commandID)
    {
        case newProjectCommand: newProject(); return true;
        case openProjectCommand: openProject(); return true;
        case saveProjectCommand: saveProject(); return true;
        case saveProjectAsCommand: saveProjectAs(); return true;
        case closeProjectCommand: closeProject(); return true;
        case exitCommand: vexitConsole(); return true;
        case preferencesCommand: VConsolePreferenceDialog::getInstance().VshowPreferences(); return true;
        case projectInformationCommand: vshowProjectInformation(); return true;
        case projectPasswordCommand: vshowProjectPassword(); return true;
        case projectPresetsCommand: vshowProjectPresets(); return true;
        case thirdPartyControlsCommand: vshowThirdPartyControls(); return true;
        case exportDrawingsCommand: vshowDrawingExport(); return true;
        case exportBillOfMaterialsCommand: vshowBillOfMaterials(); return true;
        case networkViewCommand: showNetworkView(); return true;
        case danteViewCommand: showDanteView(); return true;
        case projectViewCommand:
            // The menu offers it only with a project; a key or a stale menu must not show an empty view.
            if (vhasProject())
                showProjectView();
            return true;
        case aboutCommand: vshowConsoleDialog(VAboutDialog::getInstance(), "VAboutDialog"); return true;
        case retrieveProjectCommand:
        case publishProjectCommand:
        case helpCommand: return true;
        default: return false;
    }
}

// --- the menu bar ------------------------------------------------------------------------------------------------

juce::StringArray Tenoro::getMenuBarNames()
{
    juce::StringArray names;
    for (const auto textID : vmenuNameTextIDs)
        names.add(vgetText(textID));
    return names;
}

juce::PopupMenu Tenoro::getMenuForIndex(int topLevelMenuIndex, const juce::String&)
{
    juce::PopupMenu menu;
    for (const auto& entry : vgetMenuEntries(topLevelMenuIndex))
    {
        if (entry.id == 0)
        {
            menu.addSeparator();
            continue;
        }
        if (commandManager != nullptr)
        {
            menu.addCommandItem(commandManager, entry.id, vgetText(entry.textID));
            continue;
        }
        // Without the window's command manager the entry still shows the command's state.
        juce::ApplicationCommandInfo info(entry.id);
        getCommandInfo(entry.id, info);
        menu.addItem(entry.id, vgetText(entry.textID), (info.flags & juce::ApplicationCommandInfo::isDisabled) == 0,
                     (info.flags & juce::ApplicationCommandInfo::isTicked) != 0);
    }
    return menu;
}

void Tenoro::menuItemSelected(int, int)
{
    // The command manager invokes the commands.
}

// --- what the commands do ------------------------------------------------------------------------------------------

bool Tenoro::vhasProject() const noexcept
{
    return project != nullptr;
}

bool Tenoro::visProjectOnline() const noexcept
{
    return projectEditorPanel != nullptr && projectEditorPanel->VisOnline();
}

void Tenoro::vexitConsole()
{
    // While the start-up sequence still has a step to take, Exit does nothing at all: asked first, the shutdown
    // preparation would close the project and leave its notice over a console that goes on.
    if (startup.VgetState() != VStartupSequence::idle)
        return;
    if (prepareShutdown())
        VrequestQuitStep();
}

void Tenoro::vshowProjectInformation()
{
    if (! vhasProject())
        return;
    auto& dialog = VConsoleDocumentDataDialog::getInstance();
    dialog.VsetDocumentData(project.get(), nullptr);
    vshowConsoleDialog(dialog, "VConsoleDocumentDataDialog");
}

void Tenoro::vshowProjectPassword()
{
    if (! vhasProject())
        return;
    auto& dialog = VConsoleProjectPasswordDialog::getInstance();
    dialog.VsetProject(project.get());
    vshowConsoleDialog(dialog, "VConsoleProjectPasswordDialog");
}

void Tenoro::vshowProjectPresets()
{
    if (! vhasProject())
        return;
    auto& dialog = VConsolePresetManagerDialog::getInstance();
    auto* presets = project->VgetPresetList();
    dialog.VsetProject(project.get(), presets);
    if (presets != nullptr)
        dialog.VupdateScreen();
    vshowConsoleDialog(dialog, "VConsolePresetManagerDialog");
}

bool Tenoro::vconfirmProjectSavedForExport()
{
    if (! project->VisModified())
        return true;
    if (! vshowYesNoBox(vgetMessage(vsaveBeforeExportMessageID)))
        return false;
    return saveProjectAs();
}

void Tenoro::vshowThirdPartyControls()
{
    if (! vhasProject())
        return;
    auto& dialog = VConsole3rdPartyControlManagerDialog::getInstance();
    dialog.VsetProject(project.get());
    vshowConsoleDialog(dialog, "VConsole3rdPartyControlManagerDialog");
}

void Tenoro::vshowDrawingExport()
{
    if (! vhasProject() || ! vconfirmProjectSavedForExport())
        return;
    auto& dialog = VConsoleProjectPrintDialog::getInstance();
    dialog.VsetProject(project.get());
    vshowConsoleDialog(dialog, "VConsoleProjectPrintDialog");
}

void Tenoro::vshowBillOfMaterials()
{
    if (! vhasProject() || ! vconfirmProjectSavedForExport())
        return;
    auto& dialog = VConsoleBOMDialog::getInstance();
    dialog.VsetProject(project.get());
    vshowConsoleDialog(dialog, "VConsoleBOMDialog");
}
