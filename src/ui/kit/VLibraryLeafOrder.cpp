#include "ui/kit/VLibraryLeafOrder.h"

#include "core/definitions/VDragableDefinition.h"
#include "ui/kit/VTreeBranchItem.h"
#include "ui/kit/VTreeLeafItem.h"

#include <cstdint>
#include <unordered_map>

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

/** The rank of an item's group in the library order. */
int vgroupOf(const juce::TreeViewItem* item)
{
    if (dynamic_cast<const VTreeBranchItem*>(item) != nullptr)
        return 0;
    return vdefinitionOf(item) != nullptr ? 1 : 2;
}

/** A strict total order over one parent's sub-items: the library order with the position before the sort as the
    last key. JUCE sorts sub-items with an unstable sort, which needs exactly that. */
class VLibraryItemComparator
{
public:
    explicit VLibraryItemComparator(const juce::TreeViewItem& parent)
    {
        for (int index = 0; index < parent.getNumSubItems(); ++index)
            positions.emplace(parent.getSubItem(index), index);
    }

    int compareElements(const juce::TreeViewItem* a, const juce::TreeViewItem* b) const
    {
        const int order = compareByLibraryOrder(a, b);
        if (order != 0)
            return order;
        return positions.at(a) < positions.at(b) ? -1 : (positions.at(a) > positions.at(b) ? 1 : 0);
    }

private:
    static int compareByLibraryOrder(const juce::TreeViewItem* a, const juce::TreeViewItem* b)
    {
        const int groupA = vgroupOf(a);
        const int groupB = vgroupOf(b);
        if (groupA != groupB)
            return groupA < groupB ? -1 : 1;
        if (groupA == 0)
        {
            const auto* branchA = static_cast<const VTreeBranchItem*>(a);
            const auto* branchB = static_cast<const VTreeBranchItem*>(b);
            if (branchA->VgetId() != branchB->VgetId())
                return branchA->VgetId() < branchB->VgetId() ? -1 : 1;
            return branchA->VgetText().compareIgnoreCase(branchB->VgetText());
        }
        if (groupA == 1)
        {
            if (vcompareLibraryLeaves(a, b))
                return -1;
            if (vcompareLibraryLeaves(b, a))
                return 1;
        }
        return 0;
    }

    std::unordered_map<const juce::TreeViewItem*, int> positions;
};
} // namespace

bool vcompareLibraryLeaves(const juce::TreeViewItem* a, const juce::TreeViewItem* b)
{
    const auto* definitionA = vdefinitionOf(a);
    const auto* definitionB = vdefinitionOf(b);
    if (definitionA == nullptr || definitionB == nullptr)
        return false;
    return static_cast<uint32_t>(definitionA->VgetDisplayOrder()) < static_cast<uint32_t>(definitionB->VgetDisplayOrder());
}

void vsortLibraryItems(juce::TreeViewItem& parent)
{
    if (parent.getNumSubItems() < 2)
        return;
    VLibraryItemComparator comparator(parent);
    parent.sortSubItems(comparator);
    parent.treeHasChanged();
}
