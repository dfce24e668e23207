#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

/** A leaf of a tree view: the component library's definitions, the page list's pages. It carries the object
    it stands for (a definition, a page, ...) as an untyped pointer that it does not own; the tree's owner
    sets it after construction and knows its type.

    Only what the library's leaf order needs is here so far: the drag kind, the tooltip id and the carried
    object. Message thread only, like every tree item. */
class VTreeLeafItem : public juce::TreeViewItem
{
public:
    VTreeLeafItem(int32_t dragKind, int32_t tooltipId);

    /** The object the leaf stands for; null until set. */
    void VsetItem(void* item) noexcept { carriedItem = item; }
    void* VgetItem() const noexcept { return carriedItem; }

    int32_t VgetDragKind() const noexcept { return dragKind; }
    int32_t VgetTooltipId() const noexcept { return tooltipId; }

    bool mightContainSubItems() override { return false; }

private:
    int32_t dragKind = 0;
    int32_t tooltipId = 0;
    void* carriedItem = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTreeLeafItem)
};
