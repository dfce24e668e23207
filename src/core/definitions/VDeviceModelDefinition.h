#pragma once

#include "core/definitions/VManufacturerDefinition.h"

#include <cstdint>

/** One hardware family as its devices identify themselves on the network: its BOOT_ID, by which the device
    definitions find it; the object-factory ids of the device proxy class and of the network-view card used for
    its devices; the firmware versions the console expects; and the model names of the family. Read-only after
    loading. */
class VDeviceModelDefinition : public VManufacturerDefinition
{
public:
    VDeviceModelDefinition() = default;

    /** The expected CPU firmware version, digits joined by "_" (as in 5_4_1). */
    const juce::String& VgetCPUFirmware() const noexcept { return cpuFirmware; }
    uint16_t VgetBootID() const noexcept { return bootID; }
    int32_t VgetProxyID() const noexcept { return proxyID; }
    int32_t VgetNetworkViewGUIObjectID() const noexcept { return networkViewGUIObjectID; }

    /** The non-empty "TYPE_1" to "TYPE_16" values in attribute order. */
    const juce::StringArray& VgetModelTypeNames() const noexcept { return modelTypeNames; }

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    juce::StringArray modelTypeNames;
    juce::String cpuFirmware;
    juce::String analogFirmware;
    juce::String panelFirmware;
    uint16_t bootID = 0;
    int32_t proxyID = 0;
    int32_t networkViewGUIObjectID = 0;

    JUCE_DECLARE_NON_COPYABLE(VDeviceModelDefinition)
};
