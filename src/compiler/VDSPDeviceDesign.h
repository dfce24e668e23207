#pragma once

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "devices/VDeviceDesignAccess.h"
#include "devices/VDeviceDownloadSupport.h"
#include "model/VDSPDownloadImages.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

class VSchematicContainer;

/** The four images of one compile, shared with the processor's proxy while it sends them. */
class VDSPDesignImages : public VDesignImageSet
{
public:
    VDSPCastorinNetlist* VgetNetlist() const noexcept override { return netlist.get(); }
    VDSPCastorinPreset* VgetPresets() const noexcept override { return presets.get(); }
    VDSPCastorinSchematic* VgetSchematic() const noexcept override { return schematic.get(); }
    VDSPCastorin3rdPartyControlConfig* VgetThirdPartyConfig() const noexcept override { return thirdParty.get(); }

    VDSPCastorinNetlist::Ptr netlist;
    VDSPCastorinPreset::Ptr presets;
    VDSPCastorinSchematic::Ptr schematic;
    VDSPCastorin3rdPartyControlConfig::Ptr thirdParty;
};

/** The compiler's side of the devices' DSP designs: their schematic children (VSchematicContainer) and what the
    functions below do with them, offered to the devices through their interface. One instance, registered by
    the compiler's registration function and never deleted; message thread only. */
class VDSPDeviceDesign : public VDeviceDesignAccess
{
public:
    bool VisSchematic(const VBaseObject& object) const override;
    bool VsaveSchematic(const VDocumentContainer& schematic, const juce::String& path, bool full) const override;
    bool VreplaceSchematicFromFile(VBaseContainer& device, VBaseObject& owner, const juce::String& path,
                                   const char* caller) const override;
    void VapplyModelToSchematics(const VBaseContainer& device, const VDeviceDefinitionFields& model,
                                 const VProcessorBudgetFields* budget) const override;
    bool VhavePreset(const VBaseContainer& device, int32_t presetID) const override;
    bool VhaveThirdPartyControl(const VBaseContainer& device) const override;
    void VrecallPreset(const VBaseContainer& device, int32_t presetID) const override;
    bool VstoreCurrentValues(const VBaseContainer& device, int32_t presetID) const override;
    bool VcopyPreset(const VBaseContainer& device, int32_t fromPresetID, int32_t toPresetID) const override;
    void VdeletePreset(const VBaseContainer& device, int32_t presetID) const override;
    void VcollectPresetValues(const VBaseContainer& device, juce::Array<VPresetDetailRow*>& rows, uint16_t presetID,
                              const juce::String& deviceName) const override;
    void VcountThirdPartyConfigs(const VBaseContainer& device, uint8_t& counter) const override;
    void VregisterThirdPartyConfigNames(const VBaseContainer& device, VUniqueName& registry) const override;
    bool VremoveThirdPartyConfig(const VBaseContainer& device, int32_t configurationKey, uint16_t moduleCompID,
                                 VUniqueName& registry, uint8_t& count) const override;
    bool VaddThirdPartyConfig(const VBaseContainer& device, uint32_t configurationKey, uint16_t moduleCompID,
                              const juce::String& configName, VUniqueName& registry, uint8_t& count) const override;
    void VcollectThirdPartyConfigs(const VBaseContainer& device, juce::Array<VDSP3rdPartyControlEntry*>& list,
                                   uint16_t deviceCompID, const juce::String& deviceName) const override;
    juce::String VgetParameterName(const VBaseContainer& device, uint16_t moduleCompID,
                                   int32_t parameterID) const override;
    bool VcopyLabelToDevicePoint(VConnectivityComponent& device, const VIO* source, bool byType,
                                 const juce::String& label) const override;
    bool VcopyLabelToSchematic(const VConnectivityComponent& device, const VIO* source,
                               const juce::String& label) const override;
    bool VvalidateDesign(VBaseDevice* device, int32_t& errorStatus, juce::String& errorText) const override;
    std::unique_ptr<VDesignImageSet> VbuildDesignImages(VBaseDevice& device, const juce::String& deviceName,
                                                        const VProjectPresetContainer* projectPresets, int32_t& code,
                                                        juce::String& message) const override;
    bool VpushDesign(VBaseDevice& device, const juce::String& deviceName, std::unique_ptr<VDesignImageSet>& images,
                     int32_t& designState, juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                     juce::String& message) const override;
    bool VdownloadDesign(const juce::String& deviceName, const VBaseContainer& device,
                         VDiscoveredDevice* physicalDevice, const VDesignImageSet* images,
                         juce::Array<VDiscoveredDevice*>& loadedDevices, bool force, int32_t& code,
                         juce::String& message) const override;
    bool VregenerateCurrentValues(const VBaseContainer& device, VDiscoveredDevice* physicalDevice,
                                  int64_t mappedDeviceID) const override;
};

// What the class above does, as functions over the schematic children of a device that holds DSP schematics (the
// processor, the current line's DSP device and the legacy console device): the device model's values put into
// the schematics, presets and 3rd-party configurations, the label copies between the device's points and the
// schematics' I/O modules, and the validation and compile of the design into its download images.

/** Reads the schematic file into a new schematic owned by the device object and, only when the read is complete,
    puts it in place of the device's children; false, with the design kept and a diagnostic naming the caller,
    otherwise. */
bool vreplaceDeviceSchematicFromFile(VBaseContainer& device, VBaseObject& owner, const juce::String& path,
                                     const char* caller);

/** The device's schematic children in child order. */
std::vector<VSchematicContainer*> vgetDeviceSchematics(const VBaseContainer& device);

/** MODEL from HW_PANEL_NAME, the three I/O channel counts, the budget (all 0 without one) and the resource usage
    recomputed, for every schematic child of the device. */
void vapplyModelToSchematics(const VBaseContainer& device, const VDeviceDefinitionFields& model,
                             const VProcessorBudgetFields* budget);

// Presets over every module of every schematic.
bool vschematicsHavePreset(const VBaseContainer& device, int32_t presetID);
bool vschematicsHaveThirdPartyControl(const VBaseContainer& device);
void vschematicsRecallPreset(const VBaseContainer& device, int32_t presetID);
bool vschematicsStoreCurrentValues(const VBaseContainer& device, int32_t presetID);
bool vschematicsCopyPreset(const VBaseContainer& device, int32_t fromPresetID, int32_t toPresetID);
void vschematicsDeletePreset(const VBaseContainer& device, int32_t presetID);
void vschematicsCollectPresetValues(const VBaseContainer& device, juce::Array<VPresetDetailRow*>& rows,
                                    uint16_t presetID, const juce::String& deviceName);

// The 3rd-party control configurations of the modules, counted against the device's registry and count.
void vschematicsCountThirdPartyConfigs(const VBaseContainer& device, uint8_t& counter);
void vschematicsRegisterThirdPartyConfigNames(const VBaseContainer& device, VUniqueName& registry);
bool vschematicsRemoveThirdPartyConfig(const VBaseContainer& device, int32_t configurationKey, uint16_t moduleCompID,
                                       VUniqueName& registry, uint8_t& count);

/** The name on the parameter of that key of the module with that COMP_ID, in every schematic; false at the
    first schematic that refuses (the module's list refuses a name the registry holds and a 101st entry). */
bool vschematicsAddThirdPartyConfig(const VBaseContainer& device, uint32_t configurationKey, uint16_t moduleCompID,
                                    const juce::String& configName, VUniqueName& registry, uint8_t& count);

/** Every schematic's entries appended with the device's COMP_ID and name, numbered by one index from 0 across
    the schematics. The entries stay owned by their modules. */
void vschematicsCollectThirdPartyConfigs(const VBaseContainer& device, juce::Array<VDSP3rdPartyControlEntry*>& list,
                                         uint16_t deviceCompID, const juce::String& deviceName);

/** NAME of a parameter of the schematic module with that COMP_ID; empty without schematic or module. */
juce::String vgetSchematicParameterName(const VBaseContainer& device, uint16_t moduleCompID, int32_t parameterID);

// Labels between the device's points and the channel points of the schematic's I/O modules: the device's points
// of one PT (2 network, 4 analog, 5 logic) are the channels of the I/O modules of that I/O type, in child order;
// a device input is an output point of an input module, a device output an input point of an output module.

/** A label of a schematic I/O module point onto the device's matching point: with byType clear the point at the
    source's NU in the device's input (output) list, with it set the device point of the module's type at the
    channel's position. False for an input-output point or without a target; otherwise the label is set, a change
    message goes out, and true. */
bool vcopyLabelToDevicePoint(VConnectivityComponent& device, const VIO* source, bool byType, const juce::String& label);

/** A label of one of the device's own inputs or outputs onto the channel point that stands for it. Always true. */
bool vcopyLabelToSchematic(const VConnectivityComponent& device, const VIO* source, const juce::String& label);

/** Pre-compiles every schematic child with the device's buffer allocators made current (audio with its MAX_IO,
    MAX_NETWORK_IO and reserved count, logic with its logic count); false at the first that fails. Without a
    device: message 71 with "SCH0004", status 2. */
bool vvalidateDeviceDesign(VBaseDevice* device, int32_t& errorStatus, juce::String& errorText);


/** Validates and compiles the first schematic child into the netlist, preset and 3rd-party images and the
    schematic image (the saved document's bytes, read back from a temporary file in the data folder, unique for
    this compile and removed in every case). The physical device must be a processor (else the unmapped
    message); messages 69, 70, 71 ("DSP0001"), 68, 125 and 126 as the compile fails; status 2 on failure. */
bool vcompileDeviceDesign(VBaseDevice& device, const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                          VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets, VDSPCastorinSchematic& schematic,
                          VDSPCastorin3rdPartyControlConfig& thirdParty, int32_t& errorStatus, juce::String& errorText);


// --- the ONLINE road of a DSP design ----------------------------------------------------------------------------


/** Four new images for the mapped device id in place of the ones held, the named project presets 0 to 69 of the
    list (when one is given) enabled in the preset image, and the design compiled into them for the mapped
    physical device (vcompileDeviceDesign); a failed compile drops all four. */
bool vbuildDesignImages(VBaseDevice& device, const juce::String& deviceName, VDSPCastorinNetlist::Ptr& netlist,
                        VDSPCastorinPreset::Ptr& presets, VDSPCastorinSchematic::Ptr& schematic,
                        VDSPCastorin3rdPartyControlConfig::Ptr& thirdParty,
                        const VProjectPresetContainer* projectPresets, int32_t& code, juce::String& message);

/** The push of a DSP design, after the device checked its mapping: four new images for the mapped device id in
    place of the ones held, the named project presets 0 to 69 enabled in the preset image, the design compiled
    into them (vcompileDeviceDesign); then, the physical device being online, a netlist or else a schematic hash
    that differs from the device's puts the device's line into the load list and the design state to 2; an
    offline device or one holding the design puts it into the same-design list (design state 1 when it was 0).
    Without the project or its preset list: message 71 with "DSP0002", code 2. Any failure drops the four
    images and answers false. */
bool vpushDeviceDesign(VBaseDevice& device, const juce::String& deviceName, VDSPCastorinNetlist::Ptr& netlist,
                       VDSPCastorinPreset::Ptr& presets, VDSPCastorinSchematic::Ptr& schematic,
                       VDSPCastorin3rdPartyControlConfig::Ptr& thirdParty, int32_t& designState,
                       juce::String& loadList, juce::String& sameDesignList, int32_t& code, juce::String& message);

/** Hands the four images to the processor: the physical device must be one (else the unmapped message), all
    four images present (else message 68), a schematic among the children (else message 69); the physical
    device then joins the loaded devices, and a download it refuses gives message 67. Code 2 on every failure.
    The images are not released here. */
bool vdownloadDeviceDesign(const juce::String& deviceName, const VBaseContainer& device,
                           VDiscoveredDevice* physicalDevice, VDSPCastorinNetlist* netlist, VDSPCastorinPreset* presets,
                           VDSPCastorinSchematic* schematic, VDSPCastorin3rdPartyControlConfig* thirdParty,
                           juce::Array<VDiscoveredDevice*>& loadedDevices, bool force, int32_t& code,
                           juce::String& message);

/** Going OFFLINE with the devices' values: with an online processor every schematic child rebuilds its current
    values from the device; false at the first that fails; true and nothing done otherwise. */
bool vregenerateDeviceCurrentValues(const VBaseContainer& device, VDiscoveredDevice* physicalDevice,
                                    int64_t mappedDeviceID);
