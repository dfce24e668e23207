#include "ui/schematic/VSchematicChildren.h"

#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUILink.h"

#include "ui/schematic/VRoutingBlockIndex.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace
{
/** The wires of the display by the buckets their routes' boxes meet, and the box each was bucketed by. */
struct VWireBuckets
{
    std::unordered_map<int64_t, std::vector<const VGUILink*>> cells;
    std::unordered_map<const VGUILink*, juce::Rectangle<int32_t>> boxes;

    template <typename Visit>
    static void VforEachCell(juce::Rectangle<int32_t> box, Visit&& visit)
    {
        for (int32_t row = VRoutingBlockIndex::VcellOf(box.getY()); row <= VRoutingBlockIndex::VcellOf(box.getBottom()); ++row)
            for (int32_t column = VRoutingBlockIndex::VcellOf(box.getX());
                 column <= VRoutingBlockIndex::VcellOf(box.getRight()); ++column)
                visit(VRoutingBlockIndex::VcellKey(column, row));
    }

    void Vremove(const VGUILink& wire)
    {
        const auto held = boxes.find(&wire);
        if (held == boxes.end())
            return;
        VforEachCell(held->second, [this, &wire](int64_t key) {
            auto& cell = cells[key];
            if (const auto found = std::find(cell.begin(), cell.end(), &wire); found != cell.end())
            {
                *found = cell.back();
                cell.pop_back();
            }
        });
        boxes.erase(held);
    }

    void Vadd(const VGUILink& wire)
    {
        const auto& route = wire.VgetRoute();
        if (route.VgetKind() == VLinkRoute::notRouted)
            return; // asked for by nobody until it is routed, and noted then
        const auto points = route.VgetPolyline();
        auto box = juce::Rectangle<int32_t>(points.getFirst(), points.getFirst());
        for (const auto& point : points)
            box = juce::Rectangle<int32_t>::leftTopRightBottom(std::min(box.getX(), point.x), std::min(box.getY(), point.y),
                                                               std::max(box.getRight(), point.x),
                                                               std::max(box.getBottom(), point.y));
        boxes[&wire] = box;
        VforEachCell(box, [this, &wire](int64_t key) { cells[key].push_back(&wire); });
    }
};

/** The lists of the display asked for last. One display is asked at a time (a rebuild, a new wire, a move), so
    one entry is enough; a display made at the address of a deleted one finds no stale list, since its blocks
    came after a change and its wires after their own notes. */
struct VCachedChildren
{
    const juce::Component* display = nullptr;
    uint64_t blocksFoundAtChange = 0;
    VSchematicChildren::Lists lists;
    const juce::Component* indexedDisplay = nullptr; // while a ScopedWireIndex lives
    std::unique_ptr<VWireBuckets> buckets;           // of the listed wires, made when first asked
};

uint64_t vblockChanges = 1;

VCachedChildren& vcached()
{
    static VCachedChildren cached;
    return cached;
}
} // namespace

const VSchematicChildren::Lists& VSchematicChildren::VofDisplay(const juce::Component& display)
{
    auto& cached = vcached();
    if (cached.display == &display && cached.blocksFoundAtChange == vblockChanges)
        return cached.lists;
    cached.display = &display;
    cached.blocksFoundAtChange = vblockChanges;
    cached.lists.blocks.clear();
    cached.lists.wires.clear();
    cached.buckets.reset();
    // The wires are the display's always-on-top children, the blocks are not: a wire is never cast as a block.
    for (const auto* child : display.getChildren())
        if (child->isAlwaysOnTop())
        {
            if (const auto* wire = dynamic_cast<const VGUILink*>(child))
                cached.lists.wires.push_back(wire);
        }
        else if (const auto* block = dynamic_cast<const VGUIConnectivityComponent*>(child))
        {
            cached.lists.blocks.push_back(block);
        }
    return cached.lists;
}

void VSchematicChildren::VnoteBlockChange() noexcept
{
    ++vblockChanges;
}

void VSchematicChildren::VnoteWireChange(const VGUILink& wire, bool gone)
{
    auto& cached = vcached();
    if (cached.display == nullptr)
        return;
    auto& wires = cached.lists.wires;
    if (const auto listed = std::find(wires.begin(), wires.end(), &wire); listed != wires.end())
    {
        *listed = wires.back();
        wires.pop_back();
    }
    if (cached.buckets != nullptr)
        cached.buckets->Vremove(wire);
    if (! gone && wire.getParentComponent() == cached.display && wire.isAlwaysOnTop())
    {
        wires.push_back(&wire);
        if (cached.buckets != nullptr)
            cached.buckets->Vadd(wire);
    }
}

VSchematicChildren::ScopedWireIndex::ScopedWireIndex(const juce::Component& display)
{
    auto& cached = vcached();
    if (cached.indexedDisplay != nullptr)
        return;
    made = true;
    cached.indexedDisplay = &display;
    cached.buckets.reset();
}

VSchematicChildren::ScopedWireIndex::~ScopedWireIndex()
{
    if (! made)
        return;
    auto& cached = vcached();
    cached.indexedDisplay = nullptr;
    cached.buckets.reset();
}

std::vector<const VGUILink*> VSchematicChildren::VwiresNear(const juce::Component& display, juce::Rectangle<int32_t> area)
{
    const auto& wires = VofDisplay(display).wires;
    auto& cached = vcached();
    if (cached.indexedDisplay != &display)
        return wires;
    if (cached.buckets == nullptr)
    {
        cached.buckets = std::make_unique<VWireBuckets>();
        for (const auto* wire : wires)
            cached.buckets->Vadd(*wire);
    }
    std::vector<const VGUILink*> near;
    VWireBuckets::VforEachCell(area, [&near, &cached](int64_t key) {
        if (const auto cell = cached.buckets->cells.find(key); cell != cached.buckets->cells.end())
            near.insert(near.end(), cell->second.begin(), cell->second.end());
    });
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    return near;
}

void VSchematicChildren::VnoteWireRouted(const VGUILink& wire)
{
    auto& cached = vcached();
    if (cached.buckets == nullptr || wire.getParentComponent() != cached.display)
        return;
    cached.buckets->Vremove(wire);
    cached.buckets->Vadd(wire);
}
