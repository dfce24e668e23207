#pragma once

#include "model/VBOMData.h"
#include "model/VComponent.h"

#include <array>
#include <cstdint>
#include <memory>

class VBaseContainer;
class VConnectivityComponent;
class VIO;

/** A link from a point of one block to a point of another inside one document: a wire of a DSP schematic or a
    cable of the system view. B 0 joins an output point to an input point, B 1 two inout points. The link
    belongs to its source point, is written inside that point's element and names its ends only by the COMP_IDs
    of their blocks and the indexes of the points, so that it can be read back, pasted and restored by undo and
    then attached to the point objects again; the two block references it keeps are a cache that reconnection
    rebuilds. It also stores the route its wire view drew.

    Created by the object factory with its source point as owner and owned by that point (or by an undo entry
    while it is removed). Message thread only; change messages are delivered later. */
class VLink : public VComponent
{
public:
    /** The four values that name a link's ends. */
    struct Ends
    {
        uint16_t sourceID = 0;
        int32_t sourceIndex = 0;
        uint16_t destinationID = 0;
        int32_t destinationIndex = 0;

        bool operator==(const Ends&) const = default;
    };

    static constexpr int32_t routePointCapacity = 6;

    VLink();

    /** Detaches nothing: whoever deletes a link detaches it first. */
    ~VLink() override;

    /** Every link field 0, both block references cleared; then the component's initialisation. */
    void VobjectInitialize() override;

    /** The component's copy; for a link target also the ends, B, the route and the route-edited flag (not the
        block references: a copy is attached to nothing). */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The component attributes, then B, SRCID, DSTID, SRCIDX, DSTIDX, SX, SY, EX, EY, T and the six route
        points (absent or not a number: 0); a non-zero route coordinate marks the route as edited. */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The component attributes, then each of B to P5Y unless 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The component rows, then 34 (source label), 35 (destination label) and 36 (propagate), each when its
        point exists; read-only unless editing is allowed. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Rows 34 and 35 relabel one end; row 36 relabels the source end and passes the label on from the
        destination end. A refusal shows its text in a warning box and changes neither point. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** One polyline through the start, the used route points and the end, in the drawing's current document
        origin, in black. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** With a record: the component's numbering (as a cable, from the cable counter unless primary) and the
        added flag set. Nothing without a record. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    // The passes of a label change cross the link to its destination point; true without one.
    bool VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                              juce::String& errorText) override;
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;

    /** The source point's container; none without a source point. */
    VComponent* VgetContainingComponent() const override;

    /** Detaches the link from its destination point, then from its source point (which may record an undo
        entry). */
    void VdetachBeforeRemoval() override;

    /** Stores the ends with T 0, then attaches the link at its destination (VreConnectLinks). */
    virtual bool VinitializeNewLink(int32_t linkKind, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                    int32_t destinationIndex);

    /** Finds both blocks again by COMP_ID in the link's container and attaches the link at its destination
        point. True, changing nothing, without a container; true, unattached, when the destination block is not
        there or DSTID is 0; false when the destination point is missing or refuses the link. */
    bool VreConnectLinks();

    /** Finds the source block again by SRCID, caches it, makes the source point the link's owner and returns
        it; null when the block or the point is not there. */
    VIO* VreObtainSourceDestintaionIOObject();

    /** The source point through the cached source block (its input point for B 1, else its output point). */
    VIO* VgetSourcePoint() const;

    /** The destination point through the cached destination block. */
    VIO* VgetDestinationPoint() const;

    /** True when the other link has the same four end values. */
    bool VhasSameEnds(const VLink* other) const noexcept;

    /** Copies the route into the target, start, end and the used route points moved by (dx, dy). */
    void VcopyPositionTo(VLink* target, int32_t dx, int32_t dy) const;

    /** Store an index; a changed one posts a change message. */
    void VsetSourceIndex(int32_t index);
    void VsetDestinationIndex(int32_t index);

    /** Stores T and the number of route points it uses (T 2: 2, T 3: 4, T 4: 6, else 0). */
    void VsetRouteKind(int32_t kind) noexcept;

    /** The two halves of the detachment. */
    void vdisconnectDestination();
    void vdisconnectSource();

    /** True when the link's owner, its source point, still holds it in one of its lists. */
    bool VisHeldBySourcePoint() const;

    /** Takes back one undo entry of the container that holds a link (1 added, 2 modified, 3 removed), with what
        the entry kept: the added link is deleted from its source point, the saved copy's state goes back onto
        the live link (and the copy is deleted), the removed link is attached again; a link that cannot go back
        is deleted. True when the link named by the entry still exists afterwards. */
    static bool VtakeBackUndoEntry(VBaseContainer& container, int32_t type, VLink* link,
                                   std::unique_ptr<VBaseObject> kept);

    int32_t VgetLinkKind() const noexcept { return linkKind; }
    void VsetLinkKind(int32_t kind) noexcept { linkKind = kind; }
    uint16_t VgetSourceID() const noexcept { return sourceID; }

    /** Renames the source block, as when its container gave it a new COMP_ID. */
    void VsetSourceID(uint16_t blockID) noexcept { sourceID = blockID; }
    uint16_t VgetDestinationID() const noexcept { return destinationID; }
    int32_t VgetSourceIndex() const noexcept { return sourceIndex; }
    int32_t VgetDestinationIndex() const noexcept { return destinationIndex; }
    Ends VgetEnds() const noexcept { return { sourceID, sourceIndex, destinationID, destinationIndex }; }
    juce::Point<int32_t> VgetStart() const noexcept { return start; }
    juce::Point<int32_t> VgetEnd() const noexcept { return end; }
    void VsetStart(juce::Point<int32_t> point) noexcept { start = point; }
    void VsetEnd(juce::Point<int32_t> point) noexcept { end = point; }
    int32_t VgetRouteKind() const noexcept { return routeKind; }
    int32_t VgetRoutePointCount() const noexcept { return routePointCount; }
    const std::array<juce::Point<int32_t>, routePointCapacity>& VgetRoutePoints() const noexcept { return routePoints; }

    /** Sets one route point; an index outside 0 to 5 is ignored. */
    void VsetRoutePoint(int32_t index, juce::Point<int32_t> point) noexcept;
    bool VisRouteEdited() const noexcept { return routeEdited; }
    void VsetRouteEdited(bool value) noexcept { routeEdited = value; }

    VConnectivityComponent* VgetSourceComponent() const noexcept { return sourceComponent; }
    VConnectivityComponent* VgetDestinationComponent() const noexcept { return destinationComponent; }

private:
    VBaseContainer* vgetContainer() const;
    VIO* vgetOwnerPoint() const;

    int32_t linkKind = 0; // B
    uint16_t sourceID = 0;       // SRCID
    uint16_t destinationID = 0;  // DSTID
    int32_t sourceIndex = 0;     // SRCIDX
    int32_t destinationIndex = 0; // DSTIDX
    VConnectivityComponent* sourceComponent = nullptr;      // cache, not owned
    VConnectivityComponent* destinationComponent = nullptr; // cache, not owned
    juce::Point<int32_t> start; // SX, SY
    juce::Point<int32_t> end;   // EX, EY
    int32_t routeKind = 0;      // T
    int32_t routePointCount = 0;
    std::array<juce::Point<int32_t>, routePointCapacity> routePoints {};
    bool routeEdited = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VLink)
};
