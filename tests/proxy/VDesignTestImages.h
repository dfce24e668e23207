#pragma once

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "core/settings/VSystemSettings.h"
#include "identities/VDSPCastorinParameterID.h"
#include "model/VDSPDownloadImages.h"
#include "model/VDSPImageBytes.h"
#include "model/VDSPImageCache.h"

#include <juce_core/juce_core.h>

#include <cstring>
#include <memory>
#include <vector>

/** A small design for the processor proxy's tests: one module (COMP_ID 7) with parameterCount gain parameters
    (module type 2, channel i, aux 0, parameter 1), a schematic document, presets with values and, when asked,
    a 3rd-party entry. The seed changes the bytes, so that two designs have different hashes. */
struct VDesignTestImages
{
    static constexpr uint16_t moduleCompID = 7;

    VDesignTestImages(int64_t deviceID, int32_t parameterCount, int32_t seed, const std::vector<int32_t>& presetIDs,
                      bool thirdParty = false)
        : netlist(new VDSPCastorinNetlist()),
          schematic(new VDSPCastorinSchematic()),
          presets(new VDSPCastorinPreset()),
          config(new VDSPCastorin3rdPartyControlConfig())
    {
        netlist->VsetDeviceID(deviceID);
        auto* data = netlist->VgetData();
        vputU16(data + 0x06, 1);
        vputU16(data + 0x08, static_cast<uint32_t>(parameterCount));
        vputU16(data + VDSPCastorinNetlist::headerSize, 1000);
        vputU16(data + VDSPCastorinNetlist::headerSize + 2, moduleCompID);
        data[0x20] = static_cast<uint8_t>(seed);
        for (int32_t index = 0; index < parameterCount; ++index)
        {
            auto* entry = data + VDSPCastorinNetlist::parameterIndexOffset + 6 * static_cast<size_t>(index);
            vputU16(entry, moduleCompID);
            entry[2] = 2;
            entry[3] = static_cast<uint8_t>(index);
            entry[4] = 0;
            entry[5] = 1;
        }
        netlist->VrebuildParameterIndex();
        netlist->VgenerateHash();

        const juce::String document = "<SCHEMATIC SEED=\"" + juce::String(seed) + "\"/>";
        auto* bytes = schematic->VallocateBuffer(document.getNumBytesAsUTF8());
        std::memcpy(bytes, document.toRawUTF8(), document.getNumBytesAsUTF8());
        schematic->VsetDeviceID(deviceID);
        schematic->VgenerateHash();

        presets->VsetDeviceID(deviceID);
        for (const auto id : presetIDs)
        {
            presets->VenablePreset(id, "Preset " + juce::String(id), false);
            std::vector<int32_t> values;
            for (int32_t index = 0; index < parameterCount; ++index)
                values.push_back(presetValue(id, index, seed));
            presets->VsetPresetValues(id, values);
            presets->VgenerateHash(id);
        }

        config->VsetDeviceID(deviceID);
        if (thirdParty)
            config->VappendEntry("Gain " + juce::String(seed), moduleCompID, 0x02000001, 1, 0, 100, 0);
        config->VgenerateHash();
    }

    /** The value of parameter index in preset id. */
    static int32_t presetValue(int32_t id, int32_t index, int32_t seed) { return 1000 * (id + 1) + 10 * index + seed; }

    /** The identity of parameter index (from 0) of the design on the device. */
    static std::unique_ptr<VDSPCastorinParameterID> parameterOf(int64_t deviceID, int32_t index)
    {
        auto parameter = std::make_unique<VDSPCastorinParameterID>();
        parameter->VsetDevicePhysicalID(deviceID);
        parameter->VsetModuleID(moduleCompID);
        parameter->VsetModuleType(2);
        parameter->VsetChannel(static_cast<uint8_t>(index));
        parameter->VsetParam(1);
        parameter->VcomputeKey32();
        parameter->VcomputeKey64();
        return parameter;
    }

    /** The arguments of commands 11 and 12. */
    juce::var netlistVar() const { return juce::var(netlist.get()); }
    juce::var schematicVar() const { return juce::var(schematic.get()); }
    juce::var presetsVar() const { return juce::var(presets.get()); }
    juce::var configVar() const { return juce::var(config.get()); }

    VDSPCastorinNetlist::Ptr netlist;
    VDSPCastorinSchematic::Ptr schematic;
    VDSPCastorinPreset::Ptr presets;
    VDSPCastorin3rdPartyControlConfig::Ptr config;
};

/** Empties the device cache folder (the test program's private data folder), so that a test's proxies start
    without the caches an earlier test left. */
inline void vclearDeviceCache()
{
    const auto folder = VDSPImageCache::VgetCacheFolder();
    if (folder != juce::File())
        folder.deleteRecursively();
}

/** DSP_PERIODIC_READ changed for one test. */
class VScopedPeriodicRead
{
public:
    explicit VScopedPeriodicRead(int32_t seconds) : previous(VSystemSettings::getInstance().VgetDSPPeriodicRead())
    {
        VSystemSettings::getInstance().VsetDSPPeriodicRead(seconds);
    }
    ~VScopedPeriodicRead() { VSystemSettings::getInstance().VsetDSPPeriodicRead(previous); }

private:
    int32_t previous;
};
