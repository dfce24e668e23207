#pragma once

#include "ui/kit/VGUIComponent.h"
#include "ui/kit/VGUIThumb.h"
#include "ui/schematic/VLinkRoute.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class VEditingDisplay;
class VGUIConnectivityComponent;
class VGUIIO;
class VLink;

/** The view of one link of a schematic: an orthogonal wire from the attachment point of its source pin to that
    of its destination pin, on the 10 px grid. It owns the route (VLinkRoute), computes it when the wire is new
    or its ends moved in a way that needs it, keeps hand-made bends, follows moving blocks, writes the route into
    the model link (which saves it with the project) and reads it back. In an editor it is hit, selected as a
    whole or by corners, bent by dragging a segment or a corner, highlighted and deleted.

    A plain component bounded by its route's box plus 5 px, stroking its own path; its local coordinates are the
    display's moved by that box's corner. Made by the object factory with its source pin as owner and owned by
    that pin; a child of the display, always on top; its bend handles are children of the display and owned by
    the wire. Message thread only. */
class VGUILink : public VGUIComponent,
                 public juce::Component
{
public:
    /** The margin around the route's box that the component covers, so that strokes and hits near the box's
        edge stay inside it. */
    static constexpr int32_t boundsMargin = 5;

    explicit VGUILink(VComponent* modelToShow);
    /** Deletes the bend handles; the wire must have been detached from its pins. */
    ~VGUILink() override;

    /** Joining or leaving a display changes the wires the others keep beside (VSchematicChildren). */
    void parentHierarchyChanged() override;

    /** Stroke only (black, 1 px), clickable, always on top; the route and every flag cleared, both blocks
        forgotten, the link's ends copied; then the view root's initialisation. */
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
    /** Reads the link, routes a wire never routed, builds the path. */
    void VshowInDisplay() override;
    void VremoveFromDisplay() override;
    /** Both ends follow their pins; the path is rebuilt when neither could. */
    void VrefreshBounds() override;
    /** The display of the pin that holds the wire, asked once and remembered. */
    VComponent* VgetOwnerComponent() override;
    /** Named by the pin that made the wire, its owner: the wire asks it for the editor in place of casting. */
    void VsetOwnerPin(VGUIIO& pin) noexcept { ownerPin = &pin; }

    /** Deselecting clears the corner flags; in an editor the bend handles are made for a selected wire and
        deleted otherwise. */
    void VsetSelected(bool selected) override;
    void VgetSelectionBounds(int32_t& minX, int32_t& minY, int32_t& maxRight, int32_t& maxBottom,
                             int32_t& maxGrowWidth, int32_t& maxGrowHeight, int32_t& minGrowWidth,
                             int32_t& minGrowHeight) override;
    bool VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside) override;
    void VbeginMove() override;
    void VendMove() override;
    void VapplyMove(int32_t dx, int32_t dy, int32_t dw, int32_t dh, bool apply) override;
    /** The bend handles: press, release and drags of the selection. */
    void VperformThumbAction(int32_t thumbType, int32_t action, double dx, double dy, int32_t user) override;
    /** "Delete" in design mode when the wire is editable. */
    bool VaddPopupItems(juce::PopupMenu& menu) override;
    void VperformPopupAction(int32_t itemId) override;
    /** Writes the route into the model link. */
    void VupdateSizePositionToDataModel() override;
    /** Reads the ends and the route from the model link. */
    void VobtainDataFromModel() override;
    /** Detaches the wire from both pins. */
    void VdisconnectGUILinks() override;

    /** Finds both block views among the editor's children and attaches the wire to the destination pin; false
        (with a diagnostic) without an editor or when the destination pin is missing or of no connectable kind. */
    virtual bool VreConnectGUILinks();
    /** Red 4 px while marked (a loop, a path), black 1 px otherwise; the kinds of wires choose their own. */
    virtual void VsetHighlighted(bool on);
    bool VisHighlighted() const noexcept { return highlighted; }
    /** The drawn path from the route, and the component's bounds with it. */
    virtual void VrebuildPath();

    /** Routes the wire between its blocks and writes the route into the link. */
    void computeRoute();
    bool VcheckRerouteNeeded();
    /** A block has come to stand where it is now (dropped or moved there by the user): when the wire's route runs
        through it or along its edge and it is neither of the wire's own blocks, the wire is routed again round the
        blocks, as a stored route through a block is when shown, and the new route written to its link. True when
        it was routed again. */
    bool VrouteAgainAround(const VGUIConnectivityComponent& block);
    bool VfollowSourcePoint();
    bool VfollowDestinationPoint();
    /** A step of a block move: the moving ends follow their pins with the indexes the move began with. */
    void VfollowMovedEndPoints();
    void VsetSourceMoving(bool moving);
    void VsetDestinationMoving(bool moving);
    bool VisSourceMoving() const noexcept { return sourceMoving; }
    bool VisDestinationMoving() const noexcept { return destinationMoving; }
    void VsetCornerFlags(bool flagged) noexcept { route.VsetCornerFlags(flagged); }
    /** A pin going away tells the wires it does not own: the wire no longer reaches that end. */
    void VforgetSourceBlock() noexcept { sourceBlock = nullptr; }
    void VforgetDestinationBlock() noexcept { destinationBlock = nullptr; }
    /** The model link is deleted by the point it starts at. */
    void VdetachFromModelPoints();
    int32_t VgetSourcePointIndex();
    int32_t VgetDestinationPointIndex();
    bool VinsertBend(int32_t pressX, int32_t pressY, int32_t targetX, int32_t targetY);
    bool VsimplifyRoute();

    bool VusesSourceColumn(int32_t x) const noexcept { return route.VusesSourceColumn(x); }
    bool VusesDestinationColumn(int32_t x) const noexcept { return route.VusesDestinationColumn(x); }
    bool VusesSourceRow(int32_t y) const noexcept { return route.VusesSourceRow(y); }
    bool VusesDestinationRow(int32_t y) const noexcept { return route.VusesDestinationRow(y); }

    /** The chosen popup item of a wire that may be gone by then. */
    static void VpopupMenuCallback(int result, VGUILink* wire);

    const VLinkRoute& VgetRoute() const noexcept { return route; }
    VLink* VgetLinkModel() const noexcept;
    VGUIConnectivityComponent* VgetSourceBlock() const noexcept { return sourceBlock; }
    VGUIConnectivityComponent* VgetDestinationBlock() const noexcept { return destinationBlock; }
    void VsetSourceBlock(VGUIConnectivityComponent* block) noexcept { sourceBlock = block; }
    bool VisWholeSelected() const noexcept { return wholeSelected; }
    int32_t VgetLinkKind() const noexcept { return linkKind; }
    juce::Colour VgetStrokeColour() const noexcept { return strokeColour; }
    float VgetStrokeThickness() const noexcept { return strokeThickness; }
    const juce::Path& VgetDisplayPath() const noexcept { return displayPath; }
    VGUIThumb* VgetBendThumb(int32_t corner) const noexcept;

    void vsetThumbVisible(bool show);
    void vshowBendThumbs(bool show);
    void vupdateBendThumbs();

    // juce::Component
    bool hitTest(int x, int y) override;
    void mouseDown(const juce::MouseEvent& event) override;
    void mouseDrag(const juce::MouseEvent& event) override;
    void mouseUp(const juce::MouseEvent& event) override;
    void paint(juce::Graphics& g) override;

protected:
    /** The stroke the wire kinds set: colour and thickness. */
    void VsetStroke(juce::Colour colour, float thickness);
    /** A path (in display coordinates) that a wire kind draws instead of its route; the component's bounds
        follow it. */
    void VsetDisplayPath(const juce::Path& path);

    /** The display as an editor; null elsewhere. */
    VEditingDisplay* vgetEditor();

private:
    /** Whether this wire is the one a bend can be dragged out of: the only wire selected in an editor. */
    bool visOnlySelectedWireInEditor();
    /** The destination pin at that index lets go of the wire, and the wire of its destination block. */
    void vdetachDestination(int32_t heldIndex);
    void vdeleteThumbs();
    void vmakeThumbs();
    /** The straight runs of the path that meet the clip, as hairlines: the scale of the paint is below 1. */
    void vpaintHairlineRuns(juce::Graphics& g, juce::Point<float> shift, juce::Rectangle<float> clip) const;
    void vreadIndexesFromModel();
    /** The display keeps the wires that follow moving blocks: this one while either end moves. */
    void vtellMoving();
    /** The component that holds the display's blocks: the wire's parent, or (for a new wire, routed before the
        display takes it) the editor's. */
    const juce::Component* vgetDisplayComponent();
    /** The bounds of the display's blocks other than the wire's own two, which its route keeps out of: at least
        those that may meet the area, in the order of the display's children, and `every` set when they are all
        of them. An editor whose blocks stand still while it shows many wires (a rebuild, a paste) answers from its
        index; any other display is walked, and gives them all. With `onRouteOnly`, only those whose components
        meet a run of the route (a cheap test before each block is looked at). */
    std::vector<juce::Rectangle<int32_t>> vgetForeignBlocksNear(juce::Rectangle<int32_t> area, bool& every,
                                                                bool onRouteOnly = false);
    /** The box of the points, its edges on the outermost ones. */
    static juce::Rectangle<int32_t> vboxOf(const juce::Array<juce::Point<int32_t>>& points);
    /** The straight runs of the display's other wires whose routes meet the area, which a way round the blocks
        keeps beside. */
    std::vector<juce::Line<int32_t>> vgetOtherWireRuns(juce::Rectangle<int32_t> area);
    /** Both as the router asks for them, when it searches: a moving wire routes again only now and then, and a
        new one goes round blocks only where its lanes meet one. */
    VLinkRoute::Surroundings vsurroundings();

    /** The model as a link, cast once (VgetLinkModel). */
    VLink* const linkModel;
    VGUIConnectivityComponent* sourceBlock = nullptr;
    VGUIConnectivityComponent* destinationBlock = nullptr;
    bool wholeSelected = false;
    int32_t linkKind = 0; // B
    uint16_t sourceID = 0;
    uint16_t destinationID = 0;
    int32_t sourceIndex = 0;
    int32_t destinationIndex = 0;
    bool sourceMoving = false;
    bool destinationMoving = false;
    // The handles of a selected wire's corners, made when a wire is first selected in an editor: most wires of
    // a site never are.
    using BendThumbs = std::array<std::unique_ptr<VGUIThumb>, VLinkRoute::maxCorners>;
    std::unique_ptr<BendThumbs> bendThumbs;
    VLinkRoute route;
    int32_t moveSourceIndex = 0;
    int32_t moveDestinationIndex = 0;
    bool highlighted = false;
    juce::Colour strokeColour { 0xFF000000 };
    float strokeThickness = 1.0f;
    juce::Path displayPath;      // in display coordinates
    juce::Point<int32_t> origin; // the component's top left in the display
    VComponent* cachedOwner = nullptr;
    VGUIIO* ownerPin = nullptr;
    // The owner cast to an editor, for the owner it was cast from: the cast is asked for at every wire shown.
    VComponent* editorOwner = nullptr;
    VEditingDisplay* cachedEditor = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VGUILink)
};
