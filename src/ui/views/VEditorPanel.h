#pragma once

#include "ui/editors/VControlPanelPageChangeListener.h"
#include "ui/editors/VEditorListener.h"
#include "ui/views/VBaseTitleBarPanel.h"
#include "ui/views/VPanelListener.h"

#include <cstdint>
#include <map>
#include <memory>

class VBaseContainer;
class VBaseEditor;
class VComponent;
class VComponentEditingAttributes;
struct VControlPagePanelPlace;
class VControlPanel;
class VExpandableControlPanelContainer;
class VMultiPageControlPanel;
class VSizableComponent;

/** A title-bar panel that shows one editor in its viewport and hosts the editing sub-panels the editor asks for:
    when the user opens a component that is itself a container (a device's schematic, a page), the editor tells
    the panel (VEditorListener) and the panel makes a child editor panel for it, through the factory, or shows
    the one it made before. The sub-panels are child panels: dragged, resized, maximised and tiled inside this
    panel; their Close button only hides them. The panel passes display mode and device binding, activation,
    preset marks and zoom on to them, and places each in the editing attributes of its container.

    Beside container panels it opens the run-time control panels: a DSP module's parameter page built from its
    embedded template (one page for the three modules of a processor's input stage) and a device's control
    pages.

    Owned by its parent panel or the main component; it owns its sub-panels and the editor handed to VsetEditor,
    and observes the containers they edit. Message thread only. */
class VEditorPanel : public VBaseTitleBarPanel,
                     public VPanelListener,
                     public VEditorListener,
                     public VControlPanelPageChangeListener
{
public:
    VEditorPanel(VBaseTitleBarPanel* parentPanel, int titleBarKind);
    explicit VEditorPanel(VBaseTitleBarPanel* parentPanel);
    ~VEditorPanel() override;

    /** Takes the editor over: the content is emptied, the editor rebuilt from its model and shown. */
    virtual void VsetEditor(std::unique_ptr<VBaseEditor> editor);
    /** Shows an editor the panel does not own, in place of the one shown; null or the shown one change nothing. */
    void VattachEditor(VBaseEditor* editor);
    /** Takes the shown editor out of the content, clears its selection and stops listening to it. */
    void VreleaseEditor();
    VBaseEditor* VgetEditor() const noexcept { return editor; }

    /** Tiles the visible, untiled sub-panels by their positions, top to bottom then left to right, in as many
        tiles as there are open sub-panels (2 to 4; any other count tiles nothing). */
    void VtileSubPanels();
    void VuntileSubPanels();
    bool VhasMaximizedSubPanel() const;
    /** Set while the project panel's Tile button is on: a layout keeps the tiled sub-panels in their tiles. */
    void VsetTileMode(bool on) noexcept { tileModeOn = on; }
    bool VisTileModeOn() const noexcept { return tileModeOn; }
    /** On: the editor reaches at least the window's visible area at the zoom, so that its page fills the window
        rather than ending above the empty view's grey (the read-only design of a network card). */
    void VsetPageFillsWindow(bool on);
    int VgetOpenSubPanelCount() const noexcept { return openSubPanelCount; }
    VBaseTitleBarPanel* VgetContainerPanel(uint16_t compID) const;
    VControlPanel* VgetModuleParameterPanel(uint16_t compID) const;
    VMultiPageControlPanel* VgetDeviceControlPanel(uint16_t compID) const;

    // --- the title-bar panel -----------------------------------------------------------------------------------
    void VtitleButtonActionHandler(int buttonId) override;
    void VactivatePanel(VBaseTitleBarPanel* panel) override;
    void VmarkComponentsInPreset(int presetId) override;
    void VmarkComponentsWith3rdPartyControl() override;
    void VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters) override;
    void VmarkDisplayedDocumentModified() override;
    void VsetZoom(float zoom) override;
    void resized() override;

    // --- the editor's requests ---------------------------------------------------------------------------------
    void VeditContainerRequest(uint16_t compID, VBaseContainer* container) override;
    void VeditContainerCloseRequest(uint16_t compID, VBaseContainer* container) override;
    void VeditDSPParameterRequest(uint16_t compID, VDSPModuleComponent* module) override;
    void VeditDSPMicPreParameterRequest(uint16_t hardwareCompID, const juce::String& model,
                                        VDSPIOModuleComponent* inputModule, VDSPModuleComponent* hardware,
                                        VDSPModuleComponent* cpu) override;
    void VeditDSPParameterCloseRequest(uint16_t compID, VDSPModuleComponent* module) override;
    void VeditDeviceControlContainerRequest(uint16_t compID, VBaseContainer* controlContainer) override;
    void VeditDeviceControlContainerCloseRequest(uint16_t compID, VBaseContainer* controlContainer) override;
    void VeditComponentRemoveRequest(uint16_t compID) override;
    void VeditorSizeChanged(int32_t width, int32_t height) override;

    // --- the sub-panels' requests ------------------------------------------------------------------------------
    void VpanelSaveRequest(juce::Component* panel) override;
    /** Hides the sub-panel (resumed first when maximised); the next open request shows it where it was. */
    void VpanelCloseRequest(juce::Component* panel) override;
    void VpanelActivated(juce::Component* panel) override;
    void VpanelPresetChanged(int32_t presetId) override;

    /** A page button naming the preamplifier page opens the processor's preamplifier panel. */
    void VcontrolPanelPageChanged(const juce::String& pageName) override;

protected:
    /** A new child panel for the container's editing displays, placed at (x, y) the first time; null when the
        container makes no display this panel can show. */
    virtual std::unique_ptr<VBaseTitleBarPanel> VcreateChildEditorPanel(uint16_t compID, int x, int y,
                                                                       VBaseContainer* owner);

private:
    struct VContainerPanel
    {
        std::unique_ptr<VBaseTitleBarPanel> panel;
        VBaseContainer* owner = nullptr;
    };
    struct VModulePanel
    {
        // The page outlives the panel whose display shows it: members go in reverse order.
        std::unique_ptr<VExpandableControlPanelContainer> page;
        std::unique_ptr<VControlPanel> panel;
    };
    struct VDevicePanel
    {
        std::unique_ptr<VMultiPageControlPanel> panel;
        VBaseContainer* device = nullptr;
    };

    /** Opens (or shows again) the parameter panel of the modules' page; false when none could be made. */
    VControlPanel* vopenModuleParameterPanel(uint16_t compID, int x, int y, const juce::String& templateName,
                                             const juce::Array<VComponent*>& modules);
    std::unique_ptr<VMultiPageControlPanel> vcreateDeviceControlPanel(int x, int y, VBaseContainer* device);
    /** The page made again for the first module's counts and labels, bound to the modules. */
    static bool vexpandFor(VExpandableControlPanelContainer& page, const juce::Array<VComponent*>& modules);
    void vsetTitle(VBaseTitleBarPanel& panel, const juce::String& title) const;

    /** The binding a sub-panel of this container runs with: the device's own when the container is a device. */
    void vbindingFor(VBaseContainer* owner, uint64_t& deviceID, VDeviceGenericParameterID*& parameters) const;
    /** The panel where the attributes place it, at their zoom, keeping them. */
    static void vplaceFromAttributes(VBaseTitleBarPanel& panel, VComponentEditingAttributes& attributes);
    /** A control page panel's first place, zoom and size into attributes that had none. */
    static void vstoreFirstPlace(VComponentEditingAttributes& attributes, const VControlPagePanelPlace& place);
    /** The binding a device's control panel runs with: the device's control id. */
    static void vcontrolBindingFor(VBaseContainer* device, uint64_t& deviceID, VDeviceGenericParameterID*& parameters);
    void vapplyPresetMarks(VBaseTitleBarPanel& panel) const;
    /** Shows a panel that an open request yielded and counts it. */
    void vopened(VBaseTitleBarPanel& panel);
    juce::Point<int> vproposedOrigin(const VSizableComponent* block) const;
    /** The content sized for the editor's container at the zoom, the view position kept. */
    void vsizeContent(double zoom);
    enum class VSubPanelKind
    {
        container,
        moduleParameters,
        deviceControl
    };
    /** Every sub-panel, container panels first, then module parameter and device control panels, with the
        container or device it shows (null for module parameter panels). */
    template <typename Call>
    void vforEachSubPanel(Call&& call) const;

    VBaseEditor* editor = nullptr;
    std::unique_ptr<VBaseEditor> ownedEditor;
    int openSubPanelCount = 0;
    bool tileModeOn = false;
    bool pageFillsWindow = false;
    std::map<uint16_t, VContainerPanel> containerPanels;
    std::map<uint16_t, VModulePanel> moduleParameterPanels;
    std::map<uint16_t, VDevicePanel> deviceControlPanels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VEditorPanel)
};
