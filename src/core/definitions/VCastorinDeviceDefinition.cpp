#include "core/definitions/VCastorinDeviceDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VXmlAttributes.h"

namespace
{
int32_t vreadCompileType(const juce::XmlElement& element)
{
    static constexpr const char* names[] = { "CASTORIN_DSP", "CASTORIN_TOUCH", "CASTORIN_MINI", "CASTORIN_PC",
                                             "CASTORIN_SITE_MANAGER", "TENORO_CONTROL", "TENORO_DSP" };
    const auto text = vreadTextAttribute(element, "COMPILE_TYPE");
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(names)); ++index)
        if (text == names[index])
            return index + 1;
    return VCastorinDeviceDefinition::compileNone;
}
} // namespace

int32_t VCastorinDeviceDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VConnectivityObjectDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    vreadDeviceFields(*element, "TENORO_CONTROL");
    maxMIPS = vreadIntAttribute(*element, "MAX_MIPS");
    maxDM = vreadIntAttribute(*element, "MAX_DM");
    maxPM = vreadIntAttribute(*element, "MAX_PM");
    maxEM = vreadIntAttribute(*element, "MAX_EM");
    sampleRate96K = vreadFlagAttribute(*element, "SAMPLE_RATE_96K");
    sampleRate48K = vreadFlagAttribute(*element, "SAMPLE_RATE_48K");
    maxIO = vreadInt16Attribute(*element, "MAX_IO");
    maxNetworkIO = vreadInt16Attribute(*element, "MAX_NETWORK_IO");
    maxReservedIO = vreadInt16Attribute(*element, "MAX_RESERVED_IO");
    maxLogicIO = vreadInt16Attribute(*element, "MAX_LOGIC_IO");
    hwModID = vreadInt16Attribute(*element, "HW_MOD_ID");
    hwModDef = vreadInt16Attribute(*element, "HW_MOD_DEF");
    sysModID = vreadInt16Attribute(*element, "SYS_MOD_ID");
    sysModDef = vreadInt16Attribute(*element, "SYS_MOD_DEF");
    cpuModID = vreadInt16Attribute(*element, "CPU_MOD_ID");
    cpuModDef = vreadInt16Attribute(*element, "CPU_MOD_DEF");

    vlookUpDeviceModel(result, "VCastorinDeviceDefinition");
    compileType = vreadCompileType(*element);
    return result;
}
