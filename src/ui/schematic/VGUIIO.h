#pragma once

#include "core/util/VLeanListenerList.h"
#include "model/VIOListener.h"
#include "ui/kit/VDragAndDropContainer.h"
#include "ui/kit/VGUIComponent.h"
#include "ui/schematic/VPinConnectionRules.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class VEditingDisplay;
class VGUIConnectivityComponent;
class VGUIIOListener;
class VGUILink;
class VIO;

/** The view of one connection point on the edge of its block: a pin. It mirrors its point's links as wire views
    (it creates and deletes the wires of the links that start here when the point reports them), tells its wires
    when their ends must follow, and is where the user connects: a pin drag carries the block's selected pins
    of one side, and a pin under the drag accepts it when every dragged pin finds a partner at the same spacing
    that both ends accept; the drop refuses a link that would close a signal loop (message 163) and otherwise
    asks the model for one link per dragged pin.

    Made by the object factory with its block as owner and owned by the block; owns the wires of its output and
    inout-source links (a wire arriving here belongs to its source pin). The pin drag's flag and lists are shared
    by all pins: one drag runs at a time. Message thread only. */
class VGUIIO : public VGUIComponent,
               public VIOListener,
               public juce::Component,
               public juce::DragAndDropTarget,
               public VDragAndDropContainer
{
public:
    explicit VGUIIO(VComponent* modelToShow);
    /** Deletes the wires it owns and stops listening to its point. */
    ~VGUIIO() override;

    /** Clickable with the pointing hand; the wires of the point's output (inout-source) links are made; then
        the view root's initialisation. */
    void VobjectInitialize() override;
    void VobjectClone(VBaseObject* target, bool deep) const override;

    void VtriggerContainerAutoSelectNewComponent(bool selectNew) override;
    void VtriggerContainerMultiObjectUndo(bool multiObjectUndo) override;
    void VtriggerContainerSelectOnly() override;
    void VtriggerContainerToggleSelection() override;
    void VtriggerContainerBeginSelectionChange() override;
    void VtriggerContainerAddToSelection() override;
    void VtriggerContainerEndSelectionChange() override;
    void VtriggerContainerDeselect() override;
    /** In an editor the wires that start here join the display. */
    void VshowInDisplay() override;
    /** In an editor every wire of the pin leaves the display and the listeners forget it. */
    void VremoveFromDisplay() override;
    void VrefreshBounds() override;
    /** The block's display, asked once and remembered. */
    VComponent* VgetOwnerComponent() override;
    /** Named by the block that made the pin, its owner: the pin need not find it by casting its owner. */
    void VsetOwnerView(VGUIComponent& blockView) noexcept { ownerView = &blockView; }
    /** The display as an editor, as the block has it; null elsewhere. The pin's wires ask it too. */
    VEditingDisplay* VgetEditor();
    void VsetDisplayMode(int32_t mode, bool editable) override;
    /** A change makes the pin's wires follow (or stop following) a move of the selection. */
    void VsetSelected(bool selected) override;
    /** The band asked of the wires that start here. */
    bool VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside) override;
    void VupdateSizePositionToDataModel() override;
    void VobtainDataFromModel() override;
    /** Every wire of the pin detaches from its pins and is deleted. */
    void VdisconnectGUILinks() override;

    /** Whether this pin accepts the other point as the far end of a new link (VPinConnectionRules). */
    virtual bool VcanConnectTo(VPinConnectionRules::PinType other) const;
    /** Makes the link of a drop of the dragged pin on this one, by the point that starts it. */
    virtual void VhandleDropItem(VGUIIO* dropped);

    // VIOListener: the wires of the point's links.
    void VinOutSourceLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                               int32_t destinationIndex) override;
    void VoutputLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                          int32_t destinationIndex) override;
    void VinOutLinkRemoved(VLink* link) override;
    void VoutputLinkRemoved(VLink* link) override;

    // Wire lists
    bool VaddOutputLink(VGUILink* wire);
    bool VaddInOutSourceLink(VGUILink* wire);
    bool VaddInOutDestLink(VGUILink* wire);
    bool VaddInputLink(VGUILink* wire);
    bool VremoveOutputLink(VGUILink* wire);
    bool VremoveInOutSourceLink(VGUILink* wire);
    bool VremoveInOutDestLink(VGUILink* wire);
    bool VremoveInputLink(VGUILink* wire);
    int32_t VgetNumOutputLinks() const noexcept { return static_cast<int32_t>(outputWires.size()); }
    int32_t VgetNumInOutSourceLinks() const noexcept { return static_cast<int32_t>(inOutSourceWires.size()); }
    VGUILink* VgetOutputLinkView(int32_t index) const;
    VGUILink* VgetInOutSourceLinkView(int32_t index) const;
    VGUILink* VgetInputLinkView() const noexcept { return inputWire; }
    const juce::Array<VGUILink*>& VgetInOutDestLinkViews() const noexcept { return inOutDestinationWires; }

    // Links through the point
    void VcreateNewOutputLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID, int32_t destinationIndex);
    void VcreateNewInputAndOutputSourceLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                            int32_t destinationIndex);
    void VdeleteOutputLink(VLink* link);
    void VdeleteInOutLink(VLink* link);

    /** Every wire that starts here re-attaches its ends; false when any failed. */
    bool VreConnectGUIIOLinks();
    /** The wires that leave follow their source end, those that arrive their destination end. */
    void VrefreshLinkRoutes();
    void VrebuildLinkPaths();
    /** Whether a wire of the pin runs horizontally at y (vertically at x) next to it. */
    bool VisRowUsedByLinks(int32_t y) const;
    bool VisColumnUsedByLinks(int32_t x) const;
    /** The pin's share of the loop search: an output asks the destination blocks of its wires and marks the wire
        of a path found; any other pin defers to its block. */
    bool VfindSignalPath(VGUIConnectivityComponent* target, bool mark, int32_t pass);

    void VsetPosition(int32_t x, int32_t y);
    void VsetSize(int32_t width, int32_t height);
    void VapplyOrientationSize();
    void VsetOrientation(int32_t newOrientation) noexcept { orientation = newOrientation; }
    int32_t VgetOrientation() const noexcept { return orientation; }
    int32_t VgetX() const noexcept { return x; }
    int32_t VgetY() const noexcept { return y; }
    int32_t VgetWidth() const noexcept { return width; }
    int32_t VgetHeight() const noexcept { return height; }
    juce::Rectangle<int32_t> VgetPinBounds() const noexcept { return { x, y, width, height }; }
    /** Block position plus pin position; (0, 0) without a block. */
    void VgetContainerPosition(int32_t& containerX, int32_t& containerY) const;

    /** LBL, else BLBL; empty without a point. */
    juce::String VgetLabel() const;
    /** The point; null when the model is not one (or is gone). */
    VIO* VgetIOModel() const noexcept;
    int32_t VgetIndex() const noexcept;
    int32_t VgetDirection();
    /** The COMP_ID of the point's block and the point's number; 0 and 0 without a point. */
    void VgetConnectionAddress(uint16_t& componentID, int32_t& number) const;
    /** The block that owns the pin; null when the owner is none. */
    VGUIConnectivityComponent* VgetBlock() const noexcept;

    void VaddIOListener(VGUIIOListener* listener);
    void VremoveIOListener(VGUIIOListener* listener);

    /** The pin's place in a running pin drag: its index minus that of the first dragged pin of its side. Kept
        by the view, not the point, since only the drag reads it. */
    void VsetDragOffset(int32_t offset) noexcept { dragOffset = offset; }
    int32_t VgetDragOffset() const noexcept { return dragOffset; }

    bool VisDropHighlighted() const noexcept { return dropHighlight; }
    void VsetDropHighlight(bool highlight);

    // The pin drag, shared by every pin: the pins it carries (the payload) and the pins highlighted as targets.
    static std::vector<VGUIIO*>& VgetDraggedPins() noexcept;
    static const std::vector<VGUIIO*>& VgetDropTargets() noexcept;
    static bool VisPinDragRunning() noexcept;

    // juce::Component
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    /** The right and bottom edges count. */
    bool hitTest(int x, int y) override;
    /** Red: the kinds of pins draw their symbols instead. */
    void paint(juce::Graphics& g) override;

    // VDragAndDropContainer
    void dragOperationEnded(const juce::DragAndDropTarget::SourceDetails& details) override;

    // juce::DragAndDropTarget
    bool isInterestedInDragSource(const SourceDetails& details) override;
    void itemDragExit(const SourceDetails& details) override;
    void itemDropped(const SourceDetails& details) override;

protected:
    /** The pin the display finds at a display position for this pin (VIOFindAtPosition through the pin's
        listeners); null when none answers with one. */
    VGUIIO* VfindIOAtContainerPosition(int32_t containerX, int32_t containerY);

private:
    /** The pin of the target's block that the dragged pin lands on: this pin for offset 0, else the pin at this
        pin's number plus the offset on this pin's side. */
    VGUIIO* vfindPartner(const VGUIIO& dragged) const;
    VPinConnectionRules::PinType vpinType() const;
    void vclearDropHighlights();
    template <typename Call>
    void vcallIOListeners(Call&& call);
    /** The wire view of a link that starts here, made, attached and shown in the editor; null without one. */
    VGUILink* vcreateWire(VLink* link, std::vector<std::unique_ptr<VGUILink>>& wires);
    void vdeleteWireOf(VLink* link, std::vector<std::unique_ptr<VGUILink>>& wires);
    /** The block view that owns the pin; null when the owner is none. */
    VGUIComponent* vgetOwnerView();
    /** Every wire of the pin as it is now: leaving, then arriving. */
    std::vector<VGUILink*> vgetAllWires() const;

    /** The model as a point, cast once (VgetIOModel). */
    VIO* const ioModel;
    int32_t width = 15;
    int32_t height = 10;
    int32_t x = 0;
    int32_t y = 0;
    int32_t orientation = 0;
    VLeanListenerList<VGUIIOListener> ioListeners;
    bool dropHighlight = false;
    int32_t direction = 99;
    int32_t dragOffset = 0;
    std::vector<std::unique_ptr<VGUILink>> outputWires;
    VGUILink* inputWire = nullptr;
    std::vector<std::unique_ptr<VGUILink>> inOutSourceWires;
    juce::Array<VGUILink*> inOutDestinationWires;
    VComponent* cachedOwner = nullptr;
    VGUIComponent* ownerView = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUIIO)
};
