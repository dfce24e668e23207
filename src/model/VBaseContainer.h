#pragma once

#include "core/object/VBaseObject.h"
#include "core/object/VDisplayOrderKeeper.h"

#include <juce_core/juce_core.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class VChildExtent;
class VContainerEditingAttributes;
class VContainerListener;
class VLink;
class VOwedDisplayOrder;
class VSizableComponent;
class VUnique16BitID;
class VUnique32BitID;
class VUniqueName;

/** An ordered list of owned children and everything a document needs to manage them: a COMP_ID for every child
    (unique in the container, handed out when missing, released ids reused first), unique child names when the
    container keeps a name registry, the display order, the size of the drawing area, the child elements it
    accepts when reading, reading, writing and cloning the children, listeners, and the editing attributes of
    its editor window. It has no base class and is mixed into objects of several kinds (VNamedContainer).

    Owns its children, its editing attributes and its registries; observes its listeners. Message thread only,
    no lock; listener calls are synchronous. */
class VBaseContainer : private VDisplayOrderKeeper
{
public:
    VBaseContainer();

    /** Deletes every remaining child (list order) without detaching it or telling anyone, then the editing
        attributes and the registries. */
    ~VBaseContainer() override;

    /** Copies every child into the target through the factory (deep clones, containers with their children),
        adds the copies with the target's VaddChild, then lets the target re-point and reconnect them. */
    virtual void VcloneChildren(VBaseContainer* target) const;

    /** Reads the children of the element: every child element whose tag is one of the child element names and
        that has a DEF_ID becomes a child through the factory, reads itself and is added; then the EDIT_ATTR
        elements and the reconnection of links. False at the first child that cannot be created, read or added
        (what was read before stays). */
    virtual bool VloadContainerXML(const juce::XmlElement* element);

    /** While set, VloadContainerXML of this container (not of its children's) calls it after each child it has
        read and added, with the share of the element's children taken so far (0 to 1), and once more with 1 after
        the links are reconnected: the console's open lets its progress window and the screen repaint between the
        steps. The callback must change neither the container nor anything it reads. Empty: no calls. */
    void VsetLoadStepCallback(std::function<void(double shareRead)> onStep) { loadStep = std::move(onStep); }

    /** Every child's element in list order (or, while a written list is set, the list's objects), then the
        editing attributes' element; false at the first failure. */
    virtual bool VwriteContainerXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const;

    /** While a list is set, the container's element holds the list's objects in place of its children; null
        writes the children again. The list stays the caller's and must outlive the writes. A panel device writes
        the file of a download so, from copies of its pages (VPanelDeviceSupport.h). */
    void VsetWrittenChildren(const juce::Array<VBaseObject*>* list) noexcept { writtenChildren = list; }

    /** Loads an embedded factory document; not offered here (false). */
    virtual bool VloadContainerXMLFromResource(const juce::String& resourceName);

    /** Loads a document from bytes; not offered here (false). */
    virtual bool VloadContainerXMLFromDataBuffer(const juce::MemoryBlock& data);

    /** Creates the editor of the container; none here (false, multiPage 0). */
    virtual bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors);

    /** Creates the run-time control panel displays of the container; none here (false). */
    virtual bool VcreateObjectControlPanel(VBaseObject* owner, juce::Array<VBaseObject*>& displays,
                                           juce::StringArray& names);

    /** Creates an editor for one child; none here. */
    virtual VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child);

    /** Whether the container is of one of the kinds in the mask: bit 0 project, 1 schematic, 2 project preset
        list, 3 touch panel page, 4 PC panel page, 5 mini panel, 6 web panel page, 7 control-device panel page.
        False here. */
    virtual bool VisContainerKind(int32_t mask) const;

    /** Stores a new size of the drawing area and tells the listeners; an unchanged size does nothing. */
    virtual void VsetContainerSize(int32_t width, int32_t height);

    /** Takes the child over: makes its name unique when the container keeps a name registry, gives it a COMP_ID
        when it has none or when another child holds its id (VComponent::VcompIDReassigned tells it), appends
        it, gives it the next display order when it has none and tells the listeners. Refused (false, nothing
        changed, the caller keeps the child) for null, for a child already in the list and when no COMP_ID is
        left. */
    virtual bool VaddChild(VBaseObject* child);

    /** Removes the child with that COMP_ID, when there is one, through VremoveChild. */
    virtual void VremoveChildByCompID(uint16_t compID);

    /** Detaches the child, releases its name and COMP_ID, takes it out of the list, renumbers the display order,
        tells the removal listeners and deletes it, unless an undo entry keeps it. False, with nothing changed,
        for null and for an object that is not a child. */
    virtual bool VremoveChild(VBaseObject* child);

    /** Removes every child through VremoveChild. */
    virtual void VremoveAllChildren();

    /** Removes every child through VremoveChild, the last first, and renumbers the display order once at the
        end instead of after each removal: linear in the number of children, where removing them one by one
        costs the square of it. The removal listeners see the orders as they were. */
    void VremoveAllChildrenAtOnce();

    /** Gives the container a fresh name registry and a fresh 32-bit id registry, each when asked for, replacing
        one it had; the object factory calls it right after creation. */
    void VsetUniqueNamePolicy(bool names, bool ids32);
    bool VhasNameRegistry() const noexcept { return nameRegistry != nullptr; }

    VBaseObject* VgetChildByCompID(uint16_t compID) const;

    /** The NAME of that child when it is a named component; empty otherwise. */
    juce::String VgetChildNameByCompID(uint16_t compID) const;

    int32_t VgetChildCount() const noexcept { return children.size() - vacantSlots; }

    /** The child at the index, or null past the end; the index moves on when it was inside the list. */
    VBaseObject* VgetNextChild(int32_t& index) const;

    /** The first child, in list order, whose DISPLAY_ORDER equals the counter, or null; the counter moves on in
        every case. */
    VBaseObject* VgetChildByDisplayOrder(int32_t& counter) const;

    /** Every other child at the position or above moves up by one; the child, when it is in the list, takes the
        position. */
    void VsetChildDisplayOrder(VBaseObject* child, int32_t position);

    /** The first child with that COMP_ID goes above all others. */
    void VbringChildToFront(uint16_t compID);

    /** The child with that COMP_ID (the last one in list order) goes below all others. */
    void VsendChildToBack(uint16_t compID);

    /** Renumbers the display orders to 0 to n - 1 in their current order, ties broken by list order; a child
        with a negative order ends at that order plus n. Runs after every removal and undo. Once the orders are
        0 to n - 1, a renumbering is owed rather than written: the children are kept in their order, and the
        orders are written when one of them is first read or written (VBaseObject::VgetDisplayOrder), so that
        a run of removals and undo steps costs time linear in its length rather than n for each step. What a
        reader sees is what renumbering every time would have shown. */
    void VnormalizeDisplayOrder();

    /** The largest DISPLAY_ORDER handed out or seen; -1 before the first child. */
    int32_t VgetHighestDisplayOrder() const noexcept { return highestDisplayOrder; }
    /** After a renumbering done from outside (a display renumbers its views' models). */
    void VsetHighestDisplayOrder(int32_t order) noexcept { highestDisplayOrder = order; }

    /** The name, or without a registry the name itself, made free: the first candidate of
        VUniqueName::VgetUniqueName that the registry does not hold. Not registered. */
    juce::String VmakeUniqueName(const juce::String& name) const;

    /** Removes the name from the registry: false when the registry does not hold it; true without a registry. */
    bool VreleaseName(const juce::String& name);

    /** Registers the name: false when the registry holds it already; true without a registry. */
    bool VclaimName(const juce::String& name);

    /** True when the registry holds the name (in any letter case); false without a registry. */
    bool VisNameTaken(const juce::String& name) const;

    /** The largest X + WIDTH and Y + HEIGHT over the sizable children; 0 and 0 without any. From the first
        question on it is kept up to date as children come, go, move and resize, so that every later answer
        takes constant time. */
    void VgetChildrenExtent(int32_t& width, int32_t& height) const;

    /** VsetModifiedRecursive with the value on every child that is a component. */
    void VsetChildrenModified(bool value);

    /** Lets every block among the children reconnect the links of its points after reading or pasting; false
        when one failed (every child is tried). */
    bool VreConnectChildComponentLinks();

    /** Gives the component side of the container to every block among the children as its container
        reference, which the blocks pass on to their points and links. */
    void VupdateChildParentContainer();

    /** The output link from output point sourceIndex of the child block with COMP_ID sourceID to the given
        destination, or none; undo finds the live link of a changed link by it. */
    VLink* VfindOutputLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                           int32_t destinationIndex) const;

    /** The same for an inout-source link, whose source point lies in the block's input array. */
    VLink* VfindInOutSourceLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                int32_t destinationIndex) const;

    /** Stores the origin as the drawing's current origin and draws every child (children that are containers
        drawing their own children are skipped); false at the first failure. */
    bool VwriteChildrenDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                           int32_t* handle) const;

    int32_t VgetContainerWidth() const noexcept { return containerWidth; }
    int32_t VgetContainerHeight() const noexcept { return containerHeight; }

    /** Stores the size without telling anyone, as reading a document does. */
    void VstoreContainerSize(int32_t width, int32_t height) noexcept;

    /** The editing attributes, created through the factory on first use; null when the factory cannot build
        them. The container keeps ownership. */
    VContainerEditingAttributes* VgetEditingAttributes();

    /** Whether the container's drawing consists of its children (the project and the schematic). */
    bool VdrawsChildren() const noexcept { return drawsChildren; }

    /** 1 project, 2 schematic, 3 control-panel page; 0 for the others. */
    int32_t VgetContainerType() const noexcept { return containerType; }

    /** The XML tags of the child elements that VloadContainerXML reads. */
    const juce::StringArray& VgetChildElementNames() const noexcept { return childElementNames; }

    void VaddContainerListener(VContainerListener* listener);
    void VremoveContainerListener(VContainerListener* listener);
    void VaddContainerRemovalListener(VContainerListener* listener);
    void VremoveContainerRemovalListener(VContainerListener* listener);

protected:
    void VsetChildElementNames(const juce::StringArray& names) { childElementNames = names; }
    void VsetDrawsChildren(bool value) noexcept { drawsChildren = value; }
    void VsetContainerType(int32_t type) noexcept { containerType = type; }

    /** Calls every listener of the main list, the most recently added first (juce::ListenerList's order): a
        listener may remove itself or others during its call; one removed before its turn is skipped, one added
        meanwhile is not called, none is called twice. */
    template <typename Call>
    void VcallContainerListeners(Call&& call);

    /** True while VloadContainerXML reads the children. */
    bool VisReadingChildren() const noexcept { return elementBeingRead != nullptr; }

    /** Deletes every child, as the destructor does; a class whose component side must outlive its children
        calls it from its own destructor. */
    void VdeleteAllChildren();

private:
    static int32_t VupdateLegacyDanteIOType(int32_t typeID, const juce::XmlElement& element);
    void VsettleDisplayOrders() noexcept override;
    void vrenumberDisplayOrders();
    void vbeginOwingRenumbering();
    void vmergeAddedIntoOwedOrder();
    void vnoteOwedBlock(VBaseObject* child, int32_t block);
    void vforgetOwedChild(VBaseObject* child, int32_t slot);
    const juce::OwnedArray<VBaseObject>& vchildren() const;
    bool visAtItsSlot(const VBaseObject* child) const noexcept;
    int32_t vfindSlot(const VBaseObject* child) const;
    void vcloseUpChildSlots() const;
    bool vreadEditingAttributes(const juce::XmlElement& element);
    void vforgetChildInMap(VBaseObject* child);
    uint16_t vdrawNewID(VBaseObject* child);

    // The children in list order. A removal leaves its slot empty (null) rather than moving every later child
    // down, and the slots close up before anyone reads the list by index or walks it (vchildren), or once half
    // of them are empty: a run of removals costs time linear in its length. Each child carries its slot
    // (VBaseObject::VgetListSlot), so that finding it costs no search. Mutable, as closing up changes no child
    // and no order that a reader sees.
    mutable juce::OwnedArray<VBaseObject> children;
    mutable int32_t vacantSlots = 0;
    const juce::Array<VBaseObject*>* writtenChildren = nullptr; // observed, see VsetWrittenChildren
    // Each child seen as a sizable component (null for other objects), by the same slot, and the right and
    // bottom edges of all of them, which they report as they change.
    mutable juce::Array<VSizableComponent*> sizableChildren;
    mutable std::unique_ptr<VChildExtent> childExtent; // made on the first VgetChildrenExtent
    juce::StringArray childElementNames;
    int32_t highestDisplayOrder = -1;
    bool renumberingDeferred = false; // VremoveAllChildrenAtOnce renumbers once, at its end
    int32_t containerWidth = 3000;
    int32_t containerHeight = 2000;
    juce::HashMap<int32_t, VBaseObject*> compIDMap { 101 };
    std::unique_ptr<VUnique16BitID> idRegistry;
    std::unique_ptr<VUniqueName> nameRegistry;
    std::unique_ptr<VUnique32BitID> id32Registry;
    juce::ListenerList<VContainerListener> listeners;
    juce::ListenerList<VContainerListener> removalListeners;
    bool drawsChildren = false;
    int32_t containerType = 0;
    std::unique_ptr<VContainerEditingAttributes> editingAttributes;
    // While VloadContainerXML runs: its element, and (made when a duplicate first needs a new id) which COMP_IDs
    // the element's children hold.
    const juce::XmlElement* elementBeingRead = nullptr;
    std::function<void(double)> loadStep;
    std::vector<bool> idsOfElementBeingRead;
    std::vector<int32_t> displayOrderRanks; // VnormalizeDisplayOrder's table
    // While a renumbering is owed: the children of the last renumbering in their order (each one's order is its
    // rank), the block of that sequence each one is in by its slot (-1 for the others), and those added since,
    // whose stored orders hold; every one of them has the container as keeper.
    bool renumberingOwed = false;
    std::unique_ptr<VOwedDisplayOrder> owedOrder; // made when a renumbering is first owed
    mutable std::vector<int32_t> owedBlocks;
    std::vector<VBaseObject*> addedSinceRenumbering;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VBaseContainer)
};

template <typename Call>
void VBaseContainer::VcallContainerListeners(Call&& call)
{
    listeners.call(std::forward<Call>(call));
}
