#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>

class VBaseObject;
class VObjectDefinition;

/** A leaf of a tree view: the component library's definitions, its presets, the page list's pages. It carries
    the object it stands for, which it does not own; the tree's owner sets it after construction. The leaf
    keeps the kind of what it carries, so that a reader asks for the kind it expects (VgetDefinition,
    VgetObject) and gets null for a leaf that carries something else, never a pointer cast to the wrong type.

    Only what the library's leaf order needs is here so far: the drag kind, the tooltip id and the carried
    object. Message thread only, like every tree item. */
class VTreeLeafItem : public juce::TreeViewItem
{
public:
    VTreeLeafItem(int32_t dragKind, int32_t tooltipId);

    /** The object the leaf stands for: a definition (the library's component branches) or a model object (a
        preset, a page); null until set. Setting one forgets the other. */
    void VsetItem(const VObjectDefinition* definition) noexcept;
    void VsetItem(VBaseObject* object) noexcept;

    /** What the leaf carries, when it is of that kind; null otherwise. */
    const VObjectDefinition* VgetDefinition() const noexcept { return carriedDefinition; }
    VBaseObject* VgetObject() const noexcept { return carriedObject; }

    int32_t VgetDragKind() const noexcept { return dragKind; }
    int32_t VgetTooltipId() const noexcept { return tooltipId; }

    bool mightContainSubItems() override { return false; }

private:
    int32_t dragKind = 0;
    int32_t tooltipId = 0;
    const VObjectDefinition* carriedDefinition = nullptr;
    VBaseObject* carriedObject = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTreeLeafItem)
};
