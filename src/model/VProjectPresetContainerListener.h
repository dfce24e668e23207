#pragma once

class VProjectPresetContainer;

/** Told after every successful add, rename and removal made through the preset list's own operations; the
    project editor panel's preset selector, the component library and the preset button controls implement it.
    Called on the message thread, synchronously from the changing call. */
class VProjectPresetContainerListener
{
public:
    virtual ~VProjectPresetContainerListener() = default;

    virtual void VprojectPresetListChanged(VProjectPresetContainer* presetList) = 0;
};
