#include "ui/schematic/VGUILink.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"
#include "model/VBaseContainer.h"
#include "model/VIO.h"
#include "model/VLink.h"
#include "ui/kit/VDrawingDetail.h"
#include "ui/kit/VEditingDisplay.h"
#include "ui/schematic/VBlockAvoidingRouter.h"
#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUIIO.h"
#include "ui/schematic/VSchematicChildren.h"

#include <algorithm>

namespace
{
// One mouse in the process: a corner or bend drag under way, and whether the last left press hit a corner.
bool vbendDragActive = false;
bool vcornerPressed = false;

constexpr int32_t vdeleteItemID = 30;
constexpr int32_t vdeleteTextID = 89; // "Delete"
constexpr int32_t vbendThumbType = 6;
constexpr int32_t vbendThumbSize = 8;
const juce::Colour vhighlightColour { 0xFFFF0000 };
const juce::Colour vplainColour { 0xFF000000 };

juce::Point<int32_t> vwholePixels(juce::Point<float> point)
{
    return { juce::roundToInt(point.x), juce::roundToInt(point.y) };
}
} // namespace

VGUILink::VGUILink(VComponent* modelToShow)
    : VGUIComponent(modelToShow), linkModel(dynamic_cast<VLink*>(modelToShow))
{
}

VGUILink::~VGUILink()
{
    VSchematicChildren::VnoteWireChange(*this, true);
    // Never left in a pin's list once gone.
    VdisconnectGUILinks();
    vdeleteThumbs();
}

void VGUILink::parentHierarchyChanged()
{
    VSchematicChildren::VnoteWireChange(*this, false);
    juce::Component::parentHierarchyChanged();
}

VLink* VGUILink::VgetLinkModel() const noexcept
{
    // The model is set once, at construction, and only ever dropped: the cast made then holds while it is there.
    return VgetDataModel() != nullptr ? linkModel : nullptr;
}

void VGUILink::VobjectInitialize()
{
    strokeColour = vplainColour;
    strokeThickness = 1.0f;
    highlighted = false;
    setInterceptsMouseClicks(true, false);
    setAlwaysOnTop(true);
    // The path stays inside the bounds, and a display holds thousands of wires: unclipped, a wire's paint spares
    // the display the walk over all the wires above it that every clipped child costs.
    setPaintingIsUnclipped(true);
    sourceMoving = false;
    destinationMoving = false;
    wholeSelected = false;
    linkKind = 0;
    route.Vclear();
    vdeleteThumbs();
    sourceBlock = nullptr;
    destinationBlock = nullptr;
    cachedOwner = nullptr;
    editorOwner = nullptr;
    cachedEditor = nullptr;
    vreadIndexesFromModel();
    VGUIComponent::VobjectInitialize();
}

void VGUILink::vreadIndexesFromModel()
{
    const auto* link = VgetLinkModel();
    sourceID = link != nullptr ? link->VgetSourceID() : 0;
    sourceIndex = link != nullptr ? link->VgetSourceIndex() : 0;
    destinationID = link != nullptr ? link->VgetDestinationID() : 0;
    destinationIndex = link != nullptr ? link->VgetDestinationIndex() : 0;
}

void VGUILink::VobjectClone(VBaseObject*, bool) const {}

// --- notifiers -----------------------------------------------------------------------------------------------

void VGUILink::VtriggerContainerAutoSelectNewComponent(bool) {}
void VGUILink::VtriggerContainerMultiObjectUndo(bool) {}

void VGUILink::VtriggerContainerSelectOnly()
{
    route.VsetCornerFlags(true);
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
    VcallListeners([this](VGUIComponentListener& listener) { listener.VselectOnlyLink(this); });
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
}

void VGUILink::VtriggerContainerToggleSelection()
{
    route.VsetCornerFlags(! VisSelected());
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
    VcallListeners([this](VGUIComponentListener& listener) { listener.VtoggleLinkSelection(this); });
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
}

void VGUILink::VtriggerContainerBeginSelectionChange()
{
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
}

void VGUILink::VtriggerContainerAddToSelection()
{
    VcallListeners([this](VGUIComponentListener& listener) { listener.VaddLinkToSelection(this); });
}

void VGUILink::VtriggerContainerEndSelectionChange()
{
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
}

void VGUILink::VtriggerContainerDeselect()
{
    route.VsetCornerFlags(false);
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
    VcallListeners([this](VGUIComponentListener& listener) { listener.VdeselectLink(this); });
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
}

// --- display -------------------------------------------------------------------------------------------------

void VGUILink::VshowInDisplay()
{
    VobtainDataFromModel();
    // A stored route that runs through another block, or along its own between its stubs (one saved before the
    // blocks stood where they are, or before routes kept out of blocks), is routed again.
    bool every = false;
    if (route.VgetKind() != VLinkRoute::notRouted && sourceBlock != nullptr && destinationBlock != nullptr
        && (route.VcrossesBlocks(vgetForeignBlocksNear(vboxOf(route.VgetPolyline()), every, true))
            || route.VrunsAlongOwnBlocks(sourceBlock->VgetRoutingBounds(), destinationBlock->VgetRoutingBounds())))
        route.Vclear();
    if (route.VgetKind() == VLinkRoute::notRouted)
        computeRoute();
    VrebuildPath();
}

void VGUILink::VremoveFromDisplay() {}

void VGUILink::VrefreshBounds()
{
    const bool source = VfollowSourcePoint();
    const bool destination = VfollowDestinationPoint();
    if (! source && ! destination)
        VrebuildPath();
}

VComponent* VGUILink::VgetOwnerComponent()
{
    if (cachedOwner == nullptr)
    {
        if (ownerPin != nullptr)
            cachedOwner = ownerPin->VgetOwnerComponent();
        else if (auto* pin = dynamic_cast<VGUIComponent*>(VgetOwner()))
            cachedOwner = pin->VgetOwnerComponent();
    }
    return cachedOwner;
}

VEditingDisplay* VGUILink::vgetEditor()
{
    // The pin has it from its block, which cast it once for all of its pins and wires.
    if (ownerPin != nullptr)
        return ownerPin->VgetEditor();
    if (auto* display = VgetOwnerComponent(); display != editorOwner)
    {
        editorOwner = display;
        cachedEditor = dynamic_cast<VEditingDisplay*>(display);
    }
    return cachedEditor;
}

bool VGUILink::visOnlySelectedWireInEditor()
{
    auto* editor = vgetEditor();
    return editor != nullptr && VisSelected() && editor->VgetSelectedLinkCount() == 1;
}

// --- model ---------------------------------------------------------------------------------------------------

void VGUILink::VobtainDataFromModel()
{
    const auto* link = VgetLinkModel();
    if (link == nullptr)
        return;
    vreadIndexesFromModel();
    linkKind = link->VgetLinkKind();
    route.VreadFromLink(*link);
}

void VGUILink::VupdateSizePositionToDataModel()
{
    if (auto* link = VgetLinkModel())
    {
        route.VwriteToLink(*link);
        link->VsetLinkKind(linkKind);
    }
}

int32_t VGUILink::VgetSourcePointIndex()
{
    if (const auto* link = VgetLinkModel())
        sourceIndex = link->VgetSourceIndex();
    return sourceIndex;
}

int32_t VGUILink::VgetDestinationPointIndex()
{
    if (const auto* link = VgetLinkModel())
        destinationIndex = link->VgetDestinationIndex();
    return destinationIndex;
}

// --- routing -------------------------------------------------------------------------------------------------

void VGUILink::computeRoute()
{
    if (sourceBlock == nullptr || destinationBlock == nullptr)
        return;
    if (route.computeRoute(sourceBlock, destinationBlock, linkKind, VgetSourcePointIndex(),
                           VgetDestinationPointIndex(), vsurroundings()))
        VupdateSizePositionToDataModel();
}

bool VGUILink::VcheckRerouteNeeded()
{
    return route.VcheckRerouteNeeded();
}

bool VGUILink::VrouteAgainAround(const VGUIConnectivityComponent& block)
{
    if (&block == sourceBlock || &block == destinationBlock || sourceBlock == nullptr || destinationBlock == nullptr
        || route.VgetKind() == VLinkRoute::notRouted)
        return false;
    const juce::Rectangle<int32_t> standing[] = { block.VgetRoutingBounds() };
    if (! route.VcrossesBlocks(standing))
        return false;
    route.Vclear();
    computeRoute();
    VrebuildPath();
    VupdateSizePositionToDataModel();
    return true;
}

bool VGUILink::VfollowSourcePoint()
{
    if (sourceBlock == nullptr
        || ! route.VfollowSourcePoint(sourceBlock, destinationBlock, linkKind, VgetSourcePointIndex(),
                                      VgetDestinationPointIndex(), vsurroundings()))
        return false;
    VrebuildPath();
    VupdateSizePositionToDataModel();
    return true;
}

bool VGUILink::VfollowDestinationPoint()
{
    if (destinationBlock == nullptr
        || ! route.VfollowDestinationPoint(sourceBlock, destinationBlock, linkKind, VgetSourcePointIndex(),
                                           VgetDestinationPointIndex(), vsurroundings()))
        return false;
    VrebuildPath();
    VupdateSizePositionToDataModel();
    return true;
}

void VGUILink::VfollowMovedEndPoints()
{
    if (route.VfollowMovedEndPoints(sourceBlock, destinationBlock, sourceMoving && sourceBlock != nullptr,
                                    destinationMoving && destinationBlock != nullptr, linkKind, moveSourceIndex,
                                    moveDestinationIndex, vsurroundings()))
        VrebuildPath();
}

const juce::Component* VGUILink::vgetDisplayComponent()
{
    if (const auto* parent = getParentComponent())
        return parent;
    auto* editor = vgetEditor();
    return editor != nullptr ? &editor->VgetEditingComponent() : nullptr;
}

std::vector<juce::Rectangle<int32_t>> VGUILink::vgetForeignBlocksNear(juce::Rectangle<int32_t> area, bool& every,
                                                                      bool onRouteOnly)
{
    std::vector<juce::Rectangle<int32_t>> blocks;
    every = true;
    const auto* display = vgetDisplayComponent();
    if (display == nullptr)
        return blocks;
    const auto points = route.VgetPolyline();
    // A block the route's box misses meets none of its runs: most of a large display's blocks are passed over
    // with four comparisons.
    auto topLeft = points.isEmpty() ? juce::Point<int32_t>() : points.getReference(0);
    auto bottomRight = topLeft;
    for (const auto& point : points)
    {
        topLeft = { std::min(topLeft.x, point.x), std::min(topLeft.y, point.y) };
        bottomRight = { std::max(bottomRight.x, point.x), std::max(bottomRight.y, point.y) };
    }
    const auto meetsRoute = [&points, topLeft, bottomRight](juce::Rectangle<int32_t> bounds) {
        // (the box's diagonal touches a block where the box does)
        if (! VBlockAvoidingRouter::VsegmentTouches(topLeft, bottomRight, bounds))
            return false;
        for (int32_t index = 1; index < points.size(); ++index)
            if (VBlockAvoidingRouter::VsegmentTouches(points.getReference(index - 1), points.getReference(index),
                                                      bounds))
                return true;
        return false;
    };
    const auto take = [&](const VGUIConnectivityComponent& block) {
        if ((! onRouteOnly || meetsRoute(block.getBounds().expanded(1))) && &block != sourceBlock
            && &block != destinationBlock)
            blocks.push_back(block.VgetRoutingBounds());
    };
    // An editor that shows many wires while its blocks stand still knows the few blocks near an area.
    std::vector<const VGUIConnectivityComponent*> nearby;
    if (auto* editor = vgetEditor();
        editor != nullptr && &editor->VgetEditingComponent() == display && editor->VfindBlocksMeeting(area, nearby, every))
    {
        for (const auto* block : nearby)
            take(*block);
        return blocks;
    }
    for (const auto* block : VSchematicChildren::VofDisplay(*display).blocks)
        take(*block);
    return blocks;
}

juce::Rectangle<int32_t> VGUILink::vboxOf(const juce::Array<juce::Point<int32_t>>& points)
{
    // By hand: JUCE's union of rectangles leaves out those of no size, as the box of one point is.
    auto topLeft = points.getFirst();
    auto bottomRight = topLeft;
    for (const auto& point : points)
    {
        topLeft = { std::min(topLeft.x, point.x), std::min(topLeft.y, point.y) };
        bottomRight = { std::max(bottomRight.x, point.x), std::max(bottomRight.y, point.y) };
    }
    return juce::Rectangle<int32_t>::leftTopRightBottom(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

VLinkRoute::Surroundings VGUILink::vsurroundings()
{
    return { [this](juce::Rectangle<int32_t> area, bool& every) { return vgetForeignBlocksNear(area, every); },
             [this](juce::Rectangle<int32_t> area) { return vgetOtherWireRuns(area); } };
}

std::vector<juce::Line<int32_t>> VGUILink::vgetOtherWireRuns(juce::Rectangle<int32_t> area)
{
    std::vector<juce::Line<int32_t>> runs;
    if (const auto* display = vgetDisplayComponent())
        for (const auto* wire : VSchematicChildren::VwiresNear(*display, area))
            if (wire != this && wire->route.VgetKind() != VLinkRoute::notRouted)
                wire->route.VappendRunsMeeting(area, runs);
    return runs;
}

void VGUILink::VsetSourceMoving(bool moving)
{
    sourceMoving = moving;
    vtellMoving();
}

void VGUILink::VsetDestinationMoving(bool moving)
{
    destinationMoving = moving;
    vtellMoving();
}

void VGUILink::vtellMoving()
{
    const bool follows = sourceMoving || destinationMoving;
    VcallListeners([this, follows](VGUIComponentListener& listener) {
        if (follows)
            listener.VaddMovingLink(this);
        else
            listener.VremoveMovingLink(this);
    });
}

bool VGUILink::VinsertBend(int32_t pressX, int32_t pressY, int32_t targetX, int32_t targetY)
{
    return route.VinsertBend(pressX, pressY, targetX, targetY);
}

bool VGUILink::VsimplifyRoute()
{
    return route.VsimplifyRoute();
}

void VGUILink::VrebuildPath()
{
    VSchematicChildren::VnoteWireRouted(*this);
    VsetDisplayPath(route.VcreatePath());
    if (vbendDragActive || vcornerPressed)
        vupdateBendThumbs();
}

void VGUILink::VsetDisplayPath(const juce::Path& path)
{
    displayPath = path;
    const auto box = displayPath.getBounds().getSmallestIntegerContainer().expanded(boundsMargin);
    origin = box.getPosition();
    setBounds(box);
    repaint();
}

// --- attaching -----------------------------------------------------------------------------------------------

namespace
{
VGUIConnectivityComponent* vfindBlockView(const VEditingDisplay& editor, uint16_t compID)
{
    return dynamic_cast<VGUIConnectivityComponent*>(editor.VgetEditingContainer().VgetChildByCompID(compID));
}
} // namespace

bool VGUILink::VreConnectGUILinks()
{
    auto* editor = vgetEditor();
    if (editor == nullptr)
    {
        VDEBUG_LOG(debug, "VGUILink::VreConnectGUILinks: Error connecting GUI link. No editor found!");
        return false;
    }
    if (const auto* link = VgetLinkModel())
        sourceID = link->VgetSourceID();
    if (sourceID != 0)
        if (auto* block = vfindBlockView(*editor, sourceID))
        {
            if (sourceBlock != nullptr && sourceBlock != block)
                VDEBUG_LOG(debug, "VGUILink::VreConnectGUILinks: Reconnecting with a different source object");
            sourceBlock = block;
        }

    if (const auto* link = VgetLinkModel())
        destinationID = link->VgetDestinationID();
    auto* block = vfindBlockView(*editor, destinationID);
    if (block == nullptr)
        return true;
    if (destinationBlock != nullptr && destinationBlock != block)
        VDEBUG_LOG(debug, "VGUILink::VreConnectGUILinks: Reconnecting with a different destination object");
    // An end that moves lets go of the pin that holds it first: that pin would keep a pointer to the wire.
    const auto heldIndex = destinationIndex;
    if (destinationBlock != nullptr && (destinationBlock != block || VgetDestinationPointIndex() != heldIndex))
        vdetachDestination(heldIndex);
    auto* pin = block->VgetInputPoint(VgetDestinationPointIndex());
    if (pin == nullptr)
    {
        VDEBUG_LOG(debug, "VGUILink::VreConnectGUILinks: Input point index Not found for ID :" + juce::String(destinationID));
        return false;
    }
    switch (pin->VgetDirection())
    {
        case VIO::input: block->VconnectInputPoint(destinationIndex, this); break;
        case VIO::inOut: block->VconnectInOutDestPoint(destinationIndex, this); break;
        default:
            VDEBUG_LOG(debug, "VGUILink::VreConnectGUILinks: Invlid type. Error connecting inputs for destination ID :"
                                  + juce::String(destinationID));
            return false;
    }
    // The wire reaches only a pin that holds it: an input keeps the wire it has, and a wire it does not hold
    // would never hear of the pin going.
    if (pin->VgetInputLinkView() != this && ! pin->VgetInOutDestLinkViews().contains(this))
    {
        VDEBUG_LOG(debug, "VGUILink::VreConnectGUILinks: Error connecting inputs for destination object :"
                              + juce::String(destinationID));
        return false;
    }
    destinationBlock = block;
    return true;
}

void VGUILink::vdetachDestination(int32_t heldIndex)
{
    if (destinationBlock == nullptr)
        return;
    if (linkKind == 0)
        destinationBlock->VdisconnectInputPoint(heldIndex, this);
    else
        destinationBlock->VdisconnectInOutDestPoint(heldIndex, this);
    destinationBlock = nullptr;
}

void VGUILink::VdisconnectGUILinks()
{
    if (destinationBlock != nullptr)
    {
        vdetachDestination(destinationIndex);
        destinationID = 0;
        destinationIndex = 0;
    }
    if (sourceBlock != nullptr)
    {
        if (linkKind == 0)
            sourceBlock->VdisconnectOutputPoint(sourceIndex, this);
        else
            sourceBlock->VdisconnectInOutSourcePoint(sourceIndex, this);
        sourceID = 0;
        sourceIndex = 0;
        sourceBlock = nullptr;
    }
}

void VGUILink::VdetachFromModelPoints()
{
    auto* link = VgetLinkModel();
    if (sourceBlock == nullptr || link == nullptr)
        return;
    auto* pin = linkKind == 0 ? sourceBlock->VgetOutputPoint(sourceIndex) : sourceBlock->VgetInputPoint(sourceIndex);
    if (pin == nullptr)
        return;
    // The point tells its pin, which deletes this wire: nothing of it may be touched afterwards.
    if (linkKind == 0)
        pin->VdeleteOutputLink(link);
    else
        pin->VdeleteInOutLink(link);
}

// --- selection and moves -------------------------------------------------------------------------------------

void VGUILink::vdeleteThumbs()
{
    if (bendThumbs != nullptr)
        for (auto& thumb : *bendThumbs)
            thumb.reset(); // a component leaves its parent as it goes
}

void VGUILink::vmakeThumbs()
{
    auto* editor = vgetEditor();
    if (editor == nullptr)
        return;
    const auto& corners = route.VgetCorners();
    const auto& cornerFlags = route.VgetCornerFlags();
    if (bendThumbs == nullptr && route.VgetCornerCount() > 0)
        bendThumbs = std::make_unique<BendThumbs>();
    for (int32_t index = 0; index < route.VgetCornerCount(); ++index)
    {
        auto& thumb = (*bendThumbs)[static_cast<size_t>(index)];
        thumb = std::make_unique<VGUIThumb>(vbendThumbType, vhighlightColour, vbendThumbSize, vbendThumbSize, this);
        const auto corner = corners[static_cast<size_t>(index)];
        // On top before it is added: it goes straight to the end of the display's list.
        thumb->setAlwaysOnTop(true);
        editor->VgetEditingComponent().addAndMakeVisible(thumb.get());
        thumb->VsetPosition(corner.x - vbendThumbSize / 2, corner.y - vbendThumbSize / 2);
        thumb->setVisible(cornerFlags[static_cast<size_t>(index)]);
    }
}

void VGUILink::VsetSelected(bool shouldBeSelected)
{
    if (shouldBeSelected == VisSelected())
        return;
    VGUIComponent::VsetSelected(shouldBeSelected);
    if (! shouldBeSelected)
    {
        route.VsetCornerFlags(false);
        wholeSelected = false;
    }
    else
    {
        wholeSelected = route.VareAllCornersFlagged();
    }
    if (vgetEditor() != nullptr)
    {
        vdeleteThumbs();
        if (shouldBeSelected)
            vmakeThumbs();
    }
    repaint();
}

void VGUILink::vsetThumbVisible(bool show)
{
    if (vgetEditor() == nullptr)
        return;
    vdeleteThumbs();
    if (show)
        vmakeThumbs();
}

void VGUILink::vshowBendThumbs(bool show)
{
    if (bendThumbs == nullptr)
        return;
    const auto& cornerFlags = route.VgetCornerFlags();
    for (size_t index = 0; index < bendThumbs->size(); ++index)
        if (auto& thumb = (*bendThumbs)[index]; thumb != nullptr)
            thumb->setVisible(show && cornerFlags[index]);
}

void VGUILink::vupdateBendThumbs()
{
    if (bendThumbs == nullptr)
        return;
    const auto& corners = route.VgetCorners();
    const auto& cornerFlags = route.VgetCornerFlags();
    for (int32_t index = 0; index < VLinkRoute::maxCorners; ++index)
    {
        auto* thumb = (*bendThumbs)[static_cast<size_t>(index)].get();
        if (thumb == nullptr)
            continue;
        if (index >= route.VgetCornerCount())
        {
            thumb->setVisible(false);
            continue;
        }
        thumb->setVisible(cornerFlags[static_cast<size_t>(index)]);
        const auto corner = corners[static_cast<size_t>(index)];
        const juce::Rectangle<int> wanted(corner.x - vbendThumbSize / 2, corner.y - vbendThumbSize / 2, thumb->getWidth(),
                                          thumb->getHeight());
        if (thumb->getBounds() != wanted)
            thumb->VsetPosition(wanted.getX(), wanted.getY());
    }
}

VGUIThumb* VGUILink::VgetBendThumb(int32_t corner) const noexcept
{
    if (bendThumbs == nullptr || corner < 0 || corner >= VLinkRoute::maxCorners)
        return nullptr;
    return (*bendThumbs)[static_cast<size_t>(corner)].get();
}

void VGUILink::VgetSelectionBounds(int32_t& minX, int32_t& minY, int32_t& maxRight, int32_t& maxBottom, int32_t&,
                                   int32_t&, int32_t&, int32_t&)
{
    route.VgetSelectionBounds(sourceMoving, destinationMoving, minX, minY, maxRight, maxBottom);
}

bool VGUILink::VselectIfInRectangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, bool whollyInside)
{
    const bool hit = route.VselectIfInRectangle(x1, y1, x2, y2, whollyInside);
    if (hit)
        VcallListeners([this](VGUIComponentListener& listener) { listener.VaddLinkToSelection(this); });
    return hit;
}

void VGUILink::VbeginMove()
{
    vshowBendThumbs(false);
    moveSourceIndex = VgetSourcePointIndex();
    moveDestinationIndex = VgetDestinationPointIndex();
    route.VbeginMove();
}

void VGUILink::VapplyMove(int32_t dx, int32_t dy, int32_t, int32_t, bool apply)
{
    if (route.VapplyMove(dx, dy) && apply)
        VrebuildPath();
}

void VGUILink::VendMove()
{
    const bool changed = route.VendMove();
    if (auto* link = VgetLinkModel(); link != nullptr && changed)
        link->VsetModified(true);
    if (route.VsimplifyRoute())
        VrebuildPath();
    VupdateSizePositionToDataModel();
    vshowBendThumbs(true);
    vupdateBendThumbs();
}

void VGUILink::VperformThumbAction(int32_t, int32_t action, double dx, double dy, int32_t)
{
    switch (action)
    {
        case 0: VcallListeners([](VGUIComponentListener& listener) { listener.VbeginMoveSelection(); }); break;
        case 1: VcallListeners([](VGUIComponentListener& listener) { listener.VendMoveSelection(); }); break;
        case 2:
        {
            const auto offsetX = static_cast<int32_t>(dx);
            const auto offsetY = static_cast<int32_t>(dy);
            VcallListeners([=](VGUIComponentListener& listener) { listener.VmoveSelectionBy(offsetX, offsetY, 0, 0); });
            break;
        }
        default:
            VDEBUG_LOG(debug, "VGUILink->VperformThumbAction : Invalid Thumb action:" + juce::String(action));
            break;
    }
}

void VGUILink::VsetHighlighted(bool on)
{
    highlighted = on;
    VsetStroke(on ? vhighlightColour : vplainColour, on ? 4.0f : 1.0f);
}

void VGUILink::VsetStroke(juce::Colour colour, float thickness)
{
    strokeColour = colour;
    strokeThickness = thickness;
    repaint();
}

// --- popup ---------------------------------------------------------------------------------------------------

bool VGUILink::VaddPopupItems(juce::PopupMenu& menu)
{
    if (VgetDisplayMode() != 1 && VisEditable())
        menu.addItem(vdeleteItemID, vgetText(vdeleteTextID), true);
    return true;
}

void VGUILink::VperformPopupAction(int32_t itemId)
{
    if (itemId == vdeleteItemID)
        VcallListeners([](VGUIComponentListener& listener) { listener.VdeleteSelection(); });
    else
        VGUIComponent::VperformPopupAction(itemId);
}

void VGUILink::VpopupMenuCallback(int result, VGUILink* wire)
{
    if (wire != nullptr)
        wire->VperformPopupAction(result);
}

// --- mouse and paint -----------------------------------------------------------------------------------------

bool VGUILink::hitTest(int localX, int localY)
{
    const auto hit = route.VhitTest(juce::Point<int32_t>(localX, localY) + origin);
    if (! hit.onSegment)
        return false;
    const auto wanted = route.VgetHoverCursor(hit, visOnlySelectedWireInEditor(), wholeSelected);
    const auto hoverCursor = wanted == VLinkRoute::HoverCursor::bend   ? juce::MouseCursor::CopyingCursor
                        : wanted == VLinkRoute::HoverCursor::move ? juce::MouseCursor::UpDownLeftRightResizeCursor
                                                                  : juce::MouseCursor::NormalCursor;
    if (getMouseCursor() != juce::MouseCursor(hoverCursor))
    {
        setMouseCursor(hoverCursor);
        if (isVisible())
            updateMouseCursor();
    }
    return true;
}

void VGUILink::mouseDown(const juce::MouseEvent& event)
{
    if (event.mods.isRightButtonDown())
    {
        VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
        VcallListeners([this](VGUIComponentListener& listener) { listener.VselectOnlyLink(this); });
        VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
        VshowPopupMenu(this);
        return;
    }
    if (! event.mods.isLeftButtonDown())
        return;
    if (event.mods.isCtrlDown())
    {
        route.VsetCornerFlags(! VisSelected());
        VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
        VcallListeners([this](VGUIComponentListener& listener) { listener.VtoggleLinkSelection(this); });
        VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
        return;
    }
    const bool pressedCorner = route.VpressAt(vwholePixels(event.position) + origin);
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
    VcallListeners([this](VGUIComponentListener& listener) { listener.VselectOnlyLink(this); });
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
    if (pressedCorner)
    {
        vbendDragActive = true;
        vcornerPressed = true;
        VcallListeners([](VGUIComponentListener& listener) { listener.VbeginMoveSelection(); });
        vsetThumbVisible(true);
    }
}

void VGUILink::mouseDrag(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    const auto offset = vwholePixels(event.position - event.mouseDownPosition);
    if (vbendDragActive)
    {
        VcallListeners([offset](VGUIComponentListener& listener) { listener.VmoveSelectionBy(offset.x, offset.y, 0, 0); });
        return;
    }
    if (! route.VcanDragOutBend(offset, visOnlySelectedWireInEditor()))
        return;
    vbendDragActive = true;
    if (! route.VinsertBendFromPress(offset))
        return;
    VrebuildPath();
    vsetThumbVisible(true);
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginSelectionChange(); });
    VcallListeners([this](VGUIComponentListener& listener) { listener.VaddLinkToSelection(this); });
    VcallListeners([](VGUIComponentListener& listener) { listener.VendSelectionChange(); });
    VcallListeners([](VGUIComponentListener& listener) { listener.VbeginMoveSelection(); });
}

void VGUILink::mouseUp(const juce::MouseEvent& event)
{
    if (! event.mods.isLeftButtonDown())
        return;
    if (vbendDragActive)
    {
        vbendDragActive = false;
        VcallListeners([](VGUIComponentListener& listener) { listener.VendMoveSelection(); });
        route.VsetPressPoint({});
    }
    vcornerPressed = false;
}

void VGUILink::paint(juce::Graphics& g)
{
    // A wire's box can span the whole display while little of it is in view, and one stroked path is rasterised
    // over its whole box. So each element of the rounded path is drawn on its own, and only where it meets the
    // clip: the straight runs as rectangles, the rounded corners as small strokes. Half a pixel in, a 1 px run on
    // a grid line fills one pixel column instead of blurring over two. A stroke is rasterised over every line of
    // the clip it is given, so each corner is stroked inside a clip cut down to its own box: the pixels are the
    // same, and the cost no longer grows with the height of the wire's box on the screen.
    g.setColour(strokeColour);
    const auto shift = juce::Point<float>(0.5f - static_cast<float>(origin.x), 0.5f - static_cast<float>(origin.y));
    const auto clip = g.getClipBounds().toFloat().expanded(strokeThickness);
    const float half = strokeThickness / 2.0f;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const bool hairline = VgetStrokeDetail(scale) == VStrokeDetail::hairline;
    const juce::PathStrokeType stroke(hairline ? std::max(strokeThickness * scale, 1.0f) / scale : strokeThickness);
    const auto strokeWithin = [&g, &stroke, half](const juce::Path& piece, juce::Rectangle<float> box) {
        const juce::Graphics::ScopedSaveState state(g);
        if (g.reduceClipRegion(box.expanded(half + 1.0f).getSmallestIntegerContainer()))
            g.strokePath(piece, stroke);
    };
    const auto isStraight = [](juce::Point<float> from, juce::Point<float> to) { return from.x == to.x || from.y == to.y; };

    if (hairline)
        vpaintHairlineRuns(g, shift, clip);
    juce::Path::Iterator element(displayPath);
    juce::Point<float> last;
    while (element.next())
    {
        switch (element.elementType)
        {
            case juce::Path::Iterator::startNewSubPath: last = juce::Point<float>(element.x1, element.y1) + shift; break;
            case juce::Path::Iterator::lineTo:
            {
                const auto to = juce::Point<float>(element.x1, element.y1) + shift;
                const auto run = juce::Rectangle<float>(last, to);
                if (run.expanded(half).intersects(clip) && ! (hairline && isStraight(last, to)))
                {
                    if (isStraight(last, to))
                        g.fillRect(run.expanded(to.y == last.y ? 0.0f : half, to.x == last.x ? 0.0f : half));
                    else
                    {
                        juce::Path line;
                        line.startNewSubPath(last);
                        line.lineTo(to);
                        strokeWithin(line, run);
                    }
                }
                last = to;
                break;
            }
            case juce::Path::Iterator::quadraticTo:
            {
                const auto control = juce::Point<float>(element.x1, element.y1) + shift;
                const auto to = juce::Point<float>(element.x2, element.y2) + shift;
                const auto box = juce::Rectangle<float>(last, to).getUnion(juce::Rectangle<float>(control, control));
                if (! hairline && box.expanded(half).intersects(clip))
                {
                    juce::Path corner;
                    corner.startNewSubPath(last);
                    corner.quadraticTo(control, to);
                    strokeWithin(corner, box);
                }
                last = to;
                break;
            }
            case juce::Path::Iterator::cubicTo:
                last = juce::Point<float>(element.x3, element.y3) + shift;
                break;
            case juce::Path::Iterator::closePath: break;
        }
    }
}

void VGUILink::vpaintHairlineRuns(juce::Graphics& g, juce::Point<float> shift, juce::Rectangle<float> clip) const
{
    // Drawn at a scale where one unit is 1/256 of a pixel of the wire: a run one such unit across lands on the one
    // screen pixel under the run's centre line whatever the display's scale and offset, and fills it whole, so
    // that no pixel along the wire is blended. A thicker stroke keeps its width less one pixel on top of that.
    // A rounded corner is a chain of such dots along its curve, one per screen pixel of its length (stroking
    // each corner costs more than all the runs together once the whole schematic is in view), or its two legs
    // where its radius on the screen is too small to show the curve.
    constexpr float fine = 256.0f;
    const float scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Graphics::ScopedSaveState state(g);
    g.addTransform(juce::AffineTransform::scale(1.0f / fine));
    const int32_t across = 1 + juce::roundToInt((std::max(strokeThickness, 1.0f) - 1.0f) * fine);
    const auto fineOf = [](float value) { return juce::roundToInt(value * fine); };
    const float half = strokeThickness / 2.0f;
    const auto fillRun = [&g, &fineOf, across](juce::Point<float> a, juce::Point<float> b) {
        const auto from = juce::Point<int32_t>(fineOf(std::min(a.x, b.x)), fineOf(std::min(a.y, b.y)));
        const auto end = juce::Point<int32_t>(fineOf(std::max(a.x, b.x)), fineOf(std::max(a.y, b.y)));
        if (a.y == b.y)
            g.fillRect(from.x, from.y - across / 2, end.x - from.x, across);
        else
            g.fillRect(from.x - across / 2, from.y, across, end.y - from.y);
    };
    juce::Path::Iterator element(displayPath);
    juce::Point<float> last;
    while (element.next())
    {
        juce::Point<float> to;
        switch (element.elementType)
        {
            case juce::Path::Iterator::startNewSubPath:
            case juce::Path::Iterator::lineTo: to = juce::Point<float>(element.x1, element.y1) + shift; break;
            case juce::Path::Iterator::quadraticTo: to = juce::Point<float>(element.x2, element.y2) + shift; break;
            case juce::Path::Iterator::cubicTo: to = juce::Point<float>(element.x3, element.y3) + shift; break;
            case juce::Path::Iterator::closePath: continue;
        }
        if (element.elementType == juce::Path::Iterator::lineTo && (to.x == last.x || to.y == last.y)
            && juce::Rectangle<float>(last, to).expanded(half).intersects(clip))
        {
            fillRun(last, to);
        }
        else if (element.elementType == juce::Path::Iterator::quadraticTo)
        {
            const auto control = juce::Point<float>(element.x1, element.y1) + shift;
            const auto box = juce::Rectangle<float>(last, to).getUnion(juce::Rectangle<float>(control, control));
            const bool square = VgetCornerDetail(last.getDistanceFrom(control), scale) == VCornerDetail::square;
            if (box.expanded(half).intersects(clip) && square && (last.x == control.x || last.y == control.y)
                && (control.x == to.x || control.y == to.y))
            {
                fillRun(last, control);
                fillRun(control, to);
            }
            else if (box.expanded(half).intersects(clip))
            {
                const float length = (last.getDistanceFrom(control) + control.getDistanceFrom(to)) * scale;
                const int32_t dots = std::max(2, static_cast<int32_t>(std::ceil(length)) + 1);
                for (int32_t dot = 0; dot < dots; ++dot)
                {
                    const float t = static_cast<float>(dot) / static_cast<float>(dots - 1);
                    const auto point = last * ((1.0f - t) * (1.0f - t)) + control * (2.0f * t * (1.0f - t)) + to * (t * t);
                    g.fillRect(fineOf(point.x) - across / 2, fineOf(point.y) - across / 2, across, across);
                }
            }
        }
        last = to;
    }
}
