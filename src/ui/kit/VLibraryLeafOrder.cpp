#include "ui/kit/VLibraryLeafOrder.h"

#include "core/definitions/VDragableDefinition.h"
#include "ui/kit/VTreeLeafItem.h"

#include <cstdint>

namespace
{
const VDragableDefinition* vdefinitionOf(const juce::TreeViewItem* item)
{
    // A leaf of the presets branch carries a preset, not a definition: it has no definition to give.
    const auto* leaf = dynamic_cast<const VTreeLeafItem*>(item);
    if (leaf == nullptr)
        return nullptr;
    return dynamic_cast<const VDragableDefinition*>(leaf->VgetDefinition());
}
} // namespace

bool vcompareLibraryLeaves(const juce::TreeViewItem* a, const juce::TreeViewItem* b)
{
    const auto* definitionA = vdefinitionOf(a);
    const auto* definitionB = vdefinitionOf(b);
    if (definitionA == nullptr || definitionB == nullptr)
        return false;
    return static_cast<uint32_t>(definitionA->VgetDisplayOrder()) < static_cast<uint32_t>(definitionB->VgetDisplayOrder());
}
