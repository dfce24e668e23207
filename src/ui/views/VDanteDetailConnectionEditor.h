#pragma once

#include "ui/editors/VBaseEditor.h"
#include "ui/views/VDanteViewGeometry.h"

#include <vector>

class VDVDanteDetailGUIComponent;
class VGUISystemDanteConnectionDetailIO;

/** The Dante view's routing grid: one block per device over the whole grid, the devices on a diagonal so that each
    device's transmit columns cross every other device's receive rows. It finds the crosspoint under the pointer by
    arithmetic on the 13 px pitch and lays its blocks out at most once per message-loop turn, however many devices
    and channel reports arrive in it. A subscription is asked of the receiving device; its mark appears when the
    device reports it.

    The blocks are hidden: the grid paints the rows, columns, markers and notes in view itself and hands the mouse
    to the one under it, so that a repaint costs what is in view and not a walk over every channel of the network.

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

    /** The view that takes the mouse at a grid position, as it would with the blocks shown: a device's note over
        its own crosspoints, the marker of a subscription asked for, the receive row there, else the transmit
        column; null over the empty area. (The squares of the subscriptions are shown and take their own.) */
    juce::Component* VgetPointerTargetAt(juce::Point<int32_t> position) const;

    void resized() override;
    void paint(juce::Graphics& g) override;
    void mouseEnter(const juce::MouseEvent& event) override;
    void mouseMove(const juce::MouseEvent& event) override;
    void mouseExit(const juce::MouseEvent& event) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;

private:
    void handleAsyncUpdate() override;
    /** The channels of a band (first one at firstChannel, count of them) that reach into [from, to). */
    static juce::Range<int32_t> vchannelsReaching(int32_t firstChannel, int32_t count, int32_t from, int32_t to);
    /** The view under the event takes the pointer from the one before: that one is left, the new one entered. */
    juce::Component* vfollowPointer(const juce::MouseEvent& event);

    std::vector<VDVDanteDetailGUIComponent*> orderedBlocks;
    std::vector<juce::Point<int32_t>> channelCounts; // (transmit, receive) of each ordered block
    VDanteGridLayout gridLayout;
    bool layingOut = false;
    juce::Component::SafePointer<juce::Component> pointerTarget;
    juce::Component::SafePointer<juce::Component> pressedTarget;
    bool pressOnEmptyArea = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteDetailConnectionEditor)
};
