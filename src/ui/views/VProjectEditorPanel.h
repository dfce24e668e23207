#pragma once

#include "model/VProject3rdPartyConfigListener.h"
#include "model/VProjectPresetContainerListener.h"
#include "proxy/VOnlineSwitchController.h"
#include "ui/views/VEditorPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

class VProjectContainer;
class VProjectTitleBar;
class VUndoableContainer;

// The places the project editor panel gives its parts, for a panel of width x height.

/** The overlay over the project while the devices are prepared: below the 33 px of the title bar. */
juce::Rectangle<int> vprojectOverlayBounds(int width, int height) noexcept;
/** The progress bar on the lower edge of the title bar. */
juce::Rectangle<int> vprojectProgressBarBounds(int width, int height) noexcept;
/** The least size the project's system view keeps, so that it fills the panel. */
juce::Point<int> vprojectMinimumSize(int width, int height) noexcept;
/** Tile is offered for 2 to 4 open sub-panels, none of them maximised. */
bool vtileButtonOffered(int openSubPanelCount, bool anyMaximised) noexcept;

/** The top-level panel of an open project: the project editor (the system view with the project's devices)
    under the project title bar with the project's name, Save, Tile and Tile resume, the preset selector and
    the ONLINE toggle. The toggle drives the panel's VOnlineSwitchController, whose questions go to the message
    boxes and whose preparation the panel shows as an overlay with a progress bar; the toggle stays usable
    over the overlay, so a preparation can be called off.

    Created and owned by the main component, which places it and listens to it; it owns its editor, its
    sub-panels and the switch, and observes the project and its preset list, which it leaves in its destructor.
    Message thread only. */
class VProjectEditorPanel : public VEditorPanel,
                            public VProjectPresetContainerListener,
                            public VProject3rdPartyConfigListener,
                            public VOnlineSwitchController::VEditorOperations,
                            private VOnlineSwitchController::VPrompts
{
public:
    /** The console's own periodic reading and 3rd-party pool. */
    VProjectEditorPanel();
    /** The periodic reading and pool given (tests); it must outlive the panel. */
    explicit VProjectEditorPanel(VOnlineSwitchController::VPolling& polling);
    ~VProjectEditorPanel() override;

    /** Installs the project editor: the preset selector filled, the preset and 3rd-party marks set. */
    void VsetEditor(std::unique_ptr<VBaseEditor> editor) override;
    /** After a project file was opened: the editor's next change shows it again. */
    void VhideSaveButton();

    /** The switching's one entry point: true ONLINE, false OFFLINE; askCopyBack asks about the copy-back. */
    void vgoOnline(bool mode, bool askCopyBack);
    bool VisOnline() const noexcept { return onlineSwitch->VisOnline(); }
    bool VisPreparing() const { return onlineSwitch->VisPreparing(); }
    bool VareDevicesReady() const noexcept { return onlineSwitch->VareDevicesReady(); }
    double VgetProgress() const noexcept { return progress; }
    VOnlineSwitchController& VgetOnlineSwitch() noexcept { return *onlineSwitch; }

    bool VisOverlayShown() const noexcept { return overlayLabel.getParentComponent() == this; }
    const juce::Label& VgetOverlayLabel() const noexcept { return overlayLabel; }
    juce::ProgressBar& VgetProgressBar() noexcept { return *progressBar; }
    VProjectTitleBar* VgetProjectTitleBar() const noexcept;

    /** Shows Tile for 2 to 4 open sub-panels and none maximised, Tile resume while tiled. */
    void VupdateTileButtons();

    // --- the title bar and the sub-panels ----------------------------------------------------------------------
    void VtitleButtonActionHandler(int buttonId) override;
    void VtitleComboBoxActionHandler(int itemId) override;
    void VpanelCloseRequest(juce::Component* panel) override;
    void VeditContainerRequest(uint16_t compID, VBaseContainer* container) override;
    void VeditDSPParameterRequest(uint16_t compID, VDSPModuleComponent* module) override;
    void VeditDSPMicPreParameterRequest(uint16_t hardwareCompID, const juce::String& model,
                                        VDSPIOModuleComponent* inputModule, VDSPModuleComponent* hardware,
                                        VDSPModuleComponent* cpu) override;
    void VeditDeviceControlContainerRequest(uint16_t compID, VBaseContainer* controlContainer) override;
    /** Any change of the shown project makes Save available. */
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;
    void resized() override;

    // --- the project -------------------------------------------------------------------------------------------
    void VprojectPresetListChanged(VProjectPresetContainer* presetList) override;
    void VprojectThirdPartyConfigChanged() override;

    // --- what the switch does to the project and the panel (the switch calls them) ---------------------------
    bool VhasProjectEditor() const override;
    bool VisProjectModified() const override;
    void VsaveProject() override;
    bool VcheckDevicesForOnline(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                                int32_t& status, juce::String& messages) override;
    /** The project editor's check one device at a time; its progress shows on the overlay's bar. */
    int VbeginOnlineCheck() override;
    bool VcheckNextDeviceForOnline() override;
    bool VfinishOnlineCheck(int32_t& allDesignsMatch, juce::String& toUpdate, juce::String& toReload,
                            int32_t& status, juce::String& messages) override;
    void VonlineCheckProgressChanged(int devicesVisited, int visitCount) override;
    bool VdownloadProjectToDevices(VLoadedDeviceList& loaded, bool reloadParameters, int32_t& status,
                                   juce::String& messages) override;
    bool VunmuteDanteTransmitOfOnlineDevices(int32_t& status, juce::String& messages) override;
    bool VunmuteDevicesOfFailedOnlineAttempt(int32_t& status, juce::String& messages) override;
    bool VclearGenericProtocolProcessing(int32_t& status, juce::String& messages) override;
    bool VcopyDeviceValuesToProject(bool copy, int32_t& status, juce::String& messages) override;
    void VsetDisplayMode(int32_t mode) override;
    using VEditorPanel::VsetDisplayMode;
    void VonlineModeChanged(bool online) override;
    void VshowPreparingOverlay(bool show) override;
    void VpreparingProgressChanged(double progress) override;
    void VdevicesReady() override;
    /** The blocks of the lost devices are marked, the others not. */
    void VlostDevicesChanged(const juce::Array<int64_t>& lostDeviceIDs) override;

private:
    explicit VProjectEditorPanel(std::unique_ptr<VOnlineSwitchController::VPolling> ownPolling,
                                 VOnlineSwitchController::VPolling* givenPolling);

    VProjectContainer* vgetProject() const;
    void vfillPresetSelector();
    void vleaveProject();
    void vshowSaveButton(bool show);

    // --- the questions: the console's message boxes ------------------------------------------------------------
    void VshowWarning(const juce::String& text) override;
    bool VaskYesNo(const juce::String& text) override;
    Answer VaskYesNoCancel(const juce::String& text) override;
    bool VaskOkCancel(const juce::String& text) override;
    bool VaskRetryOrOffline(const juce::String& text) override;


    std::unique_ptr<VOnlineSwitchController::VPolling> ownedPolling;
    juce::Label overlayLabel;
    double progress = 0.0;
    std::unique_ptr<juce::ProgressBar> progressBar;
    // The project and its preset list as registered with; either may be deleted before the panel.
    juce::WeakReference<VUndoableContainer> listenedProject;
    VProjectPresetContainer* listenedPresetList = nullptr;
    // Last: it leaves the devices and undoes an attempt's mutes through the panel's operations.
    std::unique_ptr<VOnlineSwitchController> onlineSwitch;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VProjectEditorPanel)
};
