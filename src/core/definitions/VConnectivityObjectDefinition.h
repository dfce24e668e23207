#pragma once

#include "core/definitions/VDragableDefinition.h"

#include <array>
#include <cstdint>
#include <unordered_map>

/** The definition layer of every kind whose objects carry connection points: how many points of each group,
    point type and direction, their default labels, and the numbers of input and output channels an object
    may be given, all read from the DSP_IO children of the definition's element.

    Groups: 0 the object as a whole, 1 one per input channel, 2 one per output channel, 3 the points of an I/O
    board. Types: the point type codes 0 to 13 (type 13 has no attribute name, so it is never declared).
    Directions: 0 input, 1 output, 2 inout. A dimension's attribute is "GROUP_" g "_TYPE_" t and "_IN", "_OUT"
    or "_INOUT"; a label is that name, "_" and the point's index (0 to 127). Read-only after loading. */
class VConnectivityObjectDefinition : public VDragableDefinition
{
public:
    static constexpr int32_t groupCount = 4;
    static constexpr int32_t typeCount = 14;
    static constexpr int32_t directionCount = 3;
    static constexpr int32_t dimensionCount = groupCount * typeCount * directionCount; // 168
    static constexpr int32_t labelsPerDimension = 128;
    static constexpr int32_t maxChannelCount = 128;

    VConnectivityObjectDefinition() = default;

    /** The declared number of points; 0 for an undeclared dimension and for a group, type or direction out
        of range. */
    int32_t VgetIOCount(int32_t group, int32_t type, int32_t direction) const;

    /** The default label of one point; the empty text when none is declared, for arguments out of range and
        for an index of 128 or more (labels are keyed within 128 points per dimension). */
    const juce::String& VgetIOLabel(int32_t group, int32_t type, int32_t direction, uint16_t index) const;

    /** Whether any count of the group, or of the point type in any group, is above 0; false out of range. */
    bool VisIOGroupUsed(int32_t group) const noexcept;
    bool VisIOTypeUsed(int32_t type) const noexcept;

    /** The channel counts n for which "IN_" n (or "OUT_" n) is "TRUE", ascending within each DSP_IO element,
        and their decimal texts in the same order. */
    const juce::Array<int32_t>& VgetInputCountChoices() const noexcept { return inputCountChoices; }
    const juce::Array<int32_t>& VgetOutputCountChoices() const noexcept { return outputCountChoices; }
    const juce::StringArray& VgetInputCountTexts() const noexcept { return inputCountTexts; }
    const juce::StringArray& VgetOutputCountTexts() const noexcept { return outputCountTexts; }

    /** The dimension's attribute name for key (g * 14 + t) * 3 + d; empty for type 13 and out of range. */
    static const juce::String& VgetDimensionName(int32_t key);

    /** "TYPE_1" to "TYPE_16", the model type names of the device model definitions; empty out of range. */
    static const juce::String& VgetModelTypeAttributeName(int32_t number);

protected:
    int32_t vloadDefinition(const juce::XmlElement& element, const VAttributeIndex& attributes) override;

private:
    bool sameInputOutput = false;
    int32_t inputOutputOffset = 0;
    std::unordered_map<int64_t, int32_t> ioCounts;
    std::unordered_map<int64_t, juce::String> ioLabels;
    juce::Array<int32_t> inputCountChoices;
    juce::Array<int32_t> outputCountChoices;
    juce::StringArray inputCountTexts;
    juce::StringArray outputCountTexts;
    std::array<bool, groupCount> groupUsed {};
    std::array<bool, typeCount> typeUsed {};
    std::array<bool, directionCount> directionUsed {};

    void vreadIOElement(const juce::XmlElement& ioElement);

    JUCE_DECLARE_NON_COPYABLE(VConnectivityObjectDefinition)
};
