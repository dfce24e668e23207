#pragma once

#include "devices/VTenoroBaseDevice.h"
#include "model/VProjectPresetDevice.h"

/** A DSP device of the current line: its documents are DSP schematics, and the project applies its presets to
    them. Written as TENORO_DSP_DEVICE. Created by the object factory and owned by the project; message thread
    only. */
class VTenoroDSPDevice : public VTenoroBaseDevice, public VProjectPresetDevice
{
public:
    explicit VTenoroDSPDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** "\n<TENORO_DSP_DEVICE", the element body, "\n</TENORO_DSP_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** One empty schematic, without template or model values; none when the factory fails. */
    VBaseObject* VcreateDefaultChild() override;

    // The preset members the project calls on it (through VProjectPresetDevice), over every module of every
    // schematic child. A device without schematics answers false to VhasPreset and VhasThirdPartyControl and
    // true to the others, which do nothing.

    /** On the device: the mapped DSP device of the line recalls the preset (false when there is none); in the
        design every schematic recalls it. */
    bool VapplyPreset(bool onDevice, int32_t presetID) override;
    bool VhasPreset(uint16_t presetID) const override;
    bool VcopyPreset(int32_t fromPresetID, int32_t toPresetID) override;
    bool VdeletePreset(uint16_t presetID) override;
    bool VsetCurrentValueToPreset(int32_t presetID);
    bool VhasThirdPartyControl() const;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroDSPDevice)
};
