#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <functional>

class VProjectPresetContainer;

/** The submenu through which a view stores what it shows in a project preset: one item "(n+1) - name" for each
    named preset n (id firstPresetItemId + n, ticked when isStoredIn (n) says so), then, when any of the 70
    numbers is free, a separator and the "Create New Preset ..." item (createPresetItemId). Message thread. */
juce::PopupMenu vbuildPresetStoreMenu(const VProjectPresetContainer& presets, int32_t firstPresetItemId,
                                      int32_t createPresetItemId, const std::function<bool(int32_t)>& isStoredIn);
