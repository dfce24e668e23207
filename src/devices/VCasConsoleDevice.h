#pragma once

#include "devices/VCastorinBaseDevice.h"
#include "devices/VDeviceDesignAccess.h"
#include "devices/VDownloadPages.h"
#include "model/VDSPBaseDevice.h"
#include "model/VDSPDownloadImages.h"

#include <memory>

class VUniqueName;

/** The project device of every legacy definition (200000 to 200198), one class for all of them: the
    definition's COMPILE_TYPE decides its kind (1 processor, 2 touch, 3 mini, 4 PC, 5 site master, 6 control
    device; anything else none) and, operation by operation, how it behaves. A processor-kind device is a full
    DSP device over its schematic; the other kinds answer the DSP operations as a device without schematic.
    Written as CASCONSOLE_DEVICE.

    Created by the object factory and owned by the project; message thread only. */
class VCasConsoleDevice : public VCastorinBaseDevice, public VDSPBaseDevice
{
public:
    enum class Kind
    {
        none,
        processor,
        touch,
        mini,
        pc,
        siteMaster,
        control
    };

    explicit VCasConsoleDevice(VDiscoveredDevice* mappedDevice = nullptr);
    ~VCasConsoleDevice() override;

    /** The legacy base's initialisation, then the block of 250 x 120. */
    void VobjectInitialize() override;

    /** The legacy base's reading and mapping, then the configuration names and count again. */
    bool VloadXML(const juce::XmlElement* element) override;

    /** "\n<CASCONSOLE_DEVICE", the legacy base's attributes, ">", the documents with EDIT_ATTR, the points,
        "\n</CASCONSOLE_DEVICE>". */
    bool VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const override;

    /** The same body under another element name, for the panel documents of a download: written with
        forProjectFile 0 and withDefinitionNames 1; false without a stream. */
    bool VwriteXMLAsElement(juce::OutputStream* stream, const juce::String& elementName, bool withDisplayMapping) const;

    Kind VgetKind() const;

    bool VisDSPDevice() const override { return VgetKind() == Kind::processor; }
    int32_t VgetNetworkViewGUIObjectID() const override { return 410001; }

    /** A schematic for the processor kind (from its template), "Page 1" for touch, PC and control, the mini panel
        from its template; none for the site master and no kind. */
    VBaseObject* VcreateDefaultChild() override;

    /** MANUFACTURER of the legacy definition (also when empty); "Vorlan" without one. */
    juce::String VgetManufacturerName() const override;

    /** The mapped device's icon, else the definition's IMAGE, else "device_default_png". */
    juce::String VgetDeviceIconName() const override;

    /** Without a legacy definition: message 71 with VAL0001, code 2, false. Panel kinds and the site master:
        code 0, true. The processor kind: a pre-compile of every schematic. No kind: true, code untouched. */
    bool VvalidateDesign(int32_t& code, juce::String& message) override;

    /** Processor kind: a device point takes the label of the schematic I/O module point; other kinds false. */
    bool VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text) override;
    bool VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text) override;

    bool VsaveSchematicToFile(const juce::String& path) override;

    /** Processor kind: read into a new schematic, put in place only when the whole file was read. */
    bool VloadSchematicFromFile(const juce::String& path) override;
    juce::String VgetDSPModuleName(uint16_t moduleCompID) override;
    juce::String VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID) override;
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
    uint8_t VgetThirdPartyConfigCount() override;
    bool VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                     const juce::String& configName) override;
    bool VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID) override;

    // A module's 3rd-party requests pass the device on their way to the project, which carries them out on the
    // device of the COMP_ID: a processor-kind device puts its own COMP_ID into them, the other kinds answer false
    // or 0.
    bool VisDSP3rdPartyConfigNameFree(uint16_t deviceCompID, const juce::String& configName) override;
    int32_t VgetDeviceDSP3rdPartyConfigCount(uint16_t deviceCompID) override;
    bool VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t deviceCompID, uint16_t moduleCompID,
                                     const juce::String& configName) override;
    bool VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t deviceCompID,
                                        uint16_t moduleCompID) override;

    /** Processor kind: the first child that is a schematic; none otherwise. */
    VDocumentContainer* VgetSchematic() const;

    /** Processor kind: MODEL, the I/O channel counts and the budget of the legacy definition into every
        schematic; nothing for the other kinds. */
    void VapplyDeviceDefinitionToSchematics();

    // --- the ONLINE road, by kind -----------------------------------------------------------------------------

    /** Mapped (else the unmapped line) with a legacy definition (else message 71 with COM0001), code 2 and false
        otherwise; the site master fails the same way, a device without kind answers true. The processor kind
        pushes its design as the processor does, always comparing it with the device's hashes; the touch and PC
        kinds make an empty panel configuration and page image list, re-target the controls and collect the
        page images; the mini kind fills a mini-panel configuration from its pages (an empty panel document image
        beside it); the control kind makes an empty panel configuration and re-targets. An online panel kind on
        a physical device of the processor family adds its load line. */
    bool VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                             const VDeviceAttributeListMap& attributeLists, int32_t& designState,
                                             juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                             juce::String& message) override;

    /** Mapped with a legacy definition (message 71 with PSH0001 otherwise). The processor kind hands its images to
        the processor; a panel kind writes its pages as the panel document into the data folder, reads it back
        into the kind's image, removes it and runs the kind's loader. The kind's images are released whatever
        happens; on success the Dante part of the legacy line follows. The site master answers false. */
    bool VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                   juce::String& message) override;

    /** Processor kind: the schematics' current values from an online processor. */
    bool VreGenerateCurrentValueLists(int32_t& code, juce::String& message) override;

    VDSPCastorinNetlist* VgetNetlistImage() const noexcept
    {
        return designImages != nullptr ? designImages->VgetNetlist() : nullptr;
    }
    /** The processor kind's design schematic, the mini kind's panel schematic. */
    VDSPCastorinSchematic* VgetSchematicImage() const noexcept
    {
        return designImages != nullptr ? designImages->VgetSchematic() : miniSchematicImage.get();
    }
    VCastorinPanelConfig* VgetPanelConfig() const noexcept { return panelConfig.get(); }
    VCastorinMiniPanelConfig* VgetMiniPanelConfig() const noexcept { return miniPanelConfig.get(); }
    VCastorinPanelImageConfig* VgetPanelImageConfig() const noexcept { return panelImageConfig.get(); }

    // --- re-targeting the pages' controls ---
    /** The touch, PC and control kinds point the controls of their pages at the project's devices
        (VretargetPanelPageControls; code, text and answer dropped); the other kinds do nothing. */
    void VupdateControlParameterTargets(const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                                        const VDeviceAttributeListMap& attributeLists) override;

private:
    bool vpushPanelKind(Kind kind, const VDeviceIDMap& deviceIDs, const VDeviceIDMap& dspDeviceIDs,
                        const VDeviceAttributeListMap& attributeLists, juce::String& loadList, int32_t& code,
                        juce::String& message);
    bool vdownloadPanelKind(Kind kind, VLoadedDeviceList& loadedDevices, int32_t& code, juce::String& message);
    void vreleaseKindImages(Kind kind);

    std::unique_ptr<VDesignImageSet> designImages; // the processor kind's
    VDSPCastorinSchematic::Ptr miniSchematicImage;  // the mini kind's panel schematic
    VCastorinPanelConfig::Ptr panelConfig;
    VCastorinMiniPanelConfig::Ptr miniPanelConfig;
    VCastorinPanelImageConfig::Ptr panelImageConfig;
    std::unique_ptr<VDownloadPages> downloadPages; // the touch and PC kinds' pages as the download sends them

    /** After a load: the model's values into the schematics, the 3rd-party count and names from the modules. */
    void vrefitSchematics();

    bool vwriteBody(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const;

    std::unique_ptr<VUniqueName> thirdPartyConfigNames;
    uint8_t thirdPartyConfigCount = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCasConsoleDevice)
};
