#include "core/definitions/VConnectivityObjectDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/log/VDebugLog.h"

#include <vector>

namespace
{
using Definition = VConnectivityObjectDefinition;

int64_t vdimensionKey(int32_t group, int32_t type, int32_t direction) noexcept
{
    return (static_cast<int64_t>(group) * Definition::typeCount + type) * Definition::directionCount + direction;
}

bool visDimensionInRange(int32_t group, int32_t type, int32_t direction) noexcept
{
    return group >= 0 && group < Definition::groupCount && type >= 0 && type < Definition::typeCount
           && direction >= 0 && direction < Definition::directionCount;
}

std::vector<juce::String> vmakeDimensionNames()
{
    static constexpr const char* directionEndings[] = { "_IN", "_OUT", "_INOUT" };
    std::vector<juce::String> names(static_cast<size_t>(Definition::dimensionCount));
    for (int32_t group = 0; group < Definition::groupCount; ++group)
        for (int32_t type = 0; type < Definition::typeCount - 1; ++type) // type 13 has no name
            for (int32_t direction = 0; direction < Definition::directionCount; ++direction)
                names[static_cast<size_t>(vdimensionKey(group, type, direction))] =
                    "GROUP_" + juce::String(group) + "_TYPE_" + juce::String(type) + directionEndings[direction];
    return names;
}

const std::vector<juce::String>& vinputCountNames()
{
    static const auto names = vmakeNumberedNames("IN_", 1, Definition::maxChannelCount);
    return names;
}

const std::vector<juce::String>& voutputCountNames()
{
    static const auto names = vmakeNumberedNames("OUT_", 1, Definition::maxChannelCount);
    return names;
}

const juce::String& vemptyString()
{
    static const juce::String empty;
    return empty;
}
} // namespace

const juce::String& VConnectivityObjectDefinition::VgetDimensionName(int32_t key)
{
    static const auto names = vmakeDimensionNames();
    if (key < 0 || key >= dimensionCount)
        return vemptyString();
    return names[static_cast<size_t>(key)];
}

const juce::String& VConnectivityObjectDefinition::VgetModelTypeAttributeName(int32_t number)
{
    static const auto names = vmakeNumberedNames("TYPE_", 1, 16);
    if (number < 1 || number > 16)
        return vemptyString();
    return names[static_cast<size_t>(number - 1)];
}

int32_t VConnectivityObjectDefinition::VloadXML(const juce::XmlElement* element)
{
    const auto result = VDragableDefinition::VloadXML(element);
    if (result == 0)
        return 0;

    for (const auto* child : element->getChildIterator())
        if (child->getTagName().equalsIgnoreCase("DSP_IO"))
            vreadIOElement(*child);
    return result;
}

void VConnectivityObjectDefinition::vreadIOElement(const juce::XmlElement& ioElement)
{
    // Up to 424 names are tried on each element, so they are looked up in an index of its attributes.
    const VAttributeIndex attributes(ioElement);
    sameInputOutput = attributes.VisTrue("IS_SAME_INPUTOUTPUT");
    inputOutputOffset = attributes.VgetInteger("INPUTOUTPUT_OFFSET");

    for (int32_t key = 0; key < dimensionCount; ++key)
    {
        const auto& dimensionName = VgetDimensionName(key);
        if (dimensionName.isEmpty())
            continue;
        const auto count = attributes.VgetInteger(dimensionName);
        if (count <= 0)
            continue;

        const int32_t direction = key % directionCount;
        const int32_t type = (key / directionCount) % typeCount;
        const int32_t group = key / (directionCount * typeCount);
        groupUsed[static_cast<size_t>(group)] = true;
        typeUsed[static_cast<size_t>(type)] = true;
        directionUsed[static_cast<size_t>(direction)] = true;

        if (ioCounts.count(key) != 0)
        {
            VDEBUG_LOG(error, "VConnectivityObjectDefinition->VloadXML: Duplicate IO dimension data for :"
                              + dimensionName + ". Skipping!");
            continue;
        }
        ioCounts[key] = count;

        // Only 128 labels fit one dimension's key space; a higher index would label the next dimension.
        const int32_t labelCount = juce::jmin(count, labelsPerDimension);
        for (int32_t index = 0; index < labelCount; ++index)
        {
            const auto& label = attributes.VgetText(dimensionName + "_" + juce::String(index));
            const int64_t labelKey = static_cast<int64_t>(key) * labelsPerDimension + index;
            if (label.isNotEmpty() && ioLabels.count(labelKey) == 0)
                ioLabels.emplace(labelKey, label);
        }
    }

    for (int32_t number = 1; number <= maxChannelCount; ++number)
        if (attributes.VisTrue(vinputCountNames()[static_cast<size_t>(number - 1)]))
        {
            inputCountChoices.add(number);
            inputCountTexts.add(juce::String(number));
        }
    for (int32_t number = 1; number <= maxChannelCount; ++number)
        if (attributes.VisTrue(voutputCountNames()[static_cast<size_t>(number - 1)]))
        {
            outputCountChoices.add(number);
            outputCountTexts.add(juce::String(number));
        }
}

int32_t VConnectivityObjectDefinition::VgetIOCount(int32_t group, int32_t type, int32_t direction) const
{
    if (! visDimensionInRange(group, type, direction))
        return 0;
    const auto found = ioCounts.find(vdimensionKey(group, type, direction));
    return found == ioCounts.end() ? 0 : found->second;
}

const juce::String& VConnectivityObjectDefinition::VgetIOLabel(int32_t group, int32_t type, int32_t direction,
                                                             uint16_t index) const
{
    if (! visDimensionInRange(group, type, direction) || index >= labelsPerDimension)
        return vemptyString();
    const auto found = ioLabels.find(vdimensionKey(group, type, direction) * labelsPerDimension + index);
    return found == ioLabels.end() ? vemptyString() : found->second;
}

bool VConnectivityObjectDefinition::VisIOGroupUsed(int32_t group) const noexcept
{
    return group >= 0 && group < groupCount && groupUsed[static_cast<size_t>(group)];
}

bool VConnectivityObjectDefinition::VisIOTypeUsed(int32_t type) const noexcept
{
    return type >= 0 && type < typeCount && typeUsed[static_cast<size_t>(type)];
}
