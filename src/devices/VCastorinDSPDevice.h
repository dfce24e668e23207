#pragma once

#include "devices/VCastorinDevice.h"

/** A processor of the family: its one document is its DSP schematic (SCHEMATIC). Written as CASTORIN_DEVICE. Created by the object factory and owned by the project; message thread only. */
class VCastorinDSPDevice : public VCastorinDevice
{
public:
    explicit VCastorinDSPDevice(VPhysicalDevice* mappedDevice = nullptr);

    /** "\n<CASTORIN_DEVICE", the element body, "\n</CASTORIN_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    bool VisDSPDevice() const override { return true; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDSPDevice)
};
