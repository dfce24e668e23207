#include "ui/views/VProjectEditorPanel.h"

#include "boxes/VMessageBoxes.h"
#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "devices/VBaseDevice.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPresetContainer.h"
#include "ui/editors/VDeviceGUIComponent.h"
#include "ui/editors/VProjectEditor.h"
#include "ui/kit/VFontHeights.h"
#include "ui/kit/VProjectTitleBar.h"
#include "ui/views/VComponentSelectionPanel.h"
#include "ui/views/VObjectPropertyPanel.h"

namespace
{
constexpr int32_t preparingOverlayText = 275;
constexpr uint32_t projectTitleBarBackground = 0xFFA0A0A0;
constexpr uint32_t overlayTextColour = 0xFF33FF33;
constexpr int overlayTop = 33;
constexpr int progressBarTop = 30;
constexpr int progressBarHeight = 15;
constexpr int highestPresetID = 70;
} // namespace

juce::Rectangle<int> vprojectOverlayBounds(int width, int height) noexcept
{
    return { 0, overlayTop, width, juce::jmax(0, height - overlayTop) };
}

juce::Rectangle<int> vprojectProgressBarBounds(int width, int) noexcept
{
    return { 2, progressBarTop, juce::jmax(0, width - 4), progressBarHeight };
}

juce::Point<int> vprojectMinimumSize(int width, int height) noexcept
{
    return { width - 4, height - 32 };
}

bool vtileButtonOffered(int openSubPanelCount, bool anyMaximised) noexcept
{
    return openSubPanelCount >= 2 && openSubPanelCount <= 4 && ! anyMaximised;
}

VProjectEditorPanel::VProjectEditorPanel() : VProjectEditorPanel(VOnlineSwitchController::VmakeConsolePolling(), nullptr)
{
}

VProjectEditorPanel::VProjectEditorPanel(VOnlineSwitchController::VPolling& polling)
    : VProjectEditorPanel(nullptr, &polling)
{
}

VProjectEditorPanel::VProjectEditorPanel(std::unique_ptr<VOnlineSwitchController::VPolling> ownPolling,
                                         VOnlineSwitchController::VPolling* givenPolling)
    : VEditorPanel(nullptr, 1), ownedPolling(std::move(ownPolling))
{
    auto& polling = givenPolling != nullptr ? *givenPolling : *ownedPolling;
    VOnlineSwitchController::VPrompts& prompts = *this;
    VOnlineSwitchController::VEditorOperations& operations = *this;
    onlineSwitch.reset(new VOnlineSwitchController(prompts, operations, polling));

    if (auto* bar = VgetProjectTitleBar())
        bar->VsetOnlineMode(false);
    if (auto* bar = VgetTitleBar())
    {
        bar->VsetBackgroundColour(juce::Colour(projectTitleBarBackground));
        bar->repaint();
    }

    overlayLabel.setText(vgetText(preparingOverlayText), juce::dontSendNotification);
    overlayLabel.setColour(juce::Label::backgroundColourId, juce::Colours::black.withAlpha(0.6f));
    overlayLabel.setColour(juce::Label::textColourId, juce::Colour(overlayTextColour));
    overlayLabel.setJustificationType(juce::Justification::centred);
    overlayLabel.setFont(juce::Font(VFontHeight18(), juce::Font::plain));
    // The overlay only covers: clicks on it reach nothing below, and the title bar above stays usable.
    overlayLabel.setInterceptsMouseClicks(true, false);

    progressBar = std::make_unique<juce::ProgressBar>(progress);
    progressBar->setPercentageDisplay(true);
}

VProjectEditorPanel::~VProjectEditorPanel()
{
    // The switch first: it may undo an attempt's mutes through the project, which is still there.
    onlineSwitch.reset();
    vleaveProject();
    removeChildComponent(&overlayLabel);
    if (progressBar != nullptr)
        removeChildComponent(progressBar.get());
}

VProjectTitleBar* VProjectEditorPanel::VgetProjectTitleBar() const noexcept
{
    return dynamic_cast<VProjectTitleBar*>(VgetTitleBar());
}

VProjectContainer* VProjectEditorPanel::vgetProject() const
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    return shown != nullptr ? dynamic_cast<VProjectContainer*>(shown->VgetModelContainer()) : nullptr;
}

void VProjectEditorPanel::vleaveProject()
{
    if (auto* project = dynamic_cast<VProjectContainer*>(listenedProject.get()))
    {
        project->VremoveProject3rdPartyConfigListener(this);
        if (listenedPresetList != nullptr && listenedPresetList == project->VgetPresetList())
            listenedPresetList->VremoveProjectPresetContainerListener(this);
    }
    listenedProject = nullptr;
    listenedPresetList = nullptr;
}

void VProjectEditorPanel::vshowSaveButton(bool show)
{
    if (auto* bar = VgetTitleBar())
    {
        if (show)
            bar->VshowButton(VTitleBarButtonType::save);
        else
            bar->VhideButton(VTitleBarButtonType::save);
    }
}

// --- the editor ------------------------------------------------------------------------------------------------------

void VProjectEditorPanel::VsetEditor(std::unique_ptr<VBaseEditor> newEditor)
{
    if (newEditor != nullptr)
    {
        vleaveProject();
        VEditorPanel::VsetEditor(std::move(newEditor));
    }
    vshowSaveButton(true);

    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    auto* project = vgetProject();
    if (shown != nullptr && project != nullptr && shown->VgetProjectPresetContainer() != nullptr)
    {
        auto* presets = shown->VgetProjectPresetContainer();
        project->VaddProject3rdPartyConfigListener(this);
        presets->VaddProjectPresetContainerListener(this);
        listenedProject = project;
        listenedPresetList = presets;
        vfillPresetSelector();
        shown->VmarkComponentsInPreset(presets->VgetLastOfflinePresetID());
    }
    if (auto* projectEditor = VgetEditor())
        projectEditor->VmarkComponentsWith3rdPartyControl();
    resized();
}

void VProjectEditorPanel::VhideSaveButton()
{
    vshowSaveButton(false);
}

void VProjectEditorPanel::vfillPresetSelector()
{
    auto* bar = VgetProjectTitleBar();
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    auto* presets = shown != nullptr ? shown->VgetProjectPresetContainer() : nullptr;
    if (bar == nullptr || presets == nullptr)
        return;
    const auto names = presets->VgetPresetNameTable();
    bar->VfillPresetComboBox(names.data(), presets->VgetLastOfflinePresetID());
}

void VProjectEditorPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    VEditorPanel::changeListenerCallback(source);
    // Changes come by message: one sent before a save can arrive after it (and mark the editor again), when the
    // project has nothing left to save.
    if (source != nullptr && source == dynamic_cast<juce::ChangeBroadcaster*>(VgetEditor()) && VisProjectModified())
        vshowSaveButton(true);
}

void VProjectEditorPanel::VprojectPresetListChanged(VProjectPresetContainer*)
{
    vfillPresetSelector();
}

void VProjectEditorPanel::VprojectThirdPartyConfigChanged()
{
    VmarkComponentsWith3rdPartyControl();
}

void VProjectEditorPanel::resized()
{
    const int width = getWidth(), height = getHeight();
    if (auto* project = vgetProject())
    {
        const auto least = vprojectMinimumSize(width, height);
        project->VsetMinimumSize(least.x, least.y);
    }
    VEditorPanel::resized();
    overlayLabel.setBounds(vprojectOverlayBounds(width, height));
    progressBar->setBounds(vprojectProgressBarBounds(width, height));
}

// --- the title bar ---------------------------------------------------------------------------------------------------

void VProjectEditorPanel::VupdateTileButtons()
{
    auto* bar = VgetTitleBar();
    if (bar == nullptr)
        return;
    if (VisTileModeOn())
    {
        bar->VhideButton(VTitleBarButtonType::tile);
        bar->VshowButton(VTitleBarButtonType::tileResume);
        return;
    }
    bar->VhideButton(VTitleBarButtonType::tileResume);
    if (vtileButtonOffered(VgetOpenSubPanelCount(), VhasMaximizedSubPanel()))
        bar->VshowButton(VTitleBarButtonType::tile);
    else
        bar->VhideButton(VTitleBarButtonType::tile);
}

void VProjectEditorPanel::VtitleButtonActionHandler(int buttonId)
{
    switch (buttonId)
    {
        case VTitleBarButtonType::tile:
            if (! VisTileModeOn())
            {
                VsetTileMode(true);
                VtileSubPanels();
                VupdateTileButtons();
            }
            break;
        case VTitleBarButtonType::tileResume:
            if (VisTileModeOn())
            {
                VsetTileMode(false);
                VuntileSubPanels();
                VupdateTileButtons();
            }
            break;
        case VTitleBarButtonType::online:
            // Asks message 168 while the devices are still being prepared.
            onlineSwitch->VtoggleRequested();
            break;
        case VTitleBarButtonType::mute:
        case VTitleBarButtonType::unmute: break;
        default: VEditorPanel::VtitleButtonActionHandler(buttonId); break;
    }
}

void VProjectEditorPanel::VtitleComboBoxActionHandler(int itemId)
{
    // while the devices are prepared for ONLINE the project stays as it was checked
    if (VisPreparing())
        return;
    const auto presetID = static_cast<uint16_t>(itemId - 1);
    if (itemId < 1 || presetID > highestPresetID)
    {
        VDEBUG_LOG(error, "VProjectEditorPanel::VtitleComboBoxActionHandler: Invalid presetID :"
                              + juce::String(static_cast<int>(presetID)));
        return;
    }
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    auto* presets = shown != nullptr ? shown->VgetProjectPresetContainer() : nullptr;
    auto* project = vgetProject();
    if (presets == nullptr || project == nullptr)
        return;

    const bool online = VisOnline();
    const bool noPreset = presetID == VProjectTitleBar::noPreset;
    if (! noPreset && ! project->VapplyPresetToDSPDevices(online, presetID))
    {
        vshowWarningBox(vgetMessage(online ? 97 : 98));
        return;
    }
    if (online)
        presets->VsetLastOnlinePresetID(presetID);
    else
        presets->VsetLastOfflinePresetID(presetID);
    VmarkComponentsInPreset(presetID);
    if (! noPreset)
        vshowInformationMessage(vgetMessage(online ? 95 : 96));
}

// --- the sub-panels --------------------------------------------------------------------------------------------------

void VProjectEditorPanel::VpanelCloseRequest(juce::Component* panel)
{
    VEditorPanel::VpanelCloseRequest(panel);
    VupdateTileButtons();
}

void VProjectEditorPanel::VeditContainerRequest(uint16_t compID, VBaseContainer* container)
{
    VEditorPanel::VeditContainerRequest(compID, container);
    VupdateTileButtons();
}

void VProjectEditorPanel::VeditDSPParameterRequest(uint16_t compID, VDSPModuleComponent* module)
{
    VEditorPanel::VeditDSPParameterRequest(compID, module);
    VupdateTileButtons();
}

void VProjectEditorPanel::VeditDSPMicPreParameterRequest(uint16_t hardwareCompID, const juce::String& model,
                                                         VDSPIOModuleComponent* inputModule,
                                                         VDSPModuleComponent* hardware, VDSPModuleComponent* cpu)
{
    VEditorPanel::VeditDSPMicPreParameterRequest(hardwareCompID, model, inputModule, hardware, cpu);
    VupdateTileButtons();
}

void VProjectEditorPanel::VeditDeviceControlContainerRequest(uint16_t compID, VBaseContainer* controlContainer)
{
    VEditorPanel::VeditDeviceControlContainerRequest(compID, controlContainer);
    VupdateTileButtons();
}

// --- ONLINE and OFFLINE ----------------------------------------------------------------------------------------------

void VProjectEditorPanel::vgoOnline(bool mode, bool askCopyBack)
{
    onlineSwitch->vgoOnline(mode, askCopyBack);
}

void VProjectEditorPanel::VshowWarning(const juce::String& text)
{
    vshowWarningBox(text);
}

bool VProjectEditorPanel::VaskYesNo(const juce::String& text)
{
    return vshowYesNoBox(text);
}

VOnlineSwitchController::VPrompts::Answer VProjectEditorPanel::VaskYesNoCancel(const juce::String& text)
{
    switch (vshowYesNoCancelBox(text))
    {
        case 1: return Answer::yes;
        case 2: return Answer::no;
        default: return Answer::cancel;
    }
}

bool VProjectEditorPanel::VaskOkCancel(const juce::String& text)
{
    return vshowOkCancelBox(text);
}

bool VProjectEditorPanel::VaskRetryOrOffline(const juce::String& text)
{
    return vshowRetryOrOfflineBox(text);
}

bool VProjectEditorPanel::VhasProjectEditor() const
{
    return vgetProject() != nullptr;
}

bool VProjectEditorPanel::VisProjectModified() const
{
    auto* project = vgetProject();
    return project != nullptr && project->VisModified();
}

void VProjectEditorPanel::VsaveProject()
{
    const juce::Component::SafePointer<VProjectEditorPanel> self(this);
    VcallPanelListeners([this](VPanelListener& listener) { listener.VpanelSaveRequest(this); });
    if (self == nullptr)
        return;
    // The listener that saves clears the project's modified flag; a project still modified was not saved (no
    // listener saved it, or the save failed), and keeps its Save button and its flag.
    if (auto* project = vgetProject(); project != nullptr && project->VisModified())
        return;
    if (auto* projectEditor = VgetEditor())
        projectEditor->VsetModifiedFlag(false);
    vshowSaveButton(false);
}

bool VProjectEditorPanel::VcheckDevicesForOnline(int32_t& allDesignsMatch, juce::String& toUpdate,
                                                 juce::String& toReload, int32_t& status, juce::String& messages)
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    if (shown == nullptr)
    {
        status = 2;
        messages << "\n" << vgetMessage(14);
        return false;
    }
    return shown->VcheckDevicesForOnline(allDesignsMatch, toUpdate, toReload, status, messages);
}

int VProjectEditorPanel::VbeginOnlineCheck()
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    return shown != nullptr ? shown->VbeginOnlineCheck() : 0;
}

bool VProjectEditorPanel::VcheckNextDeviceForOnline()
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    return shown != nullptr && shown->VcheckNextDeviceForOnline();
}

bool VProjectEditorPanel::VfinishOnlineCheck(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                                             int32_t& status, juce::String& messages)
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    if (shown == nullptr)
        return VcheckDevicesForOnline(allDesignsMatch, toUpdate, toReload, status, messages);
    return shown->VfinishOnlineCheck(allDesignsMatch, toUpdate, toReload, status, messages);
}

void VProjectEditorPanel::VonlineCheckProgressChanged(int devicesVisited, int visitCount)
{
    VpreparingProgressChanged(visitCount > 0 ? static_cast<double>(devicesVisited) / visitCount : 0.0);
}

bool VProjectEditorPanel::VdownloadProjectToDevices(VLoadedDeviceList& loaded, bool reloadParameters, int32_t& status,
                                                    juce::String& messages)
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    if (shown == nullptr)
    {
        status = 2;
        messages << "\n" << vgetMessage(14);
        return false;
    }
    return shown->VdownloadProjectToDevices(loaded, reloadParameters, status, messages);
}

bool VProjectEditorPanel::VunmuteDanteTransmitOfOnlineDevices(int32_t& status, juce::String& messages)
{
    auto* project = vgetProject();
    return project == nullptr || project->VunmuteDanteTransmitOfOnlineDevices(status, messages);
}

bool VProjectEditorPanel::VunmuteDevicesOfFailedOnlineAttempt(int32_t& status, juce::String& messages)
{
    auto* project = vgetProject();
    return project == nullptr || project->VunmuteDevicesOfFailedOnlineAttempt(status, messages);
}

bool VProjectEditorPanel::VclearGenericProtocolProcessing(int32_t& status, juce::String& messages)
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    return shown != nullptr && shown->VclearGenericProtocolProcessing(status, messages);
}

bool VProjectEditorPanel::VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& messages)
{
    auto* shown = dynamic_cast<VProjectEditor*>(VgetEditor());
    return shown != nullptr && shown->VcopyDeviceValuesToProject(copy, status, messages);
}

void VProjectEditorPanel::VsetDisplayMode(int32_t mode)
{
    VEditorPanel::VsetDisplayMode(mode, 0, nullptr);
}

void VProjectEditorPanel::VonlineModeChanged(bool online)
{
    if (auto* bar = VgetProjectTitleBar())
        bar->VsetOnlineMode(online);
    VactivatePanel(nullptr);
    const int32_t mode = online ? 1 : 0;
    if (auto* library = VComponentSelectionPanel::VgetInstanceWithoutCreating())
        library->VsetOnlineMode(mode);
    if (auto* propertyPanel = VObjectPropertyPanel::VgetInstanceWithoutCreating())
        propertyPanel->VsetOnlineMode(mode);
    if (auto* bar = VgetTitleBar())
    {
        bar->VsetBackgroundColour(juce::Colour(projectTitleBarBackground));
        bar->repaint();
    }
}

void VProjectEditorPanel::VshowPreparingOverlay(bool show)
{
    if (! show)
    {
        removeChildComponent(&overlayLabel);
        removeChildComponent(progressBar.get());
        return;
    }
    progress = 0.0;
    if (overlayLabel.getParentComponent() != this)
        addChildComponent(overlayLabel);
    if (progressBar->getParentComponent() != this)
        addChildComponent(*progressBar);
    overlayLabel.setBounds(vprojectOverlayBounds(getWidth(), getHeight()));
    progressBar->setBounds(vprojectProgressBarBounds(getWidth(), getHeight()));
    overlayLabel.setVisible(true);
    progressBar->setVisible(true);
    overlayLabel.toFront(false);
    progressBar->toFront(false);
}

void VProjectEditorPanel::VpreparingProgressChanged(double value)
{
    // The bar reads the value on its own timer: one repaint per frame however often the devices report.
    progress = juce::jlimit(0.0, 1.0, value);
}

void VProjectEditorPanel::VdevicesReady()
{
    if (auto* bar = VgetProjectTitleBar())
        bar->VclearPresetSelection();
}

void VProjectEditorPanel::VlostDevicesChanged(const juce::Array<int64_t>& lostDeviceIDs)
{
    auto* shown = VgetEditor();
    if (shown == nullptr)
        return;
    for (auto* child : shown->getChildren())
        if (auto* block = dynamic_cast<VDeviceGUIComponent*>(child))
            if (auto* device = dynamic_cast<VBaseDevice*>(block->VgetDataModel()))
                block->VsetLostMark(device->VgetMappedDeviceID() != 0 && lostDeviceIDs.contains(device->VgetMappedDeviceID()));
}
