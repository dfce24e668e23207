#include "app/Tenoro.h"

#include "app/VClassRegistration.h"
#include "app/VDanteSystemErrorReporter.h"
#include "boxes/VMessageBoxes.h"
#include "compiler/VDSPModuleParamCopyBuffer.h"
#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VEditionTables.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VConversions.h"
#include "dante/VDanteBase.h"
#include "dante/VEngine.h"
#include "identities/VConsoleDeviceID.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "net/VCastorinService.h"
#include "ui/dialogs/console/VAboutDialog.h"
#include "ui/dialogs/console/VConsoleDialogs.h"
#include "ui/dialogs/console/VConsoleRegionSetupDialog.h"
#include "ui/dialogs/console/VConsoleStartUpDialog.h"
#include "ui/dialogs/console/VNetworkInterfaceSelectionDialog.h"
#include "ui/editors/VComponentSelectionDisplay.h"
#include "ui/editors/VObjectPropertyDisplay.h"
#include "ui/kit/VLookAndFeel.h"
#include "ui/kit/VModalDialog.h"
#include "ui/kit/VSharedGUIResources.h"
#include "ui/views/VBaseTitleBarPanel.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VDanteConnectionViewPanel.h"
#include "ui/views/VNetworkViewDisplay.h"
#include "ui/views/VNetworkViewPanel.h"
#include "ui/views/VObjectPropertyPanel.h"
#include "ui/views/VProjectEditorPanel.h"

namespace
{
namespace Message
{
constexpr int32_t starting = 20, shuttingDown = 21, noInterfaceAbort = 24, noInterfaceSelected = 26,
                  projectBeingEdited = 111, portsFailed = 116, portsAdvice = 117, projectOnline = 167,
                  startOffline = 230, libraryUnreadable = 271;
}
namespace UiText
{
constexpr int32_t networkViewButton = 0, projectViewButton = 1, danteViewButton = 167, interfaceSelection = 206, startupMenuTitle = 524, startupSuffix = 525, regionSetup = 532;
}
constexpr int32_t editionConsoleProgramName = 2, editionRightsNotice = 1;
constexpr int32_t viewButtonWidth = 80, viewButtonHeight = 22, viewButtonY = 1, collapsedSidePanelWidth = 20;
constexpr int32_t largeTextHeightAtDefaultSize = 30;

juce::String vconsoleProgramName() { return vgetEditionText(editionConsoleProgramName); }

std::unique_ptr<juce::Label> vmakeNotice(const juce::String& name, int32_t messageId)
{
    auto notice = std::make_unique<juce::Label>(name, vgetMessage(messageId));
    notice->setFont(juce::Font(largeTextHeightAtDefaultSize * VLookAndFeel::VgetFontScale()));
    notice->setJustificationType(juce::Justification::centred);
    return notice;
}

} // namespace

juce::String Tenoro::VformatFailedPortsWarning(const juce::Array<int>& failedPorts)
{
    juce::String text = vgetMessage(Message::portsFailed);
    for (const int port : failedPorts)
        text << "    " << port << "\n";
    return text + vgetMessage(Message::portsAdvice);
}

/** The start-up sequence's ports, answered by the real dialogs, settings and services of the console. */
class Tenoro::StartupPorts : public VStartupSequence::Dialogs,
                             public VStartupSequence::Services,
                             public VStartupSequence::Timer
{
public:
    explicit StartupPorts(Tenoro& mainComponent) : owner(mainComponent) {}

    void VshowRegionDialog() override
    {
        // Asked for while the main component is made: shown from the message loop, once the window that holds
        // the component is on the screen, so that the dialog comes up over the main window and not before it.
        juce::MessageManager::callAsync([shownOver = juce::Component::SafePointer<Tenoro>(&owner)] {
            if (shownOver == nullptr)
                return;
            auto& dialog = VConsoleRegionSetupDialog::getInstance();
            dialog.VfillRegionList();
            vregisterModalDialogResultListener(shownOver.getComponent());
            vshowModalDialog(&dialog, vgetText(UiText::regionSetup), true, false, VStartupSequence::regionDialogId);
        });
    }
    void VshowInterfaceDialog(const juce::StringArray& addresses) override
    {
        auto& dialog = VNetworkInterfaceSelectionDialog::getInstance();
        dialog.VsetInterfaceList(addresses);
        vregisterModalDialogResultListener(&owner);
        vshowModalDialog(&dialog, vgetText(UiText::interfaceSelection), true, false,
                         VStartupSequence::interfaceDialogId);
    }
    void VshowStartupMenu() override
    {
        auto& dialog = VConsoleStartUpDialog::getInstance();
        dialog.VsetBranding(vgetEditionLogoName(), vconsoleProgramName() + vgetText(UiText::startupSuffix));
        vregisterModalDialogResultListener(&owner);
        vshowModalDialog(&dialog, vgetText(UiText::startupMenuTitle), true, false, VStartupSequence::startupMenuId);
    }
    bool VaskOfflineEditing() override { return vshowYesNoBox(vgetMessage(Message::startOffline)); }
    void VshowNoInterfaceAbort() override { vshowOkCancelBox(vgetMessage(Message::noInterfaceAbort)); }
    void VshowNoInterfaceSelectedAbort() override { vshowOkCancelBox(vgetMessage(Message::noInterfaceSelected)); }

    juce::StringArray VlistAddresses() override
    {
        juce::StringArray addresses;
        vgetLocalIPList(addresses);
        return addresses;
    }
    void VsetOffline(bool offline) override { VSystemSettings::getInstance().VsetOfflineMode(offline); }
    void VsetupConsoleIdentity(const juce::String& macText, const juce::String& ipText) override
    {
        VSystemSettings::getInstance().VsetupSystemDevice(macText, ipText);
    }
    bool VisDisplayStartup() override { return VSystemSettings::getInstance().VisDisplayStartup(); }
    void VstoreChosenRegion() override
    {
        auto& settings = VSystemSettings::getInstance();
        settings.VsetRegion(VConsoleRegionSetupDialog::getInstance().VgetSelectedRegion());
        settings.VsetDirty(true);
        settings.VsaveSettings();
    }
    void VrunMainInitialisation(int32_t) override { owner.vrunMainInitialisation(); }
    void VrequestQuit() override
    {
        if (auto* application = juce::JUCEApplicationBase::getInstance())
            application->systemRequestedQuit();
    }

    void VstartTimer(int32_t milliseconds) override { owner.startTimer(milliseconds); }
    void VstopTimer() override { owner.stopTimer(); }

private:
    Tenoro& owner;
};

Tenoro::Tenoro()
    : startupPorts(std::make_unique<StartupPorts>(*this)),
      startup(*startupPorts, *startupPorts, *startupPorts),
      danteErrorReporter(std::make_unique<VDanteSystemErrorReporter>())
{
    vregisterAllClasses();
    vresetEditionIndex();
    firstRun = VSystemSettings::getInstance().VinitSettings();
    VDebugLog::getInstance().VstartLogFile();
    VLookAndFeel::VinstallDefault();
    VLookAndFeel::VaddFontListener(this);
    // Before the definition libraries and before any view: views read the shared resources from their first paint.
    vloadSharedGUIResources();
    boxPresenter = std::make_unique<VAlertWindowBoxPresenter>();
    previousBoxPresenter = vsetMessageBoxPresenter(boxPresenter.get());

    startupNotice = vmakeNotice("Startup", Message::starting);
    addAndMakeVisible(*startupNotice);
    setSize(800, 600);
    tooltipWindow = std::make_unique<juce::TooltipWindow>();
    startup.Vbegin(firstRun);
}

Tenoro::~Tenoro()
{
    stopTimer();
    VLookAndFeel::VremoveFontListener(this);
    vunregisterModalDialogResultListener(this);
    // No Dante thread reports to the component from here on; what is still posted is dropped with the reporter,
    // which goes once the Dante threads have stopped.
    if (auto* dante = VDanteBase::getInstanceWithoutCreating())
        dante->VremoveDanteSystemErrorListener(this);
    if (networkViewPanel != nullptr)
        networkViewPanel->VremoveNetworkViewPanelListener(this);
    if (libraryPanel != nullptr)
        libraryPanel->VremoveResizeListener(this);
    if (propertyPanel != nullptr)
        propertyPanel->VremoveResizeListener(this);

    // The two device views go before the engine they observe: they leave the physical-device manager and the
    // physical devices while both are still there, and nothing the engine reports afterwards reaches them.
    networkViewPanel.reset();
    networkViewDisplay.reset();
    danteViewPanel.reset();
    // A project still open (the window went without the shutdown question) goes the way a closed one does, and
    // also before the engine: the editor's views first, then the project, whose devices leave the physical
    // devices and proxies they are mapped to while those are still there.
    vreleaseProject();
    // Then the engine, in its order: managers, pool, Dante, services, network timer (VShutdownRanks.h). Each
    // thread is told to stop before it is waited for, so idle services end at once, far within their time-outs.
    // Nothing of it was started when the console ran OFFLINE.
    VEngine::Vstop();
    danteErrorReporter.reset();
    libraryPanel = nullptr;
    propertyPanel = nullptr;
    vreleaseSharedGUIResources();
    // The dialogs, in their own order, the setup dialogs before the console's.
    deleteAllDialogs();
    VSystemSettings::getInstance().VdeleteConsoleDeviceID();
    // Emptied with the engine's objects already (it is one of them); asking for it now would make it again.
    VDSPModuleParamCopyBuffer::VdeleteInstance();
    VDefinitionLibraryManager::VgetInstance().VunloadAllLibraries();

    tooltipWindow.reset();
    projectViewButton.reset();
    networkViewButton.reset();
    shutdownNotice.reset();
    startupNotice.reset();
    danteViewButton.reset();
    vsetMessageBoxPresenter(previousBoxPresenter);
    boxPresenter.reset();
    VLookAndFeel::VremoveDefault();
}

void Tenoro::timerCallback()
{
    startup.Vtick();
    vreadLibrariesAheadOfInitialisation();
}

void Tenoro::vreadLibrariesAheadOfInitialisation()
{
    if (librariesRead || startup.VgetState() != VStartupSequence::mainInitialisation)
        return;
    juce::MessageManager::callAsync([owner = juce::Component::SafePointer<Tenoro>(this)] {
        if (owner != nullptr)
            owner->vreadDefinitionLibraries();
    });
}

void Tenoro::vreadDefinitionLibraries()
{
    if (librariesRead)
        return;
    librariesRead = true;
    librariesComplete = VDefinitionLibraryManager::VgetInstance().VloadAllLibraries();
}

void Tenoro::VrequestQuitStep() { startup.VscheduleQuit(); }

void Tenoro::vrunMainInitialisation()
{
    mainInitialisationRunning = true;
    danteErrorReporter->VsetMainInitialisationRunning(true);
    if (startupNotice != nullptr)
        removeChildComponent(startupNotice.get());
    startupNotice.reset();

    auto& about = VAboutDialog::getInstance();
    about.VgetScreen().VsetApplicationInfo(vgetEditionLogoName(),
                                           vconsoleProgramName() + " "
                                               + VSystemSettings::getInstance().VgetApplicationVersion(),
                                           vgetEditionText(editionRightsNotice));

    // A library that cannot be read leaves the ones after it empty: the start goes on with what was read, and the
    // user is told once which one it was. Read already in the wait before, unless the initialisation came first.
    vreadDefinitionLibraries();
    if (!librariesComplete)
        vshowWarningBox(vgetMessage(Message::libraryUnreadable)
                            .replace("%s", VDefinitionLibraryManager::VgetInstance().VgetFailedLibraryName()));

    networkViewPanel = std::make_unique<VNetworkViewPanel>();
    networkViewPanel->VaddNetworkViewPanelListener(this);
    networkViewDisplay = std::make_unique<VNetworkViewDisplay>();
    networkViewPanel->VsetDisplay(networkViewDisplay.get());
    addAndMakeVisible(*networkViewPanel);

    danteViewPanel = std::make_unique<VDanteConnectionViewPanel>();
    addAndMakeVisible(*danteViewPanel);

    libraryPanel = &VComponentSelectionPanel::getInstance();
    // The library is built from the definition libraries just read: the panel gets its browser only now.
    if (libraryPanel->VgetLibraryDisplay() == nullptr)
        libraryPanel->VsetLibraryDisplay(std::make_unique<VComponentSelectionDisplay>());
    libraryPanel->VaddResizeListener(this);
    addAndMakeVisible(*libraryPanel);
    propertyPanel = &VObjectPropertyPanel::getInstance();
    // The panel is the sheet's only holder: without one the selections it is handed show nothing.
    if (propertyPanel->VgetPropertySheet() == nullptr)
        propertyPanel->VsetPropertySheet(std::make_unique<VObjectPropertyDisplay>());
    propertyPanel->VaddResizeListener(this);
    addAndMakeVisible(*propertyPanel);

    vcreateViewButtons();

    if (!VSystemSettings::getInstance().VisOfflineMode())
        vstartDeviceSide();

    vcarryOutStartChoice(startup.VgetCurrentView());
    resized();
    mainInitialisationRunning = false;
    danteErrorReporter->VsetMainInitialisationRunning(false);
}

void Tenoro::vstartDeviceSide()
{
    auto* identity = vgetConsoleDeviceID();
    VCastorinDeviceID noIdentity;
    const VCastorinDeviceID& console = identity != nullptr ? *identity : noIdentity;

    juce::Array<int> failedPorts;
    VEngine::VStartOptions options;
    options.danteErrors = this;
    VEngine::Vstart(console, failedPorts, options);
    // A port another program holds is named once the engine runs without it.
    if (!failedPorts.isEmpty())
        vshowWarningBox(VformatFailedPortsWarning(failedPorts));

    VCastorinService::VgetInstance().VsendDeviceInfoRequest();
}

void Tenoro::vcarryOutStartChoice(int32_t choice)
{
    switch (choice)
    {
        case VStartupSequence::startChoiceNetworkView: showNetworkView(); break;
        case VStartupSequence::startChoiceDanteView: showDanteView(); break;
        case VStartupSequence::startChoiceNewProject:
        case VStartupSequence::startChoiceOpenProject:
            vstartProjectChoice(choice);
            if (project == nullptr)
                showNetworkView();
            break;
        default: break;
    }
}

bool Tenoro::prepareShutdown()
{
    if (projectEditorPanel != nullptr && projectEditorPanel->VisOnline())
    {
        vshowWarningBox(vgetMessage(Message::projectOnline));
        return false;
    }
    if (project != nullptr && !vcloseProjectForShutdown())
        return false;

    if (shutdownNotice != nullptr)
        removeChildComponent(shutdownNotice.get());
    shutdownNotice = vmakeNotice("Shutdown", Message::shuttingDown);
    shutdownNotice->setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha(0.6f));
    shutdownNotice->setColour(juce::Label::textColourId, juce::Colours::white);
    shutdownNotice->setBounds(getLocalBounds());
    addAndMakeVisible(*shutdownNotice);
    return true;
}

void Tenoro::paint(juce::Graphics& g)
{
    g.fillAll(VSharedGUIResources::VgetInstance().VgetPalette().mainWindowBackground);
}

void Tenoro::resized()
{
    const int32_t width = getWidth(), height = getHeight();
    vlayoutViewButtons();
    if (networkViewPanel != nullptr)
        networkViewPanel->setBounds(0, 0, width, height);
    if (danteViewPanel != nullptr)
        danteViewPanel->setBounds(0, 0, width, height);
    const int32_t left = libraryPanelCollapsed ? collapsedSidePanelWidth : libraryPanelWidth;
    const int32_t right = propertyPanelCollapsed ? collapsedSidePanelWidth : propertyPanelWidth;
    if (libraryPanel != nullptr)
        libraryPanel->setBounds(0, 0, left, height);
    if (propertyPanel != nullptr)
        propertyPanel->setBounds(width - right, 0, right, height);
    if (projectEditorPanel != nullptr)
        projectEditorPanel->VsetPanelBounds(left, 0, width - right - left, height);
    if (startupNotice != nullptr)
        startupNotice->setBounds(0, 0, width, height);
    if (shutdownNotice != nullptr)
        shutdownNotice->setBounds(0, 0, width, height);
}

// ---- view buttons and view switching --------------------------------------------------------------------------

void Tenoro::vcreateViewButtons()
{
    const auto make = [this](int32_t textId, bool visible) {
        auto button = std::make_unique<juce::TextButton>(vgetText(textId));
        button->addListener(this);
        button->setColour(juce::TextButton::buttonColourId, juce::Colour(0xFF808080));
        button->setColour(juce::TextButton::buttonOnColourId, juce::Colour(0xFF808080));
        button->setColour(juce::TextButton::textColourOffId, juce::Colour(0xFF000000));
        button->setColour(juce::TextButton::textColourOnId, juce::Colour(0xFF000000));
        button->setVisible(visible);
        if (menuBar != nullptr)
            menuBar->addChildComponent(*button);
        return button;
    };
    networkViewButton = make(UiText::networkViewButton, true);
    projectViewButton = make(UiText::projectViewButton, false);
    danteViewButton = make(UiText::danteViewButton, true);
    vlayoutViewButtons();
}

void Tenoro::VfontChanged()
{
    if (menuBar != nullptr)
        menuBar->resized(); // the menu bar measures its items again
    vlayoutViewButtons();
    if (networkViewPanel != nullptr)
        networkViewPanel->resized();
}

void Tenoro::vlayoutViewButtons()
{
    // 80 px each from the right end, 1 px apart; a caption that would be cut there even squeezed (German at the
    // larger font sizes) widens its button to the left.
    int32_t right = getWidth() - 1;
    const auto place = [&right](juce::TextButton* button) {
        if (button == nullptr)
            return;
        const auto width = VLookAndFeel::VgetButtonWidthForCaption(*button, viewButtonWidth, viewButtonHeight);
        button->setBounds(right - width, viewButtonY, width, viewButtonHeight);
        right -= width;
    };
    place(danteViewButton.get());
    place(networkViewButton.get());
    place(projectViewButton.get());
}

juce::TextButton* Tenoro::VgetViewButton(int32_t view) const noexcept
{
    switch (view)
    {
        case networkView: return networkViewButton.get();
        case danteView: return danteViewButton.get();
        case projectView: return projectViewButton.get();
        default: return nullptr;
    }
}

void Tenoro::vcolourViewButtons()
{
    for (int32_t view = networkView; view <= projectView; ++view)
    {
        auto* button = VgetViewButton(view);
        if (button == nullptr)
            continue;
        const bool active = view == startup.VgetCurrentView();
        const auto face = active ? juce::Colour(0xFF808080) : juce::Colour(0xFFD3D3D3);
        const auto text = active ? juce::Colour(0xFF000000) : juce::Colour(0xFF555555);
        button->setColour(juce::TextButton::buttonColourId, face);
        button->setColour(juce::TextButton::buttonOnColourId, face);
        button->setColour(juce::TextButton::textColourOffId, text);
        button->setColour(juce::TextButton::textColourOnId, text);
    }
    if (projectViewButton != nullptr)
        projectViewButton->setVisible(project != nullptr);
}

namespace
{
void vsetVisibleIfThere(juce::Component* component, bool visible)
{
    if (component != nullptr)
        component->setVisible(visible);
}
} // namespace

void Tenoro::vswitchView(int32_t view)
{
    startup.VsetCurrentView(view);
    vsetVisibleIfThere(networkViewPanel.get(), view == networkView);
    vsetVisibleIfThere(danteViewPanel.get(), view == danteView);
    vsetVisibleIfThere(projectEditorPanel.get(), view == projectView);
    vsetVisibleIfThere(libraryPanel, view == projectView);
    vsetVisibleIfThere(propertyPanel, view == projectView);
    vcolourViewButtons();
}

void Tenoro::showNetworkView() { vswitchView(networkView); }
void Tenoro::showDanteView() { vswitchView(danteView); }
void Tenoro::showProjectView() { vswitchView(projectView); }

void Tenoro::buttonClicked(juce::Button* button)
{
    if (button == networkViewButton.get())
        showNetworkView();
    else if (button == danteViewButton.get())
        showDanteView();
    else if (button == projectViewButton.get())
        showProjectView();
    else
        return;
    // The menu bar keeps no focused button.
    juce::Component::unfocusAllComponents();
}

// ---- results, requests and reports ----------------------------------------------------------------------------

void Tenoro::VmodalDialogResultCallback(int32_t dialogId, int32_t result)
{
    vunregisterModalDialogResultListener(this);
    startup.VdialogResult(dialogId, result);
    vreadLibrariesAheadOfInitialisation();
}

void Tenoro::VcreateProjectFromDevices(const juce::Array<int64_t>& deviceIDs)
{
    if (project != nullptr)
    {
        vshowWarningBox(vgetMessage(Message::projectBeingEdited));
        return;
    }
    vnewProjectFromDevices(deviceIDs);
}

void Tenoro::VpanelSaveRequest(juce::Component*)
{
    if (project != nullptr)
        vsaveProjectRequest();
}

void Tenoro::VpanelCloseRequest(juce::Component*)
{
    if (project == nullptr || projectEditorPanel == nullptr)
        return;
    if (projectEditorPanel->VisOnline())
    {
        vshowWarningBox(vgetMessage(Message::projectOnline));
        return;
    }
    vcloseProjectRequest();
}

void Tenoro::VpanelActivated(juce::Component* panel)
{
    // The project editor panel makes it the active one among its sub-panels. Its VpanelActivated would only hand
    // the report back up to this component.
    if (auto* titled = dynamic_cast<VBaseTitleBarPanel*>(panel); projectEditorPanel != nullptr && titled != nullptr)
        projectEditorPanel->VactivatePanel(titled);
}

void Tenoro::VpanelPresetChanged(int32_t presetId)
{
    // The preset shown in the design changed: its marks are drawn again. Handing the report to the project editor
    // panel's VpanelPresetChanged would only send it back up to this component, which listens to that panel.
    const auto* presets = project != nullptr ? project->VgetPresetList() : nullptr;
    if (presets != nullptr && projectEditorPanel != nullptr && presetId == presets->VgetLastOfflinePresetID())
        projectEditorPanel->VmarkComponentsInPreset(presetId);
}

void Tenoro::VtopLevelPanelResized(int32_t reason)
{
    VSidePanelFrame* panel = reason == componentLibraryPanel ? static_cast<VSidePanelFrame*>(libraryPanel)
                             : reason == objectPropertyPanel ? static_cast<VSidePanelFrame*>(propertyPanel)
                                                             : nullptr;
    if (panel == nullptr)
        return;
    bool& collapsed = reason == componentLibraryPanel ? libraryPanelCollapsed : propertyPanelCollapsed;
    int32_t& width = reason == componentLibraryPanel ? libraryPanelWidth : propertyPanelWidth;
    if (panel->VisCollapsed() != collapsed)
    {
        collapsed = panel->VisCollapsed();
        resized();
    }
    else if (!panel->VisCollapsed() && panel->getWidth() != width)
    {
        width = panel->getWidth();
        resized();
    }
}

void Tenoro::danteSystemError(int kind, const juce::String& text)
{
    // Handed on to the message thread at once: no Dante thread waits for a box or for the initialisation.
    if (danteErrorReporter != nullptr)
        danteErrorReporter->danteSystemError(kind, text);
}

// The project file commands and their part of the start-up and of the panels' requests: TenoroProjectFiles.cpp;
// the menus and commands: TenoroCommands.cpp.
