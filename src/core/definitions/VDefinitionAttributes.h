#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

// The value forms of the definition documents that only the definition readers use; integers, flags and
// texts are read with core/util/VAttributeIndex.h. Stateless.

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
