#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <string_view>
#include <vector>

/** One localised text table: for every id, one text per language column (language index 0 English,
    1 Simplified Chinese, 2 Traditional Chinese, 3 German, 4 Italian, 5 French, 6 Spanish).

    The table is read once from its source text (the format is in docs/text-tables.md: one line per id and
    language, the text quoted with \n, \t, \" and \\ escapes) and never changes afterwards, so any thread may
    read it without a lock. Lines that cannot be taken are skipped and described in vgetSourceProblems; a
    sound source has none. The console's three tables are built by VLocalisedText. */
class VTextTable
{
public:
    static constexpr int32_t languageCount = 7;

    /** Builds a table of idCount ids (0 to idCount - 1) from the source text; ids without a text in a
        language hold the empty string there. The fallback text is what vgetText gives for an id out of range. */
    VTextTable(int32_t idCount, std::string_view source, const char* fallbackText);

    /** The text of an id in a language: the fallback text when the id is below 0 or not below the id count;
        else the entry of that language when it is not empty; else the English entry, which may itself be
        empty. A language index outside 0 to 6 reads English. Allocates nothing; the reference lives as long
        as the table. */
    const juce::String& vgetText(int32_t id, int32_t language) const noexcept;

    /** Whether the language has a text of its own for the id (not the English one it falls back to). */
    bool VhasOwnText(int32_t id, int32_t language) const noexcept;

    int32_t vgetIdCount() const noexcept { return idCount; }

    /** The number of entries: seven per id. */
    int32_t vgetEntryCount() const noexcept { return static_cast<int32_t>(entries.size()); }

    const juce::String& vgetFallbackText() const noexcept { return fallbackText; }

    /** One diagnostic text per source line that was skipped and per id that has no English line. */
    const juce::StringArray& vgetSourceProblems() const noexcept { return problems; }

    /** The language index of a language code of the source ("en", "zh-Hans", "zh-Hant", "de", "it", "fr",
        "es"), or -1 for any other text. */
    static int32_t vlanguageIndexOfCode(std::string_view code) noexcept;

private:
    void vreadSource(std::string_view source);
    void vreadLine(std::string_view line, int32_t lineNumber, std::vector<bool>& taken);
    void vaddProblem(const char* message, int32_t lineNumber);

    int32_t idCount = 0;
    std::vector<juce::String> entries;  // entry (id, language) at id * languageCount + language
    juce::String fallbackText;
    juce::StringArray problems;

    // The console's tables live until the process exits, so a leak detector would only report their order
    // of destruction.
    JUCE_DECLARE_NON_COPYABLE(VTextTable)
};
