#include "core/definitions/VDeviceModelDefinition.h"

#include "core/definitions/VConnectivityObjectDefinition.h"
#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VAttributeIndex.h"

#include <array>

namespace
{
const juce::Identifier cpuFirmwareName { "CPU_FW" };
const juce::Identifier analogFirmwareName { "ANALOG_FW" };
const juce::Identifier panelFirmwareName { "PANEL_FW" };
const juce::Identifier bootIDName { "BOOT_ID" };
const juce::Identifier proxyIDName { "PROXY_ID" };
const juce::Identifier networkViewGUIObjectIDName { "NV_GUI_COMPONENT" };

constexpr int32_t modelTypeCount = 16;

const std::array<juce::Identifier, modelTypeCount>& vmodelTypeNames()
{
    static const auto names = []
    {
        std::array<juce::Identifier, modelTypeCount> table;
        for (int32_t number = 1; number <= modelTypeCount; ++number)
            table[static_cast<size_t>(number - 1)] = VConnectivityObjectDefinition::VgetModelTypeAttributeName(number);
        return table;
    }();
    return names;
}
} // namespace

int32_t VDeviceModelDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VManufacturerDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    cpuFirmware = attributes.VgetText(cpuFirmwareName);
    analogFirmware = attributes.VgetText(analogFirmwareName);
    panelFirmware = attributes.VgetText(panelFirmwareName);
    bootID = vparseBootID(attributes.VgetText(bootIDName));
    proxyID = attributes.VgetInteger(proxyIDName);
    networkViewGUIObjectID = attributes.VgetInteger(networkViewGUIObjectIDName);

    for (const auto& modelTypeName : vmodelTypeNames())
    {
        const auto& typeName = attributes.VgetText(modelTypeName);
        if (typeName.isNotEmpty())
            modelTypeNames.add(typeName);
    }
    return result;
}
