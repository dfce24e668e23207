#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The branding of the console's seven editions: company names, program names, copyright lines, logos and
// the languages and regions each edition offers in its preferences. Row 0 is the maker's own edition, the
// only one the console runs as; rows 1 to 6 are the editions made for other firms.
//
// The tables are constant for the whole process and may be read from any thread. The edition index is set
// to 0 by the main component's constructor and written into every saved document's header.

inline constexpr int32_t veditionCount = 7;

/** Kinds of the edition text table: 0 control program name, 1 copyright line (two line breaks, then the
    legal notice), 2 console program name, 3 empty in every edition. */
inline constexpr int32_t veditionTextKindCount = 4;

/** Byte (edition index * 7 + language index) is non-zero when the edition offers that language. */
inline constexpr std::array<uint8_t, veditionCount * 7> veditionLanguageFlags {
    1, 1, 1, 1, 1, 1, 1,  // 0: every language
    1, 1, 1, 1, 0, 0, 0,  // 1 to 6: the languages whose texts are filled: English, both Chinese, German
    1, 1, 1, 1, 0, 0, 0,
    1, 1, 1, 1, 0, 0, 0,
    1, 1, 1, 1, 0, 0, 0,
    1, 1, 1, 1, 0, 0, 0,
    1, 1, 1, 1, 0, 0, 0,
};

/** Byte (edition index * 8 + region) is non-zero when the edition offers that region; no edition offers
    region 0 ("All"). */
inline constexpr std::array<uint8_t, veditionCount * 8> veditionRegionFlags {
    0, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1,
    0, 1, 1, 1, 1, 1, 1, 1,
};

/** The edition the console runs as: 0. */
int32_t vgetEditionIndex() noexcept;

/** Sets the edition index to 0; the main component calls this before it loads the settings. */
void vresetEditionIndex() noexcept;

/** The company name of the current edition ("Vorlan" for edition 0). */
const juce::String& vgetEditionCompanyName() noexcept;

/** The resource name of the current edition's logo image ("LogoWhiteOnBlack_png" for edition 0). */
const juce::String& vgetEditionLogoName() noexcept;

/** Entry kind * 7 + edition index of the edition text table; an empty string for a kind outside 0 to 3. */
const juce::String& vgetEditionText(int32_t kind) noexcept;
