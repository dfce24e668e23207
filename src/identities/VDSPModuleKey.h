#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

/** Names one DSP module of a device: the physical device that holds it, the project device (its COMP_ID),
    the module id in the schematic and the module's name as the device knows it. Shared by the processor
    parameter identities, the module presets, the module 3rd-party control lists and the device service.
    A plain value; no lock. */
class VDSPModuleKey
{
public:
    VDSPModuleKey() = default;

    /** Copies all four fields; nothing for null. */
    void VcopyFrom(const VDSPModuleKey* other);
    /** Copies physical id, perm id and module id, not the name; nothing for null. */
    void VcopyIDsFrom(const VDSPModuleKey* other);

    /** True only when both names are non-empty and equal (case counts). */
    bool VisSameModuleName(const VDSPModuleKey* other) const;
    bool VisSameModuleID(const VDSPModuleKey* other) const;
    /** Physical ids and perm ids equal. */
    bool VisSameDevice(const VDSPModuleKey* other) const;
    /** Same module name, and physical id, perm id and module id equal. */
    bool VisEqual(const VDSPModuleKey* other) const;

    /** The name from a device's byte field ended by 0x00: up to 8 bytes are taken as they stand (0xFF
        included); a longer field is cut at its first 0x00 or 0xFF and to at most 8 bytes. */
    void VsetModuleNameFromBytes(const uint8_t* bytes);

    /** MN (always, escaped), then MID, DEVICE_PHYSICAL_ID and DEVICE_PERM_ID when not 0. */
    bool VwriteXMLAttribute(juce::OutputStream& stream) const;
    /** The current names, or the older ones when MOD_DEF_NAME is present and not empty. Always true. */
    bool VloadXMLAttribute(const juce::XmlElement& element);

    int64_t devicePhysicalID = 0;
    uint16_t devicePermID = 0;
    uint16_t moduleID = 0;
    juce::String moduleName;
};
