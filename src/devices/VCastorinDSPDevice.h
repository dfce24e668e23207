#pragma once

#include "core/util/VUniqueName.h"
#include "devices/VCastorinDevice.h"
#include "devices/VDeviceDesignAccess.h"
#include "model/VDSPBaseDevice.h"
#include "model/VDSPDownloadImages.h"

#include <memory>

/** A processor of the family: its one document is its DSP schematic (SCHEMATIC), which it saves to and reads
    from a file of its own, and on which it answers the DSP-device operations. Written as CASTORIN_DEVICE.

    The module, preset and 3rd-party operations go to the schematic children (through vdeviceDesign); the device
    keeps the registry of its 3rd-party configuration names and their count, both rebuilt from the modules after
    every load. Created by the object factory and owned by the project; message thread only. */
class VCastorinDSPDevice : public VCastorinDevice, public VDSPBaseDevice
{
public:
    explicit VCastorinDSPDevice(VDiscoveredDevice* mappedDevice = nullptr);
    ~VCastorinDSPDevice() override;

    /** The base's reading and mapping, then the model's values into the schematic and the 3rd-party names and
        count rebuilt from its modules. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** "\n<CASTORIN_DEVICE", the element body, "\n</CASTORIN_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    bool VisDSPDevice() const override { return true; }

    /** The schematic of the model's CHILD_CONTAINER_TEMPLATE with the model's values applied; none without a
        template or when it does not load. */
    VBaseObject* VcreateDefaultChild() override;

    /** A pre-compile of every schematic with the device's buffer allocators. */
    bool VvalidateDesign(int32_t& code, juce::String& message) override;

    // --- the ONLINE road ------------------------------------------------------------------------------------

    /** Mapped to a processor (else the unmapped message, code 2, false): the design compiled into four new
        images with the project's presets and compared with the device's hashes (VpushDesign). The maps
        are not used. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** The images of the push handed to the processor (VdownloadDesign) and released whatever happens;
        on success the Dante part of the current line follows. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    /** The schematics' current values from an online processor. */
    bool VreGenerateCurrentValueLists(int32_t& code, juce::String& message) override;

    /** A schematic I/O module point's label onto the device's matching point. */
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;

    /** A device point's label onto the matching point of the schematic's I/O modules. */
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;

    /** MODEL, the I/O channel counts and the budget of the device's definition into every schematic; nothing
        without a definition of the current line. */
    void VapplyDeviceDefinitionToSchematics();

    /** The schematic as a schematic file (XML_TYPE 1) through the safe save; false without a schematic. */
    bool VsaveSchematicToFile(const juce::String& path) override;

    /** Reads the file into a new schematic first and puts it in place of the old one only when the whole file
        was read: a file that cannot be read leaves the design as it was. The model's values go into the new
        schematic and the project takes the presets it holds. */
    bool VloadSchematicFromFile(const juce::String& path) override;

    /** NAME of the schematic's child with that COMP_ID; empty without schematic or child. */
    juce::String VgetDSPModuleName(uint16_t moduleCompID) override;
    juce::String VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID) override;

    /** On the device: the mapped processor recalls the preset (false when it is none); in the design: true. */
    bool VapplyPreset(bool onDevice, int32_t presetID) override;
    bool VhasPreset(uint16_t presetID) override;
    bool VhasThirdPartyControl() override;
    bool VsetCurrentValueToPreset(int32_t presetID) override;
    bool VcopyPreset(int32_t fromPresetID, int32_t toPresetID) override;
    bool VdeletePreset(uint16_t presetID) override;
    bool VisThirdPartyConfigNameFree(const juce::String& configName) override;
    void VcountThirdPartyConfigs(uint8_t& counter) override;
    void VrebuildThirdPartyConfigNames() override;
    void VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>& configurations) override;
    void VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID) override;
    uint8_t VgetThirdPartyConfigCount() override { return thirdPartyConfigCount; }

    /** The name on the parameter of that key of the module with that COMP_ID (the module's list refuses a name
        the device uses already and a 101st configuration). */
    bool VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                     const juce::String& configName) override;
    bool VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID) override;

    // A module's 3rd-party requests pass the device on their way to the project, which carries them out on the
    // device of the COMP_ID: the device puts its own COMP_ID into them.
    bool VisDSP3rdPartyConfigNameFree(uint16_t deviceCompID, const juce::String& configName) override;
    int32_t VgetDeviceDSP3rdPartyConfigCount(uint16_t deviceCompID) override;
    bool VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t deviceCompID, uint16_t moduleCompID,
                                     const juce::String& configName) override;
    bool VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t deviceCompID,
                                        uint16_t moduleCompID) override;

    /** The first child that is a schematic; none otherwise. */
    VDocumentContainer* VgetSchematic() const;

    /** Four new download images, each for MAPPED_DEVICE_ID, in place of the ones held, and the design compiled
        into them for the mapped physical device (vcompileDeviceDesign); when the compile fails all four are
        dropped and the error status and text say why. The images are shared with the physical device's proxy,
        which keeps them alive while it sends them. */
    bool VcompileDesignImages(int32_t& errorStatus, juce::String& errorText);

    /** Drops the four images: after the download has been handed over and when the push fails. */
    void VreleaseDesignImages();

    // The images of the last compile that succeeded; none before it and after their release.
    VDSPCastorinNetlist* VgetNetlistImage() const noexcept
    {
        return images != nullptr ? images->VgetNetlist() : nullptr;
    }
    VDSPCastorinPreset* VgetPresetImage() const noexcept { return images != nullptr ? images->VgetPresets() : nullptr; }
    VDSPCastorinSchematic* VgetSchematicImage() const noexcept
    {
        return images != nullptr ? images->VgetSchematic() : nullptr;
    }
    VDSPCastorin3rdPartyControlConfig* VgetThirdPartyConfigImage() const noexcept
    {
        return images != nullptr ? images->VgetThirdPartyConfig() : nullptr;
    }

    // --- editors ---
    /** The schematic editor (220001) of the device's schematic, with the owner; multiPage 0. False when the
        device has no schematic or the factory makes no editor. */
    bool VcreateObjectEditor(VBaseObject* owner, int32_t& multiPage, juce::Array<VBaseObject*>& editors) override;

    /** The schematic editor of a child that is one of the device's schematics; none for any other object. */
    VBaseObject* VcreateObjectEditorForChild(VBaseObject* owner, VBaseObject* child) override;

private:
    /** After a load: the model's values into the schematics, the 3rd-party count and names from the modules. */
    void vrefitSchematics();

    std::unique_ptr<VDesignImageSet> images;
    std::unique_ptr<VUniqueName> thirdPartyConfigNames = std::make_unique<VUniqueName>();
    uint8_t thirdPartyConfigCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinDSPDevice)
};
