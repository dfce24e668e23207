#include "core/text/VTextTable.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace
{
// Four ids: 0 filled in English and German, 1 English only, 2 empty in English but with a French text,
// 3 empty everywhere. Comment lines, blank lines, Windows line ends and spaces as separators are allowed.
constexpr const char* smallTableSource = "# a comment\n"
                                         "\n"
                                         "0\ten\t\"Open\"\n"
                                         "0\tde\t\"Oeffnen\"\n"
                                         "1  en  \"  padded: \\\"quoted\\\"\\nsecond line\\t\\\\  \"\r\n"
                                         "2\ten\t\"\"\n"
                                         "2\tfr\t\"Ouvrir\"\n"
                                         "   # an indented comment\n"
                                         "3\ten\t\"\"   \n";

class VTextTableSmall : public ::testing::Test
{
protected:
    VTextTable table { 4, smallTableSource, "*** Unknown ***" };
};
} // namespace

TEST_F(VTextTableSmall, IdsOutsideTheTableGiveTheFallbackTextInEveryLanguage)
{
    for (int32_t id : { -1, 4, 5, INT32_MIN, INT32_MAX })
        for (int32_t language = 0; language < VTextTable::languageCount; ++language)
            EXPECT_EQ(table.vgetText(id, language), "*** Unknown ***") << "id " << id << " language " << language;
    EXPECT_EQ(table.vgetText(3, 0), "");
}

TEST_F(VTextTableSmall, EmptyEntriesFallBackToEnglishAndEmptyEnglishStaysEmpty)
{
    struct Case
    {
        int32_t id;
        int32_t language;
        const char* expected;
    };
    const Case cases[] = {
        { 0, 0, "Open" },
        { 0, 3, "Oeffnen" },  // the German entry itself
        { 0, 1, "Open" },          // no Simplified Chinese entry: English
        { 0, 6, "Open" },
        { 2, 5, "Ouvrir" },        // a filled entry counts even where English is empty
        { 2, 0, "" },
        { 2, 3, "" },              // German empty, English empty: empty
        { 3, 4, "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(table.vgetText(c.id, c.language), juce::String(c.expected)) << "id " << c.id << " language " << c.language;
}

TEST_F(VTextTableSmall, LanguageIndexOutOfRangeReadsEnglish)
{
    for (int32_t language : { -1, 7, 100, INT32_MIN, INT32_MAX })
    {
        EXPECT_EQ(table.vgetText(0, language), "Open");
        EXPECT_EQ(table.vgetText(2, language), "");
    }
}

TEST_F(VTextTableSmall, EscapesAndBlanksInsideTheQuotesAreKeptExactly)
{
    EXPECT_EQ(table.vgetText(1, 0).toStdString(), "  padded: \"quoted\"\nsecond line\t\\  ");
    EXPECT_TRUE(table.vgetSourceProblems().isEmpty()) << table.vgetSourceProblems().joinIntoString("\n");
    EXPECT_EQ(table.vgetIdCount(), 4);
    EXPECT_EQ(table.vgetEntryCount(), 28);
}

TEST(VTextTable, Utf8TextsAreDecoded)
{
    const VTextTable table(1, "0\ten\t\"Open\"\n0\tzh-Hans\t\"\xE6\x89\x93\xE5\xBC\x80\"\n", "?");
    EXPECT_EQ(table.vgetText(0, 1), juce::String(juce::CharPointer_UTF8("\xE6\x89\x93\xE5\xBC\x80")));
    EXPECT_EQ(table.vgetText(0, 1).length(), 2);
}

TEST(VTextTable, FaultyLinesAreSkippedAndReportedWithTheirLineNumber)
{
    struct Case
    {
        const char* line;
        const char* problem;
    };
    const Case cases[] = {
        { "x\ten\t\"text\"", "Line does not start with an id" },
        { "0en\t\"text\"", "Line does not start with an id" },
        { "0", "Line does not start with an id" },
        { "2\ten\t\"text\"", "Id out of range" },
        { "1234567890\ten\t\"text\"", "Id too long" },
        { "0\tEN\t\"text\"", "Unknown language code" },
        { "0\ten\ttext", "Text does not start with a double quote" },
        { "0\ten", "Text does not start with a double quote" },
        { "0\ten\t\"text", "Text has no closing double quote" },
        { "0\ten\t\"text\\\"", "Text has no closing double quote" },
        { "0\ten\t\"te\"xt\"", "Characters after the closing double quote" },
        { "0\ten\t\"a\\qb\"", "Unknown escape in text" },
        { "0\ten\t\"\xC3\x28\"", "Text is not valid UTF-8" },
    };
    for (const auto& c : cases)
    {
        // The faulty line is line 2; line 1 is a sound German entry and id 0 has no English line then.
        const auto source = std::string("0\tde\t\"Text\"\n") + c.line + "\n";
        const VTextTable table(2, source, "?");
        const auto& problems = table.vgetSourceProblems();
        ASSERT_EQ(problems.size(), 3) << c.line << "\n" << problems.joinIntoString("\n");
        EXPECT_TRUE(problems[0].contains(c.problem)) << c.line << ": " << problems[0];
        EXPECT_TRUE(problems[0].endsWith("Line:2")) << problems[0];
        EXPECT_EQ(problems[1], "VTextTable->vreadSource: No English entry. ID:0");
        EXPECT_EQ(problems[2], "VTextTable->vreadSource: No English entry. ID:1");
        EXPECT_EQ(table.vgetText(0, 3), "Text");
        EXPECT_EQ(table.vgetText(0, 0), "");
    }
}

TEST(VTextTable, FirstLineOfAnEntryCountsAndASecondIsReported)
{
    const VTextTable table(1, "0\ten\t\"first\"\n0\ten\t\"second\"\n", "?");
    EXPECT_EQ(table.vgetText(0, 0), "first");
    ASSERT_EQ(table.vgetSourceProblems().size(), 1);
    EXPECT_EQ(table.vgetSourceProblems()[0],
              "VTextTable->vreadSource: Second line for the same id and language. Line:2");
}

TEST(VTextTable, LanguageCodesMapToLanguageIndexes)
{
    const char* codes[] = { "en", "zh-Hans", "zh-Hant", "de", "it", "fr", "es" };
    for (int32_t index = 0; index < VTextTable::languageCount; ++index)
        EXPECT_EQ(VTextTable::vlanguageIndexOfCode(codes[index]), index);
    EXPECT_EQ(VTextTable::vlanguageIndexOfCode(""), -1);
    EXPECT_EQ(VTextTable::vlanguageIndexOfCode("zh"), -1);
}
