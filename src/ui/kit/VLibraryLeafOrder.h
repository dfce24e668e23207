#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The order of the component library's trees. It lives with the tree items because it needs them; it is
// otherwise one of the console's small shared helpers. Stateless.

/** True when leaf a comes before leaf b: both must be VTreeLeafItems that carry a draggable definition
    (VDragableDefinition), and a's DISPLAY_ORDER is smaller when both are taken as unsigned 32-bit numbers, so
    a negative order sorts after every other. Any other pair gives false. Only for leaves whose carried object
    is a definition (the library's definition branches; its presets branch is never sorted with this). */
bool vcompareLibraryLeaves(const juce::TreeViewItem* a, const juce::TreeViewItem* b);

/** Puts the sub-items of the parent into library order: branches (VTreeBranchItem) first, by their id (the sort
    key, signed) and then by text ignoring case; then the leaves that carry a draggable definition, by
    vcompareLibraryLeaves; then every other item. Items that tie keep the order they had, so the result is the
    same on every run and platform. */
void vsortLibraryItems(juce::TreeViewItem& parent);
