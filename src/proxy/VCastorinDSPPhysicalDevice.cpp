#include "proxy/VCastorinDSPPhysicalDevice.h"

#include "devices/VCastorinDeviceID.h"
#include "proxy/VCastorinDeviceProxy.h"

VCastorinDeviceProxy* VCastorinDSPPhysicalDevice::VgetDSPProxy() const
{
    auto* proxy = VgetCastorinProxy();
    return proxy != nullptr && proxy->VgetDefinitionID() == dspProxyTypeID ? proxy : nullptr;
}

bool VCastorinDSPPhysicalDevice::VrecallDevicePreset(uint16_t presetID)
{
    return vpost(VgetDSPProxy(), presetRecallCommand, static_cast<int>(presetID), {}, {}, {}, {}, 1);
}

bool VCastorinDSPPhysicalDevice::VloadDeviceNetlistPresetSchematic(
    const VDSPCastorinNetlist::Ptr& netlist, const VDSPCastorinPreset::Ptr& preset,
    const VDSPCastorinSchematic::Ptr& schematic, const VDSPCastorin3rdPartyControlConfig::Ptr& thirdPartyConfig,
    const juce::String& downloadName, bool replace)
{
    return vpostDownload(VgetDSPProxy(), replace ? replacingDownloadCommand : downloadCommand, juce::var(netlist.get()),
                         juce::var(schematic.get()), juce::var(preset.get()), juce::var(thirdPartyConfig.get()), downloadName, 5);
}

juce::String VCastorinDSPPhysicalDevice::VgetNetlistHash() const
{
    const auto identity = vcopyIdentity();
    return identity != nullptr ? identity->VgetNetlistHash() : juce::String();
}

juce::String VCastorinDSPPhysicalDevice::VgetSchematicHash() const
{
    const auto identity = vcopyIdentity();
    return identity != nullptr ? identity->VgetSchematicHash() : juce::String();
}

// The schematic cache belongs to the DSP device proxy, which keeps none yet: the answers without it.
const uint8_t* VCastorinDSPPhysicalDevice::VgetCachedSchematicData(uint32_t& size) const
{
    size = 0;
    return nullptr;
}

juce::String VCastorinDSPPhysicalDevice::VgetCachedSchematicText() const
{
    return {};
}

bool VCastorinDSPPhysicalDevice::VexportDeviceSchamaticAndPresetToFile(const juce::String& fileName)
{
    juce::ignoreUnused(fileName);
    return false;
}
