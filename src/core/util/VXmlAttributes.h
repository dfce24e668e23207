#pragma once

#include "core/util/VXmlEnvelope.h"

#include <juce_core/juce_core.h>

#include <charconv>
#include <concepts>
#include <cstdint>

// Writing and reading the attributes of the console's XML documents.
//
// Writing: every attribute goes out as one blank, the name, "=", and the value in double quotes. Text values
// are escaped with vescapeXml, so whatever the user typed reads back unchanged; integers are written in
// decimal with a leading "-" when negative; flags as "TRUE" or "FALSE". The vwrite... forms send the piece
// with vwriteToStream and answer whether the stream took it, so writers can chain them with &&.
//
// Reading, as every reader of the console does: an integer is the attribute's leading decimal number
// (vparseDecimal: blanks skipped, a sign, digits up to the first other character; no digits give 0), a flag
// is true only for the exact text "TRUE", a text is taken unchanged; an absent attribute gives the stated
// default. Attribute names are compared exactly, and of two attributes with one name the first counts.
//
// Stateless; safe on any thread.

/** " name=\"value\"" with the value escaped. */
juce::String vformatAttribute(juce::StringRef name, const juce::String& value);

/** " name=\"value\"" with an integer value in decimal (bool is not an integer here: use the flag form). */
template <std::integral Integer>
    requires(! std::same_as<Integer, bool>)
juce::String vformatAttribute(juce::StringRef name, Integer value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return juce::String(" ") + name + "=\"" + juce::String(digits, static_cast<size_t>(result.ptr - digits)) + "\"";
}

/** " name=\"TRUE\"" or " name=\"FALSE\"". */
juce::String vformatFlagAttribute(juce::StringRef name, bool value);

bool vwriteAttribute(juce::OutputStream& stream, juce::StringRef name, const juce::String& value);

/** Writes " name=\"value\"" with the value's bytes as they stand, gathered into one write where they fit a
    small buffer; only for values that need no escaping. A document's writers send thousands of attributes, so
    none of them builds a text on the heap. */
bool vwriteUnescapedAttribute(juce::OutputStream& stream, juce::StringRef name, const char* value, size_t valueSize);

template <std::integral Integer>
    requires(! std::same_as<Integer, bool>)
bool vwriteAttribute(juce::OutputStream& stream, juce::StringRef name, Integer value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof(digits), value);
    return vwriteUnescapedAttribute(stream, name, digits, static_cast<size_t>(result.ptr - digits));
}

bool vwriteFlagAttribute(juce::OutputStream& stream, juce::StringRef name, bool value);

/** The attribute's text; the empty text when it is absent. */
juce::String vreadTextAttribute(const juce::XmlElement& element, juce::StringRef name);

/** The attribute's leading decimal number as a 32-bit value; absentValue when the attribute is absent. */
int32_t vreadIntAttribute(const juce::XmlElement& element, juce::StringRef name, int32_t absentValue = 0);

/** The same as a 64-bit value. */
int64_t vreadInt64Attribute(const juce::XmlElement& element, juce::StringRef name, int64_t absentValue = 0);

/** True exactly when the attribute's text is "TRUE" (case-sensitive); "FALSE", any other text and absence
    give false. */
bool vreadFlagAttribute(const juce::XmlElement& element, juce::StringRef name);
