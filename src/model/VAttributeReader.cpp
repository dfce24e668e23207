#include "model/VAttributeReader.h"

#include "core/log/VDebugLog.h"
#include "core/util/VDrawingHelpers.h"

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

int32_t VAttributeReader::VreadCoordinate(const juce::Identifier& name, const char* reader) const
{
    const auto value = VreadInt(name, 0);
    const auto bounded = vboundCoordinate(value);
    if (bounded != value)
        VDEBUG_LOG(warning, juce::String(reader) + ": " + name.toString() + " " + juce::String(value) + " read as "
                                + juce::String(bounded));
    return bounded;
}

bool VAttributeReader::VreadFlag(const juce::Identifier& name) const
{
    return index->attributes->VisTrue(name);
}
