#include "model/VLink.h"
#include "model/VAttributeReader.h"

#include "boxes/VMessageBoxes.h"
#include "core/drawing/VDXFDrawing.h"
#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"
#include "model/VBaseContainer.h"
#include "model/VConnectivityComponent.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VIO.h"
#include "model/VPropertySet.h"
#include "model/VUndoableContainer.h"

namespace
{
const juce::Identifier vattributeKind { "B" };
const juce::Identifier vattributeSourceID { "SRCID" };
const juce::Identifier vattributeDestinationID { "DSTID" };
const juce::Identifier vattributeSourceIndex { "SRCIDX" };
const juce::Identifier vattributeDestinationIndex { "DSTIDX" };
const juce::Identifier vattributeStartX { "SX" };
const juce::Identifier vattributeStartY { "SY" };
const juce::Identifier vattributeEndX { "EX" };
const juce::Identifier vattributeEndY { "EY" };
const juce::Identifier vattributeRouteKind { "T" };
constexpr uint32_t vlinkColour = 0x000000u; // opaque black

int32_t vroutePointCountOf(int32_t kind) noexcept
{
    switch (kind)
    {
        case 2: return 2;
        case 3: return 4;
        case 4: return 6;
        default: return 0;
    }
}

juce::String vroutePointName(int32_t index, char axis)
{
    return "P" + juce::String(index) + juce::String::charToString(axis);
}
} // namespace

VLink::VLink() = default;
VLink::~VLink() = default;

void VLink::VobjectInitialize()
{
    linkKind = 0;
    sourceID = 0;
    destinationID = 0;
    sourceIndex = 0;
    destinationIndex = 0;
    start = {};
    end = {};
    routeKind = 0;
    routePointCount = 0;
    routePoints = {};
    routeEdited = false;
    sourceComponent = nullptr;
    destinationComponent = nullptr;
    VComponent::VobjectInitialize();
}

void VLink::VobjectClone(VBaseObject* target, bool deep) const
{
    VComponent::VobjectClone(target, deep);
    auto* link = dynamic_cast<VLink*>(target);
    if (link == nullptr)
        return;
    link->sourceID = sourceID;
    link->destinationID = destinationID;
    link->sourceIndex = sourceIndex;
    link->destinationIndex = destinationIndex;
    link->linkKind = linkKind;
    link->start = start;
    link->end = end;
    link->routePoints = routePoints;
    link->routeKind = routeKind;
    link->routePointCount = routePointCount;
    link->routeEdited = routeEdited;
}

bool VLink::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VComponent::VloadXMLAttribute(element))
        return false;

    linkKind = attributes.VreadInt(vattributeKind, 0);
    sourceID = static_cast<uint16_t>(attributes.VreadInt(vattributeSourceID, 0));
    destinationID = static_cast<uint16_t>(attributes.VreadInt(vattributeDestinationID, 0));
    sourceIndex = attributes.VreadInt(vattributeSourceIndex, 0);
    destinationIndex = attributes.VreadInt(vattributeDestinationIndex, 0);
    // The ends and the route's points are positions on the drawing, bounded as every position of a file is.
    constexpr const char* reader = "VLink::VloadXMLAttribute";
    start = { attributes.VreadCoordinate(vattributeStartX, reader), attributes.VreadCoordinate(vattributeStartY, reader) };
    end = { attributes.VreadCoordinate(vattributeEndX, reader), attributes.VreadCoordinate(vattributeEndY, reader) };
    VsetRouteKind(attributes.VreadInt(vattributeRouteKind, 0));

    static const std::array<std::pair<juce::Identifier, juce::Identifier>, routePointCapacity> routePointNames = [] {
        std::array<std::pair<juce::Identifier, juce::Identifier>, routePointCapacity> names;
        for (int32_t index = 0; index < routePointCapacity; ++index)
            names[static_cast<size_t>(index)] = { vroutePointName(index, 'X'), vroutePointName(index, 'Y') };
        return names;
    }();
    routeEdited = false;
    for (int32_t index = 0; index < routePointCapacity; ++index)
    {
        auto& point = routePoints[static_cast<size_t>(index)];
        const auto& [nameX, nameY] = routePointNames[static_cast<size_t>(index)];
        point = { attributes.VreadCoordinate(nameX, reader), attributes.VreadCoordinate(nameY, reader) };
        if (point.x != 0 || point.y != 0)
            routeEdited = true;
    }
    return true;
}

bool VLink::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VComponent::VwriteXMLAttribute(stream, a, b))
        return false;

    const std::pair<const char*, int32_t> values[] = {
        { "B", linkKind },   { "SRCID", sourceID }, { "DSTID", destinationID }, { "SRCIDX", sourceIndex },
        { "DSTIDX", destinationIndex }, { "SX", start.x }, { "SY", start.y }, { "EX", end.x },
        { "EY", end.y },     { "T", routeKind }
    };
    for (const auto& [name, value] : values)
        if (value != 0 && ! vwriteAttribute(stream, name, value))
            return false;

    // A route point is written by halves: a point at X 0 goes out with its Y alone.
    for (int32_t index = 0; index < routePointCapacity; ++index)
    {
        const auto& point = routePoints[static_cast<size_t>(index)];
        if (point.x != 0 && ! vwriteAttribute(stream, vroutePointName(index, 'X'), point.x))
            return false;
        if (point.y != 0 && ! vwriteAttribute(stream, vroutePointName(index, 'Y'), point.y))
            return false;
    }
    return true;
}

bool VLink::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    if (auto* source = VgetSourcePoint())
        set->VaddValue(vpropertySourceLabel, ! editingAllowed, source->VgetLabel());
    if (auto* destination = VgetDestinationPoint())
    {
        set->VaddValue(vpropertyDestinationLabel, ! editingAllowed, destination->VgetLabel());
        set->VaddValue(vpropertyLinkPropagateLabel, ! editingAllowed, juce::String());
    }
    return true;
}

bool VLink::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VComponent::VsetPropertyValue(propertyID, value))
        return true;

    const auto text = value.toString();
    juce::String errorText;
    const auto relabel = [&](VIO* point) {
        if (point == nullptr)
            return false;
        if (! point->VvalidateLabelChange(false, point, text, errorText))
        {
            vshowWarningBox(errorText);
            return false;
        }
        point->VapplyLabelChange(false, point, 0, text);
        point->VnotifyLabelChange(false, point, text);
        point->VsendChangeNotification();
        VsetModified(true);
        return true;
    };

    switch (propertyID)
    {
        case vpropertySourceLabel:
            return relabel(VgetSourcePoint());
        case vpropertyDestinationLabel:
            return relabel(VgetDestinationPoint());
        case vpropertyLinkPropagateLabel:
        {
            auto* source = VgetSourcePoint();
            auto* destination = VgetDestinationPoint();
            if (source == nullptr || destination == nullptr)
                return false;
            if (! source->VvalidateLabelChange(false, source, text, errorText)
                || ! destination->VvalidateLabelChange(true, destination, text, errorText))
            {
                vshowWarningBox(errorText);
                return false;
            }
            source->VapplyLabelChange(false, source, 0, text);
            source->VnotifyLabelChange(false, source, text);
            source->VsendChangeNotification();
            destination->VapplyLabelChange(true, destination, 0, text);
            destination->VnotifyLabelChange(true, destination, text);
            destination->VsendChangeNotification();
            VsetModified(true);
            return true;
        }
        default:
            return false;
    }
}

bool VLink::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                              int32_t* handle) const
{
    juce::ignoreUnused(origin, extent);
    // The link is drawn in its document's coordinates, whatever anchor its point was drawn at.
    const auto documentOrigin = drawing.VgetDocumentOrigin();
    const auto toDrawing = [documentOrigin](juce::Point<int32_t> point) {
        return juce::Point<int>(point.x + documentOrigin.x, documentOrigin.y - point.y);
    };

    juce::Array<juce::Point<int>> points;
    points.add(toDrawing(start));
    for (int32_t index = 0; index < routePointCount; ++index)
        points.add(toDrawing(routePoints[static_cast<size_t>(index)]));
    points.add(toDrawing(end));
    return drawing.VwritePolyline(handle, points, vlinkColour);
}

void VLink::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                         int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    VComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);
    added = true;
}

bool VLink::VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text, juce::String& errorText)
{
    juce::ignoreUnused(source);
    auto* destination = VgetDestinationPoint();
    return destination == nullptr || destination->VvalidateLabelChange(propagate, destination, text, errorText);
}

bool VLink::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    juce::ignoreUnused(source);
    auto* destination = VgetDestinationPoint();
    if (destination == nullptr)
        return true;
    if (! destination->VapplyLabelChange(propagate, destination, value, text))
        return false;
    destination->VsendChangeNotification();
    return true;
}

bool VLink::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    juce::ignoreUnused(source);
    auto* destination = VgetDestinationPoint();
    return destination == nullptr || destination->VnotifyLabelChange(propagate, destination, text);
}

VComponent* VLink::VgetContainingComponent() const
{
    auto* sourcePoint = dynamic_cast<VComponent*>(VgetOwner());
    if (sourcePoint == nullptr)
        return nullptr;
    // The point keeps its container once it is initialised, as its block does.
    if (auto* container = sourcePoint->VgetContainerReference())
        return container;
    return sourcePoint->VgetContainingComponent();
}

// --- attachment -------------------------------------------------------------------------------------------------

VBaseContainer* VLink::vgetContainer() const
{
    return dynamic_cast<VBaseContainer*>(VgetContainerReference());
}

VIO* VLink::vgetOwnerPoint() const
{
    return dynamic_cast<VIO*>(VgetOwner());
}

bool VLink::VinitializeNewLink(int32_t kind, uint16_t newSourceID, int32_t newSourceIndex, uint16_t newDestinationID,
                               int32_t newDestinationIndex)
{
    linkKind = kind;
    sourceID = newSourceID;
    sourceIndex = newSourceIndex;
    destinationID = newDestinationID;
    destinationIndex = newDestinationIndex;
    routeKind = 0;
    if (! VreConnectLinks())
    {
        VDEBUG_LOG(error, "VLink::VinitializeNewLink: Error connecting link! Abourt link add");
        return false;
    }
    return true;
}

bool VLink::VreConnectLinks()
{
    auto* container = vgetContainer();
    if (container == nullptr)
        return true;

    if (sourceID != 0)
    {
        if (auto* source = dynamic_cast<VConnectivityComponent*>(container->VgetChildByCompID(sourceID)))
        {
            if (sourceComponent != nullptr && sourceComponent != source)
                VDEBUG_LOG(error, "VLink::VreConnectLinks: Reconnecting with a different source object");
            sourceComponent = source;
        }
    }

    if (destinationID == 0)
        return true;
    auto* destination = dynamic_cast<VConnectivityComponent*>(container->VgetChildByCompID(destinationID));
    if (destination == nullptr)
        return true;
    if (destinationComponent != nullptr && destinationComponent != destination)
        VDEBUG_LOG(error, "VLink::VreConnectLinks: Reconnecting with a different destination object");

    auto* point = destination->VgetInputPoint(destinationIndex);
    if (point == nullptr)
    {
        VDEBUG_LOG(error, "VLink::VreConnectLinks: Cannot get point. Error connecting inputs for destination "
                          "object :"
                          + juce::String(destinationID));
        return false;
    }

    switch (point->VgetDirection())
    {
        case VIO::input:
            if (! destination->VconnectInputPoint(destinationIndex, this))
            {
                VDEBUG_LOG(error, "VLink::VreConnectLinks: Error connecting inputs for destination object :"
                                  + juce::String(destinationID));
                return false;
            }
            break;
        case VIO::inOut:
            if (! destination->VconnectInOutDestPoint(destinationIndex, this))
            {
                VDEBUG_LOG(error, "VLink::VreConnectLinks: Error connecting inout for destination object :"
                                  + juce::String(destinationID));
                return false;
            }
            break;
        default:
            VDEBUG_LOG(error, "VLink::VreConnectLinks: Invlid type. Error connecting inputs for destination object :"
                              + juce::String(destinationID));
            return false;
    }
    destinationComponent = destination;
    return true;
}

VIO* VLink::VreObtainSourceDestintaionIOObject()
{
    auto* container = vgetContainer();
    if (container == nullptr || sourceID == 0)
        return nullptr;
    auto* source = dynamic_cast<VConnectivityComponent*>(container->VgetChildByCompID(sourceID));
    if (source == nullptr)
    {
        VDEBUG_LOG(error, "VLink::VreObtainSourceDestintaionIOObject: Source Component Not found for ID :"
                          + juce::String(sourceID));
        return nullptr;
    }
    sourceComponent = source;
    auto* point = linkKind == 1 ? source->VgetInputPoint(sourceIndex) : source->VgetOutputPoint(sourceIndex);
    if (point != nullptr)
        VsetOwner(point);
    return point;
}

VIO* VLink::VgetSourcePoint() const
{
    if (sourceComponent == nullptr)
        return nullptr;
    return linkKind == 1 ? sourceComponent->VgetInputPoint(sourceIndex) : sourceComponent->VgetOutputPoint(sourceIndex);
}

VIO* VLink::VgetDestinationPoint() const
{
    return destinationComponent != nullptr ? destinationComponent->VgetInputPoint(destinationIndex) : nullptr;
}

void VLink::VdetachBeforeRemoval()
{
    vdisconnectDestination();
    vdisconnectSource();
}

void VLink::vdisconnectDestination()
{
    if (destinationComponent == nullptr)
        return;
    if (linkKind == 0)
        destinationComponent->VdisconnectInputPoint(destinationIndex, this);
    else
        destinationComponent->VdisconnectInOutDestPoint(destinationIndex, this);
    destinationComponent = nullptr;
}

void VLink::vdisconnectSource()
{
    if (sourceComponent != nullptr)
    {
        if (linkKind == 0)
            sourceComponent->VdisconnectOutputPoint(sourceIndex, this);
        else
            sourceComponent->VdisconnectInOutSourcePoint(sourceIndex, this);
        sourceComponent = nullptr;
    }

    // A link whose source block was never found (or whose index no longer names its point) is still listed by
    // the point that owns it: it is taken out there, so no list is left holding a link that goes away.
    if (auto* holder = vgetOwnerPoint(); holder != nullptr && VisHeldBySourcePoint())
    {
        if (holder->VgetOutputLinks().contains(this))
            holder->VremoveOutputLink(this);
        else
            holder->VremoveInOutSourceLink(this);
    }

    // Off its source point, the link belongs to no point: one that an undo entry keeps may outlive the point,
    // and finds its point again by SRCID when it goes back (VreObtainSourceDestintaionIOObject).
    VsetOwner(nullptr);
}

bool VLink::VisHeldBySourcePoint() const
{
    auto* holder = vgetOwnerPoint();
    return holder != nullptr
           && (holder->VgetOutputLinks().contains(const_cast<VLink*>(this))
               || holder->VgetInOutSourceLinks().contains(const_cast<VLink*>(this)));
}

// --- geometry ---------------------------------------------------------------------------------------------------

bool VLink::VhasSameEnds(const VLink* other) const noexcept
{
    return other != nullptr && other->VgetEnds() == VgetEnds();
}

void VLink::VcopyPositionTo(VLink* target, int32_t dx, int32_t dy) const
{
    if (target == nullptr)
        return;
    target->start = start.translated(dx, dy);
    target->end = end.translated(dx, dy);
    for (int32_t index = 0; index < routePointCapacity; ++index)
    {
        const auto& point = routePoints[static_cast<size_t>(index)];
        target->routePoints[static_cast<size_t>(index)] = index < routePointCount ? point.translated(dx, dy) : point;
    }
    target->routeKind = routeKind;
    target->routePointCount = routePointCount;
    target->routeEdited = routeEdited;
}

void VLink::VsetSourceIndex(int32_t index)
{
    if (index == sourceIndex)
        return;
    sourceIndex = index;
    sendChangeMessage();
}

void VLink::VsetDestinationIndex(int32_t index)
{
    if (index == destinationIndex)
        return;
    destinationIndex = index;
    sendChangeMessage();
}

void VLink::VsetRouteKind(int32_t kind) noexcept
{
    routeKind = kind;
    routePointCount = vroutePointCountOf(kind);
}

void VLink::VsetRoutePoint(int32_t index, juce::Point<int32_t> point) noexcept
{
    if (index >= 0 && index < routePointCapacity)
        routePoints[static_cast<size_t>(index)] = point;
}

// --- undo ---------------------------------------------------------------------------------------------------------

bool VLink::VtakeBackUndoEntry(VBaseContainer& container, int32_t type, VLink* link,
                               std::unique_ptr<VBaseObject> kept)
{
    if (link == nullptr)
        return false;

    auto* source = link->VreObtainSourceDestintaionIOObject();
    const int32_t sourceDirection = source != nullptr ? source->VgetDirection() : -1;
    const bool isOutput = sourceDirection == VIO::output;
    const bool isInOut = sourceDirection == VIO::inOut;

    switch (type)
    {
        case VUndoEntry::added:
            if (isOutput)
                source->VdeleteOutputLink(link);
            else if (isInOut)
                source->VdeleteInOutLink(link);
            else
            {
                VDEBUG_LOG(error, source == nullptr
                                         ? "VUndoableContainer::VperformUndoAction: Error delete link object. Abort undo"
                                         : "VUndoableContainer::VperformUndoAction: Error deleting link object. Inavlid "
                                           "IO type. Abort undo");
                // Its source block went with this undo step: only its destination may still know it.
                link->VdetachBeforeRemoval();
                delete link;
            }
            return false;

        case VUndoEntry::modified:
        {
            const auto ends = link->VgetEnds();
            VLink* live = nullptr;
            if (isOutput)
                live = container.VfindOutputLink(ends.sourceID, ends.sourceIndex, ends.destinationID,
                                                 ends.destinationIndex);
            else if (isInOut)
                live = container.VfindInOutSourceLink(ends.sourceID, ends.sourceIndex, ends.destinationID,
                                                      ends.destinationIndex);
            else
                VDEBUG_LOG(error, source == nullptr
                                  ? "VUndoableContainer::VperformUndoAction: Error modify link object. Abort undo"
                                  : "VUndoableContainer::VperformUndoAction: Error modify link object. Inavlid IO "
                                    "type. Abort undo");
            if (live != nullptr)
            {
                link->VobjectClone(live, false);
                live->sendChangeMessage();
            }
            return false; // the saved copy goes with `kept`
        }

        case VUndoEntry::removed:
        {
            VLink* restored = nullptr;
            if (isOutput)
                restored = source->VreConnectRemovedOutputLink(link);
            else if (isInOut)
                restored = source->VreConnectRemovedInputAndOutputLink(link);
            else
                VDEBUG_LOG(error, source == nullptr
                                  ? "VUndoableContainer::VperformUndoAction: Error add link object. Abort undo"
                                  : "VUndoableContainer::VperformUndoAction: Error add link object. Inavlid IO "
                                    "type. Abort undo");
            if (restored == nullptr)
                return false; // attached nowhere: it cannot go back, and goes with `kept`
            kept.release();   // its source point holds it again
            return true;
        }

        default:
            VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Invalid Action:" + juce::String(type));
            return true;
    }
}
