#include "core/definitions/VDefinitionAttributes.h"

#include "core/util/VNumberText.h"
#include "core/util/VXmlAttributes.h"

int16_t vreadInt16Attribute(const juce::XmlElement& element, juce::StringRef name)
{
    return static_cast<int16_t>(vreadIntAttribute(element, name));
}

uint16_t vparseBootID(const juce::String& text) noexcept
{
    uint32_t value = 0;
    for (auto characters = text.getCharPointer(); ! characters.isEmpty(); ++characters)
    {
        const int digit = juce::CharacterFunctions::getHexDigitValue(*characters);
        if (digit >= 0)
            value = ((value << 4) | static_cast<uint32_t>(digit)) & 0xFFFFu;
    }
    return static_cast<uint16_t>(value);
}

juce::StringArray vsplitNameList(const juce::String& text)
{
    juce::StringArray names;
    names.addTokens(text, " \t\r\n", "\"");
    return names;
}

std::vector<juce::String> vmakeNumberedNames(const char* prefix, int32_t first, int32_t last)
{
    std::vector<juce::String> names;
    for (int32_t number = first; number <= last; ++number)
        names.push_back(prefix + juce::String(number));
    return names;
}

VAttributeIndex::VAttributeIndex(const juce::XmlElement& element)
{
    const int count = element.getNumAttributes();
    values.reserve(static_cast<size_t>(count));
    for (int index = 0; index < count; ++index)
        values.emplace(element.getAttributeName(index), &element.getAttributeValue(index)); // keeps the first
}

const juce::String& VAttributeIndex::VgetText(const juce::String& name) const
{
    static const juce::String empty;
    const auto found = values.find(name);
    return found != values.end() ? *found->second : empty;
}

int32_t VAttributeIndex::VgetInteger(const juce::String& name) const
{
    return vparseDecimal(VgetText(name));
}

bool VAttributeIndex::VisTrue(const juce::String& name) const
{
    return VgetText(name) == "TRUE";
}
