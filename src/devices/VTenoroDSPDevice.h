#pragma once

#include "devices/VTenoroBaseDevice.h"

/** A DSP device of the current line: its documents are DSP schematics, and the project applies its presets to them. Written as TENORO_DSP_DEVICE. Created by the object factory and owned by the project; message thread only. */
class VTenoroDSPDevice : public VTenoroBaseDevice
{
public:
    explicit VTenoroDSPDevice(VPhysicalDevice* mappedDevice = nullptr);

    /** "\n<TENORO_DSP_DEVICE", the element body, "\n</TENORO_DSP_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroDSPDevice)
};
