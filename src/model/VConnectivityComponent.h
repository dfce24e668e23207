#pragma once

#include "model/VBOMData.h"
#include "model/VLink.h"
#include "model/VNamedComponent.h"

#include <cstdint>
#include <memory>
#include <vector>

class VBaseContainer;
class VIO;

/** A named block with connection points: an array of inputs (inout points included) and an array of outputs,
    at most 128 each, joined to other blocks by links. The base of everything that can be wired: DSP modules,
    system-view blocks and project devices. It reads its points from its element in the current and the older
    (IN/OUT) file form and writes them back, connects and disconnects links at a point given by its index,
    re-attaches the links of all points after reading or pasting, turns a label change of an input into the
    same change of every output with the same type, group and number, lists its inputs' connections in the bill
    of materials and draws its pins. How the points are built from a definition belongs to the derived classes.

    A label change runs as three passes, validate, apply and notify, through points, their blocks and the links
    between them; the first refusal ends a pass and a refused validation changes nothing.

    Owns its points (which own the links that start at them); owned by its container. Message thread only. */
class VConnectivityComponent : public VNamedComponent
{
public:
    VConnectivityComponent();

    /** Deletes the points (and with them the links they own). */
    ~VConnectivityComponent() override;

    /** No points, no element-name tables; then the named component's initialisation. */
    void VobjectInitialize() override;

    /** The named component's copy; a connectivity target takes the name tables and this block's points
        (VclonePointsInto): a copy keeps the points its original has, whether they came from a definition or
        from a file, and a live block that takes back a saved state keeps its own point objects, with their
        links, wherever they still fit. With the deep flag the points' links are copied too. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** The attributes, then the points: in the older form (IN and OUT children) read into the points built
        from the definition, in the current form created from the children the name tables recognise. A form
        that holds more than 128 points in one direction is refused (false) with a diagnostic. Duplicate output
        links are removed and the Dante channel indexes renumbered. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** The named component's attributes, then NUM_IN_IO and NUM_OUT_IO (not a number or absent: 0). */
    bool VloadXMLAttribute(const juce::XmlElement* element) override;

    /** The attributes, ">", then every input point's and every output point's element; false as soon as a write
        fails. The derived class writes the tag around it. */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The named component's attributes, then NUM_IN_IO and NUM_OUT_IO unless 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const override;

    /** The block (the sizable component's drawing), then every point's label and links, inputs from the upper
        left, outputs from the upper right, one every 10 units. */
    bool VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                   int32_t* handle) const override;

    /** The named component's block drawing. */
    bool VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const override;

    /** The block's own record (its name, numbered as an item), the first connected input's connection in it and
        one more record per further connection; "None" without any. */
    void VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                      int32_t& itemCounter, int32_t& cableCounter) override;

    /** The block's mark, then every point's; true when any changed. */
    bool VsetModifiedRecursive(bool value) override;

    /** A propagated change of an input: every output with the same PT, GT, GI and NU validates it. */
    bool VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                              juce::String& errorText) override;

    /** A propagated change of an input: every matching output applies it. */
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;

    /** The block's owner first, then, propagated, every matching output. */
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;

    /** Every point detaches its links (the container is about to remove the block). */
    void VdetachBeforeRemoval() override;

    /** Stores the container reference and passes it to every point. */
    void VsetContainingComponent(VComponent* container) override;

    /** The container gave the block a new COMP_ID: the links that start at its points name it again. */
    void VcompIDReassigned(uint16_t previousCompID) override;

    /** Rebuilds the points from the block's definition; the base builds nothing and answers false. */
    virtual bool VreConstructIOPointsFromDefinition();

    /** A feedback-loop walk downstream of the block; the base answers true. */
    virtual bool VcheckFeedbackLoop(VConnectivityComponent* origin, int32_t value, int32_t stamp);

    /** The stamp for the next feedback-loop walk: one more than the last one handed out, never 0 (the mark of a
        block no walk has entered). Every walk takes a new one, so that a walk never mistakes the marks an
        earlier walk left for its own, however quickly the two follow each other. Message thread only. */
    static int32_t VnextFeedbackLoopStamp() noexcept;

    // Connecting and disconnecting a link at a point given by its index (the links call these).
    bool VconnectInputPoint(int32_t index, VLink* link);
    bool VconnectInOutDestPoint(int32_t index, VLink* link);
    bool VdisconnectInputPoint(int32_t index, VLink* link);
    bool VdisconnectOutputPoint(int32_t index, VLink* link);
    bool VdisconnectInOutSourcePoint(int32_t index, VLink* link);
    bool VdisconnectInOutDestPoint(int32_t index, VLink* link);

    /** Re-attaches the links of every point (after reading); true when all succeeded, every point is tried. */
    bool VreConnectComponentLinks();

    /** Re-creates on this pasted block the links of the copied block that end at one of the pasted blocks
        (copiedIDs, with the COMP_IDs their copies received in newIDs, same order), moved by (dx, dy). */
    bool VreConnectComponentLinksFromPastedObjects(const VConnectivityComponent* copied,
                                                   const juce::Array<uint16_t>& copiedIDs,
                                                   const juce::Array<uint16_t>& newIDs, int32_t dx, int32_t dy);

    /** The display label of every input (output) point, in array order, appended to the list. */
    void VgetInputLabels(juce::Array<const juce::String*>& labels) const;
    void VgetOutputLabels(juce::Array<const juce::String*>& labels) const;

    /** The point at the index; none outside the array. */
    VIO* VgetInputPoint(int32_t index) const;
    VIO* VgetOutputPoint(int32_t index) const;

    /** The link from point `index` of this block (when blockID is its COMP_ID) to the destination; none otherwise. */
    VLink* VfindOutputLink(uint16_t blockID, int32_t index, uint16_t destinationID, int32_t destinationIndex) const;
    VLink* VfindInOutSourceLink(uint16_t blockID, int32_t index, uint16_t destinationID,
                                int32_t destinationIndex) const;

    /** NUM_IN_IO and NUM_OUT_IO: the number of input and output points. */
    int32_t VgetNumInIO() const noexcept { return static_cast<int32_t>(inputPoints.size()); }
    int32_t VgetNumOutIO() const noexcept { return static_cast<int32_t>(outputPoints.size()); }

    // What a container does with the links of its blocks. The container classes call these: after reading its
    // children and after cloning into it (reconnection), when its blocks take it as their container, and when
    // undo looks a changed link up again.

    /** Every block among the container's children reconnects its links; true when none failed. */
    static bool VreConnectContainerLinks(const VBaseContainer& container);

    /** Gives the container's component side to every block among its children as container reference. */
    static void VupdateContainerReferences(VBaseContainer& container);

    /** The output (inout-source) link with these ends among the container's blocks, or none. */
    static VLink* VfindContainerOutputLink(const VBaseContainer& container, const VLink::Ends& ends);
    static VLink* VfindContainerInOutSourceLink(const VBaseContainer& container, const VLink::Ends& ends);

protected:
    using PointArray = std::vector<std::unique_ptr<VIO>>;

    /** The element names that the current file form reads as input, inout and output points; set by the derived
        classes in their initialisation. The tables are static data, not owned. */
    void VsetPointElementNames(const char* const* inputs, const char* const* inOuts, const char* const* outputs,
                               int32_t count) noexcept;

    /** The seven names of each direction that the blocks of the system view read their points by (SA_, SL_, SC_,
        NA_, NL_, NC_ and SE_ with IN, INOUT and OUT): system components and project devices. */
    void VuseSystemPointElementNames() noexcept;

    PointArray& VgetInputArray() noexcept { return inputPoints; }
    PointArray& VgetOutputArray() noexcept { return outputPoints; }

    /** Gives the network-audio points of each array their Dante channel index, 0, 1, 2, ... in array order. */
    void VrenumberDanteIndexes();

    /** Detaches the point's links and deletes it. */
    static void VdiscardPoint(std::unique_ptr<VIO> point);

    /** Gives the target of a clone this block's points. Here the target's arrays become copies of this block's:
        a point of the target that has the same type id and direction at its index stays (with its links),
        any other is detached and replaced by a new point of this block's kind, surplus points go; then every
        point takes the state of this block's point at its index. */
    virtual void VclonePointsInto(VConnectivityComponent& target, bool deep) const;

    /** Each point of this block clones itself into the target's point at the same index, as far as both
        arrays reach. */
    void VcloneEachPointInto(VConnectivityComponent& target, bool deep) const;

private:
    bool vloadOlderForm(const juce::XmlElement& element);
    bool vloadCurrentForm(const juce::XmlElement& element);
    bool vmatchesSource(const VIO& point, const VIO& source) const;

    const char* const* inputNames = nullptr;
    const char* const* inOutNames = nullptr;
    const char* const* outputNames = nullptr;
    int32_t nameCount = 0;
    PointArray inputPoints;
    PointArray outputPoints;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VConnectivityComponent)
};
