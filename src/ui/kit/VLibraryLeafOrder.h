#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The order of the leaves of the component library's definition branches. It lives with the tree items
// because it needs them; it is otherwise one of the console's small shared helpers. Stateless.

/** True when leaf a comes before leaf b: both must be VTreeLeafItems that carry a draggable definition
    (VDragableDefinition), and a's DISPLAY_ORDER is smaller when both are taken as unsigned 32-bit numbers, so
    a negative order sorts after every other. Any other pair gives false. Only for leaves whose carried object
    is a definition (the library's definition branches; its presets branch is never sorted with this). */
bool vcompareLibraryLeaves(const juce::TreeViewItem* a, const juce::TreeViewItem* b);
