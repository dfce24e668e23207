#pragma once

#include "devices/VTenoroBaseDevice.h"

/** The base of the maker's own Castorin devices (processor, panels, site master): the maker's name as
    manufacturer and the smaller block of 250 x 120. Message thread only. */
class VCastorinDevice : public VTenoroBaseDevice
{
public:
    explicit VCastorinDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** MANUFACTURER of the Tenoro device definition, else "Vorlan". */
    juce::String VgetManufacturerName() const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDevice)
};
