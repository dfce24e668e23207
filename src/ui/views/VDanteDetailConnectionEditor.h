#pragma once

#include "ui/editors/VBaseEditor.h"
#include "ui/views/VDanteViewGeometry.h"

#include <vector>

class VDVDanteDetailGUIComponent;

/** The Dante view's routing grid: one block per device over the whole grid, the devices on a diagonal so that each
    device's transmit columns cross every other device's receive rows. It finds the crosspoint under the pointer by
    arithmetic on the 13 px pitch and lays its blocks out at most once per message-loop turn, however many devices
    and channel reports arrive in it. A subscription is asked of the receiving device; its mark appears when the
    device reports it.

    Owned by the Dante view panel; a view of the panel's model, never its owner. Message thread only. */
class VDanteDetailConnectionEditor : public VBaseEditor, private juce::AsyncUpdater
{
public:
    explicit VDanteDetailConnectionEditor(VBaseContainer* model);
    ~VDanteDetailConnectionEditor() override;

    /** Places every device's band on the diagonal, sizes every block and the editor to the grid, and re-routes the
        subscription marks. */
    void VlayoutGrid();
    /** Runs a layout that is still waiting for the next turn. */
    void VlayoutIfPending() { handleUpdateNowIfNeeded(); }

    const VDanteGridLayout& VgetGridLayout() const noexcept { return gridLayout; }

    void VcontainerChildAdded(VBaseObject* child) override;
    void VcontainerChildRemoved(VBaseObject* child) override;
    /** The partner of a grid pin at a position: the other direction's channel of another device there. */
    VGUIIO* VfindIOAtPosition(VGUIIO* askingPin, int32_t x, int32_t y, VGUIIO*& foundPin) override;
    /** A pin let go at a position subscribes through the pin, as a click on the crosspoint does. */
    void VconnectDraggedIO(VGUIIO* pin, int32_t x, int32_t y) override;
    /** A device changed: laid out again in the next turn. */
    void VrepaintDisplay() override;

    void resized() override;

private:
    void handleAsyncUpdate() override;

    std::vector<VDVDanteDetailGUIComponent*> orderedBlocks;
    std::vector<juce::Point<int32_t>> channelCounts; // (transmit, receive) of each ordered block
    VDanteGridLayout gridLayout;
    bool layingOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDetailConnectionEditor)
};
