#include "model/VExpandableComponent.h"
#include "model/VAttributeReader.h"

#include "core/util/VXmlAttributes.h"

#include <utility>

namespace
{
constexpr const char* vdynamicNamePrefix = "DYN_NAME_";
constexpr const char* vverticalText = "Vertical";
constexpr const char* vhorizontalText = "Horizontal";
} // namespace

VExpandableComponent::VExpandableComponent() = default;
VExpandableComponent::~VExpandableComponent() = default;

void VExpandableComponent::VobjectInitialize()
{
    dynamicMaxOffset = 0;
    dynamicInputMax = dynamicOutputMax = dynamicFrequencyMax = false;
    dynamicInputLabel = dynamicOutputLabel = hasDynamicName = false;
    perInput = perOutput = perFrequency = false;
    channelDirection = VChannelDirection::horizontal;
    multiXOffset = 0;
    multiYOffset = 0;
    dynamicNames.clearQuick();
    dynamicNames.minimiseStorageOverheads();
    generatedCopy = false;
    VSizableComponent::VobjectInitialize();
}

void VExpandableComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VSizableComponent::VobjectClone(target, deep);
    auto* expandable = dynamic_cast<VExpandableComponent*>(target);
    if (expandable == nullptr)
        return;

    expandable->dynamicMaxOffset = dynamicMaxOffset;
    expandable->dynamicInputMax = dynamicInputMax;
    expandable->dynamicOutputMax = dynamicOutputMax;
    expandable->dynamicFrequencyMax = dynamicFrequencyMax;
    expandable->dynamicInputLabel = dynamicInputLabel;
    expandable->dynamicOutputLabel = dynamicOutputLabel;
    expandable->hasDynamicName = hasDynamicName;
    expandable->perInput = perInput;
    expandable->perOutput = perOutput;
    expandable->perFrequency = perFrequency;
    expandable->channelDirection = channelDirection;
    expandable->multiXOffset = multiXOffset;
    expandable->multiYOffset = multiYOffset;
    expandable->dynamicNames = dynamicNames;
}

bool VExpandableComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element); // shared with the bases' readers
    if (! VSizableComponent::VloadXMLAttribute(element))
        return false;

    dynamicMaxOffset = vreadIntAttribute(*element, "DYN_MAX_OFFSET", 0);
    constexpr const char* reader = "VExpandableComponent::VloadXMLAttribute";
    multiXOffset = attributes.VreadCoordinate("MULTI_X_OFFSET", reader);
    multiYOffset = attributes.VreadCoordinate("MULTI_Y_OFFSET", reader);
    dynamicInputMax = vreadFlagAttribute(*element, "DYN_INPUT_MAX");
    dynamicOutputMax = vreadFlagAttribute(*element, "DYN_OUTPUT_MAX");
    dynamicFrequencyMax = vreadFlagAttribute(*element, "DYN_FREQ_MAX");
    dynamicInputLabel = vreadFlagAttribute(*element, "DYN_INPUT_LABEL");
    dynamicOutputLabel = vreadFlagAttribute(*element, "DYN_OUTPUT_LABEL");
    hasDynamicName = vreadFlagAttribute(*element, "HAS_DYN_NAME");
    perInput = vreadFlagAttribute(*element, "PER_INPUT");
    perOutput = vreadFlagAttribute(*element, "PER_OUTPUT");
    perFrequency = vreadFlagAttribute(*element, "PER_FREQUENCY");
    channelDirection = vreadTextAttribute(*element, "CHANNEL_DIRECTION") == vverticalText
                           ? VChannelDirection::vertical
                           : VChannelDirection::horizontal;

    if (hasDynamicName)
        for (int32_t index = 0; index < vstoredDynamicNameCount; ++index)
            dynamicNames.add(vreadTextAttribute(*element, vdynamicNamePrefix + juce::String(index)));
    return true;
}

bool VExpandableComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VSizableComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (dynamicMaxOffset != 0 && ! vwriteAttribute(stream, "DYN_MAX_OFFSET", dynamicMaxOffset))
        return false;

    const std::pair<const char*, bool> flags[] = {
        { "DYN_INPUT_MAX", dynamicInputMax },     { "DYN_OUTPUT_MAX", dynamicOutputMax },
        { "DYN_FREQ_MAX", dynamicFrequencyMax },  { "DYN_INPUT_LABEL", dynamicInputLabel },
        { "DYN_OUTPUT_LABEL", dynamicOutputLabel }, { "HAS_DYN_NAME", hasDynamicName },
        { "PER_INPUT", perInput },                { "PER_OUTPUT", perOutput },
        { "PER_FREQUENCY", perFrequency },
    };
    for (const auto& [name, set] : flags)
        if (set && ! vwriteFlagAttribute(stream, name, true))
            return false;

    if ((perInput || perOutput || perFrequency)
        && ! vwriteAttribute(stream, "CHANNEL_DIRECTION",
                             juce::String(channelDirection == VChannelDirection::vertical ? vverticalText
                                                                                          : vhorizontalText)))
        return false;
    if (multiXOffset != 0 && ! vwriteAttribute(stream, "MULTI_X_OFFSET", multiXOffset))
        return false;
    if (multiYOffset != 0 && ! vwriteAttribute(stream, "MULTI_Y_OFFSET", multiYOffset))
        return false;

    if (hasDynamicName)
    {
        const int32_t written = juce::jmin(dynamicNames.size(), vstoredDynamicNameCount);
        for (int32_t index = 0; index < written; ++index)
            if (dynamicNames[index].isNotEmpty()
                && ! vwriteAttribute(stream, vdynamicNamePrefix + juce::String(index), dynamicNames[index]))
                return false;
    }
    return true;
}

void VExpandableComponent::VsetDynamicNames(const juce::Array<const juce::String*>* names)
{
    hasDynamicName = true;
    dynamicNames = vcopyNameList(names);
    if (names != nullptr)
        sendChangeMessage();
}

juce::String VExpandableComponent::VgetDynamicName(int32_t index) const
{
    return dynamicNames[index];
}

void VExpandableComponent::VexpandForCell(const VExpansionCell&)
{
}

juce::StringArray vcopyNameList(const juce::Array<const juce::String*>* names)
{
    juce::StringArray copies;
    if (names == nullptr)
        return copies;
    copies.ensureStorageAllocated(names->size());
    for (const auto* text : *names)
        copies.add(text != nullptr ? *text : juce::String());
    return copies;
}
