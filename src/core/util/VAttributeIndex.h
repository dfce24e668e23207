#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

/** The attributes of one element, gathered in one walk so that a reader asking for dozens of names does not
    walk the element's attribute list once per name. Names are asked by juce::Identifier: an element's
    attribute names come from JUCE's string pool as well, so finding one compares pool addresses, never texts
    (JUCE's own Identifier comparison). Values read as the attribute readers of VXmlAttributes.h read them,
    and of two attributes with one name the first counts. Refers to the element's texts, so it must not
    outlive the element; stateless otherwise. */
class VAttributeIndex
{
public:
    explicit VAttributeIndex(const juce::XmlElement& element);

    /** The attribute's text, or null when the element has no attribute of that name. */
    const juce::String* VfindText(const juce::Identifier& name) const noexcept;

    /** The attribute's text; the empty text when absent. */
    const juce::String& VgetText(const juce::Identifier& name) const noexcept;

    /** The text's leading decimal number (vparseDecimal); absentValue when absent. */
    int32_t VgetInteger(const juce::Identifier& name, int32_t absentValue = 0) const noexcept;

    /** The same cut to its low 16 bits, for the 16-bit fields. */
    int16_t VgetInt16(const juce::Identifier& name) const noexcept;

    /** True exactly when the text is "TRUE" (case-sensitive). */
    bool VisTrue(const juce::Identifier& name) const noexcept;

private:
    struct Entry
    {
        const char* name = nullptr; // the pooled text of the attribute's name
        const juce::String* value = nullptr;
    };

    // By name address, one per name: the first attribute's. An element of a few attributes (every point, link and
    // block of a project) keeps them here, without an allocation; one of more keeps them in the vector.
    static constexpr int inlineCapacity = 16;
    Entry inlineEntries[inlineCapacity];
    std::vector<Entry> manyEntries;
    const Entry* entries = inlineEntries;
    int entryCount = 0;

    JUCE_DECLARE_NON_COPYABLE(VAttributeIndex)
};
