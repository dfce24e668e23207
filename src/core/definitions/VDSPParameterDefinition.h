#pragma once

#include "core/definitions/VObjectDefinition.h"

#include <array>
#include <cstdint>

/** One parameter of a DSP module kind, read from a DSP_PARAMETER child of the module's definition and owned by
    the module definition: its raw range, step, unit and precision, how the device handles reads and writes,
    how it repeats across channels and bands, which wall-panel and 3rd-party controls may drive it, and the
    texts of its values where it is a choice.

    Devices exchange parameter values as signed 32-bit raw integers; the value the user sees is the raw value
    divided by 10 to the power of PRECISION. This class is the one place that converts between the two.
    Read-only after loading; any thread may read it. */
class VDSPParameterDefinition : public VObjectDefinition
{
public:
    /** How the parameter repeats within a module instance (DUPLICATE_POLICY). */
    enum DuplicatePolicy : int32_t
    {
        duplicateNone = 0,
        duplicatePerModule = 1,
        duplicatePerChannel = 2,
        duplicatePerAux = 3,
        duplicatePerAuxChannel0 = 4,
        duplicatePerChannelAndAux = 5
    };

    /** Which wall-panel controls may drive it (MINI_CONTROL_TYPE). */
    enum MiniControlType : int32_t
    {
        miniControlNone = 0,
        miniControlDial = 1,
        miniControlButton = 2,
        miniControlDialButton = 3
    };

    /** The step limit that stands for "no limit" in VgetStep and VsnapToStep. */
    static constexpr int32_t noStepLimit = 2147483647;
    static constexpr int32_t valueTextCount = 64;

    /** A parameter allows ID 0. */
    VDSPParameterDefinition();

    int32_t VgetMaxRaw() const noexcept { return maxRaw; }
    int32_t VgetMinRaw() const noexcept { return minRaw; }
    int32_t VgetDefault() const noexcept { return defaultRaw; }
    const juce::String& VgetUnit() const noexcept { return unit; }
    uint16_t VgetPrecision() const noexcept { return precision; }
    uint8_t VgetModType() const noexcept { return modType; }
    bool VisNoRead() const noexcept { return noRead; }
    bool VisMapStr() const noexcept { return mapStr; }
    int32_t VgetDuplicatePolicy() const noexcept { return duplicatePolicy; }
    int32_t VgetMiniControlType() const noexcept { return miniControlType; }
    int32_t VgetDecimals() const noexcept { return decimals; }
    bool VisThirdToggle() const noexcept { return thirdToggle; }
    bool VisThirdInc() const noexcept { return thirdInc; }
    uint8_t VgetThirdType() const noexcept { return thirdType; }
    uint8_t VgetThirdStringType() const noexcept { return thirdStringType; }

    /** The smaller of D_MAX and the limit; the larger of D_MIN and the limit. */
    int32_t VgetMax(int32_t limit) const noexcept;
    int32_t VgetMin(int32_t limit) const noexcept;

    /** D_STEP when the limit is noStepLimit, else the larger of D_STEP and the limit. */
    int32_t VgetStep(int32_t limit) const noexcept;

    /** 10 to the power of PRECISION (1 for 0). Raw values are 32-bit, so precisions above 18 are treated as
        18, where every raw value is already below 1. */
    int64_t VgetScale() const noexcept;

    /** raw / 10^PRECISION, not rounded. */
    double VrawToPlainValue(int32_t raw) const noexcept;

    /** raw / 10^PRECISION rounded half away from zero at the display decimals (-2550 at precision 3 with
        one decimal is -2.6). The rounding is done on the integer, so no binary fraction can tip a half. */
    double VrawToValue(int32_t raw) const noexcept;

    /** floor(value * 10^PRECISION + 0.5), limited to the 32-bit range (not-a-number gives 0). */
    int32_t VvalueToRaw(double value) const noexcept;

    /** The raw value moved down onto the step grid that starts at the lower bound: unchanged when it lies on
        or beyond the bounds (D_MAX and D_MIN narrowed by the limits) or when the step is below 1. */
    int32_t VsnapToStep(int32_t raw, int32_t maxLimit, int32_t minLimit, int32_t stepLimit) const noexcept;

    /** The printf-style format of the display: "%.0f", "%.1f", "%.2f" or "%.3f". */
    const juce::String& VgetDisplayFormat() const noexcept { return displayFormat; }

    /** The display text of a raw value, without the unit: the value text of a mapped value 0 to 63, else the
        number raw / 10^PRECISION printed with the display decimals as printf prints it. */
    juce::String VgetValueText(int32_t raw) const;

    /** The display texts of D_MIN and D_MAX (value texts where mapped). */
    juce::String VgetMinText() const;
    juce::String VgetMaxText() const;

    /** The number texts of VgetMin and VgetMax of the limit, never a value text. */
    juce::String VgetMinText(int32_t limit) const;
    juce::String VgetMaxText(int32_t limit) const;

protected:
    /** Reads the parameter; its ID, where 0 is a valid result. */
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    int32_t maxRaw = 0;
    int32_t minRaw = 0;
    int32_t defaultRaw = 0;
    int32_t step = 0;
    juce::String unit;
    uint16_t precision = 0;
    uint8_t modType = 0;
    bool noRead = false;
    bool mapStr = false;
    int32_t duplicatePolicy = duplicateNone;
    int32_t miniControlType = miniControlNone;
    juce::String displayFormat;
    int32_t decimals = 0;
    bool thirdToggle = false;
    bool thirdInc = false;
    uint8_t thirdType = 0;
    uint8_t thirdStringType = 0;
    std::array<juce::String, valueTextCount> valueTexts; // an empty text is no entry

    void vcomputeDisplayFormat();
    juce::String vgetNumberText(int32_t raw) const;

    JUCE_DECLARE_NON_COPYABLE(VDSPParameterDefinition)
};
