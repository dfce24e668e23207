#include "ui/schematic/VSchematicChildren.h"

#include "ui/schematic/VGUIConnectivityComponent.h"
#include "ui/schematic/VGUILink.h"

#include <algorithm>

namespace
{
/** The lists of the display asked for last. One display is asked at a time (a rebuild, a new wire, a move), so
    one entry is enough; a display made at the address of a deleted one finds no stale list, since its blocks
    came after a change and its wires after their own notes. */
struct VCachedChildren
{
    const juce::Component* display = nullptr;
    uint64_t blocksFoundAtChange = 0;
    VSchematicChildren::Lists lists;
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
    if (! gone && wire.getParentComponent() == cached.display && wire.isAlwaysOnTop())
        wires.push_back(&wire);
}
