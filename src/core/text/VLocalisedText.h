#pragma once

#include "core/text/VTextTable.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

// The console's localised texts: the user-interface text table (ids 0 to 838), the message table (ids 0 to
// 285) and the tooltip table (ids 0 to 23), each read in its own current language, and the small name tables.
//
// The tables are built from the files in core/text/data/ before main runs and never change; each table's
// language index is set once during start-up, from the LANGUAGE setting, before any other thread starts.
// The lookups take no lock, allocate nothing and may be called from any thread.

/** A user-interface text in the current text language; "*** Unknown ***" for an id out of range, the
    English text where the current language has none. The reference stays valid until the process exits. */
const juce::String& vgetText(int32_t id) noexcept;

/** A message in the current message language; "*** Unknown Message ***" for an id out of range. */
const juce::String& vgetMessage(int32_t id) noexcept;

/** A tooltip in the current tooltip language; "*** Unknown Message ***" for an id out of range. */
const juce::String& vgetTooltip(int32_t id) noexcept;

/** Set the language index (0 to 6) of one table. The settings call these when they are loaded or reset;
    an index outside 0 to 6 selects English. */
void vsetTextLanguage(int32_t language) noexcept;
void vsetMessageLanguage(int32_t language) noexcept;
void vsetTooltipLanguage(int32_t language) noexcept;

/** The three tables themselves, for callers that need their sizes or the problems found in their sources. */
const VTextTable& vgetTextTable() noexcept;
const VTextTable& vgetMessageTable() noexcept;
const VTextTable& vgetTooltipTable() noexcept;

/** The display names of the languages, by language index. */
inline constexpr std::array<const char*, VTextTable::languageCount> vlanguageNames {
    "English", "Simplified Chinese", "Traditional Chinese", "German", "Italian", "French", "Spanish"
};

/** The names of the regions, by value of the REGION setting. */
inline constexpr std::array<const char*, 8> vregionNames {
    "All", "Europe", "North_America", "South_America", "Africa", "Asia_Pacific", "China", "Others"
};

/** The shown names of the regions (by value of the REGION setting), the languages (by language index) and the
    data types of control parameters (by type code), in the current text language. The name tables above and
    vdataTypeNames stay the stored and matched forms; an index out of range gives the first entry. */
const juce::String& vgetRegionText(int32_t region) noexcept;
const juce::String& vgetLanguageText(int32_t language) noexcept;
const juce::String& vgetDataTypeText(int32_t type) noexcept;

/** The names of the debug-log levels 0 (NONE) to 5 (TUNING), each padded with blanks to seven characters. */
inline constexpr std::array<const char*, 6> vlogLevelNames {
    "NONE   ", "ERROR  ", "WARNING", "INFO   ", "DEBUG  ", "TUNING "
};
