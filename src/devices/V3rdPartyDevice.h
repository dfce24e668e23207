#pragma once

#include "devices/VTenoroBaseDevice.h"

/** A device of another maker placed in a project (model 701005). Written as THIRD_PARTY_DEVICE. Created by the object factory and owned by the project; message thread only. */
class V3rdPartyDevice : public VTenoroBaseDevice
{
public:
    explicit V3rdPartyDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** "\n<THIRD_PARTY_DEVICE", the element body, "\n</THIRD_PARTY_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(V3rdPartyDevice)
};
