#include "compiler/VDSPDeviceDesign.h"

#include "compiler/VDSPCastorinNetlist.h"
#include "compiler/VDSPCastorinPreset.h"
#include "compiler/VDSPIOModuleComponent.h"
#include "compiler/VDSPModuleComponent.h"
#include "compiler/VSchematicContainer.h"
#include "compiler/VUniqueIOBufferID.h"
#include "core/definitions/VDeviceDefinitionFields.h"
#include "core/definitions/VProcessorBudgetFields.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "devices/VBaseDevice.h"
#include "devices/VDiscoveredDevice.h"
#include "identities/VDeviceID.h"
#include "model/VConnectivityComponent.h"
#include "model/VDSPDownloadImages.h"
#include "model/VIO.h"
#include "model/VProjectContainer.h"
#include "model/VProjectPreset.h"
#include "model/VProjectPresetContainer.h"

namespace
{
/** The device when it is a processor of the family; null otherwise. */
VDiscoveredDevice* vasProcessor(VDiscoveredDevice* device)
{
    return device != nullptr && device->VgetDiscoveredKind() == VDiscoveredDevice::Kind::castorinProcessor ? device
                                                                                                           : nullptr;
}
} // namespace

bool vreplaceDeviceSchematicFromFile(VBaseContainer& device, VBaseObject& owner, const juce::String& path,
                                     const char* caller)
{
    auto schematic = vcreateObjectAs<VSchematicContainer>(VTypeID::schematic, &owner);
    if (schematic == nullptr || ! schematic->VloadSchematicXML(path))
    {
        VDEBUG_LOG(error, juce::String(caller) + ": schematic not read, design kept: " + path);
        return false;
    }
    device.VremoveAllChildren();
    if (! device.VaddChild(schematic.get()))
        return false;
    schematic.release();
    return true;
}

std::vector<VSchematicContainer*> vgetDeviceSchematics(const VBaseContainer& device)
{
    std::vector<VSchematicContainer*> schematics;
    int32_t index = 0;
    while (auto* child = device.VgetNextChild(index))
        if (auto* schematic = dynamic_cast<VSchematicContainer*>(child))
            schematics.push_back(schematic);
    return schematics;
}

void vapplyModelToSchematics(const VBaseContainer& device, const VDeviceDefinitionFields& model,
                             const VProcessorBudgetFields* budget)
{
    for (auto* schematic : vgetDeviceSchematics(device))
    {
        schematic->VsetModel(model.VgetHWPanelName());
        schematic->VsetIOModuleChannelCount(4, model.VgetNumIn(), model.VgetNumOut());
        schematic->VsetIOModuleChannelCount(2, model.VgetNumNetIn(), model.VgetNumNetOut());
        schematic->VsetIOModuleChannelCount(5, model.VgetNumLogIn(), model.VgetNumLogOut());
        if (budget != nullptr)
            schematic->VsetResourceLimits(budget->VgetMaxMIPS(), budget->VgetMaxDM(), budget->VgetMaxPM(),
                                          budget->VgetMaxEM(), budget->VisSampleRate48K(), budget->VgetMaxIO(),
                                          budget->VgetMaxNetworkIO());
        else
            schematic->VsetResourceLimits(0, 0, 0, 0, false, 0, 0);
        schematic->VcalculateResourceUsage(true, 0);
    }
}

// --- presets ------------------------------------------------------------------------------------------------

bool vschematicsHavePreset(const VBaseContainer& device, int32_t presetID)
{
    for (const auto* schematic : vgetDeviceSchematics(device))
        if (schematic->VhasPreset(presetID))
            return true;
    return false;
}

bool vschematicsHaveThirdPartyControl(const VBaseContainer& device)
{
    for (const auto* schematic : vgetDeviceSchematics(device))
        if (schematic->VhasDSP3rdPartyConfig())
            return true;
    return false;
}

void vschematicsRecallPreset(const VBaseContainer& device, int32_t presetID)
{
    for (auto* schematic : vgetDeviceSchematics(device))
        schematic->VrecallPreset(presetID);
}

bool vschematicsStoreCurrentValues(const VBaseContainer& device, int32_t presetID)
{
    for (auto* schematic : vgetDeviceSchematics(device))
        if (! schematic->VsetCurrentValueToPreset(presetID))
            return false;
    return true;
}

bool vschematicsCopyPreset(const VBaseContainer& device, int32_t fromPresetID, int32_t toPresetID)
{
    for (auto* schematic : vgetDeviceSchematics(device))
        if (! schematic->VcopyPreset(fromPresetID, toPresetID))
            return false;
    return true;
}

void vschematicsDeletePreset(const VBaseContainer& device, int32_t presetID)
{
    for (auto* schematic : vgetDeviceSchematics(device))
        schematic->VdeletePreset(presetID);
}

void vschematicsCollectPresetValues(const VBaseContainer& device, juce::Array<VPresetDetailRow*>& rows,
                                    uint16_t presetID, const juce::String& deviceName)
{
    for (const auto* schematic : vgetDeviceSchematics(device))
        schematic->VcollectPresetValues(rows, presetID, deviceName);
}

// --- 3rd-party control configurations -----------------------------------------------------------------------

void vschematicsCountThirdPartyConfigs(const VBaseContainer& device, uint8_t& counter)
{
    for (const auto* schematic : vgetDeviceSchematics(device))
        schematic->VgetDSP3rdPartyConfigCount(counter);
}

void vschematicsRegisterThirdPartyConfigNames(const VBaseContainer& device, VUniqueName& registry)
{
    for (const auto* schematic : vgetDeviceSchematics(device))
        schematic->VregisterDSP3rdPartyConfigNames(registry);
}

bool vschematicsRemoveThirdPartyConfig(const VBaseContainer& device, int32_t configurationKey, uint16_t moduleCompID,
                                       VUniqueName& registry, uint8_t& count)
{
    // -1 stands for every configuration; any other key is the module parameter's 32-bit key.
    const int64_t key = configurationKey == -1 ? -1 : static_cast<int64_t>(static_cast<uint32_t>(configurationKey));
    for (auto* schematic : vgetDeviceSchematics(device))
        if (! schematic->VremoveDSP3rdPartyConfig(key, moduleCompID, registry, count))
            return false;
    return true;
}

bool vschematicsAddThirdPartyConfig(const VBaseContainer& device, uint32_t configurationKey, uint16_t moduleCompID,
                                    const juce::String& configName, VUniqueName& registry, uint8_t& count)
{
    for (auto* schematic : vgetDeviceSchematics(device))
        if (! schematic->VaddDSP3rdPartyConfig(configurationKey, configName, moduleCompID, registry, count))
            return false;
    return true;
}

void vschematicsCollectThirdPartyConfigs(const VBaseContainer& device, juce::Array<VDSP3rdPartyControlEntry*>& list,
                                         uint16_t deviceCompID, const juce::String& deviceName)
{
    int32_t itemCounter = 0;
    for (const auto* schematic : vgetDeviceSchematics(device))
        schematic->VcollectDSP3rdPartyConfigs(list, itemCounter, deviceCompID, deviceName);
}

juce::String vgetSchematicParameterName(const VBaseContainer& device, uint16_t moduleCompID, int32_t parameterID)
{
    auto* schematic = VSchematicContainer::VfindFirstSchematic(device);
    const auto* module = schematic != nullptr ? schematic->VgetModuleByCompID(moduleCompID) : nullptr;
    return module != nullptr ? module->VgetParameterName(parameterID) : juce::String();
}

// --- labels -------------------------------------------------------------------------------------------------

// A device point and the schematic point that stands for it: the device's points of one PT (2 network, 4 analog,
// 5 logic) are the channels of the I/O modules of that I/O type, counted in child order; a device input is a
// channel of an input module, which the module gives out on its output points, and a device output one of an
// output module, taken in on its input points.

namespace
{
bool visInputOrOutput(const VIO* point)
{
    return point != nullptr && (point->VgetDirection() == VIO::input || point->VgetDirection() == VIO::output);
}

/** The position of the point among the block's points of its IO and PT; -1 when it is not one of them. */
int32_t vordinalAmongPointsOfItsType(const VConnectivityComponent& block, const VIO* point)
{
    const bool input = point->VgetDirection() == VIO::input;
    const auto count = input ? block.VgetNumInIO() : block.VgetNumOutIO();
    for (int32_t index = 0, ordinal = 0; index < count; ++index)
    {
        const auto* candidate = input ? block.VgetInputPoint(index) : block.VgetOutputPoint(index);
        if (candidate == point)
            return ordinal;
        if (candidate != nullptr && candidate->VgetPointType() == point->VgetPointType())
            ++ordinal;
    }
    return -1;
}

/** The channel points of an I/O module: the outputs of an input module, the inputs of an output module. */
int32_t vchannelCount(const VDSPIOModuleComponent& module)
{
    return module.VisInputModule() ? module.VgetNumOutIO() : module.VgetNumInIO();
}

VIO* vchannelPoint(const VDSPIOModuleComponent& module, int32_t channel)
{
    return module.VisInputModule() ? module.VgetOutputPoint(channel) : module.VgetInputPoint(channel);
}

bool visSameKind(const VDSPIOModuleComponent& module, int32_t ioType, bool deviceInput)
{
    return module.VgetIOType() == ioType && module.VisInputModule() == deviceInput;
}
} // namespace

bool vcopyLabelToDevicePoint(VConnectivityComponent& device, const VIO* source, bool byType, const juce::String& label)
{
    if (! visInputOrOutput(source))
        return false;
    // The device point's direction, type and position: from the I/O module the source belongs to, else the
    // source's own.
    bool input = source->VgetDirection() == VIO::input;
    int32_t pointType = source->VgetPointType();
    int32_t position = source->VgetIndex();
    int32_t ordinal = position;
    const auto* ioModule = dynamic_cast<const VDSPIOModuleComponent*>(source->VgetOwnerComponent());
    auto* schematic = ioModule != nullptr ? dynamic_cast<VSchematicContainer*>(ioModule->VgetOwner()) : nullptr;
    if (ioModule != nullptr && schematic != nullptr)
    {
        input = ioModule->VisInputModule();
        pointType = ioModule->VgetIOType();
        ordinal = 0;
        for (const auto* module : schematic->VgetModules())
        {
            const auto* other = dynamic_cast<const VDSPIOModuleComponent*>(module);
            if (other == ioModule)
                break;
            if (other != nullptr && visSameKind(*other, pointType, input))
                ordinal += vchannelCount(*other);
        }
        ordinal += position;
    }

    const auto count = input ? device.VgetNumInIO() : device.VgetNumOutIO();
    VIO* target = nullptr;
    if (! byType)
        target = input ? device.VgetInputPoint(position) : device.VgetOutputPoint(position);
    else
        for (int32_t index = 0, seen = 0; index < count && target == nullptr; ++index)
        {
            auto* point = input ? device.VgetInputPoint(index) : device.VgetOutputPoint(index);
            if (point != nullptr && point->VgetPointType() == pointType && seen++ == ordinal)
                target = point;
        }
    if (target == nullptr)
        return false;
    target->VsetLabel(label);
    device.sendChangeMessage();
    return true;
}

bool vcopyLabelToSchematic(const VConnectivityComponent& device, const VIO* source, const juce::String& label)
{
    const auto* container = dynamic_cast<const VBaseContainer*>(&device);
    auto* schematic = container != nullptr ? VSchematicContainer::VfindFirstSchematic(*container) : nullptr;
    if (schematic == nullptr || ! visInputOrOutput(source))
        return true;
    auto ordinal = vordinalAmongPointsOfItsType(device, source);
    if (ordinal < 0)
        return true;
    const bool input = source->VgetDirection() == VIO::input;
    for (auto* module : schematic->VgetModules())
    {
        auto* ioModule = dynamic_cast<VDSPIOModuleComponent*>(module);
        if (ioModule == nullptr || ! visSameKind(*ioModule, source->VgetPointType(), input))
            continue;
        if (ordinal < vchannelCount(*ioModule))
        {
            if (auto* point = vchannelPoint(*ioModule, ordinal))
                point->VsetLabel(label);
            return true;
        }
        ordinal -= vchannelCount(*ioModule);
    }
    return true;
}

// --- validation and compile ---------------------------------------------------------------------------------


bool vvalidateDeviceDesign(VBaseDevice* device, int32_t& errorStatus, juce::String& errorText)
{
    if (device == nullptr)
    {
        errorText << vgetMessage(71) << "SCH0004" << "\n";
        errorStatus = 2;
        return false;
    }
    for (auto* schematic : vgetDeviceSchematics(*device))
    {
        VUniqueIOBufferID audio(device->VgetMaxIO(), device->VgetMaxNetworkIO(), device->VgetMaxReservedIO());
        VUniqueIOBufferID logic(device->VgetMaxLogicIO(), 0, 0);
        VSchematicContainer::CompilePlan plan;
        VUniqueIOBufferID::VsetCurrent(&audio, &logic);
        const bool planned = schematic->vpreCompileSchematic(dynamic_cast<const VBaseObject*>(device), plan, 0,
                                                             errorStatus, errorText);
        VUniqueIOBufferID::VsetCurrent(nullptr, nullptr);
        if (! planned)
            return false;
    }
    return true;
}


bool vcompileDeviceDesign(VBaseDevice& device, const juce::String& deviceName, VDiscoveredDevice* physicalDevice,
                          VDSPCastorinNetlist& netlist, VDSPCastorinPreset& presets, VDSPCastorinSchematic& schematic,
                          VDSPCastorin3rdPartyControlConfig& thirdParty, int32_t& errorStatus, juce::String& errorText)
{
    if (vasProcessor(physicalDevice) == nullptr)
    {
        errorText << vunmappedDeviceMessage(deviceName);
        errorStatus = 2;
        return false;
    }
    if (! VSchematicContainer::VcompileDeviceSchematic(device, deviceName, netlist, presets, thirdParty, errorStatus,
                                                       errorText))
        return false;

    const auto fail = [&errorStatus, &errorText](const juce::String& text) {
        errorText << text << "\n";
        errorStatus = 2;
        return false;
    };
    const auto* design = VSchematicContainer::VfindFirstSchematic(device);
    const auto* identity = physicalDevice->VgetDeviceIDRecord();
    juce::MemoryBlock bytes;
    const auto state = vwriteDownloadFile(
        identity != nullptr ? identity->VgetID() : 0, "Schematic.xml",
        [design](const juce::File& target) { return design->VsaveSchematicXML(target.getFullPathName(), false); },
        bytes);
    if (state == VDownloadFileState::notWritten)
    {
        VDEBUG_LOG(error, "vcompileDeviceDesign: schematic not saved for " + deviceName);
        return fail(vgetMessage(70) + deviceName);
    }
    if (state == VDownloadFileState::vanished)
        return fail(vgetMessage(71) + "DSP0001");
    if (state == VDownloadFileState::unreadable || ! vbytesIntoImage(bytes, schematic))
        return fail(vgetMessage(68) + deviceName);
    return true;
}

// --- the ONLINE road of a DSP design ----------------------------------------------------------------------------


namespace
{
/** The project presets 0 to 69 that have a name, enabled in the image; 70 stands for the current values. */
void venableProjectPresets(const VProjectPresetContainer& projectPresets, VDSPCastorinPreset& image)
{
    for (int32_t id = 0; id < 70; ++id)
    {
        const auto presetID = static_cast<uint16_t>(id);
        if (projectPresets.VgetPresetName(presetID).isEmpty())
            continue;
        if (const auto* preset = projectPresets.VfindProjectPreset(presetID))
            image.VenablePreset(id, preset->VgetName(), preset->VgetNoMute());
    }
}
} // namespace

bool vbuildDesignImages(VBaseDevice& device, const juce::String& deviceName, VDSPCastorinNetlist::Ptr& netlist,
                        VDSPCastorinPreset::Ptr& presets, VDSPCastorinSchematic::Ptr& schematic,
                        VDSPCastorin3rdPartyControlConfig::Ptr& thirdParty,
                        const VProjectPresetContainer* projectPresets, int32_t& code, juce::String& message)
{
    netlist = new VDSPCastorinNetlist();
    presets = new VDSPCastorinPreset();
    schematic = new VDSPCastorinSchematic();
    thirdParty = new VDSPCastorin3rdPartyControlConfig();
    const auto deviceID = device.VgetMappedDeviceID();
    netlist->VsetDeviceID(deviceID);
    presets->VsetDeviceID(deviceID);
    schematic->VsetDeviceID(deviceID);
    thirdParty->VsetDeviceID(deviceID);
    if (projectPresets != nullptr)
        venableProjectPresets(*projectPresets, *presets);
    if (vcompileDeviceDesign(device, deviceName, device.VgetPhysicalDevice(), *netlist, *presets, *schematic,
                             *thirdParty, code, message))
        return true;
    netlist = nullptr;
    presets = nullptr;
    schematic = nullptr;
    thirdParty = nullptr;
    return false;
}

bool vpushDeviceDesign(VBaseDevice& device, const juce::String& deviceName, VDSPCastorinNetlist::Ptr& netlist,
                       VDSPCastorinPreset::Ptr& presets, VDSPCastorinSchematic::Ptr& schematic,
                       VDSPCastorin3rdPartyControlConfig::Ptr& thirdParty, int32_t& designState,
                       juce::String& loadList, juce::String& sameDesignList, int32_t& code, juce::String& message)
{
    const auto* component = dynamic_cast<const VComponent*>(&device);
    auto* project = component != nullptr ? dynamic_cast<VProjectContainer*>(component->VgetProjectContainer())
                                         : nullptr;
    if (project == nullptr || project->VgetPresetList() == nullptr)
    {
        // Reported, so that a refused ONLINE request never shows an empty reason.
        message << vgetMessage(71) << "DSP0002" << "\n";
        code = 2;
        return false;
    }

    if (! vbuildDesignImages(device, deviceName, netlist, presets, schematic, thirdParty, project->VgetPresetList(),
                             code, message))
        return false;

    auto* physicalDevice = device.VgetPhysicalDevice();

    const auto* processor = vasProcessor(physicalDevice);
    bool differs = false;
    if (processor != nullptr && processor->VisOnline())
        differs = netlist->VgetHash() != processor->VgetNetlistHash()
                  || schematic->VgetHash() != processor->VgetSchematicHash();

    const auto line = vdeviceLoadLine(174, deviceName, *physicalDevice);
    if (differs)
    {
        loadList << line;
        designState = 2;
    }
    else
    {
        sameDesignList << line;
        if (designState == 0)
            designState = 1;
    }
    return true;
}

bool vdownloadDeviceDesign(const juce::String& deviceName, const VBaseContainer& device,
                           VDiscoveredDevice* physicalDevice, VDSPCastorinNetlist* netlist, VDSPCastorinPreset* presets,
                           VDSPCastorinSchematic* schematic, VDSPCastorin3rdPartyControlConfig* thirdParty,
                           juce::Array<VDiscoveredDevice*>& loadedDevices, bool force, int32_t& code,
                           juce::String& message)
{
    auto* processor = vasProcessor(physicalDevice);
    if (processor == nullptr)
    {
        message << vunmappedDeviceMessage(deviceName);
        code = 2;
        return false;
    }
    if (netlist == nullptr || presets == nullptr || schematic == nullptr || thirdParty == nullptr)
    {
        message << vgetMessage(68) << deviceName << "\n";
        code = 2;
        return false;
    }
    if (VSchematicContainer::VfindFirstSchematic(device) == nullptr)
    {
        message << vgetMessage(69) << deviceName << "\n";
        code = 2;
        return false;
    }
    loadedDevices.add(physicalDevice);
    if (! processor->VloadDeviceNetlistPresetSchematic(netlist, presets, schematic, thirdParty, deviceName, force))
    {
        message << vgetMessage(67) << deviceName << "\n";
        code = 2;
        return false;
    }
    return true;
}

bool vregenerateDeviceCurrentValues(const VBaseContainer& device, VDiscoveredDevice* physicalDevice,
                                    int64_t mappedDeviceID)
{
    const auto* processor = vasProcessor(physicalDevice);
    if (processor == nullptr || ! processor->VisOnline())
        return true;
    // The device's last reported values replace those the modules' definitions give; a processor not yet read
    // (or holding another design) leaves the definitions' values.
    std::vector<VDiscoveredDevice::VCurrentValue> values;
    const bool read = processor->VgetDeviceCurrentValues(values);
    for (auto* schematic : vgetDeviceSchematics(device))
    {
        if (! schematic->VreGenerateCurrentValueList(mappedDeviceID))
            return false;
        if (read)
            for (const auto& entry : values)
                if (auto* module = schematic->VgetModuleByCompID(entry.moduleCompID))
                    module->VsetCurrentValue(entry.parameterKey, entry.value);
    }
    return true;
}

// --- the devices' interface -----------------------------------------------------------------------------------

bool VDSPDeviceDesign::VisSchematic(const VBaseObject& object) const
{
    return dynamic_cast<const VSchematicContainer*>(&object) != nullptr;
}

bool VDSPDeviceDesign::VsaveSchematic(const VDocumentContainer& schematic, const juce::String& path, bool full) const
{
    const auto* design = dynamic_cast<const VSchematicContainer*>(&schematic);
    return design != nullptr && design->VsaveSchematicXML(path, full);
}

bool VDSPDeviceDesign::VreplaceSchematicFromFile(VBaseContainer& device, VBaseObject& owner, const juce::String& path,
                                                 const char* caller) const
{
    return vreplaceDeviceSchematicFromFile(device, owner, path, caller);
}

void VDSPDeviceDesign::VapplyModelToSchematics(const VBaseContainer& device, const VDeviceDefinitionFields& model,
                                               const VProcessorBudgetFields* budget) const
{
    vapplyModelToSchematics(device, model, budget);
}

bool VDSPDeviceDesign::VhavePreset(const VBaseContainer& device, int32_t presetID) const
{
    return vschematicsHavePreset(device, presetID);
}

bool VDSPDeviceDesign::VhaveThirdPartyControl(const VBaseContainer& device) const
{
    return vschematicsHaveThirdPartyControl(device);
}

void VDSPDeviceDesign::VrecallPreset(const VBaseContainer& device, int32_t presetID) const
{
    vschematicsRecallPreset(device, presetID);
}

bool VDSPDeviceDesign::VstoreCurrentValues(const VBaseContainer& device, int32_t presetID) const
{
    return vschematicsStoreCurrentValues(device, presetID);
}

bool VDSPDeviceDesign::VcopyPreset(const VBaseContainer& device, int32_t fromPresetID, int32_t toPresetID) const
{
    return vschematicsCopyPreset(device, fromPresetID, toPresetID);
}

void VDSPDeviceDesign::VdeletePreset(const VBaseContainer& device, int32_t presetID) const
{
    vschematicsDeletePreset(device, presetID);
}

void VDSPDeviceDesign::VcollectPresetValues(const VBaseContainer& device, juce::Array<VPresetDetailRow*>& rows,
                                            uint16_t presetID, const juce::String& deviceName) const
{
    vschematicsCollectPresetValues(device, rows, presetID, deviceName);
}

void VDSPDeviceDesign::VcountThirdPartyConfigs(const VBaseContainer& device, uint8_t& counter) const
{
    vschematicsCountThirdPartyConfigs(device, counter);
}

void VDSPDeviceDesign::VregisterThirdPartyConfigNames(const VBaseContainer& device, VUniqueName& registry) const
{
    vschematicsRegisterThirdPartyConfigNames(device, registry);
}

bool VDSPDeviceDesign::VremoveThirdPartyConfig(const VBaseContainer& device, int32_t configurationKey,
                                               uint16_t moduleCompID, VUniqueName& registry, uint8_t& count) const
{
    return vschematicsRemoveThirdPartyConfig(device, configurationKey, moduleCompID, registry, count);
}

bool VDSPDeviceDesign::VaddThirdPartyConfig(const VBaseContainer& device, uint32_t configurationKey,
                                            uint16_t moduleCompID, const juce::String& configName,
                                            VUniqueName& registry, uint8_t& count) const
{
    return vschematicsAddThirdPartyConfig(device, configurationKey, moduleCompID, configName, registry, count);
}

void VDSPDeviceDesign::VcollectThirdPartyConfigs(const VBaseContainer& device,
                                                 juce::Array<VDSP3rdPartyControlEntry*>& list, uint16_t deviceCompID,
                                                 const juce::String& deviceName) const
{
    vschematicsCollectThirdPartyConfigs(device, list, deviceCompID, deviceName);
}

juce::String VDSPDeviceDesign::VgetParameterName(const VBaseContainer& device, uint16_t moduleCompID,
                                                 int32_t parameterID) const
{
    return vgetSchematicParameterName(device, moduleCompID, parameterID);
}

bool VDSPDeviceDesign::VcopyLabelToDevicePoint(VConnectivityComponent& device, const VIO* source, bool byType,
                                               const juce::String& label) const
{
    return vcopyLabelToDevicePoint(device, source, byType, label);
}

bool VDSPDeviceDesign::VcopyLabelToSchematic(const VConnectivityComponent& device, const VIO* source,
                                             const juce::String& label) const
{
    return vcopyLabelToSchematic(device, source, label);
}

bool VDSPDeviceDesign::VvalidateDesign(VBaseDevice* device, int32_t& errorStatus, juce::String& errorText) const
{
    return vvalidateDeviceDesign(device, errorStatus, errorText);
}

std::unique_ptr<VDesignImageSet> VDSPDeviceDesign::VbuildDesignImages(VBaseDevice& device,
                                                                      const juce::String& deviceName,
                                                                      const VProjectPresetContainer* projectPresets,
                                                                      int32_t& code, juce::String& message) const
{
    auto images = std::make_unique<VDSPDesignImages>();
    if (! vbuildDesignImages(device, deviceName, images->netlist, images->presets, images->schematic,
                             images->thirdParty, projectPresets, code, message))
        return nullptr;
    return images;
}

bool VDSPDeviceDesign::VpushDesign(VBaseDevice& device, const juce::String& deviceName,
                                   std::unique_ptr<VDesignImageSet>& images, int32_t& designState,
                                   juce::String& loadList, juce::String& sameDesignList, int32_t& code,
                                   juce::String& message) const
{
    // The push works on the images held, as the device's own members: it replaces them when it builds new ones
    // and leaves them when it stops before.
    auto held = std::make_unique<VDSPDesignImages>();
    if (const auto* previous = dynamic_cast<const VDSPDesignImages*>(images.get()))
        *held = *previous;
    const bool pushed = vpushDeviceDesign(device, deviceName, held->netlist, held->presets, held->schematic,
                                          held->thirdParty, designState, loadList, sameDesignList, code, message);
    if (held->netlist == nullptr && held->presets == nullptr && held->schematic == nullptr
        && held->thirdParty == nullptr)
        images.reset();
    else
        images = std::move(held);
    return pushed;
}

bool VDSPDeviceDesign::VdownloadDesign(const juce::String& deviceName, const VBaseContainer& device,
                                       VDiscoveredDevice* physicalDevice, const VDesignImageSet* images,
                                       juce::Array<VDiscoveredDevice*>& loadedDevices, bool force, int32_t& code,
                                       juce::String& message) const
{
    return vdownloadDeviceDesign(deviceName, device, physicalDevice,
                                 images != nullptr ? images->VgetNetlist() : nullptr,
                                 images != nullptr ? images->VgetPresets() : nullptr,
                                 images != nullptr ? images->VgetSchematic() : nullptr,
                                 images != nullptr ? images->VgetThirdPartyConfig() : nullptr, loadedDevices, force,
                                 code, message);
}

bool VDSPDeviceDesign::VregenerateCurrentValues(const VBaseContainer& device, VDiscoveredDevice* physicalDevice,
                                                int64_t mappedDeviceID) const
{
    return vregenerateDeviceCurrentValues(device, physicalDevice, mappedDeviceID);
}
