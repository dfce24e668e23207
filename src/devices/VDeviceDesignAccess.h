#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>

class VBaseContainer;
class VBaseDevice;
class VBaseObject;
class VConnectivityComponent;
class VDeviceDefinitionFields;
class VDocumentContainer;
class VDiscoveredDevice;
class VDSPCastorin3rdPartyControlConfig;
class VDSPCastorinNetlist;
class VDSPCastorinPreset;
class VDSPCastorinSchematic;
class VIO;
class VPresetDetailRow;
class VProcessorBudgetFields;
class VProjectPresetContainer;
class VUniqueName;
struct VDSP3rdPartyControlEntry;

/** The four download images of a DSP design (netlist, presets, schematic, 3rd-party control configuration), made
    by one compile for one mapped device id. The compiler makes them; a device holds the set until the download
    has been handed over and the processor's proxy shares the images while it sends them. */
class VDesignImageSet
{
public:
    virtual ~VDesignImageSet() = default;

    virtual VDSPCastorinNetlist* VgetNetlist() const noexcept = 0;
    virtual VDSPCastorinPreset* VgetPresets() const noexcept = 0;
    virtual VDSPCastorinSchematic* VgetSchematic() const noexcept = 0;
    virtual VDSPCastorin3rdPartyControlConfig* VgetThirdPartyConfig() const noexcept = 0;
};

/** What the devices that hold DSP schematics (the processor, the current line's DSP device and the legacy
    console device) do with them: the schematics are children of the device, made by the object factory
    (type 130005) and known here only as document containers, and everything that looks inside them goes through this
    interface: the device model's values put into them, presets and 3rd-party configurations over their modules,
    labels between the device's points and their I/O modules, names, files, and the validation and compile of the
    design into its download images with the ONLINE steps that carry them to the processor.

    The compiler implements it and registers its implementation (vregisterDeviceDesignAccess) from its
    registration function. Until then the bodies here answer as for a device without schematic. Message thread
    only. */
class VDeviceDesignAccess
{
public:
    virtual ~VDeviceDesignAccess() = default;

    // --- the schematic children ---------------------------------------------------------------------------------
    virtual bool VisSchematic(const VBaseObject& object) const;
    /** The first child of the device that is a schematic; none otherwise. */
    VDocumentContainer* VfindFirstSchematic(const VBaseContainer& device) const;

    /** The schematic as a schematic file (XML_TYPE 1; full: with everything the project file holds) through the
        safe save; false when it was not written. */
    virtual bool VsaveSchematic(const VDocumentContainer& schematic, const juce::String& path, bool full) const;

    /** Reads the schematic file into a new schematic owned by the owner and, only when the read is complete, puts
        it in place of the device's children; false, with the design kept and a diagnostic naming the caller,
        otherwise. */
    virtual bool VreplaceSchematicFromFile(VBaseContainer& device, VBaseObject& owner, const juce::String& path,
                                           const char* caller) const;

    /** MODEL from HW_PANEL_NAME, the three I/O channel counts, the budget (all 0 without one) and the resource
        usage recomputed, for every schematic child of the device. */
    virtual void VapplyModelToSchematics(const VBaseContainer& device, const VDeviceDefinitionFields& model,
                                         const VProcessorBudgetFields* budget) const;

    // --- presets over every module of every schematic ----------------------------------------------------------
    virtual bool VhavePreset(const VBaseContainer& device, int32_t presetID) const;
    virtual bool VhaveThirdPartyControl(const VBaseContainer& device) const;
    virtual void VrecallPreset(const VBaseContainer& device, int32_t presetID) const;
    virtual bool VstoreCurrentValues(const VBaseContainer& device, int32_t presetID) const;
    virtual bool VcopyPreset(const VBaseContainer& device, int32_t fromPresetID, int32_t toPresetID) const;
    virtual void VdeletePreset(const VBaseContainer& device, int32_t presetID) const;
    virtual void VcollectPresetValues(const VBaseContainer& device, juce::Array<VPresetDetailRow*>& rows,
                                      uint16_t presetID, const juce::String& deviceName) const;

    // --- the modules' 3rd-party control configurations, counted against the device's registry and count ------
    virtual void VcountThirdPartyConfigs(const VBaseContainer& device, uint8_t& counter) const;
    virtual void VregisterThirdPartyConfigNames(const VBaseContainer& device, VUniqueName& registry) const;
    /** -1 stands for every configuration; false at the first schematic that refuses. */
    virtual bool VremoveThirdPartyConfig(const VBaseContainer& device, int32_t configurationKey,
                                         uint16_t moduleCompID, VUniqueName& registry, uint8_t& count) const;
    /** The name on the parameter of that key of the module with that COMP_ID, in every schematic; false at the
        first schematic that refuses (the module's list refuses a name the registry holds and a 101st entry). */
    virtual bool VaddThirdPartyConfig(const VBaseContainer& device, uint32_t configurationKey, uint16_t moduleCompID,
                                      const juce::String& configName, VUniqueName& registry, uint8_t& count) const;
    /** Every schematic's entries appended with the device's COMP_ID and name, numbered by one index from 0 across
        the schematics. The entries stay owned by their modules. */
    virtual void VcollectThirdPartyConfigs(const VBaseContainer& device,
                                           juce::Array<VDSP3rdPartyControlEntry*>& list, uint16_t deviceCompID,
                                           const juce::String& deviceName) const;

    /** NAME of a parameter of the first schematic's module with that COMP_ID; empty without either. */
    virtual juce::String VgetParameterName(const VBaseContainer& device, uint16_t moduleCompID,
                                           int32_t parameterID) const;

    // --- labels between the device's points and the channel points of the schematic's I/O modules ------------

    /** A label of a schematic I/O module point onto the device's matching point (byType: the device point of the
        module's type at the channel's position); false for an input-output point or without a target. */
    virtual bool VcopyLabelToDevicePoint(VConnectivityComponent& device, const VIO* source, bool byType,
                                         const juce::String& label) const;
    /** A label of one of the device's own inputs or outputs onto the channel point that stands for it. */
    virtual bool VcopyLabelToSchematic(const VConnectivityComponent& device, const VIO* source,
                                       const juce::String& label) const;

    // --- validation, compile and the ONLINE road of a DSP design ---------------------------------------------

    /** Pre-compiles every schematic child with the device's buffer allocators; false at the first that fails.
        Without a device: message 71 with "SCH0004", status 2. */
    virtual bool VvalidateDesign(VBaseDevice* device, int32_t& errorStatus, juce::String& errorText) const;

    /** Four new images for the mapped device id, the named project presets 0 to 69 of the list (when one is
        given) enabled in the preset image, and the design compiled into them for the mapped processor; none,
        with the reason appended and code 2, when the compile fails. */
    virtual std::unique_ptr<VDesignImageSet> VbuildDesignImages(VBaseDevice& device, const juce::String& deviceName,
                                                                const VProjectPresetContainer* projectPresets,
                                                                int32_t& code, juce::String& message) const;

    /** The push of a DSP design, after the device checked its mapping: new images in place of the ones held,
        compiled with the project's presets, and compared with what an online processor runs (the device's line
        into the load list and design state 2 when it differs, else into the same-design list, design state 1 when
        it was 0). Any failure drops the images and answers false. */
    virtual bool VpushDesign(VBaseDevice& device, const juce::String& deviceName,
                             std::unique_ptr<VDesignImageSet>& images, int32_t& designState, juce::String& loadList,
                             juce::String& sameDesignList, int32_t& code, juce::String& message) const;

    /** Hands the images to the processor (replacing its design when force is set): the physical device must be
        one (else the unmapped message), the images present (else message 68), a schematic among the children
        (else message 69); the processor then joins the loaded devices, and a download it refuses gives message
        67. Code 2 on every failure; the images are not released here. */
    virtual bool VdownloadDesign(const juce::String& deviceName, const VBaseContainer& device,
                                 VDiscoveredDevice* physicalDevice, const VDesignImageSet* images,
                                 juce::Array<VDiscoveredDevice*>& loadedDevices, bool force, int32_t& code,
                                 juce::String& message) const;

    /** Going OFFLINE with the devices' values: with an online processor every schematic child rebuilds its
        current values from the device; false at the first that fails; true and nothing done otherwise. */
    virtual bool VregenerateCurrentValues(const VBaseContainer& device, VDiscoveredDevice* physicalDevice,
                                          int64_t mappedDeviceID) const;
};

/** The implementation the devices use from now on (not owned; it lives as long as the program); null puts the
    answers of a device without schematic back. */
void vregisterDeviceDesignAccess(const VDeviceDesignAccess* access) noexcept;

/** The registered implementation, or the one that answers as for a device without schematic. */
const VDeviceDesignAccess& vdeviceDesign() noexcept;
