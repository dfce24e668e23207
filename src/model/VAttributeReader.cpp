#include "model/VAttributeReader.h"

#include "core/util/VNumberText.h"

namespace
{
// The index of the outermost reader alive on this thread, which the readers of the same element share.
thread_local const void* vcurrentIndex = nullptr;
} // namespace

VAttributeReader::VAttributeReader(const juce::XmlElement& element)
{
    previousIndex = static_cast<const Index*>(vcurrentIndex);
    if (previousIndex != nullptr && previousIndex->element == &element)
    {
        index = previousIndex;
        return;
    }

    ownIndex.element = &element;
    const int count = element.getNumAttributes();
    ownIndex.entries.reserve(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position)
        ownIndex.entries.push_back({ element.getAttributeName(position).getCharPointer(),
                                     &element.getAttributeValue(position) });
    index = &ownIndex;
    vcurrentIndex = &ownIndex;
}

VAttributeReader::~VAttributeReader()
{
    if (index == &ownIndex)
        vcurrentIndex = previousIndex;
}

const juce::String* VAttributeReader::VfindValue(const juce::Identifier& name) const noexcept
{
    const auto wanted = name.getCharPointer();
    for (const auto& entry : index->entries)
        if (entry.name == wanted)
            return entry.value;
    return nullptr;
}

juce::String VAttributeReader::VreadText(const juce::Identifier& name) const
{
    const auto* value = VfindValue(name);
    return value != nullptr ? *value : juce::String();
}

int32_t VAttributeReader::VreadInt(const juce::Identifier& name, int32_t absentValue) const
{
    const auto* value = VfindValue(name);
    return value != nullptr ? vparseDecimal(*value) : absentValue;
}

bool VAttributeReader::VreadFlag(const juce::Identifier& name) const
{
    const auto* value = VfindValue(name);
    return value != nullptr && *value == "TRUE";
}
