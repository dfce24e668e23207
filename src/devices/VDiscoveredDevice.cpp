#include "devices/VDiscoveredDevice.h"

bool VDiscoveredDevice::VisProcessorFamily() const
{
    switch (VgetDiscoveredKind())
    {
        case Kind::castorin:
        case Kind::castorinProcessor:
        case Kind::castorinMini:
        case Kind::castorinPC:
        case Kind::castorinTouch:
        case Kind::castorinSiteMaster:
        case Kind::tenoroControl: return true;
        case Kind::other:
        case Kind::dante:
        case Kind::tenoroProcessor: break;
    }
    return false;
}

bool VDiscoveredDevice::VrecallDevicePreset(uint16_t presetID)
{
    juce::ignoreUnused(presetID);
    return false;
}

bool VDiscoveredDevice::VloadDeviceNetlistPresetSchematic(
    const juce::ReferenceCountedObjectPtr<VDSPCastorinNetlist>& netlist,
    const juce::ReferenceCountedObjectPtr<VDSPCastorinPreset>& preset,
    const juce::ReferenceCountedObjectPtr<VDSPCastorinSchematic>& schematic,
    const juce::ReferenceCountedObjectPtr<VDSPCastorin3rdPartyControlConfig>& thirdPartyConfig,
    const juce::String& downloadName, bool replace)
{
    juce::ignoreUnused(netlist, preset, schematic, thirdPartyConfig, downloadName, replace);
    return false;
}

bool VDiscoveredDevice::VgetDeviceCurrentValues(std::vector<VCurrentValue>& values) const
{
    juce::ignoreUnused(values);
    return false;
}

bool VDiscoveredDevice::VloadDeviceMiniPanelConfig(
    const juce::ReferenceCountedObjectPtr<VCastorinMiniPanelConfig>& configuration,
    const juce::ReferenceCountedObjectPtr<VDSPCastorinSchematic>& schematic, const juce::String& downloadName)
{
    juce::ignoreUnused(configuration, schematic, downloadName);
    return false;
}

bool VDiscoveredDevice::VloadDevicePanelConfig(
    const juce::ReferenceCountedObjectPtr<VCastorinPanelConfig>& configuration,
    const juce::ReferenceCountedObjectPtr<VCastorinPanelImageConfig>& images, const juce::String& downloadName)
{
    juce::ignoreUnused(configuration, images, downloadName);
    return false;
}
