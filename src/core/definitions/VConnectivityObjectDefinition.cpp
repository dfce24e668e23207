#include "core/definitions/VConnectivityObjectDefinition.h"

#include "core/definitions/VDefinitionAttributes.h"
#include "core/log/VDebugLog.h"
#include "core/util/VAttributeIndex.h"
#include "core/util/VNumberText.h"

#include <algorithm>
#include <cstring>
#include <span>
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

// The attributes of one DSP_IO element, sorted in one walk by what their names say. A name counts only when
// it is exactly one the reader would ask for: upper case, numbers in plain decimal as juce::String writes
// them (no sign, no leading zero), so "GROUP_01_TYPE_0_IN" or "IN_01" are nobody's names. Of two attributes
// with one name the first counts. Refers to the element's texts.
class VIOElementAttributes
{
public:
    struct Label
    {
        int32_t key;
        int32_t index;
        const juce::String* text;
    };

    explicit VIOElementAttributes(const juce::XmlElement& ioElement)
    {
        const int attributeCount = ioElement.getNumAttributes();
        for (int attribute = 0; attribute < attributeCount; ++attribute)
            vsort(ioElement.getAttributeName(attribute).toRawUTF8(), &ioElement.getAttributeValue(attribute));

        // By key and index, the first attribute of each label name first; the later ones of that name go.
        std::stable_sort(labels.begin(), labels.end(), [](const Label& a, const Label& b)
                         { return a.key != b.key ? a.key < b.key : a.index < b.index; });
        labels.erase(std::unique(labels.begin(), labels.end(), [](const Label& a, const Label& b)
                                 { return a.key == b.key && a.index == b.index; }),
                     labels.end());
    }

    const juce::String* sameInputOutput = nullptr;
    const juce::String* inputOutputOffset = nullptr;
    std::array<const juce::String*, Definition::dimensionCount> counts {};

    /** The labels of one dimension by index, each index once. */
    std::span<const Label> VgetLabels(int32_t key) const
    {
        const auto first = std::lower_bound(labels.begin(), labels.end(), key,
                                            [](const Label& label, int32_t wanted) { return label.key < wanted; });
        auto last = first;
        while (last != labels.end() && last->key == key)
            ++last;
        return { first, last };
    }

    bool VisInputCountTrue(int32_t number) const { return visTrue(inputCounts[static_cast<size_t>(number)]); }
    bool VisOutputCountTrue(int32_t number) const { return visTrue(outputCounts[static_cast<size_t>(number)]); }

private:
    std::array<const juce::String*, Definition::maxChannelCount + 1> inputCounts {};
    std::array<const juce::String*, Definition::maxChannelCount + 1> outputCounts {};
    std::vector<Label> labels;

    static bool visTrue(const juce::String* text) { return text != nullptr && *text == "TRUE"; }

    static void vkeepFirst(const juce::String*& slot, const juce::String* value)
    {
        if (slot == nullptr)
            slot = value;
    }

    static bool vtake(const char*& name, const char* literal)
    {
        const auto length = std::strlen(literal);
        if (std::strncmp(name, literal, length) != 0)
            return false;
        name += length;
        return true;
    }

    // A number in plain decimal from 0 to highest; -1 for anything else. Moves past the digits it read.
    static int32_t vtakeNumber(const char*& name, int32_t highest)
    {
        if (*name < '0' || *name > '9')
            return -1;
        if (*name == '0')
        {
            ++name;
            return 0;  // a digit after it makes the name nobody's: the caller finds no end or "_" there
        }
        int32_t value = 0;
        for (; *name >= '0' && *name <= '9'; ++name)
        {
            value = value * 10 + (*name - '0');
            if (value > highest)
                return -1;
        }
        return value;
    }

    void vsort(const char* name, const juce::String* value)
    {
        if (std::strcmp(name, "IS_SAME_INPUTOUTPUT") == 0)
            return vkeepFirst(sameInputOutput, value);
        if (std::strcmp(name, "INPUTOUTPUT_OFFSET") == 0)
            return vkeepFirst(inputOutputOffset, value);

        const bool inputCount = vtake(name, "IN_");
        if (inputCount || vtake(name, "OUT_"))
        {
            auto& channelCounts = inputCount ? inputCounts : outputCounts;
            const auto number = vtakeNumber(name, Definition::maxChannelCount);
            if (number >= 1 && *name == 0)
                vkeepFirst(channelCounts[static_cast<size_t>(number)], value);
            return;
        }

        if (! vtake(name, "GROUP_"))
            return;
        const auto group = vtakeNumber(name, Definition::groupCount - 1);
        if (group < 0 || ! vtake(name, "_TYPE_"))
            return;
        const auto type = vtakeNumber(name, Definition::typeCount - 2);  // type 13 has no name
        if (type < 0)
            return;
        int32_t direction = 0;
        if (vtake(name, "_INOUT"))
            direction = 2;
        else if (vtake(name, "_OUT"))
            direction = 1;
        else if (! vtake(name, "_IN"))
            return;

        const auto key = static_cast<int32_t>(vdimensionKey(group, type, direction));
        if (*name == 0)
            return vkeepFirst(counts[static_cast<size_t>(key)], value);
        if (! vtake(name, "_"))
            return;
        const auto index = vtakeNumber(name, Definition::labelsPerDimension - 1);
        if (index >= 0 && *name == 0)
            labels.push_back({ key, index, value });
    }
};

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

int32_t VConnectivityObjectDefinition::vloadDefinition(const juce::XmlElement& element,
                                                       const VAttributeIndex& attributes)
{
    const auto result = VDragableDefinition::vloadDefinition(element, attributes);
    if (result == 0)
        return 0;

    for (const auto* child : element.getChildIterator())
        if (child->getTagName().equalsIgnoreCase("DSP_IO"))
            vreadIOElement(*child);
    return result;
}

void VConnectivityObjectDefinition::vreadIOElement(const juce::XmlElement& ioElement)
{
    // One walk over the attributes sorts every name into its place; the element can hold hundreds of them,
    // and asking for each possible name (up to 168 dimensions, their labels and 256 channel counts) would
    // cost far more. Then the values are taken in the order of the keys, as if each name had been asked for.
    const VIOElementAttributes names(ioElement);

    sameInputOutput = names.sameInputOutput != nullptr && *names.sameInputOutput == "TRUE";
    inputOutputOffset = names.inputOutputOffset != nullptr ? vparseDecimal(*names.inputOutputOffset) : 0;

    for (int32_t key = 0; key < dimensionCount; ++key)
    {
        const auto* countText = names.counts[static_cast<size_t>(key)];
        const auto count = countText != nullptr ? vparseDecimal(*countText) : 0;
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
                              + VgetDimensionName(key) + ". Skipping!");
            continue;
        }
        ioCounts[key] = count;

        // Only 128 labels fit one dimension's key space; a higher index would label the next dimension.
        const int32_t labelCount = juce::jmin(count, labelsPerDimension);
        for (const auto& label : names.VgetLabels(key))
        {
            const int64_t labelKey = static_cast<int64_t>(key) * labelsPerDimension + label.index;
            if (label.index < labelCount && label.text->isNotEmpty() && ioLabels.count(labelKey) == 0)
                ioLabels.emplace(labelKey, *label.text);
        }
    }

    for (int32_t number = 1; number <= maxChannelCount; ++number)
        if (names.VisInputCountTrue(number))
        {
            inputCountChoices.add(number);
            inputCountTexts.add(juce::String(number));
        }
    for (int32_t number = 1; number <= maxChannelCount; ++number)
        if (names.VisOutputCountTrue(number))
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
