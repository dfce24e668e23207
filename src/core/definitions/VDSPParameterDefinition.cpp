#include "core/definitions/VDSPParameterDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VNumberText.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The attribute texts of DUPLICATE_POLICY, by code.
constexpr const char* vduplicatePolicyNames[] = { "NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX" };

const juce::Identifier maxRawName { "D_MAX" };
const juce::Identifier minRawName { "D_MIN" };
const juce::Identifier defaultRawName { "DEFAULT" };
const juce::Identifier stepName { "D_STEP" };
const juce::Identifier unitName { "UNIT" };
const juce::Identifier precisionName { "PRECISION" };
const juce::Identifier modTypeName { "MODTYPE" };
const juce::Identifier noReadName { "NOREAD" };
const juce::Identifier mapStrName { "MAP_STR" };
const juce::Identifier duplicatePolicyName { "DUPLICATE_POLICY" };
const juce::Identifier miniControlTypeName { "MINI_CONTROL_TYPE" };
const juce::Identifier thirdTypeName { "THIRD_TYPE" };
const juce::Identifier thirdStringTypeName { "THIRD_STRING_TYPE" };
const juce::Identifier thirdToggleName { "THIRD_TOGGLE" };
const juce::Identifier thirdIncName { "THIRD_INC" };

const std::vector<juce::Identifier>& vvalueTextNames()
{
    static const auto names = []
    {
        const auto texts = vmakeNumberedNames("STR_", 0, VDSPParameterDefinition::valueTextCount - 1);
        return std::vector<juce::Identifier>(texts.begin(), texts.end());
    }();
    return names;
}

int32_t vreadDuplicatePolicy(const VAttributeIndex& attributes)
{
    const auto& text = attributes.VgetText(duplicatePolicyName);
    for (int32_t code = 0; code < static_cast<int32_t>(std::size(vduplicatePolicyNames)); ++code)
        if (text == vduplicatePolicyNames[code])
            return code;
    return VDSPParameterDefinition::duplicateNone;
}

int32_t vreadMiniControlType(const VAttributeIndex& attributes)
{
    const auto& text = attributes.VgetText(miniControlTypeName);
    if (text == "MINI_CONTROL_DIAL")
        return VDSPParameterDefinition::miniControlDial;
    if (text == "MINI_CONTROL_BUTTON")
        return VDSPParameterDefinition::miniControlButton;
    if (text == "MINI_CONTROL_DIAL_BUTTON")
        return VDSPParameterDefinition::miniControlDialButton;
    return VDSPParameterDefinition::miniControlNone;
}

// 10^exponent for 0 <= exponent <= 18.
int64_t vpowerOfTen(int32_t exponent) noexcept
{
    int64_t value = 1;
    for (int32_t count = 0; count < exponent; ++count)
        value *= 10;
    return value;
}

constexpr int32_t vmaxExactExponent = 18;
} // namespace

VDSPParameterDefinition::VDSPParameterDefinition() : VObjectDefinition(true)
{
    vcomputeDisplayFormat();
}

int32_t VDSPParameterDefinition::vloadDefinition(const juce::XmlElement& element,
                                                 const VAttributeIndex& attributes)
{
    // ID 0 is a parameter's valid ID, so the base's result does not stop the reading.
    const auto result = VObjectDefinition::vloadDefinition(element, attributes);

    maxRaw = attributes.VgetInteger(maxRawName);
    minRaw = attributes.VgetInteger(minRawName);
    defaultRaw = attributes.VgetInteger(defaultRawName);
    step = attributes.VgetInteger(stepName);
    unit = attributes.VgetText(unitName);
    precision = static_cast<uint16_t>(attributes.VgetInteger(precisionName));
    modType = static_cast<uint8_t>(attributes.VgetInteger(modTypeName));
    noRead = attributes.VisTrue(noReadName);
    mapStr = attributes.VisTrue(mapStrName);
    duplicatePolicy = vreadDuplicatePolicy(attributes);
    miniControlType = vreadMiniControlType(attributes);

    if (mapStr)
        for (int32_t index = 0; index < valueTextCount; ++index)
        {
            const auto& text = attributes.VgetText(vvalueTextNames()[static_cast<size_t>(index)]);
            if (text.isNotEmpty())
                valueTexts[static_cast<size_t>(index)] = text;
        }

    thirdType = static_cast<uint8_t>(attributes.VgetInteger(thirdTypeName));
    thirdStringType = static_cast<uint8_t>(attributes.VgetInteger(thirdStringTypeName));
    thirdToggle = attributes.VisTrue(thirdToggleName);
    thirdInc = attributes.VisTrue(thirdIncName);

    vcomputeDisplayFormat();
    return result;
}

void VDSPParameterDefinition::vcomputeDisplayFormat()
{
    // The smallest i from 0 to PRECISION with 10^i above the step. 10^10 exceeds every 32-bit step, so the
    // search ends there whatever the precision.
    int32_t found = -1;
    int64_t power = 1;
    for (int32_t exponent = 0; exponent <= precision; ++exponent)
    {
        if (power > step)
        {
            found = exponent;
            break;
        }
        power *= 10;
    }

    int32_t digits = 0;
    if (found == 0)
        digits = precision;
    else if (found > 0)
        digits = precision - found + 1;

    switch (digits)
    {
        case 1: displayFormat = "%.1f"; decimals = 1; break;
        case 2: displayFormat = "%.2f"; decimals = 2; break;
        case 3: displayFormat = "%.3f"; decimals = 3; break;
        default: displayFormat = "%.0f"; decimals = 0; break;
    }
}

int32_t VDSPParameterDefinition::VgetMax(int32_t limit) const noexcept
{
    return juce::jmin(maxRaw, limit);
}

int32_t VDSPParameterDefinition::VgetMin(int32_t limit) const noexcept
{
    return juce::jmax(minRaw, limit);
}

int32_t VDSPParameterDefinition::VgetStep(int32_t limit) const noexcept
{
    if (limit == noStepLimit)
        return step;
    return juce::jmax(step, limit);
}

int64_t VDSPParameterDefinition::VgetScale() const noexcept
{
    return vpowerOfTen(juce::jmin(static_cast<int32_t>(precision), vmaxExactExponent));
}

double VDSPParameterDefinition::VrawToPlainValue(int32_t raw) const noexcept
{
    return static_cast<double>(raw) / std::pow(10.0, static_cast<double>(precision));
}

double VDSPParameterDefinition::VrawToValue(int32_t raw) const noexcept
{
    // The display decimals never exceed the precision, so rounding raw / 10^PRECISION at d decimals is
    // rounding the integer raw at the divisor 10^(PRECISION - d), half away from zero.
    const int32_t droppedDigits = static_cast<int32_t>(precision) - decimals;
    int64_t rounded = 0;
    if (droppedDigits <= vmaxExactExponent)
    {
        const int64_t divisor = vpowerOfTen(droppedDigits);
        const int64_t value = raw;
        rounded = value / divisor;
        const int64_t remainder = value % divisor;
        if (2 * (remainder < 0 ? -remainder : remainder) >= divisor)
            rounded += value < 0 ? -1 : 1;
    }
    // Beyond 10^18 every 32-bit raw value rounds to 0.
    return static_cast<double>(rounded) / static_cast<double>(vpowerOfTen(decimals));
}

int32_t VDSPParameterDefinition::VvalueToRaw(double value) const noexcept
{
    const double raw = std::floor(value * std::pow(10.0, static_cast<double>(precision)) + 0.5);
    if (std::isnan(raw))
        return 0;
    if (raw >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (raw <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(raw);
}

int32_t VDSPParameterDefinition::VsnapToStep(int32_t raw, int32_t maxLimit, int32_t minLimit,
                                            int32_t stepLimit) const noexcept
{
    const int32_t high = VgetMax(maxLimit);
    const int32_t low = VgetMin(minLimit);
    if (raw <= low || raw >= high)
        return raw;

    const int32_t gridStep = VgetStep(stepLimit);
    if (gridStep < 1)
        return raw;

    // raw lies above low here, so the distance is positive; 64 bits keep it from overflowing.
    const int64_t distance = static_cast<int64_t>(raw) - low;
    return static_cast<int32_t>(raw - distance % gridStep);
}

juce::String VDSPParameterDefinition::vgetNumberText(int32_t raw) const
{
    return vformatFixed(VrawToPlainValue(raw), decimals);
}

juce::String VDSPParameterDefinition::VgetValueText(int32_t raw) const
{
    if (mapStr && raw >= 0 && raw < valueTextCount && valueTexts[static_cast<size_t>(raw)].isNotEmpty())
        return valueTexts[static_cast<size_t>(raw)];
    return vgetNumberText(raw);
}

juce::String VDSPParameterDefinition::VgetMinText() const
{
    return VgetValueText(minRaw);
}

juce::String VDSPParameterDefinition::VgetMaxText() const
{
    return VgetValueText(maxRaw);
}

juce::String VDSPParameterDefinition::VgetMinText(int32_t limit) const
{
    return vgetNumberText(VgetMin(limit));
}

juce::String VDSPParameterDefinition::VgetMaxText(int32_t limit) const
{
    return vgetNumberText(VgetMax(limit));
}
