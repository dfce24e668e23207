#pragma once

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "proxy/VCastorinDSPDeviceProxy.h"
#include "proxy/VCastorinPhysicalDevice.h"

#include <vector>

/** The physical device of a processor of the family: the design download, preset recall, the design hashes
    the device reports and the export of the design the device holds into a schematic file. Its commands
    need the processor's DSP device proxy. Owned by VPhysicalDeviceManager; message thread
    only. */
class VCastorinDSPPhysicalDevice : public VCastorinPhysicalDevice
{
public:
    static constexpr int32_t dspNetworkViewCardID = 410002;
    /** The design export reads at most this many parameter indexes and the presets 0 to 69. */
    static constexpr int32_t exportParameterLimit = 4094;
    static constexpr int32_t exportPresetCount = 70;
    static constexpr int32_t downloadCommand = 11;
    static constexpr int32_t replacingDownloadCommand = 12;
    static constexpr int32_t presetRecallCommand = 18;

    explicit VCastorinDSPPhysicalDevice(VDeviceProxy* proxy = nullptr) : VCastorinPhysicalDevice(proxy) {}

    int32_t VgetNetworkViewCardID() const override { return dspNetworkViewCardID; }
    Kind VgetDiscoveredKind() const override { return Kind::castorinProcessor; }

    /** Command 18 with the number; true when a worker took it. */
    bool VrecallDevicePreset(uint16_t presetID) override;
    /** Command 11 (12 when replacing) with netlist, schematic, preset, 3rd-party configuration and name; when
        a worker took it the ready flag is cleared at once. */
    bool VloadDeviceNetlistPresetSchematic(const VDSPCastorinNetlist::Ptr& netlist, const VDSPCastorinPreset::Ptr& preset,
                                           const VDSPCastorinSchematic::Ptr& schematic,
                                           const VDSPCastorin3rdPartyControlConfig::Ptr& thirdPartyConfig,
                                           const juce::String& downloadName, bool replace) override;
    /** NETLIST_HASH and SCHEMATIC_HASH of the identity; empty without. */
    juce::String VgetNetlistHash() const override;
    juce::String VgetSchematicHash() const override;

    /** The schematic image the DSP device proxy holds for the device: its bytes and length (valid until the
        next call), its text; null, 0 and empty without the DSP proxy or its image. */
    const uint8_t* VgetCachedSchematicData(uint32_t& size) const;
    juce::String VgetCachedSchematicText() const;
    /** Writes the design the device holds, with the values of its presets, to a schematic file; false without
        the DSP proxy or a cached design, or when the file cannot be written. */
    bool VexportDeviceSchamaticAndPresetToFile(const juce::String& fileName);

    /** The parameter values the device last reported (module COMP_ID, parameter key, value); false without the
        DSP proxy or before its first read of the current design. */
    bool VgetDeviceCurrentValues(std::vector<VCurrentValue>& values) const override;

    /** The primary proxy when it is the processor's DSP device proxy, or null. */
    VCastorinDSPDeviceProxy* VgetDSPProxy() const;

private:
    mutable VDSPCastorinSchematic::Ptr schematicSnapshot;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDSPPhysicalDevice)
};
