#include "core/definitions/VDSPParameterDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
// The attribute texts of DUPLICATE_POLICY, by code.
constexpr const char* vduplicatePolicyNames[] = { "NONE", "MODULE", "CHANNEL", "AUX", "AUX_CHNL0", "CHANNEL_AUX" };

const std::vector<juce::String>& vvalueTextNames()
{
    static const auto names = vmakeNumberedNames("STR_", 0, VDSPParameterDefinition::valueTextCount - 1);
    return names;
}

int32_t vreadDuplicatePolicy(const juce::XmlElement& element)
{
    const auto text = vreadTextAttribute(element, "DUPLICATE_POLICY");
    for (int32_t code = 0; code < static_cast<int32_t>(std::size(vduplicatePolicyNames)); ++code)
        if (text == vduplicatePolicyNames[code])
            return code;
    return VDSPParameterDefinition::duplicateNone;
}

int32_t vreadMiniControlType(const juce::XmlElement& element)
{
    const auto text = vreadTextAttribute(element, "MINI_CONTROL_TYPE");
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

int32_t VDSPParameterDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VObjectDefinition::VloadXML(element);
    if (element == nullptr)
        return result;

    maxRaw = vreadIntAttribute(*element, "D_MAX");
    minRaw = vreadIntAttribute(*element, "D_MIN");
    defaultRaw = vreadIntAttribute(*element, "DEFAULT");
    step = vreadIntAttribute(*element, "D_STEP");
    unit = vreadTextAttribute(*element, "UNIT");
    precision = static_cast<uint16_t>(vreadIntAttribute(*element, "PRECISION"));
    modType = static_cast<uint8_t>(vreadIntAttribute(*element, "MODTYPE"));
    noRead = vreadFlagAttribute(*element, "NOREAD");
    mapStr = vreadFlagAttribute(*element, "MAP_STR");
    duplicatePolicy = vreadDuplicatePolicy(*element);
    miniControlType = vreadMiniControlType(*element);

    if (mapStr)
        for (int32_t index = 0; index < valueTextCount; ++index)
        {
            const auto text = vreadTextAttribute(*element, vvalueTextNames()[static_cast<size_t>(index)]);
            if (text.isNotEmpty())
                valueTexts[static_cast<size_t>(index)] = text;
        }

    thirdType = static_cast<uint8_t>(vreadIntAttribute(*element, "THIRD_TYPE"));
    thirdStringType = static_cast<uint8_t>(vreadIntAttribute(*element, "THIRD_STRING_TYPE"));
    thirdToggle = vreadFlagAttribute(*element, "THIRD_TOGGLE");
    thirdInc = vreadFlagAttribute(*element, "THIRD_INC");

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
