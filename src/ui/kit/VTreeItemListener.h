#pragma once

#include <cstdint>

class VTreeLeafItem;

/** Told by the tree items of the component library and the page list: a leaf that became selected, and a drop of
    a page on a branch that accepts drops. Called on the message thread, the listener added last first. */
class VTreeItemListener
{
public:
    virtual ~VTreeItemListener() = default;

    /** The leaf has just been selected; its row in the tree (counting every open row from the root). The leaf
        gives what it stands for through VgetDefinition or VgetObject. */
    virtual void VtreeLeafItemSelected(int32_t rowNumber, VTreeLeafItem& leaf) = 0;

    /** A page of the page list was dropped on the branch at this insert position; the payload is the dragged
        page, never null. */
    virtual void VtreeItemDropped(int32_t insertIndex, void* payload) = 0;
};
