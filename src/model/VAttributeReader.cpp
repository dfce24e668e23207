#include "model/VAttributeReader.h"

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
    ownIndex.attributes.emplace(element);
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
    return index->attributes->VfindText(name);
}

juce::String VAttributeReader::VreadText(const juce::Identifier& name) const
{
    return index->attributes->VgetText(name);
}

int32_t VAttributeReader::VreadInt(const juce::Identifier& name, int32_t absentValue) const
{
    return index->attributes->VgetInteger(name, absentValue);
}

bool VAttributeReader::VreadFlag(const juce::Identifier& name) const
{
    return index->attributes->VisTrue(name);
}
