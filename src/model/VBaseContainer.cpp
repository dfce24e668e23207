#include "model/VBaseContainer.h"

#include "core/drawing/VDXFDrawing.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VUnique16BitID.h"
#include "core/util/VUnique32BitID.h"
#include "core/util/VUniqueName.h"
#include "core/util/VXmlAttributes.h"
#include "model/VComponent.h"
#include "model/VConnectivityComponent.h"
#include "model/VContainerEditingAttributes.h"
#include "model/VContainerListener.h"
#include "model/VNamedComponent.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

namespace
{
constexpr const char* veditingAttributesTag = "EDIT_ATTR";


// Positions and sizes come from files: their sum must not overflow.
int32_t vsaturatedSum(int32_t position, int32_t size)
{
    const auto sum = static_cast<int64_t>(position) + size;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
// Display orders come from files too: moving one up never overflows.
int32_t vnextDisplayOrder(int32_t order)
{
    return order < std::numeric_limits<int32_t>::max() ? order + 1 : order;
}
} // namespace

namespace
{
/** The largest of a collection of values that come and go: how many entries hold each value, and a heap of the
    values held, where a value that no entry holds any more stays until it comes to the top or the heap is built
    again. Children laid out in rows and columns share their edges, so most changes only count; a value held
    afresh costs a heap push, and the heap is built again from the values held once it holds twice as many. */
class VLargestValue
{
public:
    void vadd(int32_t value)
    {
        if (++counts[value] > 1)
            return;
        ++heldValues;
        heap.push_back(value);
        std::push_heap(heap.begin(), heap.end());
    }

    void vremove(int32_t value)
    {
        const auto found = counts.find(value);
        if (found == counts.end() || found->second == 0)
            return;
        if (--found->second > 0)
            return;
        --heldValues;
        if (heap.size() > 2 * heldValues + 32)
            vrebuild();
    }

    void vclear()
    {
        counts.clear();
        heap.clear();
        heldValues = 0;
    }

    /** The largest value held; 0 when none is. */
    int32_t vlargest()
    {
        while (! heap.empty())
        {
            const auto top = counts.find(heap.front());
            if (top != counts.end() && top->second > 0)
                return heap.front();
            std::pop_heap(heap.begin(), heap.end());
            heap.pop_back();
            if (top != counts.end())
                counts.erase(top); // a second listing of the value, should there be one, goes the same way
        }
        return 0;
    }

private:
    void vrebuild()
    {
        heap.clear();
        for (auto entry = counts.begin(); entry != counts.end();)
        {
            if (entry->second == 0)
            {
                entry = counts.erase(entry);
                continue;
            }
            heap.push_back(entry->first);
            ++entry;
        }
        std::make_heap(heap.begin(), heap.end());
    }

    std::unordered_map<int32_t, int32_t> counts; // entries holding each value; 0 while the heap still lists it
    std::vector<int32_t> heap;
    size_t heldValues = 0;
};
} // namespace

/** The right and bottom edges of a container's sizable children, so that the largest of each is at hand. */
class VChildExtent : public VChildBoundsTracker
{
public:
    void vadd(juce::Rectangle<int32_t> bounds)
    {
        rights.vadd(vsaturatedSum(bounds.getX(), bounds.getWidth()));
        bottoms.vadd(vsaturatedSum(bounds.getY(), bounds.getHeight()));
    }

    void vremove(juce::Rectangle<int32_t> bounds)
    {
        rights.vremove(vsaturatedSum(bounds.getX(), bounds.getWidth()));
        bottoms.vremove(vsaturatedSum(bounds.getY(), bounds.getHeight()));
    }

    void VchildBoundsChanged(const VSizableComponent& child, juce::Rectangle<int32_t> previous) override
    {
        vremove(previous);
        vadd(child.VgetBounds());
    }

    void vclear()
    {
        rights.vclear();
        bottoms.vclear();
    }

    void vget(int32_t& width, int32_t& height)
    {
        width = rights.vlargest();
        height = bottoms.vlargest();
    }

private:
    VLargestValue rights;
    VLargestValue bottoms;
};

/** The children of a container's last renumbering in their order, and those merged in since: the rank of a child
    (its display order) is asked for when it leaves, and a child comes in at a rank. The sequence is cut into
    blocks of at most twice blockSize children, and a Fenwick tree counts the children of the blocks before each
    one, so that a rank costs a scan of one block and a walk of the small tree rather than a search of a tree
    of nodes, and nothing is allocated per child. Every child's block is reported to the container (noteBlock),
    which keeps it by the child's slot. */
class VOwedDisplayOrder
{
public:
    static constexpr size_t blockSize = 64;

    size_t vsize() const noexcept { return total; }

    template <typename NoteBlock>
    void vassign(const std::vector<VBaseObject*>& inOrder, NoteBlock&& noteBlock)
    {
        blocks.clear();
        sequence.clear();
        positions.clear();
        for (size_t first = 0; first < inOrder.size(); first += blockSize)
        {
            const auto block = static_cast<int32_t>(blocks.size());
            const auto last = std::min(first + blockSize, inOrder.size());
            blocks.emplace_back(inOrder.begin() + static_cast<std::ptrdiff_t>(first),
                                inOrder.begin() + static_cast<std::ptrdiff_t>(last));
            for (auto* child : blocks.back())
                noteBlock(child, block);
            positions.push_back(sequence.size());
            sequence.push_back(block);
        }
        total = inOrder.size();
        vrebuildCounts();
    }

    /** The rank of the child, which is in the block. */
    size_t vrankOf(const VBaseObject* child, int32_t block) const
    {
        const auto& children = blocks[static_cast<size_t>(block)];
        const auto within = std::find(children.begin(), children.end(), child) - children.begin();
        return vcountBefore(positions[static_cast<size_t>(block)]) + static_cast<size_t>(within);
    }

    /** Places the child at the rank, before the child that had it; at the end from the size on. */
    template <typename NoteBlock>
    void vinsertAt(size_t rank, VBaseObject* child, NoteBlock&& noteBlock)
    {
        if (sequence.empty())
        {
            blocks.emplace_back();
            positions.push_back(0);
            sequence.push_back(0);
            vrebuildCounts();
        }
        size_t position = sequence.size() - 1;
        size_t within = blocks[static_cast<size_t>(sequence[position])].size();
        if (rank < total)
            position = vfindPosition(rank, within);
        const auto block = sequence[position];
        auto& children = blocks[static_cast<size_t>(block)];
        children.insert(children.begin() + static_cast<std::ptrdiff_t>(within), child);
        noteBlock(child, block);
        ++total;
        vaddCount(position, 1);
        if (children.size() >= 2 * blockSize)
            vsplit(position, noteBlock);
    }

    /** Takes the child, which is in the block, out. */
    void verase(const VBaseObject* child, int32_t block)
    {
        auto& children = blocks[static_cast<size_t>(block)];
        const auto found = std::find(children.begin(), children.end(), child);
        if (found == children.end())
            return;
        children.erase(found);
        --total;
        vaddCount(positions[static_cast<size_t>(block)], -1);
    }

    template <typename Visit>
    void vforEach(Visit&& visit) const
    {
        for (const auto block : sequence)
            for (auto* child : blocks[static_cast<size_t>(block)])
                visit(child);
    }

    void vclear() noexcept
    {
        blocks.clear();
        sequence.clear();
        positions.clear();
        counts.clear();
        total = 0;
    }

private:
    template <typename NoteBlock>
    void vsplit(size_t position, NoteBlock&& noteBlock)
    {
        // Blocks emptied by removals stay in the sequence until there are twice as many as the children need;
        // then the sequence is cut afresh.
        if (sequence.size() > 2 * (total / blockSize) + 16)
        {
            std::vector<VBaseObject*> inOrder;
            inOrder.reserve(total);
            vforEach([&inOrder](VBaseObject* child) { inOrder.push_back(child); });
            vassign(inOrder, noteBlock);
            return;
        }
        const auto block = static_cast<size_t>(sequence[position]);
        std::vector<VBaseObject*> tail(blocks[block].begin() + static_cast<std::ptrdiff_t>(blockSize), blocks[block].end());
        blocks[block].resize(blockSize);
        const auto newBlock = static_cast<int32_t>(blocks.size());
        for (auto* child : tail)
            noteBlock(child, newBlock);
        blocks.push_back(std::move(tail));
        sequence.insert(sequence.begin() + static_cast<std::ptrdiff_t>(position) + 1, newBlock);
        positions.resize(blocks.size());
        for (size_t later = position + 1; later < sequence.size(); ++later)
            positions[static_cast<size_t>(sequence[later])] = later;
        vrebuildCounts();
    }

    // The Fenwick tree over the sequence's positions: counts[i] holds the children of the positions from
    // i - (i & -i) to i - 1.
    void vrebuildCounts()
    {
        const auto size = sequence.size();
        counts.assign(size + 1, 0);
        for (size_t index = 1; index <= size; ++index)
        {
            counts[index] += static_cast<int64_t>(blocks[static_cast<size_t>(sequence[index - 1])].size());
            if (const auto parent = index + (index & (~index + 1)); parent <= size)
                counts[parent] += counts[index];
        }
    }

    void vaddCount(size_t position, int64_t change)
    {
        for (auto index = position + 1; index < counts.size(); index += index & (~index + 1))
            counts[index] += change;
    }

    size_t vcountBefore(size_t position) const
    {
        int64_t count = 0;
        for (auto index = position; index > 0; index -= index & (~index + 1))
            count += counts[index];
        return static_cast<size_t>(count);
    }

    // The position of the block that holds the rank, below the size, and the rank's place inside it.
    size_t vfindPosition(size_t rank, size_t& within) const
    {
        const auto size = counts.size() - 1;
        size_t position = 0;
        auto remaining = static_cast<int64_t>(rank);
        size_t step = 1;
        while (step * 2 <= size)
            step *= 2;
        for (; step > 0; step /= 2)
        {
            if (position + step <= size && counts[position + step] <= remaining)
            {
                position += step;
                remaining -= counts[position];
            }
        }
        within = static_cast<size_t>(remaining);
        return position;
    }

    std::vector<std::vector<VBaseObject*>> blocks; // by block number
    std::vector<int32_t> sequence;                // the block numbers in order
    std::vector<size_t> positions;                // each block's place in the sequence
    std::vector<int64_t> counts;
    size_t total = 0;
};

VBaseContainer::VBaseContainer()
    : idRegistry(std::make_unique<VUnique16BitID>())
{
}

VBaseContainer::~VBaseContainer()
{
    VdeleteAllChildren();
}

void VBaseContainer::VdeleteAllChildren()
{
    // In list order, and after the lists are empty, so that a child's destruction never finds itself listed.
    VsettleDisplayOrders();
    vcloseUpChildSlots();
    const juce::Array<VBaseObject*> doomed(children.begin(), children.size());
    children.clear(false);
    owedBlocks.clear();
    for (auto* sizable : sizableChildren)
        if (sizable != nullptr)
            sizable->VsetBoundsTracker(nullptr);
    sizableChildren.clear();
    childExtent.reset();
    compIDMap.clear();
    for (auto* child : doomed)
        delete child;
}

// --- reading and writing ------------------------------------------------------------------------------------

int32_t VBaseContainer::VupdateLegacyDanteIOType(int32_t typeID, const juce::XmlElement& element)
{
    // Older files stored both Dante I/O blocks under two shared ids and told them apart by DEF_NAME.
    if (typeID != VTypeID::drawingImage && typeID != VTypeID::drawingLine)
        return typeID;
    const auto definitionName = element.getStringAttribute("DEF_NAME");
    if (definitionName == "SYSTEM_DANTE_IO_TRANSMITTER")
        return VTypeID::danteIOTransmitter;
    if (definitionName == "SYSTEM_DANTE_IO_RECEIVER")
        return VTypeID::danteIOReceiver;
    return typeID;
}

bool VBaseContainer::VloadContainerXML(const juce::XmlElement* element)
{
    auto* owner = dynamic_cast<VBaseObject*>(this);
    if (owner == nullptr)
    {
        VDEBUG_LOG(error, "VBaseContainer->VloadContainerXML: Non Base Object passed in. Invalid object!");
        return false;
    }
    if (element == nullptr)
        return false;

    // While the children are read, a repaired duplicate COMP_ID must not take an id that a later child of the
    // same element holds (its links name it by that id).
    const juce::ScopedValueSetter<const juce::XmlElement*> reading(elementBeingRead, element);
    idsOfElementBeingRead.clear();

    const int32_t elementCount = element->getNumChildElements();
    int32_t elementsTaken = 0;
    for (auto* childElement : element->getChildIterator())
    {
        ++elementsTaken;
        if (! childElementNames.contains(childElement->getTagName(), false))
            continue;
        auto typeID = VBaseObject::VreadDefinitionID(childElement);
        if (typeID == vnoDefinitionID)
            continue;
        typeID = VupdateLegacyDanteIOType(typeID, *childElement);

        std::unique_ptr<VBaseObject> child(VBaseObject::VcreateObject(typeID, owner, nullptr));
        if (child == nullptr || ! child->VloadXML(childElement))
            return false;
        if (! VaddChild(child.get()))
            return false;
        child.release(); // the container owns it now
        if (loadStep != nullptr)
            loadStep(static_cast<double>(elementsTaken) / elementCount);
    }

    bool editingAttributesRead = true;
    for (auto* editElement : element->getChildWithTagNameIterator(veditingAttributesTag))
        if (! vreadEditingAttributes(*editElement))
            editingAttributesRead = false;

    if (! VreConnectChildComponentLinks())
    {
        VDEBUG_LOG(error, "VBaseContainer->VloadContainerXML: Error re-connecting all links");
        return false;
    }
    if (loadStep != nullptr)
        loadStep(1.0);
    return editingAttributesRead;
}

bool VBaseContainer::vreadEditingAttributes(const juce::XmlElement& element)
{
    editingAttributes.reset();
    auto attributes = vcreateObjectAs<VContainerEditingAttributes>(VTypeID::containerEditingAttributes, nullptr);
    if (attributes == nullptr || ! attributes->VloadXMLAttribute(&element))
    {
        VDEBUG_LOG(error, "VBaseContainer->VloadXML: Error loading Editing Attriubte!");
        return false;
    }
    editingAttributes = std::move(attributes);
    return true;
}

bool VBaseContainer::VwriteContainerXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    const auto writeAll = [&](const auto& list) {
        for (auto* child : list)
            if (child == nullptr || ! child->VwriteXML(stream, full, a, b))
                return false;
        return true;
    };
    if (! (writtenChildren != nullptr ? writeAll(*writtenChildren) : writeAll(vchildren())))
        return false;
    return editingAttributes == nullptr || editingAttributes->VwriteXML(stream, full, a, b);
}

bool VBaseContainer::VloadContainerXMLFromResource(const juce::String& resourceName)
{
    VDEBUG_LOG(error, "VBaseContainer->VloadContainerXMLFromResource: Not implemented for resource:" + resourceName);
    return false;
}

bool VBaseContainer::VloadContainerXMLFromDataBuffer(const juce::MemoryBlock& data)
{
    juce::ignoreUnused(data);
    VDEBUG_LOG(error, "VBaseContainer->VloadContainerXMLFromDataBuffer: Not implemented");
    return false;
}

// --- editors --------------------------------------------------------------------------------------------

bool VBaseContainer::VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors)
{
    juce::ignoreUnused(owner, editors);
    multiPage = 0;
    VDEBUG_LOG(error, "VBaseContainer->VcreateObjectEditor: No Editor defined for object!");
    return false;
}

bool VBaseContainer::VcreateObjectControlPanel(VBaseObject* owner, juce::Array<VBaseObject*>& displays,
                                               juce::StringArray& names)
{
    juce::ignoreUnused(owner, displays, names);
    VDEBUG_LOG(error, "VBaseContainer->VcreateObjectControlPanel: No Control Panel defined for object!");
    return false;
}

VBaseObject* VBaseContainer::VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child)
{
    juce::ignoreUnused(owner, child);
    VDEBUG_LOG(error, "VBaseContainer->VcreateObjectEditorForChild: No Editor defined for object!");
    return nullptr;
}

bool VBaseContainer::VisContainerKind(int32_t mask) const
{
    juce::ignoreUnused(mask);
    return false;
}

// --- children -------------------------------------------------------------------------------------------

void VBaseContainer::VsetContainerSize(int32_t width, int32_t height)
{
    if (width == containerWidth && height == containerHeight)
        return;
    containerWidth = width;
    containerHeight = height;
    VcallContainerListeners([width, height](VContainerListener& listener) {
        listener.VcontainerSizeChanged(width, height);
    });
}

void VBaseContainer::VstoreContainerSize(int32_t width, int32_t height) noexcept
{
    containerWidth = width;
    containerHeight = height;
}

bool VBaseContainer::VaddChild(VBaseObject* child)
{
    if (child == nullptr)
    {
        VDEBUG_LOG(error, "VBaseContainer::VaddChild: trying to add null child");
        return false;
    }

    // COMP_ID first, so that a refused child leaves the name registry untouched.
    const uint16_t compID = child->VgetCompID();
    auto* holder = compID != 0 ? idRegistry->VgetObject(compID) : nullptr;
    if ((holder == child && compIDMap[compID] == child) || visAtItsSlot(child))
    {
        VDEBUG_LOG(error, "VBaseContainer::VaddChild: child is already in the container :" + juce::String(compID));
        return false;
    }

    if (compID == 0 || (holder != nullptr && holder != child))
    {
        if (compID != 0)
        {
            // Two children with one id would be written with that id and found by it in turn; the later one
            // gets an id of its own, and its links follow it.
            VDEBUG_LOG(error, "VBaseContainer::VaddChild: duplicate child compID. Cannot add to ID list :"
                              + juce::String(compID));
        }
        const uint16_t newID = vdrawNewID(child);
        if (newID == 0)
        {
            VDEBUG_LOG(error, "VBaseContainer::VaddChild: no free compID left. Child not added");
            return false;
        }
        child->VsetCompID(newID);
        if (compID != 0)
            if (auto* component = dynamic_cast<VComponent*>(child))
                component->VcompIDReassigned(compID);
    }
    else if (holder == nullptr)
    {
        idRegistry->VaddID(compID, child);
    }

    if (nameRegistry != nullptr)
    {
        if (auto* named = dynamic_cast<VNamedComponent*>(child))
        {
            const auto name = nameRegistry->VgetFreeName(named->VgetName());
            named->VsetName(name);
            nameRegistry->VaddName(name);
        }
    }

    const int32_t mapKey = child->VgetCompID();
    if (compIDMap.contains(mapKey))
        VDEBUG_LOG(error, "VBaseContainer::VaddChild: duplicate child compID :" + juce::String(mapKey));
    else
        compIDMap.set(mapKey, child);

    child->VsetListSlot(children.size());
    children.add(child);
    owedBlocks.push_back(-1);
    auto* sizable = dynamic_cast<VSizableComponent*>(child);
    sizableChildren.add(sizable);
    if (sizable != nullptr && childExtent != nullptr)
    {
        childExtent->vadd(sizable->VgetBounds());
        sizable->VsetBoundsTracker(childExtent.get());
    }

    if (child->VgetDisplayOrder() < 0)
    {
        highestDisplayOrder = vnextDisplayOrder(highestDisplayOrder);
        child->VsetDisplayOrder(highestDisplayOrder);
    }
    else if (child->VgetDisplayOrder() > highestDisplayOrder)
        highestDisplayOrder = child->VgetDisplayOrder();
    if (renumberingOwed)
    {
        addedSinceRenumbering.push_back(child);
        child->VsetDisplayOrderKeeper(this);
    }

    VcallContainerListeners([child](VContainerListener& listener) { listener.VcontainerChildAdded(child); });
    return true;
}

uint16_t VBaseContainer::vdrawNewID(VBaseObject* child)
{
    if (elementBeingRead == nullptr)
        return idRegistry->VgetNewID(child);

    if (idsOfElementBeingRead.empty())
    {
        idsOfElementBeingRead.assign(VUnique16BitID::limit + 1, false);
        for (auto* childElement : elementBeingRead->getChildIterator())
            if (childElementNames.contains(childElement->getTagName()))
                idsOfElementBeingRead[static_cast<uint16_t>(vreadIntAttribute(*childElement, "COMP_ID", 0))] = true;
    }

    // Ids the element's children hold are passed over and given back, so they stay free for their holders.
    juce::Array<uint16_t> passedOver;
    uint16_t newID = idRegistry->VgetNewID(child);
    while (newID != 0 && idsOfElementBeingRead[newID])
    {
        passedOver.add(newID);
        newID = idRegistry->VgetNewID(child);
    }
    for (const auto id : passedOver)
        idRegistry->VreleaseID(id);
    return newID;
}

void VBaseContainer::VremoveChildByCompID(uint16_t compID)
{
    if (auto* child = VgetChildByCompID(compID))
        VremoveChild(child);
}

void VBaseContainer::vforgetChildInMap(VBaseObject* child)
{
    const int32_t key = child->VgetCompID();
    if (compIDMap.contains(key) && compIDMap[key] == child)
    {
        compIDMap.remove(key);
        return;
    }
    // The child's id changed after it was added: look for it under any id.
    juce::Array<int32_t> keys;
    for (juce::HashMap<int32_t, VBaseObject*>::Iterator entry(compIDMap); entry.next();)
        if (entry.getValue() == child)
            keys.add(entry.getKey());
    for (auto staleKey : keys)
        compIDMap.remove(staleKey);
}

bool VBaseContainer::VremoveChild(VBaseObject* child)
{
    if (child == nullptr)
    {
        VDEBUG_LOG(error, "VBaseContainer::VremoveChild: trying to remove null child");
        return false;
    }
    const int32_t index = vfindSlot(child);
    if (index < 0)
    {
        VDEBUG_LOG(error, "VBaseContainer::VremoveChild: object is not a child of the container");
        return false;
    }

    if (auto* sizable = sizableChildren[index])
        sizable->VdetachBeforeRemoval();
    if (nameRegistry != nullptr)
        if (auto* named = dynamic_cast<VNamedComponent*>(child))
            nameRegistry->VremoveName(named->VgetName());

    // Only the child's own id is released: an id it merely shares belongs to the child registered with it.
    const uint16_t compID = child->VgetCompID();
    if (idRegistry->VgetObject(compID) == child)
        idRegistry->VreleaseID(compID);

    vforgetChildInMap(child);
    if (auto* sizable = sizableChildren[index]; sizable != nullptr && childExtent != nullptr)
    {
        sizable->VsetBoundsTracker(nullptr);
        childExtent->vremove(sizable->VgetBounds());
    }
    if (renumberingOwed)
        vforgetOwedChild(child, index);
    child->VsetListSlot(-1);
    owedBlocks[static_cast<size_t>(index)] = -1;
    children.set(index, static_cast<VBaseObject*>(nullptr), false);
    sizableChildren.set(index, nullptr);
    if (++vacantSlots > children.size() / 2)
        vcloseUpChildSlots();
    if (! renumberingDeferred)
        VnormalizeDisplayOrder();

    removalListeners.call([child](VContainerListener& listener) { listener.VcontainerChildRemoved(child); });

    if (! child->VisUndoHeld())
        delete child;
    return true;
}

void VBaseContainer::VremoveAllChildren()
{
    const auto& live = vchildren();
    const juce::Array<VBaseObject*> snapshot(live.begin(), live.size());
    for (auto* child : snapshot)
        VremoveChild(child);
}

void VBaseContainer::VremoveAllChildrenAtOnce()
{
    // From the end, where VremoveChild finds a child at once; a child an override refuses stays. The orders are
    // written first: the listeners see them as they were, not as an owed renumbering would make them.
    VsettleDisplayOrders();
    renumberingDeferred = true;
    for (int32_t index = children.size(); --index >= 0;)
        if (index < children.size())
            if (auto* child = children.getUnchecked(index))
                VremoveChild(child);
    renumberingDeferred = false;
    VnormalizeDisplayOrder();
}

void VBaseContainer::VsetUniqueNamePolicy(bool names, bool ids32)
{
    if (names)
        nameRegistry = std::make_unique<VUniqueName>();
    if (ids32)
        id32Registry = std::make_unique<VUnique32BitID>();
}

VBaseObject* VBaseContainer::VgetChildByCompID(uint16_t compID) const
{
    return compIDMap[compID];
}

juce::String VBaseContainer::VgetChildNameByCompID(uint16_t compID) const
{
    if (auto* named = dynamic_cast<VNamedComponent*>(VgetChildByCompID(compID)))
        return named->VgetName();
    return {};
}

VBaseObject* VBaseContainer::VgetNextChild(int32_t& index) const
{
    const auto& live = vchildren();
    if (index < 0 || index >= live.size())
        return nullptr;
    return live.getUnchecked(index++);
}

bool VBaseContainer::visAtItsSlot(const VBaseObject* child) const noexcept
{
    const int32_t slot = child->VgetListSlot();
    return slot >= 0 && slot < children.size() && children.getUnchecked(slot) == child;
}

int32_t VBaseContainer::vfindSlot(const VBaseObject* child) const
{
    // A child carries its slot; only an object listed by two containers at once (never by right) would have
    // been given another container's, and is looked for.
    if (visAtItsSlot(child))
        return child->VgetListSlot();
    for (int32_t slot = 0; slot < children.size(); ++slot)
        if (children.getUnchecked(slot) == child)
            return slot;
    return -1;
}

const juce::OwnedArray<VBaseObject>& VBaseContainer::vchildren() const
{
    vcloseUpChildSlots();
    return children;
}

void VBaseContainer::vcloseUpChildSlots() const
{
    if (vacantSlots == 0)
        return;
    int32_t next = 0;
    for (int32_t slot = 0; slot < children.size(); ++slot)
    {
        auto* child = children.getUnchecked(slot);
        if (child == nullptr)
            continue;
        if (slot != next)
        {
            children.set(next, child, false);
            sizableChildren.set(next, sizableChildren.getUnchecked(slot));
            owedBlocks[static_cast<size_t>(next)] = owedBlocks[static_cast<size_t>(slot)];
            child->VsetListSlot(next);
        }
        ++next;
    }
    children.removeLast(children.size() - next, false);
    owedBlocks.resize(static_cast<size_t>(next));
    sizableChildren.removeLast(sizableChildren.size() - next);
    vacantSlots = 0;
}

VBaseObject* VBaseContainer::VgetChildByDisplayOrder(int32_t& counter) const
{
    const int32_t wanted = counter++;
    for (auto* child : vchildren())
        if (child->VgetDisplayOrder() == wanted)
            return child;
    return nullptr;
}

// --- display order -------------------------------------------------------------------------------------

void VBaseContainer::VsetChildDisplayOrder(VBaseObject* child, int32_t position)
{
    for (auto* other : vchildren())
        if (other != child && other->VgetDisplayOrder() >= position)
            other->VsetDisplayOrder(vnextDisplayOrder(other->VgetDisplayOrder()));
    if (child != nullptr && vfindSlot(child) >= 0)
        child->VsetDisplayOrder(position);
}

void VBaseContainer::VbringChildToFront(uint16_t compID)
{
    for (auto* child : vchildren())
    {
        if (child->VgetCompID() == compID)
        {
            highestDisplayOrder = vnextDisplayOrder(highestDisplayOrder);
            child->VsetDisplayOrder(highestDisplayOrder);
            return;
        }
    }
}

void VBaseContainer::VsendChildToBack(uint16_t compID)
{
    VBaseObject* target = nullptr;
    for (auto* child : vchildren())
    {
        if (child->VgetCompID() == compID)
            target = child;
        else if (child->VgetDisplayOrder() >= 0)
            child->VsetDisplayOrder(vnextDisplayOrder(child->VgetDisplayOrder()));
    }
    if (target != nullptr)
        target->VsetDisplayOrder(0);
}

void VBaseContainer::VnormalizeDisplayOrder()
{
    if (renumberingOwed)
    {
        highestDisplayOrder = VgetChildCount() - 1;
        vmergeAddedIntoOwedOrder();
        return;
    }
    vrenumberDisplayOrders();
    vbeginOwingRenumbering();
}

void VBaseContainer::vbeginOwingRenumbering()
{
    // Only orders that are 0 to n - 1, each once, can be kept as a sequence; others (a child's order far below
    // zero) stay written.
    const auto& live = vchildren();
    const auto count = static_cast<size_t>(live.size());
    std::vector<VBaseObject*> byOrder(count, nullptr);
    for (auto* child : live)
    {
        const int32_t order = child->VgetStoredDisplayOrder();
        if (order < 0 || static_cast<size_t>(order) >= count || byOrder[static_cast<size_t>(order)] != nullptr)
            return;
        byOrder[static_cast<size_t>(order)] = child;
    }
    if (owedOrder == nullptr)
        owedOrder = std::make_unique<VOwedDisplayOrder>();
    owedBlocks.assign(count, -1);
    owedOrder->vassign(byOrder, [this](VBaseObject* child, int32_t block) { vnoteOwedBlock(child, block); });
    for (auto* child : byOrder)
        child->VsetDisplayOrderKeeper(this);
    renumberingOwed = true;
}

void VBaseContainer::vnoteOwedBlock(VBaseObject* child, int32_t block)
{
    owedBlocks[static_cast<size_t>(vfindSlot(child))] = block;
}

void VBaseContainer::vmergeAddedIntoOwedOrder()
{
    // A renumbering ranks by order, equal orders in list order. Every child of the sequence comes before the
    // added ones in the list, so an added child with order k follows the children ranked 0 to k, and added
    // children with equal orders follow one another as they were added.
    if (addedSinceRenumbering.empty())
        return;
    std::stable_sort(addedSinceRenumbering.begin(), addedSinceRenumbering.end(),
                     [](const VBaseObject* left, const VBaseObject* right) {
                         return left->VgetStoredDisplayOrder() < right->VgetStoredDisplayOrder();
                     });
    const auto rankedCount = static_cast<int64_t>(owedOrder->vsize());
    int64_t merged = 0;
    for (auto* child : addedSinceRenumbering)
    {
        const auto rank = std::min(static_cast<int64_t>(child->VgetStoredDisplayOrder()) + 1, rankedCount) + merged++;
        owedOrder->vinsertAt(static_cast<size_t>(rank), child,
                             [this](VBaseObject* placed, int32_t block) { vnoteOwedBlock(placed, block); });
    }
    addedSinceRenumbering.clear();
}

void VBaseContainer::vforgetOwedChild(VBaseObject* child, int32_t slot)
{
    // The child leaves with the order it shows now; the others close up when the renumbering comes.
    child->VsetDisplayOrderKeeper(nullptr);
    if (auto added = std::find(addedSinceRenumbering.begin(), addedSinceRenumbering.end(), child);
        added != addedSinceRenumbering.end())
    {
        addedSinceRenumbering.erase(added);
        return;
    }
    auto& block = owedBlocks[static_cast<size_t>(slot)];
    if (block < 0)
        return;
    // Its rank among the children of the last renumbering, which those added since do not change.
    child->VstoreDisplayOrder(static_cast<int32_t>(owedOrder->vrankOf(child, block)));
    vmergeAddedIntoOwedOrder(); // which may move it to another block
    owedOrder->verase(child, block);
    block = -1;
}

void VBaseContainer::VsettleDisplayOrders() noexcept
{
    if (! renumberingOwed)
        return;
    renumberingOwed = false;
    int32_t rank = 0;
    owedOrder->vforEach([&rank](VBaseObject* child) {
        child->VstoreDisplayOrder(rank++);
        child->VsetDisplayOrderKeeper(nullptr);
    });
    for (auto* child : addedSinceRenumbering)
        child->VsetDisplayOrderKeeper(nullptr);
    owedOrder->vclear();
    std::fill(owedBlocks.begin(), owedBlocks.end(), -1);
    addedSinceRenumbering.clear();
}

void VBaseContainer::vrenumberDisplayOrders()
{
    // The children with a non-negative order take the ranks 0, 1, ... in order of their values, equal values in
    // list order (a stable sort by value); a child with a negative order ends at that order plus the count.
    const auto& live = vchildren();
    const int32_t count = live.size();
    highestDisplayOrder = count - 1;

    // Orders are dense after a removal or an undo (at most one gap, or one order added on top), so one pass
    // counts them into a table of their values, and a second assigns the ranks; orders that are 0 to n - 1
    // already, each once, need no second pass. Sparse orders are sorted instead.
    const int64_t tableSize = 2 * static_cast<int64_t>(count) + 64;
    // The table is kept between calls: renumbering runs after every removal, and a fresh table each time would
    // cost an allocation and its page faults every time.
    auto& nextRank = displayOrderRanks;
    nextRank.assign(static_cast<size_t>(tableSize) + 1, 0);
    int32_t ranked = 0;
    int32_t largest = -1;
    bool sparse = false;
    for (auto* child : live)
    {
        const int32_t order = child->VgetDisplayOrder();
        if (order < 0)
            continue;
        ++ranked;
        largest = std::max(largest, order);
        if (order < tableSize)
            ++nextRank[static_cast<size_t>(order) + 1];
        else
            sparse = true;
    }

    if (! sparse)
    {
        bool alreadyDense = ranked == count && largest == count - 1;
        for (size_t value = 1; value <= static_cast<size_t>(largest) + 1; ++value)
        {
            alreadyDense = alreadyDense && nextRank[value] == 1;
            nextRank[value] += nextRank[value - 1];
        }
        if (alreadyDense)
            return;
        for (auto* child : live)
        {
            const int32_t order = child->VgetDisplayOrder();
            child->VsetDisplayOrder(order >= 0 ? nextRank[static_cast<size_t>(order)]++ : order + count);
        }
        return;
    }

    std::vector<VBaseObject*> byOrder;
    byOrder.reserve(static_cast<size_t>(ranked));
    for (auto* child : live)
    {
        if (child->VgetDisplayOrder() >= 0)
            byOrder.push_back(child);
        else
            child->VsetDisplayOrder(child->VgetDisplayOrder() + count);
    }
    std::stable_sort(byOrder.begin(), byOrder.end(), [](const VBaseObject* left, const VBaseObject* right) {
        return left->VgetDisplayOrder() < right->VgetDisplayOrder();
    });
    for (size_t rank = 0; rank < byOrder.size(); ++rank)
        byOrder[rank]->VsetDisplayOrder(static_cast<int32_t>(rank));
}

// --- names ----------------------------------------------------------------------------------------------

juce::String VBaseContainer::VmakeUniqueName(const juce::String& name) const
{
    if (nameRegistry == nullptr)
        return name;
    return nameRegistry->VgetFreeName(name);
}

bool VBaseContainer::VreleaseName(const juce::String& name)
{
    if (nameRegistry == nullptr)
        return true;
    if (! nameRegistry->VhasName(name))
        return false;
    nameRegistry->VremoveName(name);
    return true;
}

bool VBaseContainer::VclaimName(const juce::String& name)
{
    if (nameRegistry == nullptr)
        return true;
    return nameRegistry->VaddName(name);
}

bool VBaseContainer::VisNameTaken(const juce::String& name) const
{
    return nameRegistry != nullptr && nameRegistry->VhasName(name);
}

// --- whole-tree operations ------------------------------------------------------------------------------

void VBaseContainer::VgetChildrenExtent(int32_t& width, int32_t& height) const
{
    // Kept from the first question on (the documents ask after every addition and removal); containers that
    // never ask keep nothing.
    if (childExtent == nullptr)
    {
        auto extent = std::make_unique<VChildExtent>();
        for (auto* sizable : sizableChildren)
        {
            if (sizable == nullptr)
                continue;
            extent->vadd(sizable->VgetBounds());
            sizable->VsetBoundsTracker(extent.get());
        }
        childExtent = std::move(extent);
    }
    childExtent->vget(width, height);
}

void VBaseContainer::VsetChildrenModified(bool value)
{
    for (auto* child : vchildren())
        if (auto* component = dynamic_cast<VComponent*>(child))
            component->VsetModifiedRecursive(value);
}

bool VBaseContainer::VreConnectChildComponentLinks()
{
    return VConnectivityComponent::VreConnectContainerLinks(*this);
}

void VBaseContainer::VupdateChildParentContainer()
{
    VConnectivityComponent::VupdateContainerReferences(*this);
}

VLink* VBaseContainer::VfindOutputLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                       int32_t destinationIndex) const
{
    return VConnectivityComponent::VfindContainerOutputLink(*this,
                                                            { sourceID, sourceIndex, destinationID, destinationIndex });
}

VLink* VBaseContainer::VfindInOutSourceLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                            int32_t destinationIndex) const
{
    return VConnectivityComponent::VfindContainerInOutSourceLink(
        *this, { sourceID, sourceIndex, destinationID, destinationIndex });
}

void VBaseContainer::VcloneChildren(VBaseContainer* target) const
{
    auto* targetObject = dynamic_cast<VBaseObject*>(target);
    if (targetObject == nullptr)
        return;

    // A snapshot, so that cloning into this same container does not visit the copies.
    const auto& live = vchildren();
    const juce::Array<VBaseObject*> snapshot(live.begin(), live.size());
    for (auto* child : snapshot)
    {
        if (child == nullptr)
            continue;
        std::unique_ptr<VBaseObject> copy(VBaseObject::VcreateObject(child->VgetDefinitionID(), targetObject, nullptr));
        if (copy == nullptr)
            continue;
        child->VobjectClone(copy.get(), true);
        if (auto* childContainer = dynamic_cast<const VBaseContainer*>(child))
            if (auto* copyContainer = dynamic_cast<VBaseContainer*>(copy.get()))
                childContainer->VcloneChildren(copyContainer);
        if (target->VaddChild(copy.get()))
            copy.release();
    }
    target->VupdateChildParentContainer();
    target->VreConnectChildComponentLinks();
}

bool VBaseContainer::VwriteChildrenDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                       int32_t* handle) const
{
    drawing.VsetDocumentOrigin(origin);

    for (auto* child : vchildren())
    {
        if (auto* container = dynamic_cast<const VBaseContainer*>(child))
            if (container->VdrawsChildren())
                continue;
        if (child == nullptr || ! child->VwriteDXF(drawing, origin, extent, handle))
            return false;
    }
    return true;
}

// --- editing attributes and listeners -------------------------------------------------------------------

VContainerEditingAttributes* VBaseContainer::VgetEditingAttributes()
{
    if (editingAttributes == nullptr)
        editingAttributes = vcreateObjectAs<VContainerEditingAttributes>(VTypeID::containerEditingAttributes, nullptr);
    return editingAttributes.get();
}

void VBaseContainer::VaddContainerListener(VContainerListener* listener)
{
    if (listener != nullptr)
        listeners.add(listener);
}

void VBaseContainer::VremoveContainerListener(VContainerListener* listener)
{
    if (listener != nullptr)
        listeners.remove(listener);
}

void VBaseContainer::VaddContainerRemovalListener(VContainerListener* listener)
{
    if (listener != nullptr)
        removalListeners.add(listener);
}

void VBaseContainer::VremoveContainerRemovalListener(VContainerListener* listener)
{
    if (listener != nullptr)
        removalListeners.remove(listener);
}
