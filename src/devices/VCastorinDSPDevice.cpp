#include "devices/VCastorinDSPDevice.h"

#include "core/definitions/VDeviceProcessorDefinition.h"
#include "core/definitions/VTenoroDeviceDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "devices/VDeviceDownloadSupport.h"
#include "devices/VPanelDeviceSupport.h"
#include "model/VDocumentContainer.h"
#include "model/VProjectContainer.h"

namespace
{
constexpr const char* vschematicTag = "SCHEMATIC";
} // namespace

VCastorinDSPDevice::VCastorinDSPDevice(VDiscoveredDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ vschematicTag });
}

VCastorinDSPDevice::~VCastorinDSPDevice()
{
    thirdPartyConfigNames.reset();
    VreleaseDesignImages();
}

bool VCastorinDSPDevice::VloadXML(const juce::XmlElement* element)
{
    if (! VCastorinDevice::VloadXML(element))
        return false;
    vrefitSchematics();
    return true;
}

bool VCastorinDSPDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASTORIN_DEVICE", full, a, b);
}

VDocumentContainer* VCastorinDSPDevice::VgetSchematic() const
{
    return vdeviceDesign().VfindFirstSchematic(*this);
}

void VCastorinDSPDevice::VapplyDeviceDefinitionToSchematics()
{
    if (const auto* definition = VgetTenoroDeviceDefinition())
        vdeviceDesign().VapplyModelToSchematics(*this, *definition, definition->VgetDeviceProcessorDefinition());
}

void VCastorinDSPDevice::vrefitSchematics()
{
    VapplyDeviceDefinitionToSchematics();
    thirdPartyConfigCount = 0;
    VcountThirdPartyConfigs(thirdPartyConfigCount);
    VrebuildThirdPartyConfigNames();
}

VBaseObject* VCastorinDSPDevice::VcreateDefaultChild()
{
    const auto* definition = VgetTenoroDeviceDefinition();
    if (definition == nullptr || definition->VgetChildContainerTemplate().isEmpty())
        return nullptr;
    auto schematic = vcreateObjectAs<VDocumentContainer>(VTypeID::schematic, this);
    if (schematic == nullptr || ! schematic->VloadContainerXMLFromResource(definition->VgetChildContainerTemplate())
        || ! VaddChild(schematic.get()))
        return nullptr;
    VapplyDeviceDefinitionToSchematics();
    return schematic.release();
}

bool VCastorinDSPDevice::VvalidateDesign(int32_t& code, juce::String& message)
{
    return vdeviceDesign().VvalidateDesign(this, code, message);
}

bool VCastorinDSPDevice::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    juce::ignoreUnused(propagate);
    return vdeviceDesign().VcopyLabelToDevicePoint(*this, source, value != 0, text);
}

bool VCastorinDSPDevice::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    juce::ignoreUnused(propagate);
    return vdeviceDesign().VcopyLabelToSchematic(*this, source, text);
}

// --- schematic files ---------------------------------------------------------------------------------------

bool VCastorinDSPDevice::VsaveSchematicToFile(const juce::String& path)
{
    const auto* schematic = VgetSchematic();
    return schematic != nullptr && vdeviceDesign().VsaveSchematic(*schematic, path, true);
}

bool VCastorinDSPDevice::VloadSchematicFromFile(const juce::String& path)
{
    if (! vdeviceDesign().VreplaceSchematicFromFile(*this, *this, path, "VCastorinDSPDevice::VloadSchematicFromFile"))
        return false;
    vrefitSchematics();
    if (auto* project = dynamic_cast<VProjectContainer*>(VgetOwner()))
        project->vsyncProjectPresets();
    return true;
}

// --- modules and presets -----------------------------------------------------------------------------------

juce::String VCastorinDSPDevice::VgetDSPModuleName(uint16_t moduleCompID)
{
    const auto* schematic = VgetSchematic();
    return schematic != nullptr ? schematic->VgetChildNameByCompID(moduleCompID) : juce::String();
}

juce::String VCastorinDSPDevice::VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID)
{
    return vdeviceDesign().VgetParameterName(*this, moduleCompID, parameterID);
}

bool VCastorinDSPDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    if (onDevice)
    {
        auto* device = VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::castorinProcessor);
        return device != nullptr && device->VrecallDevicePreset(static_cast<uint16_t>(presetID));
    }
    vdeviceDesign().VrecallPreset(*this, presetID);
    return true;
}

bool VCastorinDSPDevice::VhasPreset(uint16_t presetID)
{
    return vdeviceDesign().VhavePreset(*this, presetID);
}

bool VCastorinDSPDevice::VhasThirdPartyControl()
{
    return vdeviceDesign().VhaveThirdPartyControl(*this);
}

bool VCastorinDSPDevice::VsetCurrentValueToPreset(int32_t presetID)
{
    return vdeviceDesign().VstoreCurrentValues(*this, presetID);
}

bool VCastorinDSPDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    return vdeviceDesign().VcopyPreset(*this, fromPresetID, toPresetID);
}

bool VCastorinDSPDevice::VdeletePreset(uint16_t presetID)
{
    vdeviceDesign().VdeletePreset(*this, presetID);
    return true;
}

void VCastorinDSPDevice::VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID)
{
    vdeviceDesign().VcollectPresetValues(*this, rows, presetID, VgetName());
}

// --- 3rd-party control configurations ----------------------------------------------------------------------

bool VCastorinDSPDevice::VisThirdPartyConfigNameFree(const juce::String& configName)
{
    return ! thirdPartyConfigNames->VhasName(configName);
}

void VCastorinDSPDevice::VcountThirdPartyConfigs(uint8_t& counter)
{
    vdeviceDesign().VcountThirdPartyConfigs(*this, counter);
}

void VCastorinDSPDevice::VrebuildThirdPartyConfigNames()
{
    thirdPartyConfigNames = std::make_unique<VUniqueName>();
    vdeviceDesign().VregisterThirdPartyConfigNames(*this, *thirdPartyConfigNames);
}

void VCastorinDSPDevice::VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyControlEntry*>& configurations)
{
    vdeviceDesign().VcollectThirdPartyConfigs(*this, configurations, VgetCompID(), VgetName());
}

bool VCastorinDSPDevice::VaddThirdPartyControlConfig(uint32_t configurationKey, uint16_t moduleCompID,
                                                     const juce::String& configName)
{
    return vdeviceDesign().VaddThirdPartyConfig(*this, configurationKey, moduleCompID, configName,
                                                *thirdPartyConfigNames, thirdPartyConfigCount);
}

// A module's request on its way up to the project: the device puts its own COMP_ID into it.

bool VCastorinDSPDevice::VisDSP3rdPartyConfigNameFree(uint16_t, const juce::String& configName)
{
    return VCastorinDevice::VisDSP3rdPartyConfigNameFree(VgetCompID(), configName);
}

int32_t VCastorinDSPDevice::VgetDeviceDSP3rdPartyConfigCount(uint16_t)
{
    return VCastorinDevice::VgetDeviceDSP3rdPartyConfigCount(VgetCompID());
}

bool VCastorinDSPDevice::VaddDeviceDSP3rdPartyConfig(uint32_t configurationKey, uint16_t, uint16_t moduleCompID,
                                                     const juce::String& configName)
{
    return VCastorinDevice::VaddDeviceDSP3rdPartyConfig(configurationKey, VgetCompID(), moduleCompID, configName);
}

bool VCastorinDSPDevice::VremoveDeviceDSP3rdPartyConfig(int32_t configurationKey, uint16_t, uint16_t moduleCompID)
{
    return VCastorinDevice::VremoveDeviceDSP3rdPartyConfig(configurationKey, VgetCompID(), moduleCompID);
}

bool VCastorinDSPDevice::VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID)
{
    return vdeviceDesign().VremoveThirdPartyConfig(*this, configurationKey, moduleCompID, *thirdPartyConfigNames,
                                                   thirdPartyConfigCount);
}

// --- download images ------------------------------------------------------------------------------------------

bool VCastorinDSPDevice::VcompileDesignImages(int32_t& errorStatus, juce::String& errorText)
{
    images = vdeviceDesign().VbuildDesignImages(*this, VgetName(), nullptr, errorStatus, errorText);
    return images != nullptr;
}

void VCastorinDSPDevice::VreleaseDesignImages()
{
    images.reset();
}

// --- the ONLINE road ---------------------------------------------------------------------------------------------

bool VCastorinDSPDevice::VgenericPushProjectToPhysicalDevice(const VDeviceIDMap& deviceIDs,
                                                             const VDeviceIDMap& dspDeviceIDs,
                                                             const VDeviceAttributeListMap& attributeLists,
                                                             int32_t& designState, juce::String& loadList,
                                                             juce::String& sameDesignList, int32_t& code,
                                                             juce::String& message)
{
    juce::ignoreUnused(deviceIDs, dspDeviceIDs, attributeLists);
    if (! VisMapped() || VgetPhysicalDeviceOfKind(VDiscoveredDevice::Kind::castorinProcessor) == nullptr)
    {
        message << vunmappedDeviceMessage(VgetName());
        code = 2;
        return false;
    }
    return vdeviceDesign().VpushDesign(*this, VgetName(), images, designState, loadList, sameDesignList, code,
                                       message);
}

bool VCastorinDSPDevice::VdownloadToPhysicalDevice(VLoadedDeviceList& loadedDevices, bool reload, int32_t& code,
                                                   juce::String& message)
{
    if (! VisMapped())
    {
        VreleaseDesignImages();
        message << vunmappedDeviceMessage(VgetName());
        code = 2;
        return false;
    }
    const bool handedOver = vdeviceDesign().VdownloadDesign(VgetName(), *this, VgetPhysicalDevice(), images.get(),
                                                            loadedDevices, reload, code, message);
    // The physical device's command holds its own references for as long as it sends.
    VreleaseDesignImages();
    if (! handedOver)
        return false;
    return VCastorinDevice::VdownloadToPhysicalDevice(loadedDevices, reload, code, message);
}

bool VCastorinDSPDevice::VreGenerateCurrentValueLists(int32_t& code, juce::String& message)
{
    juce::ignoreUnused(code, message);
    return vdeviceDesign().VregenerateCurrentValues(*this, VgetPhysicalDevice(), VgetMappedDeviceID());
}

// --- editors ---

bool VCastorinDSPDevice::VcreateObjectEditor(VBaseObject* editorOwner, int32_t& multiPage,
                                             juce::Array<VBaseObject*>& editors)
{
    multiPage = 0;
    auto* schematic = VgetSchematic();
    if (schematic == nullptr)
        return false;
    auto* editor = VBaseObject::VcreateObject(VTypeID::schematicEditor, editorOwner,
                                              static_cast<VBaseObject*>(schematic));
    if (editor == nullptr)
        return false;
    editors.add(editor);
    return true;
}

VBaseObject* VCastorinDSPDevice::VcreateObjectEditorForChild(VBaseObject* editorOwner, VBaseObject* child)
{
    int32_t index = 0;
    while (auto* candidate = VgetNextChild(index))
        if (candidate == child && vdeviceDesign().VisSchematic(*candidate))
            return VBaseObject::VcreateObject(VTypeID::schematicEditor, editorOwner, candidate);
    return nullptr;
}
