#pragma once

#include <cstdint>

class VSelectableDisplay;

/** Told by a display when its selection changes and when a preset was stored into or deleted from the selected
    views. The title-bar panels that host displays implement it and pass both on to their own listeners.

    Registered with VSelectableDisplay::VaddSelectableDisplayListener; called on the message thread, the last
    registered first. */
class VSelectableDisplayListener
{
public:
    virtual ~VSelectableDisplayListener() = default;

    virtual void VdisplaySelectionChanged(VSelectableDisplay* display) = 0;
    virtual void VdisplayPresetChanged(int32_t presetId) = 0;
};
