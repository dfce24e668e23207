#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

struct VDSP3rdPartyControlEntry;
class VPresetDetailRow;

/** The operations of a device that holds a DSP schematic (the processor and the legacy console devices): the
    schematic to and from a file, names of its modules and parameters, presets, and the 3rd-party control
    configurations of its modules. A pure interface, a second base of those devices; the project reaches it by
    a run-time type test. Message thread only. */
class VDSPBaseDevice
{
public:
    virtual ~VDSPBaseDevice() = default;

    virtual bool VsaveSchematicToFile(const juce::String& path) = 0;
    virtual bool VloadSchematicFromFile(const juce::String& path) = 0;
    virtual juce::String VgetDSPModuleName(uint16_t moduleCompID) = 0;
    virtual juce::String VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID) = 0;
    virtual bool VapplyPreset(bool onDevice, int32_t presetID) = 0;
    virtual bool VhasPreset(uint16_t presetID) = 0;
    virtual bool VhasThirdPartyControl() = 0;
    virtual bool VsetCurrentValueToPreset(int32_t presetID) = 0;
    virtual bool VcopyPreset(int32_t fromPresetID, int32_t toPresetID) = 0;
    virtual bool VdeletePreset(uint16_t presetID) = 0;
    virtual bool VisThirdPartyConfigNameFree(const juce::String& name) = 0;
    virtual void VcountThirdPartyConfigs(uint8_t& counter) = 0;
    virtual void VrebuildThirdPartyConfigNames() = 0;
    // A module's 3rd-party configuration is a name on one of its parameters, given by the parameter's key;
    // the collected entries stay owned by their modules.
    virtual void VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>& configurations) = 0;
    virtual void VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID) = 0;
    virtual uint8_t VgetThirdPartyConfigCount() = 0;
    virtual bool VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                             const juce::String& configName) = 0;
    virtual bool VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID) = 0;
};
