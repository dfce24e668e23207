#include "core/definitions/VDefinitionAttributes.h"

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
