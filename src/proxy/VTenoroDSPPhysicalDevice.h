#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device of a DSP device of the current line: every base answer from its proxy, and preset
    recall (command 18 of its proxy). The physical-device manager creates none for such a proxy; it is made
    only where a caller asks the factory for it. Message thread only. */
class VTenoroDSPPhysicalDevice : public VPhysicalDevice
{
public:
    static constexpr int32_t presetRecallCommand = 18;

    explicit VTenoroDSPPhysicalDevice(VDeviceProxy* proxy = nullptr) : VPhysicalDevice(proxy) {}

    /** Command 18 with the number; true when a worker took it; false without a current-line DSP proxy. */
    Kind VgetDiscoveredKind() const override { return Kind::tenoroProcessor; }
    bool VrecallDevicePreset(uint16_t presetID) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroDSPPhysicalDevice)
};
