#pragma once

#include "ui/editors/VSelectableDisplayListener.h"
#include "ui/kit/VTitleBarListener.h"
#include "ui/views/VPanelListener.h"

#include "model/VComponentEditingAttributes.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>

#include <cstdint>
#include <memory>
#include <utility>

class VDeviceGenericParameterID;
class VScrollWindow;
class VSelectableDisplay;
class VTitleBar;

/** The frame of every main panel: a title bar on top and a scrolling viewport below it that shows one display. A
    top-level panel lives in the main component, which places it; a child panel lives inside another title-bar
    panel, moves by its title bar in 10 px steps, resizes by a 3 px border, maximises inside its parent and takes
    part in tiling. In design mode the panel writes its position, size and zoom into the editing attributes of the
    container it shows, so a reopened panel comes back where it was left.

    Owned by its parent component; it owns its title bar, viewport and border, and holds its parent panel and the
    editing attributes weakly, as either may go first. The close button's request is posted: the listener may
    delete the panel. Message thread only. */
class VBaseTitleBarPanel : public VTitleBarListener,
                           public VSelectableDisplayListener,
                           public juce::Component,
                           public juce::ChangeListener
{
public:
    /** titleBarKind 0: a plain title bar; 1: the project title bar; any other value: none. */
    VBaseTitleBarPanel(VBaseTitleBarPanel* parentPanel, int titleBarKind);
    explicit VBaseTitleBarPanel(VBaseTitleBarPanel* parentPanel);
    ~VBaseTitleBarPanel() override;

    // The title bar's reports.
    void VtitleBarDragStarted() override;
    void VtitleBarDragEnded() override;
    void VtitleBarDragged(int dx, int dy) override;
    void VtitleBarMouseDown() override;
    void VtitleButtonActionHandler(int buttonId) override;
    void VtitleComboBoxActionHandler(int itemId) override;
    void VtitleBarZoomChanged(double zoom) override;

    virtual void VsetPanelSelected(bool isSelected);
    virtual void VactivatePanel(VBaseTitleBarPanel* panel);
    virtual void VmarkComponentsInPreset(int presetId);
    virtual void VmarkComponentsWith3rdPartyControl();
    /** 0 design mode, 1 ONLINE with the device whose parameters the shown controls bind to. */
    virtual void VsetDisplayMode(int mode, uint64_t deviceID, VDeviceGenericParameterID* deviceParameters);
    virtual void VmarkDisplayedDocumentModified();
    virtual void VsetZoom(float zoom);

    void VdisplaySelectionChanged(VSelectableDisplay* display) override;
    void VdisplayPresetChanged(int32_t presetId) override;
    void changeListenerCallback(juce::ChangeBroadcaster* source) override;

    /** A null listener is ignored. */
    void VaddPanelListener(VPanelListener* listener);
    void VremovePanelListener(VPanelListener* listener);

    /** Places the panel: cut to the available area, never below 120 x 50. */
    void VsetPanelBounds(int newX, int newY, int newW, int newH);
    /** Tile `position` (1 .. count) of 2, 3 or 4; refused on a top-level, maximised or title-less panel. */
    void VtilePanel(int count, int position);
    void VuntilePanel();
    /** A tiled panel takes its tile again in the area its parent gives now; an untiled one is left as it is. */
    void VupdateTileBounds();
    void VmaximizePanel();
    void VresumePanel();
    /** Recomputes the area the parent gives and keeps the panel inside it. */
    void VfitToParent();
    /** The size a child panel may fill: the area when maximised, the tile when tiled, else the normal size. */
    void VgetPanelSize(int& width, int& height) const;
    int VgetTitleBarHeight() const noexcept;
    /** The top of the area its child panels move, tile and maximise in: below its title bar, or lower where the
        panel keeps a line of its own above them. */
    int VgetChildAreaTop() const noexcept { return std::max(VgetTitleBarHeight(), childAreaTop); }
    /** Orders panels top to bottom, then left to right, by their normal position: -1, 0 or 1. */
    int VcomparePanelPosition(const VBaseTitleBarPanel* other) const noexcept;

    /** The editing attributes of the shown container (not owned), or null. */
    void VsetEditingAttributes(VComponentEditingAttributes* attributes) noexcept { editingAttributes = attributes; }

    VTitleBar* VgetTitleBar() const noexcept { return titleBar.get(); }
    VScrollWindow* VgetViewport() const noexcept { return viewport.get(); }
    juce::Component* VgetContent() const noexcept { return content; }
    juce::ResizableBorderComponent* VgetResizableBorder() const noexcept { return resizableBorder.get(); }
    VBaseTitleBarPanel* VgetParentPanel() const noexcept { return parentPanel.getComponent(); }
    juce::Rectangle<int> VgetNormalBounds() const noexcept { return { x, y, w, h }; }
    int VgetDisplayMode() const noexcept { return displayMode; }
    bool VisMaximised() const noexcept { return maximised; }
    bool VisTiled() const noexcept { return tiled; }
    bool VisSelected() const noexcept { return selected; }
    bool VisDragging() const noexcept { return dragging; }
    bool VisHidden() const noexcept { return hidden; }
    void VsetHidden(bool isHidden) noexcept { hidden = isHidden; }

    void paint(juce::Graphics& g) override;
    void resized() override;

protected:
    void VsetLeftMargin(int margin) noexcept { leftMargin = margin; }
    /** Child panels stay below this line of the panel (a line of its own buttons). */
    void VsetChildAreaTop(int top) noexcept { childAreaTop = top; }
    uint64_t VgetDisplayDeviceID() const noexcept { return displayDeviceID; }
    VDeviceGenericParameterID* VgetDisplayDeviceParameters() const noexcept { return displayDeviceParameters; }
    VComponentEditingAttributes* VgetEditingAttributes() const noexcept { return editingAttributes.get(); }

    /** Calls the operation on every panel listener, the last added first. */
    template <typename Operation>
    void VcallPanelListeners(Operation&& operation)
    {
        panelListeners.call(std::forward<Operation>(operation));
    }

private:
    /** The parent panel's VgetChildAreaTop; a top-level panel's own title bar height. */
    int VgetParentChildAreaTop() const noexcept;
    /** In design mode, stores the position into the editing attributes and marks the document when it moved. */
    void VstoreEditPosition();

    const int titleBarKind;
    std::unique_ptr<VScrollWindow> viewport;
    std::unique_ptr<VTitleBar> titleBar;
    juce::Component* content = nullptr;
    const juce::Component::SafePointer<VBaseTitleBarPanel> parentPanel;
    int displayMode = 0;
    uint64_t displayDeviceID = 0;
    VDeviceGenericParameterID* displayDeviceParameters = nullptr;
    int leftMargin = 0;
    int childAreaTop = 0;
    bool hidden = false;
    bool selected = false;
    bool maximised = false;
    bool tiled = false;
    juce::ListenerList<VPanelListener> panelListeners;
    juce::WeakReference<VComponentEditingAttributes> editingAttributes;
    std::unique_ptr<juce::ComponentBoundsConstrainer> constrainer;
    std::unique_ptr<juce::ResizableBorderComponent> resizableBorder;
    int x = 0, y = 0, w = 400, h = 400;
    int areaW = 400, areaH = 400;
    int tileW = 400, tileH = 400;
    const bool isChildPanel;
    int tileCount = 0, tilePosition = 0;
    bool dragging = false;
    int dragStartX = 0, dragStartY = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseTitleBarPanel)
};
