#pragma once

#include "ui/editors/VBaseEditor.h"

#include <memory>
#include <vector>

class VDanteConnectionDetailDeviceGUIComponent;
class VDanteConnectionPanelListener;
class VDVDanteOverviewGUIComponent;

/** The base of the Dante view's device column: finds a device's block by its Dante name and lays out (and redraws
    its route lines) whenever it is resized. Message thread only. */
class VDanteDevicePositionEditor : public VBaseEditor
{
public:
    explicit VDanteDevicePositionEditor(VBaseContainer* model);

    virtual void VrefreshConnectionLines() = 0;
    /** The first block, in child order, whose device reports the Dante name (case counts); null when none. */
    virtual VDanteConnectionDetailDeviceGUIComponent* VfindDeviceTileByDanteName(const juce::String& danteName) const;

    void resized() override;

protected:
    bool layingOut = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDevicePositionEditor)
};

/** The Dante view's overview: one tile per device in display order, 140 px apart. Selecting a tile highlights it
    and draws a green line from it to every tile it shares a subscription with, in either direction; a click on the
    empty area, a deselect or a ctrl-click on the highlighted tile takes the lines away. After each repaint it tells
    its panel listeners, which repaint the other editors.

    Owned by the Dante view panel; owns its route lines. Message thread only. */
class VDanteOverviewEditor : public VDanteDevicePositionEditor
{
public:
    explicit VDanteOverviewEditor(VBaseContainer* model);
    ~VDanteOverviewEditor() override;

    /** Stacks the tiles at (5, 10 + 140 i), sizes the editor (320 wide, at least the minimum height) and redraws the
        route lines. */
    void VrefreshConnectionLines() override;
    void VdrawOverviewConnections();
    void VremoveConnectionLines();
    void VsetMinimumHeight(int32_t height) noexcept { minimumHeight = height; }
    /** Null and a listener held already are ignored. */
    void VaddDanteConnectionPanelListener(VDanteConnectionPanelListener* listener);
    void VremoveDanteConnectionPanelListener(VDanteConnectionPanelListener* listener);

    VDVDanteOverviewGUIComponent* VgetHighlightedTile() const noexcept;
    int32_t VgetRouteLineCount() const noexcept { return static_cast<int32_t>(routeLines.size()); }
    const juce::DrawablePath* VgetRouteLine(int32_t index) const;

    void VcontainerChildAdded(VBaseObject* child) override;
    void VcontainerChildRemoved(VBaseObject* child) override;
    void VrepaintDisplay() override;
    void VselectOnlyComponent(VGUIComponent* view) override;
    void VdeselectComponent(VGUIComponent* view) override;
    void VtoggleComponentSelection(VGUIComponent* view) override;
    /** Tiles are never selected in groups. */
    void VaddComponentToSelection(VGUIComponent* view) override;
    /** The editor shows no menu of its own and moves no tiles. */
    void VbeginMoveSelection() override {}
    void VendMoveSelection() override {}
    void VmoveSelectionBy(int32_t, int32_t, int32_t, int32_t) override {}

    void mouseUp(const juce::MouseEvent& event) override;

private:
    void vunhighlight();

    // The tile goes with its device, perhaps while highlighted.
    juce::Component::SafePointer<VDVDanteOverviewGUIComponent> highlightedTile;
    std::vector<std::unique_ptr<juce::DrawablePath>> routeLines;
    int32_t minimumHeight = 0;
    juce::ListenerList<VDanteConnectionPanelListener> panelListeners;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteOverviewEditor)
};
