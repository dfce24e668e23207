#pragma once

#include "core/util/VLeanListenerList.h"
#include "model/VBOMData.h"
#include "model/VComponent.h"

#include <array>
#include <cstdint>

class VConnectivityComponent;
class VIOListener;
class VLink;

/** The number of point types (PT 0 to 13). */
inline constexpr int32_t vioPointTypeCount = 14;

/** The bill-of-materials text of each point type, indexed by PT ("Audio", "Logic", "Dante", ...). */
extern const std::array<const char*, vioPointTypeCount> vioPointTypeNames;

/** The element tag of each point type, indexed by PT ("LA", "LL", "NA", ...): a point's element is the tag
    followed by "_IN", "_OUT" or "_INOUT", its links' elements the tag followed by "_LNK". */
extern const std::array<const char*, vioPointTypeCount> vioPointTypeTags;

/** The type name of a point type; the empty text outside 0 to 13. */
juce::String vgetPointTypeName(int32_t pointType);

/** The user-interface text of each point type's name, indexed by PT: the name as the screens show it. */
extern const std::array<int32_t, vioPointTypeCount> vioPointTypeTextIDs;

/** The type name of a point type in the current text language; the empty text outside 0 to 13. */
juce::String vgetPointTypeText(int32_t pointType);

/** A connection point of a block: a pin of a DSP module, a socket of a device or of another block of the
    system view. It knows its type, direction (input, output or inout), number, labels and the links that touch
    it. The point a link starts at owns it and writes it inside its own element; the point it ends at only
    refers to it. Concrete kinds add their point type, element names, link kind and drawing symbol.

    Created by the object factory with its block as owner (not a container child: COMP_ID 0), owned by the
    block. Views register as VIOListener and are observed, never owned. Message thread only, no lock; change
    messages are delivered later, listener calls synchronously. */
class VIO : public VComponent
{
public:
    enum Direction : int32_t
    {
        input = 0,
        output = 1,
        inOut = 2
    };

    VIO();

    /** Deletes the links the point owns (output and inout-source links) without detaching them. */
    ~VIO() override;

    /** PT, IO, NU, GT, GI 0, labels empty, link lists emptied (nothing deleted), not connected; then the
        component's initialisation. The kind sets its PT afterwards. */
    void VobjectInitialize() override;

    /** The component's copy; for a point target also PT, IO, NU, both labels, GT, GI and the connected flag,
        and with the deep flag fresh unattached copies of the output and inout-source links. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The attributes, then the links of older files (LNK children of an output or inout point). */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The component attributes, then NU, GT, GI (absent: 0), PT and IO (absent, PT outside 0 to 13 or IO 99:
        unchanged), LBL and BLBL (absent: empty). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The attributes, ">", then the element of every output link and every inout-source link. False as soon as
        a write fails. The kinds write the tags around it. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The component attributes, then LBL and BLBL (escaped, unless empty), GT, GI, PT, IO, NU (unless 0). */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The component rows, then row 61 (LBL) and, for an output point, row 62 (propagate label, empty);
        read-only unless editing is allowed. */
    bool VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const override;

    /** Row 61 relabels the point, row 62 relabels it and passes the label along its links; a refusal shows the
        refusing component's text in a warning box and changes nothing. */
    bool VsetPropertyValue(int32_t propertyID, const juce::var& value) override;

    /** The label (VwriteDXFEntities), then the drawing of every output and inout-source link. The origin is
        the point's pin anchor and the extent the block's size. */
    bool VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                   int32_t* handle) const override;

    /** The display label as one text entity beside the pin. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The bill-of-materials rows of an input's connections: the connection text ("Input 3(Audio)") in the
        given record, or with the create flag in a new record that its link appends, then the link's own rows;
        the same for every inout-destination link. Nothing when the create flag is set and a record is given. */
    void VfillBOMList(VBOMData* record, bool create, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    /** The point's mark, then every output and inout-source link's; true when any changed. */
    bool VsetModifiedRecursive(bool value) override;

    // The three passes of a label change (see the class comment of VConnectivityComponent). A change visits
    // every point at most once, so a closed chain of links relabels each of its points once and stops.
    bool VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                              juce::String& errorText) override;
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;

    /** The owning block's container; none without a block. */
    VComponent* VgetContainingComponent() const override;

    /** Detaches every link that touches the point from both its ends and deletes it, unless an undo entry keeps
        it; all four link places are empty afterwards. */
    void VdetachBeforeRemoval() override;

    /** Stores the container reference and passes it to every output and inout-source link. */
    void VsetContainingComponent(VComponent* container) override;

    /** The type id of a link created from this point: 90000 here. */
    virtual int32_t VgetNewLinkDefID() const;

    // The link lists. Each refuses (false) on a point of another direction; an addition of a held link answers
    // true and changes nothing. Additions and removals at the source side record themselves in the undo
    // history of the block's container; none of them tells a listener.
    virtual bool VaddOutputLink(VLink* link);
    virtual bool VaddInputLink(VLink* link);
    virtual bool VaddInOutSourceLink(VLink* link);
    virtual bool VaddInOutDestLink(VLink* link);
    virtual bool VremoveOutputLink(VLink* link);
    virtual bool VremoveInputLink(VLink* link);
    virtual bool VremoveInOutSourceLink(VLink* link);
    virtual bool VremoveInOutDestLink(VLink* link);

    /** A new link from this output point to the destination, attached at both ends, the listeners told and the
        point marked modified; none when the block's COMP_ID is not sourceID, the factory makes no link or the
        destination refuses it (the link is deleted then). */
    VLink* VcreateNewOutputLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                int32_t destinationIndex);

    /** The same for an inout-source link (B 1). */
    VLink* VcreateNewInputAndOutputSourceLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                              int32_t destinationIndex);

    /** The same as VcreateNewOutputLink, with the route of the model link moved by (dx, dy). */
    VLink* VcreateNewOutputLinkWithExistingPosition(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                                    int32_t destinationIndex, const VBaseObject* model, int32_t dx,
                                                    int32_t dy);

    /** The same for an inout-source link. */
    VLink* VcreateNewInputAndOutputSourceLinkWithExistingPosition(uint16_t sourceID, int32_t sourceIndex,
                                                                  uint16_t destinationID, int32_t destinationIndex,
                                                                  const VBaseObject* model, int32_t dx, int32_t dy);

    /** Detaches an output link from both ends, tells the listeners, marks the point modified and deletes the
        link unless an undo entry keeps it. Nothing for an object that is not a link. */
    void VdeleteOutputLink(VBaseObject* link);

    /** The same for an inout-source link. */
    void VdeleteInOutLink(VBaseObject* link);

    /** Re-attaches an output link whose removal undo takes back: attached at its destination, added to the
        list, the listeners told; none (and nothing attached) when any step refuses. */
    VLink* VreConnectRemovedOutputLink(VBaseObject* link);

    /** The same for an inout-source link. */
    VLink* VreConnectRemovedInputAndOutputLink(VBaseObject* link);

    /** True when an output or inout-source link has exactly these ends; false (with a diagnostic) when the
        block's COMP_ID is not sourceID. */
    bool VcheckLinkAlreadyExists(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                 int32_t destinationIndex) const;

    /** The first output link that ends at the given point; none for an input point. */
    VLink* VgetOutputLinkToPoint(const VIO* destination) const;

    /** Reconnects every output and inout-source link (after reading); true when all succeeded. */
    bool VreConnectIOLinks();

    /** Re-creates on this pasted point the links of the copied point that end at a pasted block: the copies
        keep their point indexes, take the new COMP_IDs and move their route by (dx, dy). */
    bool VreConnectIOLinksFromPastedObjects(const VIO* copied, const juce::Array<uint16_t>& copiedIDs,
                                            const juce::Array<uint16_t>& newIDs, int32_t dx, int32_t dy);

    /** Removes and deletes every later output link with the same ends as an earlier one; true when none. */
    bool VremoveDuplicateOutputLinks();

    /** The first output link (of an output point) or inout-source link (of an inout point) with this
        destination; none otherwise. */
    VLink* VfindOutputLink(uint16_t destinationID, int32_t destinationIndex) const;
    VLink* VfindInOutSourceLink(uint16_t destinationID, int32_t destinationIndex) const;

    /** Renumbers the point and the indexes its links store for it; an unchanged number does nothing. */
    void VsetIndex(int32_t index);

    /** Passes a feedback-loop walk on: an output point to the destination blocks of its links, any other point
        to its own block (VConnectivityComponent::VcheckFeedbackLoop). */
    bool VpropagateAlongLinks(VConnectivityComponent* origin, int32_t value, int32_t stamp);

    /** LBL becomes the text, or empty when the text is nothing but white space. */
    void VsetLabel(const juce::String& text);

    /** The display label: LBL, else BLBL. */
    const juce::String& VgetLabel() const noexcept;
    const juce::String& VgetDisplayLabel() const noexcept { return VgetLabel(); }

    void VaddIOListener(VIOListener* listener);
    void VremoveIOListener(VIOListener* listener);

    int32_t VgetPointType() const noexcept { return pointType; }
    int32_t VgetDirection() const noexcept { return direction; }
    int32_t VgetIndex() const noexcept { return number; }
    int32_t VgetGroupType() const noexcept { return groupType; }
    int32_t VgetGroupIndex() const noexcept { return groupIndex; }
    bool VisConnected() const noexcept { return connected; }
    const juce::String& VgetUserLabel() const noexcept { return label; }
    const juce::String& VgetBaseLabel() const noexcept { return baseLabel; }
    const juce::OwnedArray<VLink>& VgetOutputLinks() const noexcept { return outputLinks; }
    const juce::OwnedArray<VLink>& VgetInOutSourceLinks() const noexcept { return inOutSourceLinks; }
    const juce::Array<VLink*>& VgetInOutDestinationLinks() const noexcept { return inOutDestinationLinks; }
    VLink* VgetInputLink() const noexcept { return inputLink; }
    uint32_t VgetLabelColour() const noexcept { return labelColour; }

    /** The COMP_ID of the point's block; 0 without one. */
    uint16_t VgetComponentCompID() const;

    /** The block that owns the point, when it is a connectivity component. */
    VConnectivityComponent* VgetOwnerComponent() const;

    void VsetGroupType(int32_t value) noexcept { groupType = value; }
    void VsetGroupIndex(int32_t value) noexcept { groupIndex = value; }
    void VsetBaseLabel(const juce::String& text) { baseLabel = text; }
    void VsetDirection(int32_t value) noexcept { direction = value; }

    /** The green of a highlighted label in a drawing (0xFF00EE33). */
    void VsetHighlightLabelColour() noexcept { labelColour = 0xFF00EE33u; }

    /** -1 when this point's COMP_ID is smaller than the other object's, 1 when larger, 0 when equal or none. */
    int32_t VcompareByCompID(const VBaseObject* other) const noexcept;

protected:
    /** Adds a link read with the point (from its element) to the output list of an output point or the
        inout-source list of an inout point, as VaddOutputLink and VaddInOutSourceLink do, without looking for
        an undo history: a read records nothing. False for an input point. */
    bool VaddReadLink(VLink* link);

    /** Kinds set their point type in their initialisation. */
    void VsetPointType(int32_t value) noexcept { pointType = value; }

    /** Calls every IO listener, the last registered first. */
    template <typename Call>
    void VcallIOListeners(Call&& call);

private:
    VLink* vcreateLink(bool inOutLink, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                       int32_t destinationIndex, const VBaseObject* model, bool copyRoute, int32_t dx, int32_t dy,
                       const char* diagnosticPrefix);
    void vdeleteLink(VBaseObject* object, bool inOutLink);
    VLink* vreConnectRemovedLink(VBaseObject* object, bool inOutLink);
    bool vrecordUndo(int32_t type, VLink* link) const;
    void vupdateConnected() noexcept;
    VComponent* vgetOwnerAsComponent() const;

    int32_t pointType = 0;     // PT
    int32_t direction = input; // IO
    int32_t number = 0;        // NU
    juce::OwnedArray<VLink> outputLinks;
    VLink* inputLink = nullptr;                 // not owned
    juce::OwnedArray<VLink> inOutSourceLinks;
    juce::Array<VLink*> inOutDestinationLinks;  // not owned
    VLeanListenerList<VIOListener> ioListeners;
    juce::String label;     // LBL
    juce::String baseLabel; // BLBL
    int32_t groupType = 0;  // GT
    int32_t groupIndex = 0; // GI
    bool connected = false;
    uint32_t labelColour = 0xFFFFFFFFu;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VIO)
};

template <typename Call>
void VIO::VcallIOListeners(Call&& call)
{
    ioListeners.call(std::forward<Call>(call));
}
