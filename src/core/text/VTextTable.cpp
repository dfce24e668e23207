#include "core/text/VTextTable.h"

#include <array>

namespace
{
// Language codes of the source lines, in language-index order.
constexpr std::array<std::string_view, VTextTable::languageCount> languageCodes {
    "en", "zh-Hans", "zh-Hant", "de", "it", "fr", "es"
};

// Ids have at most this many digits, which keeps the reading of an id far from overflowing 32 bits.
constexpr size_t maximumIdDigits = 9;

bool isBlank(char character) noexcept
{
    return character == ' ' || character == '\t';
}

size_t skipBlanks(std::string_view line, size_t position) noexcept
{
    while (position < line.size() && isBlank(line[position]))
        ++position;
    return position;
}
} // namespace

VTextTable::VTextTable(int32_t tableIdCount, std::string_view source, const char* fallback)
    : idCount(tableIdCount > 0 ? tableIdCount : 0),
      entries(static_cast<size_t>(idCount) * languageCount),
      fallbackText(fallback)
{
    vreadSource(source);
}

const juce::String& VTextTable::vgetText(int32_t id, int32_t language) const noexcept
{
    if (id < 0 || id >= idCount)
        return fallbackText;

    const auto englishPosition = static_cast<size_t>(id) * languageCount;
    if (language <= 0 || language >= languageCount)
        return entries[englishPosition];

    const auto& entry = entries[englishPosition + static_cast<size_t>(language)];
    return entry.isNotEmpty() ? entry : entries[englishPosition];
}

bool VTextTable::VhasOwnText(int32_t id, int32_t language) const noexcept
{
    if (id < 0 || id >= idCount || language < 0 || language >= languageCount)
        return false;
    return entries[static_cast<size_t>(id) * languageCount + static_cast<size_t>(language)].isNotEmpty();
}

int32_t VTextTable::vlanguageIndexOfCode(std::string_view code) noexcept
{
    for (size_t index = 0; index < languageCodes.size(); ++index)
        if (languageCodes[index] == code)
            return static_cast<int32_t>(index);
    return -1;
}

void VTextTable::vreadSource(std::string_view source)
{
    std::vector<bool> taken(entries.size(), false);

    int32_t lineNumber = 0;
    size_t lineStart = 0;
    while (lineStart < source.size())
    {
        auto lineEnd = source.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = source.size();
        auto line = source.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++lineNumber;

        // A file saved with Windows line ends reads the same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        const auto first = skipBlanks(line, 0);
        if (first == line.size() || line[first] == '#')
            continue;

        vreadLine(line.substr(first), lineNumber, taken);
    }

    for (int32_t id = 0; id < idCount; ++id)
        if (!taken[static_cast<size_t>(id) * languageCount])
            problems.add("VTextTable->vreadSource: No English entry. ID:" + juce::String(id));
}

void VTextTable::vreadLine(std::string_view line, int32_t lineNumber, std::vector<bool>& taken)
{
    // The id: decimal digits read one by one, so that the process locale plays no part.
    size_t position = 0;
    int64_t id = 0;
    while (position < line.size() && line[position] >= '0' && line[position] <= '9')
    {
        if (position == maximumIdDigits)
        {
            vaddProblem("Id too long", lineNumber);
            return;
        }
        id = id * 10 + (line[position] - '0');
        ++position;
    }
    if (position == 0 || position == line.size() || !isBlank(line[position]))
    {
        vaddProblem("Line does not start with an id and a blank", lineNumber);
        return;
    }
    if (id >= idCount)
    {
        vaddProblem("Id out of range", lineNumber);
        return;
    }

    // The language code, up to the next blank.
    position = skipBlanks(line, position);
    const auto codeStart = position;
    while (position < line.size() && !isBlank(line[position]))
        ++position;
    const auto language = vlanguageIndexOfCode(line.substr(codeStart, position - codeStart));
    if (language < 0)
    {
        vaddProblem("Unknown language code", lineNumber);
        return;
    }

    // The text, from its opening quote to the closing quote that ends the line.
    position = skipBlanks(line, position);
    if (position == line.size() || line[position] != '"')
    {
        vaddProblem("Text does not start with a double quote", lineNumber);
        return;
    }
    ++position;

    std::string text;
    bool closed = false;
    while (position < line.size())
    {
        const char character = line[position++];
        if (character == '"')
        {
            closed = true;
            break;
        }
        if (character != '\\')
        {
            text += character;
            continue;
        }
        if (position == line.size())
            break;
        switch (line[position++])
        {
            case 'n':  text += '\n'; break;
            case 't':  text += '\t'; break;
            case '"':  text += '"'; break;
            case '\\': text += '\\'; break;
            default:
                vaddProblem("Unknown escape in text", lineNumber);
                return;
        }
    }
    if (!closed)
    {
        vaddProblem("Text has no closing double quote", lineNumber);
        return;
    }
    if (skipBlanks(line, position) != line.size())
    {
        vaddProblem("Characters after the closing double quote", lineNumber);
        return;
    }
    if (!juce::CharPointer_UTF8::isValidString(text.data(), static_cast<int>(text.size())))
    {
        vaddProblem("Text is not valid UTF-8", lineNumber);
        return;
    }

    const auto entryPosition = static_cast<size_t>(id) * languageCount + static_cast<size_t>(language);
    if (taken[entryPosition])
    {
        // The first line of an entry counts; a second one is most likely a copy left behind by an edit.
        vaddProblem("Second line for the same id and language", lineNumber);
        return;
    }
    taken[entryPosition] = true;
    entries[entryPosition] = juce::String::fromUTF8(text.data(), static_cast<int>(text.size()));
}

void VTextTable::vaddProblem(const char* message, int32_t lineNumber)
{
    problems.add(juce::String("VTextTable->vreadSource: ") + message + ". Line:" + juce::String(lineNumber));
}
