#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

// The two value forms of the definition documents that only the definition readers use; integers, flags and
// texts are read with the attribute readers of core/util/VXmlAttributes.h. Stateless.

/** The attribute as a decimal integer (vreadIntAttribute) cut to its low 16 bits, for the 16-bit fields. */
int16_t vreadInt16Attribute(const juce::XmlElement& element, juce::StringRef name);

/** A boot id written in hexadecimal: every hexadecimal digit of the text counts, in order, and every other
    character is skipped ("0x202A" and "202A" both give 0x202A); the low 16 bits of the number are kept. */
uint16_t vparseBootID(const juce::String& text) noexcept;

/** The names of a list attribute such as SLOT_TYPE: the text cut at every blank, tab, carriage return and
    line feed, where a stretch in double quotes keeps its breaks and its quotes. Every break ends a token, so
    two adjacent breaks or a break at the end give an empty token. The empty text gives no token at all. */
juce::StringArray vsplitNameList(const juce::String& text);

/** The attribute names prefix + first, ..., prefix + last in decimal ("IN_1" to "IN_128"), for the name tables
    that the readers build once and take their names from by index. */
std::vector<juce::String> vmakeNumberedNames(const char* prefix, int32_t first, int32_t last);

/** The attributes of one element indexed by name, for readers that look up hundreds of possible names on an
    element (the connection-point data): each lookup is a hash look-up instead of a walk along the element's
    attributes. Of two attributes with one name the first counts, as everywhere else. The index refers to the
    element's texts and must not outlive the element. */
class VAttributeIndex
{
public:
    explicit VAttributeIndex(const juce::XmlElement& element);

    /** The attribute's text; the empty text when absent. */
    const juce::String& VgetText(const juce::String& name) const;

    /** The text read as vreadIntAttribute reads it; 0 when absent. */
    int32_t VgetInteger(const juce::String& name) const;

    /** True exactly when the text is "TRUE". */
    bool VisTrue(const juce::String& name) const;

private:
    std::unordered_map<juce::String, const juce::String*> values;
};
