#pragma once

#include "proxy/VCastorinPhysicalDevice.h"

class VDSPCastorin3rdPartyControlConfig;
class VDSPCastorinNetlist;
class VDSPCastorinPreset;
class VDSPCastorinSchematic;

/** The physical device kind of a processor of the family; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinDSPPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    explicit VCastorinDSPPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    /** Asks the device to recall the preset; false when the command cannot be posted (always, without proxy). */
    virtual bool VrecallDevicePreset(uint16_t presetID) { return juce::ignoreUnused(presetID), false; }

    /** NETLIST_HASH and SCHEMATIC_HASH of the identity; empty without proxy. */
    virtual juce::String VgetNetlistHash() const { return {}; }
    virtual juce::String VgetSchematicHash() const { return {}; }

    /** Posts the design download (replace: even when the device holds the design); the images are shared with
        the command until it is done. False when no worker took it (always, without proxy). */
    virtual bool VloadDeviceNetlistPresetSchematic(VDSPCastorinNetlist* netlist, VDSPCastorinPreset* presets,
                                                   VDSPCastorinSchematic* schematic,
                                                   VDSPCastorin3rdPartyControlConfig* thirdParty,
                                                   const juce::String& deviceName, bool replace)
    {
        juce::ignoreUnused(netlist, presets, schematic, thirdParty, deviceName, replace);
        return false;
    }
};
