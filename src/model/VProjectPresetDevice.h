#pragma once

#include <cstdint>

/** The project's presets on a device of the current line that holds DSP schematics: recall, presence, copy and
    deletion over every module of its schematics. The devices of the legacy line take the same calls through
    VDSPBaseDevice. Implemented by the current line's DSP device; the project casts its children to it.
    Message thread only. */
class VProjectPresetDevice
{
public:
    virtual ~VProjectPresetDevice() = default;

    /** On the device (the mapped device recalls it) or in the design (every schematic recalls it). */
    virtual bool VapplyPreset(bool onDevice, int32_t presetID) = 0;
    virtual bool VhasPreset(uint16_t presetID) const = 0;
    virtual bool VcopyPreset(int32_t fromPresetID, int32_t toPresetID) = 0;
    virtual bool VdeletePreset(uint16_t presetID) = 0;
};
