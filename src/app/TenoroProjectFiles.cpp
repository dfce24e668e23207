// The main component's project file commands: the one open project is created, opened, saved, saved under a new
// name, closed, or made from devices found on the network. They keep the user's work safe: the save question
// before a project goes away, the envelope check before a file is read, the question before a file of the
// sibling console is converted, a versioned copy of a file before a newer or other program reads it, and the
// project password.
#include "app/Tenoro.h"

#include "app/VProjectFileChooser.h"
#include "boxes/VMessageBoxes.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VObjectDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VDocumentTextParser.h"
#include "core/util/VXmlEnvelope.h"
#include "devices/VDanteDevice.h"
#include "devices/VTenoroBaseDevice.h"
#include "model/VProjectContainer.h"
#include "model/VProjectDevice.h"
#include "model/VSizableComponent.h"
#include "proxy/VCastorinPhysicalDevice.h"
#include "proxy/VDantePhysicalDevice.h"
#include "proxy/VPhysicalDeviceManager.h"
#include "proxy/VTenoroDSPPhysicalDevice.h"
#include "ui/dialogs/console/VConsoleBOMDialog.h"
#include "ui/dialogs/console/VConsoleProjectPrintDialog.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VQueuedInputGuard.h"
#include "ui/kit/VStepProgressWindow.h"
#include "ui/kit/VTitleBar.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewPanel.h"
#include "ui/views/VObjectPropertyPanel.h"
#include "ui/views/VProjectEditorPanel.h"

namespace
{
constexpr int32_t vprojectTypeID = 130001;
constexpr int32_t vdanteDeviceTypeID = 701002;

constexpr int32_t vselectFileToOpenMessageID = 0;
constexpr int32_t vinvalidProjectFileMessageID = 2;
constexpr int32_t vnoProjectMessageID = 4;
constexpr int32_t vselectFileToSaveMessageID = 5;
constexpr int32_t vsaveFailedMessageID = 6;
constexpr int32_t vsaveBeforeCloseMessageID = 16;
constexpr int32_t vwrongPasswordMessageID = 47;
constexpr int32_t vforeignProgramMessageID = 78;
constexpr int32_t vsiblingConsoleFileMessageID = 79;
constexpr int32_t venterPasswordMessageID = 130;
constexpr int32_t vpasswordTitleTextID = 223;

constexpr int32_t vnewProjectTitleTextID = 8;
constexpr int32_t vopenProjectTextID = 9; // the File menu's entry, the title of the open's progress window

// The shares of an open that the progress bar gives the parse and the project's reading; the views take the rest.
constexpr double vparsedShare = 0.2;
constexpr double vloadedShare = 0.4;
constexpr const char* vsiblingConsoleName = "CasConsole";
constexpr const char* vunknownVersionText = "UnknownVersion";

// Devices made from the network view stand in a row: the first at x 100, each next one 150 further, all at y 50;
// a device wider than the step leaves a gap after it instead, so that no block covers its neighbour.
constexpr int32_t vfirstDeviceX = 100;
constexpr int32_t vdeviceSpacing = 150;
constexpr int32_t vdeviceGap = 20;
constexpr int32_t vdeviceRowY = 50;

/** A chosen save target without the project extension gets it, as the platform's own dialogs do. */
juce::File vwithProjectExtension(const juce::File& chosen)
{
    if (chosen.getFileExtension().equalsIgnoreCase(VProjectFileChooser::vprojectFileExtension))
        return chosen;
    return chosen.getSiblingFile(chosen.getFileName() + VProjectFileChooser::vprojectFileExtension);
}

/** A project device made for a processor-family device from the definition its model name names; null when
    there is none or it is no device of the current families. */
std::unique_ptr<VTenoroBaseDevice> vmakeProcessorDevice(VCastorinPhysicalDevice& physical, VBaseObject* project)
{
    const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(physical.VgetIdentityModelName());
    if (definition == nullptr)
        return nullptr;
    auto device = vcreateObjectAs<VTenoroBaseDevice>(definition->VgetID(), project);
    if (device == nullptr)
        return nullptr;
    device->VreConstructIOPointsFromDefinition();
    device->VsetName(physical.VgetDeviceName());
    device->VcreateDefaultChild();
    device->VmapToPhysicalDevice(physical.VgetDeviceID());
    int32_t receiveCount = 0, transmitCount = 0;
    device->VupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    return device;
}

/** A project Dante device with the channels, labels and name of the discovered one. */
std::unique_ptr<VTenoroBaseDevice> vmakeDanteDevice(VDantePhysicalDevice& physical, VBaseObject* project)
{
    auto device = vcreateObjectAs<VDanteDevice>(vdanteDeviceTypeID, project);
    if (device == nullptr)
        return nullptr;
    device->VsetupIOCard(physical.VgetDanteNumberOfInterfaces(), physical.VgetDanteNumberOfReceiveChannels(),
                         physical.VgetDanteNumberOfTransmitChannels());
    if (const auto* receiveNames = physical.VgetDanteReceiveChannelNames())
        device->VsetInputLabels(*receiveNames);
    const auto* transmitNames = physical.VgetDanteTransmitChannelNames();
    const auto* transmitLabels = physical.VgetDanteTransmitChannelLabels();
    if (transmitNames != nullptr)
        device->VsetOutputLabels(*transmitNames, transmitLabels != nullptr ? *transmitLabels : juce::StringArray());
    device->VreConstructIOPointsFromDefinition();
    device->VsetName(physical.VgetDeviceName());
    device->VcreateDefaultChild();
    device->VmapToPhysicalDevice(physical.VgetDeviceID());
    int32_t receiveCount = 0, transmitCount = 0;
    device->VupdateDanteIONamesFromPhysicalDevice(receiveCount, transmitCount);
    return device;
}
} // namespace

VProjectFileChooser& Tenoro::vgetProjectFileChooser()
{
    if (projectFileChooser != nullptr)
        return *projectFileChooser;
    static const auto native = vmakeNativeProjectFileChooser();
    return *native;
}

void Tenoro::VsetProjectFileChooser(VProjectFileChooser* chooser) noexcept
{
    projectFileChooser = chooser;
}

void Tenoro::vshowProject(const juce::String& title, std::function<void(double)> onBuildStep)
{
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->VremovePanelListener(this);
        removeChildComponent(projectEditorPanel.get());
    }
    projectEditorPanel = std::make_unique<VProjectEditorPanel>();
    projectEditorPanel->VaddPanelListener(this);
    addAndMakeVisible(*projectEditorPanel);
    auto editor = std::make_unique<VProjectEditor>(project.get());
    auto* builtEditor = editor.get();
    builtEditor->VsetRebuildStepCallback(std::move(onBuildStep));
    projectEditorPanel->VsetEditor(std::move(editor));
    builtEditor->VsetRebuildStepCallback(nullptr);
    projectEditorPanel->VsetPanelBounds(libraryPanelWidth, 0, getWidth() - propertyPanelWidth - libraryPanelWidth,
                                        getHeight());
    if (auto* bar = projectEditorPanel->VgetTitleBar())
        bar->VsetTitle(title);
    if (libraryPanel != nullptr)
    {
        libraryPanel->VsetProjectPresetContainer(project->VgetPresetList());
        libraryPanel->VsetCollapsed(false);
    }
    if (propertyPanel != nullptr)
        propertyPanel->VsetCollapsed(false);
    showProjectView();
}

bool Tenoro::closeProject()
{
    if (project == nullptr)
    {
        vshowWarningBox(vgetMessage(vnoProjectMessageID));
        return false;
    }
    if (project->VisModified())
    {
        const auto answer = vshowYesNoCancelBox(vgetMessage(vsaveBeforeCloseMessageID));
        if (answer == 1)
        {
            if (! saveProject())
                return false;
        }
        else if (answer != 2)
        {
            return false;
        }
    }
    if (projectEditorPanel != nullptr)
    {
        // Cancel at the copy-back question keeps the project ONLINE: its panels stay bound to live devices, so
        // neither the panel nor the project may go.
        if (projectEditorPanel->VisOnline())
        {
            projectEditorPanel->vgoOnline(false, true);
            if (projectEditorPanel->VisOnline())
                return false;
        }
    }
    // The cards the project was made of are no longer what the user works on: their selection goes with it.
    juce::Array<int64_t> projectDevices;
    for (int32_t index = 0; auto* child = project->VgetNextChild(index);)
        if (const auto* device = dynamic_cast<const VProjectDevice*>(child);
            device != nullptr && device->VgetMappedDeviceID() != 0)
            projectDevices.add(device->VgetMappedDeviceID());
    vreleaseProject();
    if (networkViewPanel != nullptr && networkViewPanel->VgetDisplay() != nullptr)
        networkViewPanel->VgetDisplay()->VdeselectDevices(projectDevices);
    showNetworkView();
    return true;
}

void Tenoro::vreleaseProject()
{
    if (auto* drawings = VConsoleProjectPrintDialog::getInstanceWithoutCreating())
        drawings->VgetScreen().VclearDrawingList();
    // The bill's records point into the project's texts; an export under way writes its own copies and ends.
    if (auto* bill = VConsoleBOMDialog::getInstanceWithoutCreating())
        bill->VgetScreen().VclearRows();
    if (projectEditorPanel != nullptr)
    {
        projectEditorPanel->VremovePanelListener(this);
        removeChildComponent(projectEditorPanel.get());
    }
    // The library leaves the preset list before it goes with the project.
    if (libraryPanel != nullptr)
        libraryPanel->VsetProjectPresetContainer(nullptr);
    projectEditorPanel.reset();
    project.reset();
}

bool Tenoro::saveProject()
{
    if (project == nullptr)
    {
        vshowWarningBox(vgetMessage(vnoProjectMessageID));
        return false;
    }
    if (project->VgetProjectFilePath().isEmpty())
        return saveProjectAs();
    if (! project->VsaveProject())
    {
        vshowWarningBox(vgetMessage(vsaveFailedMessageID));
        return false;
    }
    project->VsetModifiedRecursive(false);
    if (projectEditorPanel != nullptr)
        projectEditorPanel->VhideSaveButton();
    return true;
}

bool Tenoro::saveProjectAs()
{
    if (project == nullptr)
    {
        vshowWarningBox(vgetMessage(vnoProjectMessageID));
        return false;
    }
    juce::File chosen;
    if (! vgetProjectFileChooser().VchooseFileToSave(vgetMessage(vselectFileToSaveMessageID), chosen))
        return false;
    const auto target = vwithProjectExtension(chosen);
    // The name follows the file only once the file holds the project: a failed write keeps the old name.
    const auto previousName = project->VgetName();
    project->VsetName(target.getFileNameWithoutExtension());
    if (! project->VsaveProjectXML(target))
    {
        project->VsetName(previousName);
        vshowWarningBox(vgetMessage(vsaveFailedMessageID));
        return false;
    }
    project->VsetProjectFilePath(target.getFullPathName());
    project->VsetModifiedRecursive(false);
    if (projectEditorPanel != nullptr)
    {
        if (auto* bar = projectEditorPanel->VgetTitleBar())
            bar->VsetTitle(project->VgetName());
        projectEditorPanel->VhideSaveButton();
    }
    return true;
}

void Tenoro::openProject()
{
    if (project != nullptr && ! closeProject())
        return;

    juce::File file;
    if (! vgetProjectFileChooser().VchooseFileToOpen(vgetMessage(vselectFileToOpenMessageID), file))
        return;
    // Input made while the file is read and the project built was meant for what the screen showed before: the
    // progress window, modal, keeps it from the console's windows while the screen repaints between the steps,
    // and the guard drops what is still queued when the open is over (the window goes first).
    const VQueuedInputGuard inputGuard;
    VStepProgressWindow progress(vgetText(vopenProjectTextID), file.getFileName());

    // One parse for the envelope check and the project's reading, on a worker: it touches nothing of the console.
    juce::String reason;
    std::unique_ptr<juce::XmlElement> document;
    progress.VwaitFor([&file, &document, &reason] { document = vreadDocumentFile(file, &reason); });
    progress.VsetProgress(vparsedShare);
    juce::String consoleApp, appVersion;
    int32_t oemId = 0;
    const auto kind = vreadDocumentHeader(document.get(), consoleApp, appVersion, oemId);
    if (kind == vxmlHeaderForeignProgram)
    {
        vshowWarningBox(vgetMessage(vforeignProgramMessageID) + consoleApp);
        return;
    }
    if (kind != vxmlTypeProject)
    {
        VDEBUG_LOG(warning, "Tenoro::openProject: not a project file: " + file.getFullPathName() + " " + reason);
        vshowWarningBox(vgetMessage(vinvalidProjectFileMessageID));
        return;
    }

    bool converted = false;
    if (consoleApp.isEmpty() || consoleApp == vsiblingConsoleName)
    {
        if (! vshowYesNoBox(vgetMessage(vsiblingConsoleFileMessageID)))
            return;
        converted = true;
    }
    if (converted || appVersion != vxmlAppVersion)
    {
        const auto versionText = appVersion.isEmpty() ? juce::String(vunknownVersionText) : appVersion;
        if (! vcopyVersionedFile(file, versionText))
            VDEBUG_LOG(warning, "Tenoro::openProject: versioned copy not made: " + file.getFullPathName() + "_"
                                    + versionText);
    }

    progress.VletScreenRepaint();
    // Read in steps between which the screen repaints. The console holds no project until it is read: whatever
    // runs in the message loop's turns meanwhile finds none, and nothing reaches the one being read.
    auto read = vcreateObjectAs<VProjectContainer>(vprojectTypeID, nullptr);
    if (read != nullptr)
        read->VsetLoadStepCallback([&progress](double shareRead) {
            progress.VsetProgress(vparsedShare + (vloadedShare - vparsedShare) * shareRead);
            progress.VletScreenRepaint();
        });
    if (read == nullptr || ! read->VloadProjectXML(file, document.get(), reason))
    {
        read.reset();
        vshowWarningBox(vgetMessage(vinvalidProjectFileMessageID));
        return;
    }
    read->VsetLoadStepCallback(nullptr);
    project = std::move(read);
    document.reset();
    progress.VsetProgress(vloadedShare);
    progress.VletScreenRepaintNow();

    if (project->VhasProjectPassword())
    {
        // Typed into a masked field and compared with the stored hash only; never logged.
        juce::String typed;
        if (! vshowTextInputDialog(vgetText(vpasswordTitleTextID), vgetMessage(venterPasswordMessageID), typed,
                                   VTextInputEntry::masked))
        {
            project.reset();
            return;
        }
        const bool matches = project->VcheckProjectPassword(typed);
        typed.clear();
        if (! matches)
        {
            project.reset();
            vshowWarningBox(vgetMessage(vwrongPasswordMessageID));
            return;
        }
    }

    vshowProject(project->VgetName(), [&progress](double shareBuilt) {
        progress.VsetProgress(vloadedShare + (1.0 - vloadedShare) * shareBuilt);
        progress.VletScreenRepaint();
    });
    projectEditorPanel->VhideSaveButton();
}

void Tenoro::newProject()
{
    if (project != nullptr && ! closeProject())
        return;
    project = vcreateObjectAs<VProjectContainer>(vprojectTypeID, nullptr);
    if (project == nullptr)
        return;
    project->VsetModified(true);
    vshowProject(vgetText(vnewProjectTitleTextID));
    if (auto* bar = projectEditorPanel->VgetTitleBar())
    {
        bar->VshowButton(VTitleBarButtonType::save);
        bar->resized();
    }
}

void Tenoro::vnewProject(const juce::Array<int64_t>& deviceIDs)
{
    if (project != nullptr && ! closeProject())
        return;
    project = vcreateObjectAs<VProjectContainer>(vprojectTypeID, nullptr);
    if (project == nullptr)
        return;

    auto& physicalDevices = VPhysicalDeviceManager::VgetInstance();
    int32_t x = vfirstDeviceX;
    for (const auto deviceID : deviceIDs)
    {
        auto* physical = physicalDevices.VgetDevice(deviceID);
        if (physical == nullptr)
            continue;
        std::unique_ptr<VTenoroBaseDevice> device;
        if (auto* processor = dynamic_cast<VCastorinPhysicalDevice*>(physical))
            device = vmakeProcessorDevice(*processor, project.get());
        else if (auto* dante = dynamic_cast<VDantePhysicalDevice*>(physical))
            device = vmakeDanteDevice(*dante, project.get());
        // The console's own DSP devices and every other kind are not made from the network view.
        if (device == nullptr)
            continue;
        if (auto* sizable = dynamic_cast<VSizableComponent*>(device.get()))
        {
            sizable->VsetPosition(x, vdeviceRowY);
            const int32_t width = sizable->VgetWidth();
            if (project->VaddChild(device.get()))
                device.release();
            x += juce::jmax(vdeviceSpacing, width + vdeviceGap);
        }
    }

    vshowProject(vgetText(vnewProjectTitleTextID));
    project->VsetModifiedRecursive(true);
    if (auto* bar = projectEditorPanel->VgetTitleBar())
    {
        bar->VshowButton(VTitleBarButtonType::save);
        bar->resized();
    }
}

// --- what the start-up and the panels ask of the file commands ----------------------------------------------------

void Tenoro::vstartProjectChoice(int32_t choice)
{
    if (choice == VStartupSequence::startChoiceNewProject)
        newProject();
    else if (choice == VStartupSequence::startChoiceOpenProject)
        openProject();
}

bool Tenoro::vcloseProjectForShutdown()
{
    return closeProject();
}

void Tenoro::vnewProjectFromDevices(const juce::Array<int64_t>& deviceIDs)
{
    vnewProject(deviceIDs);
}

void Tenoro::vsaveProjectRequest()
{
    saveProject();
}

void Tenoro::vcloseProjectRequest()
{
    closeProject();
}
