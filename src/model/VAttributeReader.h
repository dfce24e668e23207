#pragma once

#include "core/util/VAttributeIndex.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

/** Reads the attributes of one element in a single pass, for the attribute readers of the model classes.

    The first reader made for an element gathers its attributes once into a VAttributeIndex, whose lookups
    compare pooled names by address, not text by text. While that reader lives, the readers that the base classes make for
    the same element further down one VloadXMLAttribute chain share its index, so an element is walked once
    however many classes read it. The values follow the rules of VXmlAttributes.h: an integer is the leading
    decimal number (vparseDecimal), a flag is true only for "TRUE", a text is taken unchanged, an absent
    attribute gives the stated default, and of two attributes with one name the first counts.

    A stack object of one reading; message thread (or whichever thread reads the document). */
class VAttributeReader
{
public:
    explicit VAttributeReader(const juce::XmlElement& element);
    ~VAttributeReader();

    /** The value of the attribute, or null when the element has none of that name. */
    const juce::String* VfindValue(const juce::Identifier& name) const noexcept;

    bool VhasAttribute(const juce::Identifier& name) const noexcept { return VfindValue(name) != nullptr; }
    juce::String VreadText(const juce::Identifier& name) const;
    int32_t VreadInt(const juce::Identifier& name, int32_t absentValue = 0) const;
    /** A position or size (absent: 0) bounded to vmaximumCoordinate either way; a bounded value is named in the
        log under the reader's name (class and method). */
    int32_t VreadCoordinate(const juce::Identifier& name, const char* reader) const;
    bool VreadFlag(const juce::Identifier& name) const;

private:
    struct Index
    {
        const juce::XmlElement* element = nullptr;
        std::optional<VAttributeIndex> attributes;
    };

    Index ownIndex;
    const Index* index = nullptr;
    const Index* previousIndex = nullptr;

    JUCE_DECLARE_NON_COPYABLE(VAttributeReader)
};
