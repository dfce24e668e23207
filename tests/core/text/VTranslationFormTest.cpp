#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

// Callers join localised texts with values and other texts, so a translation must keep the form of its
// English entry: the same line breaks, the same blanks at either end and the same placeholders.

namespace
{
juce::String leadingBlanks(const juce::String& text)
{
    return text.substring(0, text.length() - text.trimStart().length());
}

juce::String trailingBlanks(const juce::String& text)
{
    return text.substring(text.trimEnd().length());
}

juce::StringArray placeholdersOf(const juce::String& text)
{
    juce::StringArray found;
    for (int i = text.indexOfChar('%'); i >= 0; i = text.indexOfChar(i + 1, '%'))
        found.add(text.substring(i, i + 2));
    found.sort(false);
    return found;
}

struct Table
{
    const char* name;
    const VTextTable& (*table)();
};

constexpr int simplifiedChinese = 1, traditionalChinese = 2, german = 3;
} // namespace

TEST(VTranslationForm, TranslationsKeepTheFormOfTheirEnglishEntry)
{
    for (auto table : { Table { "texts", &vgetTextTable }, Table { "messages", &vgetMessageTable },
                        Table { "tooltips", &vgetTooltipTable } })
    {
        const auto& texts = table.table();
        for (int32_t id = 0; id < texts.vgetIdCount(); ++id)
        {
            const auto& english = texts.vgetText(id, 0);
            for (int language : { simplifiedChinese, traditionalChinese, german })
            {
                const auto& translated = texts.vgetText(id, language);
                SCOPED_TRACE(juce::String(table.name) + " " + juce::String(id) + " language "
                             + juce::String(language) + ": " + translated);
                EXPECT_EQ(translated.retainCharacters("\n").length(), english.retainCharacters("\n").length());
                EXPECT_EQ(leadingBlanks(translated), leadingBlanks(english));
                EXPECT_EQ(trailingBlanks(translated), trailingBlanks(english));
                EXPECT_EQ(placeholdersOf(translated), placeholdersOf(english));
            }
        }
    }
}

TEST(VTranslationForm, ChineseAndGermanColumnsAreFilled)
{
    const auto& texts = vgetTextTable();
    for (int language : { simplifiedChinese, traditionalChinese, german })
        EXPECT_NE(texts.vgetText(0, language), texts.vgetText(0, 0)) << "language " << language;
    EXPECT_EQ(texts.vgetText(0, german), juce::String::fromUTF8("Netzwerkansicht"));
    // Italian, French and Spanish are not translated: they show English.
    EXPECT_EQ(texts.vgetText(0, 4), texts.vgetText(0, 0));
    EXPECT_EQ(texts.vgetText(0, 6), texts.vgetText(0, 0));
}
