#include "devices/VCastorinDSPDevice.h"

#include "devices/VSchematicFile.h"
#include "model/VBaseContainer.h"
#include "core/log/VDebugLog.h"
#include "model/VProjectContainer.h"
#include "proxy/VCastorinDSPPhysicalDevice.h"

namespace
{
constexpr const char* vschematicTag = "SCHEMATIC";
} // namespace

VCastorinDSPDevice::VCastorinDSPDevice(VPhysicalDevice* mappedDevice) : VCastorinDevice(mappedDevice)
{
    VsetChildElementNames({ vschematicTag });
}

VCastorinDSPDevice::~VCastorinDSPDevice() = default;

bool VCastorinDSPDevice::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    return VwriteDeviceElement(stream, "CASTORIN_DEVICE", full, a, b);
}

VBaseObject* VCastorinDSPDevice::VgetSchematic() const
{
    int32_t index = 0;
    auto* child = VgetNextChild(index);
    return dynamic_cast<VBaseContainer*>(child) != nullptr ? child : nullptr;
}

bool VCastorinDSPDevice::VsaveSchematicToFile(const juce::String& path)
{
    const auto* schematic = VgetSchematic();
    return schematic != nullptr && vsaveSchematicFile(*schematic, path);
}

bool VCastorinDSPDevice::VloadSchematicFromFile(const juce::String& path)
{
    auto schematic = vreadSchematicFile(path, this);
    if (schematic == nullptr)
    {
        VDEBUG_LOG(error, "VCastorinDSPDevice::VloadSchematicFromFile: schematic not read, design kept: " + path);
        return false;
    }

    // Only now does the old design go.
    VremoveAllChildren();
    if (! VaddChild(schematic.get()))
        return false;
    schematic.release();
    if (auto* project = dynamic_cast<VProjectContainer*>(VgetOwner()))
        project->vsyncProjectPresets();
    return true;
}

juce::String VCastorinDSPDevice::VgetDSPModuleName(uint16_t moduleCompID)
{
    auto* schematic = dynamic_cast<VBaseContainer*>(VgetSchematic());
    return schematic != nullptr ? schematic->VgetChildNameByCompID(moduleCompID) : juce::String();
}

juce::String VCastorinDSPDevice::VgetDSPParameterName(uint16_t moduleCompID, int32_t parameterID)
{
    juce::ignoreUnused(moduleCompID, parameterID);
    return {};
}

bool VCastorinDSPDevice::VapplyPreset(bool onDevice, int32_t presetID)
{
    if (onDevice)
    {
        auto* device = dynamic_cast<VCastorinDSPPhysicalDevice*>(VgetPhysicalDevice());
        return device != nullptr && device->VrecallDevicePreset(static_cast<uint16_t>(presetID));
    }
    return true;
}

bool VCastorinDSPDevice::VhasPreset(uint16_t presetID)
{
    juce::ignoreUnused(presetID);
    return false;
}

bool VCastorinDSPDevice::VsetCurrentValueToPreset(int32_t presetID)
{
    juce::ignoreUnused(presetID);
    return true;
}

bool VCastorinDSPDevice::VcopyPreset(int32_t fromPresetID, int32_t toPresetID)
{
    juce::ignoreUnused(fromPresetID, toPresetID);
    return true;
}

bool VCastorinDSPDevice::VdeletePreset(uint16_t presetID)
{
    juce::ignoreUnused(presetID);
    return true;
}

bool VCastorinDSPDevice::VisThirdPartyConfigNameFree(const juce::String& configName)
{
    return ! thirdPartyConfigNames->VhasName(configName);
}

void VCastorinDSPDevice::VcountThirdPartyConfigs(uint8_t& counter)
{
    juce::ignoreUnused(counter);
}

void VCastorinDSPDevice::VrebuildThirdPartyConfigNames()
{
    thirdPartyConfigNames = std::make_unique<VUniqueName>();
}

void VCastorinDSPDevice::VcollectThirdPartyControlConfigs(juce::Array<VDSP3rdPartyParameterID*>& configurations)
{
    juce::ignoreUnused(configurations);
}

void VCastorinDSPDevice::VcollectPresetValues(juce::Array<VPresetDetailRow*>& rows, uint16_t presetID)
{
    juce::ignoreUnused(rows, presetID);
}

bool VCastorinDSPDevice::VaddThirdPartyControlConfig(VDSP3rdPartyParameterID* configuration, uint16_t moduleCompID,
                                                     int32_t further)
{
    juce::ignoreUnused(configuration, moduleCompID, further);
    return false;
}

bool VCastorinDSPDevice::VremoveThirdPartyControlConfig(int32_t configurationKey, uint16_t moduleCompID)
{
    juce::ignoreUnused(configurationKey, moduleCompID);
    return false;
}
