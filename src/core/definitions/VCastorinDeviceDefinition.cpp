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
    vreadBudgetFields(*element);

    vlookUpDeviceModel(result, "VCastorinDeviceDefinition");
    compileType = vreadCompileType(*element);
    return result;
}
