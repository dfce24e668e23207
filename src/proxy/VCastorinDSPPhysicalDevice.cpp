#include "proxy/VCastorinDSPPhysicalDevice.h"

#include "compiler/VSchematicContainer.h"
#include "core/log/VDebugLog.h"
#include "core/object/VBaseObject.h"
#include "core/object/VObjectTypeIDs.h"
#include "identities/VDSPCastorinParameterID.h"
#include "proxy/VCastorinDSPDeviceProxy.h"

VCastorinDSPDeviceProxy* VCastorinDSPPhysicalDevice::VgetDSPProxy() const
{
    return dynamic_cast<VCastorinDSPDeviceProxy*>(VgetPrimaryProxy());
}

bool VCastorinDSPPhysicalDevice::VrecallDevicePreset(uint16_t presetID)
{
    return vpost(VgetDSPProxy(), presetRecallCommand, static_cast<int>(presetID));
}

bool VCastorinDSPPhysicalDevice::VloadDeviceNetlistPresetSchematic(
    const VDSPCastorinNetlist::Ptr& netlist, const VDSPCastorinPreset::Ptr& preset,
    const VDSPCastorinSchematic::Ptr& schematic, const VDSPCastorin3rdPartyControlConfig::Ptr& thirdPartyConfig,
    const juce::String& downloadName, bool replace)
{
    vclearDownloadFailed();
    return vpostDownload(VgetDSPProxy(), replace ? replacingDownloadCommand : downloadCommand, juce::var(netlist.get()),
                         juce::var(schematic.get()), juce::var(preset.get()), juce::var(thirdPartyConfig.get()),
                         downloadName);
}

juce::String VCastorinDSPPhysicalDevice::VgetNetlistHash() const
{
    const auto* proxy = VgetDSPProxy();
    return proxy != nullptr ? proxy->VgetNetlistHash() : juce::String();
}

bool VCastorinDSPPhysicalDevice::VgetDeviceCurrentValues(std::vector<VCurrentValue>& values) const
{
    const auto* proxy = VgetDSPProxy();
    return proxy != nullptr && proxy->VcopyCurrentValues(values);
}

juce::String VCastorinDSPPhysicalDevice::VgetSchematicHash() const
{
    const auto* proxy = VgetDSPProxy();
    return proxy != nullptr ? proxy->VgetSchematicHash() : juce::String();
}

const uint8_t* VCastorinDSPPhysicalDevice::VgetCachedSchematicData(uint32_t& size) const
{
    auto* proxy = VgetDSPProxy();
    // The snapshot is held here so that the bytes stay valid while the proxy replaces its cache.
    schematicSnapshot = proxy != nullptr ? proxy->VgetCachedSchematic() : nullptr;
    if (schematicSnapshot == nullptr || schematicSnapshot->VgetLength() == 0)
    {
        size = 0;
        return nullptr;
    }
    size = static_cast<uint32_t>(schematicSnapshot->VgetLength());
    return schematicSnapshot->VgetData();
}

juce::String VCastorinDSPPhysicalDevice::VgetCachedSchematicText() const
{
    uint32_t size = 0;
    const auto* data = VgetCachedSchematicData(size);
    if (data == nullptr || ! juce::CharPointer_UTF8::isValidString(reinterpret_cast<const char*>(data), static_cast<int>(size)))
        return {};
    return juce::String(juce::CharPointer_UTF8(reinterpret_cast<const char*>(data)),
                        juce::CharPointer_UTF8(reinterpret_cast<const char*>(data + size)));
}

bool VCastorinDSPPhysicalDevice::VexportDeviceSchamaticAndPresetToFile(const juce::String& fileName)
{
    auto* proxy = VgetDSPProxy();
    if (proxy == nullptr)
        return false;
    auto document = vcreateObjectAs<VSchematicContainer>(VTypeID::schematic, nullptr);
    if (document == nullptr)
        return false;

    const auto schematic = proxy->VgetCachedSchematic();
    if (schematic == nullptr || schematic->VgetData() == nullptr || schematic->VgetLength() == 0
        || ! document->VloadContainerXMLFromDataBuffer(schematic->VgetData(), schematic->VgetLength())
        || ! document->VreGenerateCurrentValueList(VgetDeviceID()))
        return false;

    const auto netlist = proxy->VgetCachedNetlist();
    const auto presets = proxy->VgetCachedPresets();
    if (netlist != nullptr && presets != nullptr)
        for (int32_t index = 0; index < exportParameterLimit; ++index)
        {
            VDSPCastorinParameterID identity;
            if (! netlist->VobtainParamIDFromIndex(index, identity))
                break;
            for (int32_t preset = 0; preset < exportPresetCount; ++preset)
            {
                int32_t value = 0;
                if (presets->VgetPresetDataValue(preset, index, value))
                    document->VsetPresetValue(preset, identity.VgetModuleID(), identity.VgetKey32(), value);
            }
        }
    return document->VsaveSchematicXML(fileName);
}
