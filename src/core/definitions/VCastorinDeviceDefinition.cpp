#include "core/definitions/VCastorinDeviceDefinition.h"

#include "core/util/VAttributeIndex.h"

namespace
{
const juce::Identifier tenoroControlName { "TENORO_CONTROL" };
const juce::Identifier compileTypeName { "COMPILE_TYPE" };

int32_t vreadCompileType(const VAttributeIndex& attributes)
{
    static constexpr const char* names[] = { "CASTORIN_DSP", "CASTORIN_TOUCH", "CASTORIN_MINI", "CASTORIN_PC",
                                             "CASTORIN_SITE_MANAGER", "TENORO_CONTROL", "TENORO_DSP" };
    const auto& text = attributes.VgetText(compileTypeName);
    for (int32_t index = 0; index < static_cast<int32_t>(std::size(names)); ++index)
        if (text == names[index])
            return index + 1;
    return VCastorinDeviceDefinition::compileNone;
}
} // namespace

int32_t VCastorinDeviceDefinition::vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes)
{
    const auto result = VConnectivityObjectDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    vreadDeviceFields(attributes, tenoroControlName);
    vreadBudgetFields(attributes);

    vlookUpDeviceModel(result, "VCastorinDeviceDefinition");
    compileType = vreadCompileType(attributes);
    return result;
}
