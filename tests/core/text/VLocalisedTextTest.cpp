#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <utility>

namespace
{
constexpr int32_t italian = 4;

// Every test leaves the three tables in English, as the console starts.
class VLocalisedText : public ::testing::Test
{
protected:
    void TearDown() override
    {
        vsetTextLanguage(0);
        vsetMessageLanguage(0);
        vsetTooltipLanguage(0);
    }
};

bool isPlainAscii(const juce::String& text)
{
    for (auto character : text)
        if (character < 1 || character > 127)
            return false;
    return true;
}
} // namespace

TEST_F(VLocalisedText, EveryTableHasItsIdCountSevenColumnsAndASoundSource)
{
    struct Case
    {
        const char* name;
        const VTextTable& table;
        int32_t ids;
        int32_t entries;
    };
    const Case cases[] = {
        { "texts", vgetTextTable(), 839, 5873 },
        { "messages", vgetMessageTable(), 286, 2002 },
        { "tooltips", vgetTooltipTable(), 24, 168 },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.table.vgetIdCount(), c.ids) << c.name;
        EXPECT_EQ(c.table.vgetEntryCount(), c.entries) << c.name;
        EXPECT_TRUE(c.table.vgetSourceProblems().isEmpty())
            << c.name << ":\n" << c.table.vgetSourceProblems().joinIntoString("\n");
    }
}

TEST_F(VLocalisedText, IdsOutsideEachTableGiveItsFallbackText)
{
    for (int32_t id : { -1, 839, 840, INT32_MIN, INT32_MAX })
        EXPECT_EQ(vgetText(id), "*** Unknown ***") << id;
    for (int32_t id : { -1, 286, INT32_MIN, INT32_MAX })
        EXPECT_EQ(vgetMessage(id), "*** Unknown Message ***") << id;
    for (int32_t id : { -1, 24, INT32_MIN, INT32_MAX })
        EXPECT_EQ(vgetTooltip(id), "*** Unknown Message ***") << id;

    // The last id of each table is still inside it.
    EXPECT_NE(vgetMessage(239), "*** Unknown Message ***");
    EXPECT_EQ(vgetTooltip(23), "Refresh Device Status");
}

TEST_F(VLocalisedText, LastUserInterfaceTextIsTheDialogDescriptionOfTheNativeControlString)
{
    EXPECT_EQ(vgetText(663).toStdString(),
              "This dialog display the native control string (in Hex) that you can send to the device to query or "
              "control its value. You can copy & paste the value to your 3rd party control program.");
}

TEST_F(VLocalisedText, TextsKeepTheirLineBreaksPaddingAndQuotesByteForByte)
{
    EXPECT_EQ(vgetMessage(172).toStdString(),
              "Detected that all DSP devices has the same design as physical devices. But parameter settings may be "
              "different. Do You want to reload the devices with project parameters?\n\n"
              "\"YES\"-\n"
              "         This option will overwrite the parameters setting on your devices.\n"
              "         !!!WARNING!!! This option will lose the existing parameter setting on device!\n\n"
              "\"NO\"-\n"
              "         This option will start ONLINE mode without loading in the parameters.\n"
              "         Will use the existing parameters from devices.\n\n"
              "\"Cancel\"-\n"
              "         Abort this operation.");

    struct Case
    {
        const juce::String& actual;
        const char* expected;
    };
    const Case cases[] = {
        { vgetMessage(8), "\n\nError Setting Project ONLINE:\n\nPlease fix the following error and retry!\n\n" },
        { vgetMessage(12), "Device \"" },
        { vgetMessage(125), "Detected some DSP modules are not supported in device: " },
        { vgetMessage(174), "     Loading DSP Device " },
        { vgetMessage(181), "\n           --> to Physical Device " },
        { vgetText(0), "Network View" },
        { vgetText(499), "Change 3rd Party Control Object Name : \"" },
        { vgetText(525), " Startup" },
        { vgetText(569), "Company :" },
        { vgetTooltip(21), "Arrange opened windows in Tile mode\n(Available only when opened windows is less than "
                           "or equal to 4)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual.toStdString(), c.expected);
}

TEST_F(VLocalisedText, OnlyTheNamedRowsAreEmptyAndEnglishIsPlainAscii)
{
    struct Case
    {
        const char* name;
        const VTextTable& table;
        std::set<int32_t> emptyIds;
    };
    // Message 240 is not used by the console and has no text; 260 to 264, 272 to 277, 281 and 282 are reserved
    // and have none yet.
    std::set<int32_t> emptyMessages { 171, 212, 217, 219, 221, 240, 260, 261, 262, 263, 264, 281, 282 };
    for (int32_t reserved = 272; reserved <= 277; ++reserved)
        emptyMessages.insert(reserved);
    const Case cases[] = {
        { "texts", vgetTextTable(), { 107, 125, 132, 133, 169 } },
        { "messages", vgetMessageTable(), emptyMessages },
        { "tooltips", vgetTooltipTable(), {} },
    };
    for (const auto& c : cases)
        for (int32_t id = 0; id < c.table.vgetIdCount(); ++id)
        {
            const bool shouldBeEmpty = c.emptyIds.count(id) > 0;
            for (int32_t language = 0; language < VTextTable::languageCount; ++language)
                EXPECT_EQ(c.table.vgetText(id, language).isEmpty(), shouldBeEmpty)
                    << c.name << " id " << id << " language " << language;
            EXPECT_TRUE(isPlainAscii(c.table.vgetText(id, 0))) << c.name << " id " << id;
        }
}

// The console shows German and Chinese screens: each text of a table that holds a word has its own entry in
// both Chinese scripts and in German.
TEST_F(VLocalisedText, EveryTextWithAWordHasGermanAndChineseEntries)
{
    const std::pair<const char*, const VTextTable*> tables[] = {
        { "texts", &vgetTextTable() }, { "messages", &vgetMessageTable() }, { "tooltips", &vgetTooltipTable() },
    };
    const juce::String letters { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" };
    for (const auto& [name, table] : tables)
        for (int32_t id = 0; id < table->vgetIdCount(); ++id)
        {
            if (! table->vgetText(id, 0).containsAnyOf(letters))
                continue;
            for (const int32_t language : { 1, 2, 3 })
                EXPECT_TRUE(table->VhasOwnText(id, language))
                    << name << " id " << id << " \"" << table->vgetText(id, 0) << "\" language " << language;
        }
}

// An entry of its own that only repeats the English is English on the screen all the same: only the texts that
// read the same in German or Chinese may repeat it (names, abbreviations, units, words German shares).
TEST_F(VLocalisedText, NoGermanOrChineseEntryRepeatsTheEnglishUnlessItReadsTheSameThere)
{
    // Names and marks: "Dante", "Vorlan", "Tenoro Console", the wing panels' "Wing"; abbreviations and units:
    // the coordinates "X" and "Y", "ID", "MIPs %", "RS232", "RS485", "POT", "TCP/IP", "UDP/IP", the line ends "CR",
    // "LF", "(DHCP)".
    const std::set<int32_t> namesAndUnits { 113, 116, 117, 160, 186, 334, 335, 336, 451, 452, 455, 456, 457, 583,
                                            597, 598, 599, 600, 601, 602, 603, 778 };
    // German words that are the English ones: "Delays", "Position", "Name", "Parameter (ID)", "1 Minute", "Phase",
    // "Ethernet", "Zoom", "Master", "Slave", "Port", "Hex", "String", "Parameter", "Details", "Boot:", "China",
    // "Preset", "Cyan", "Gold", "MASTER", "SLAVE", "Audio".
    std::set<int32_t> german { 62, 91, 114, 129, 270, 319, 333, 346, 351, 352, 430, 478, 491, 550, 552, 595, 682,
                               705, 730, 731, 741, 744, 788 };
    german.insert(namesAndUnits.begin(), namesAndUnits.end());
    // Chinese screens write the rate units as they are.
    std::set<int32_t> chinese { 780, 781 };
    chinese.insert(namesAndUnits.begin(), namesAndUnits.end());
    const std::set<int32_t> messageNames { 61, 201, 202, 203, 204 }; // "Tenoro Console", "Wing"
    struct Case
    {
        const char* name;
        const VTextTable& table;
        int32_t language;
        std::set<int32_t> same;
    };
    const Case cases[] = {
        { "texts, German", vgetTextTable(), 3, german },
        { "texts, Simplified Chinese", vgetTextTable(), 1, chinese },
        { "texts, Traditional Chinese", vgetTextTable(), 2, chinese },
        { "messages, German", vgetMessageTable(), 3, messageNames },
        { "messages, Simplified Chinese", vgetMessageTable(), 1, messageNames },
        { "messages, Traditional Chinese", vgetMessageTable(), 2, messageNames },
        { "tooltips, German", vgetTooltipTable(), 3, {} },
        { "tooltips, Simplified Chinese", vgetTooltipTable(), 1, {} },
    };
    const juce::String letters { "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" };
    for (const auto& c : cases)
        for (int32_t id = 0; id < c.table.vgetIdCount(); ++id)
        {
            const auto english = c.table.vgetText(id, 0);
            if (! english.containsAnyOf(letters) || ! c.table.VhasOwnText(id, c.language))
                continue;
            EXPECT_EQ(c.table.vgetText(id, c.language) == english, c.same.count(id) > 0)
                << c.name << " id " << id << " \"" << english << "\"";
        }
}

TEST_F(VLocalisedText, ShownNameListsFollowTheTextLanguageAndKeepTheStoredNames)
{
    struct Case
    {
        const juce::String& (*lookup)(int32_t) noexcept;
        int32_t index;
        const char* english;
        const char* german;
        const char* simplifiedChinese;
    };
    const Case cases[] = {
        { vgetRegionText, 2, "North America", "Nordamerika", "北美洲" },
        { vgetRegionText, 7, "Others", "Andere", "其他" },
        { vgetRegionText, 8, "All", "Alle", "全部" },
        { vgetLanguageText, 1, "Simplified Chinese", "Vereinfachtes Chinesisch", "简体中文" },
        { vgetLanguageText, 3, "German", "Deutsch", "德语" },
        { vgetLanguageText, -1, "English", "Englisch", "英语" },
        { vgetDataTypeText, 3, "Unsigned 16 bit Integer", "Vorzeichenlose 16-Bit-Ganzzahl", "无符号 16 位整数" },
        { vgetDataTypeText, 12, "String", "Zeichenkette", "字符串" },
        { vgetDataTypeText, 13, "Unknown", "Unbekannt", "未知" },
    };
    // An index out of its list gives the list's first name.
    for (const auto& c : cases)
        for (const auto& [language, expected] : { std::pair { 0, c.english }, std::pair { 3, c.german },
                                                  std::pair { 1, c.simplifiedChinese } })
        {
            vsetTextLanguage(language);
            EXPECT_EQ(c.lookup(c.index), juce::String::fromUTF8(expected)) << c.index << " language " << language;
        }
    // The stored forms stay as the files and definitions write them.
    EXPECT_STREQ(vregionNames[2], "North_America");
    EXPECT_STREQ(vlanguageNames[1], "Simplified Chinese");
}

TEST_F(VLocalisedText, ItalianShowsEnglishExceptItsOneEntry)
{
    vsetTextLanguage(italian);
    EXPECT_EQ(vgetText(569).toStdString(), "Firma : ");
    for (int32_t id = 0; id < vgetTextTable().vgetIdCount(); ++id)
    {
        if (id != 569)
        {
            EXPECT_EQ(vgetText(id), vgetTextTable().vgetText(id, 0)) << id;
        }
    }
    EXPECT_EQ(vgetText(107), "");
    EXPECT_EQ(vgetText(839), "*** Unknown ***");
}

TEST_F(VLocalisedText, EachTableKeepsItsOwnLanguage)
{
    vsetMessageLanguage(italian);
    vsetTooltipLanguage(italian);
    EXPECT_EQ(vgetText(569), "Company :");

    vsetTextLanguage(italian);
    vsetMessageLanguage(0);
    vsetTooltipLanguage(0);
    EXPECT_EQ(vgetText(569), "Firma : ");
}

TEST_F(VLocalisedText, LanguageIndexOutsideZeroToSixSelectsEnglish)
{
    for (int32_t language : { -1, 7, INT32_MIN, INT32_MAX })
    {
        vsetTextLanguage(italian);
        vsetTextLanguage(language);
        EXPECT_EQ(vgetText(569), "Company :") << language;
    }
}

TEST_F(VLocalisedText, LookupsReturnTheSameStoredStringEachTime)
{
    // Callers may keep the reference: it is the table's own string, not a copy.
    EXPECT_EQ(&vgetText(0), &vgetText(0));
    EXPECT_EQ(&vgetText(-1), &vgetText(839));
    EXPECT_NE(&vgetMessage(241), &vgetTooltip(24));
}

TEST(VLocalisedTextNames, SmallTablesHoldTheLanguageRegionAndLogLevelNames)
{
    EXPECT_STREQ(vlanguageNames[0], "English");
    EXPECT_STREQ(vlanguageNames[1], "Simplified Chinese");
    EXPECT_STREQ(vlanguageNames[6], "Spanish");
    EXPECT_STREQ(vregionNames[0], "All");
    EXPECT_STREQ(vregionNames[5], "Asia_Pacific");
    EXPECT_STREQ(vregionNames[7], "Others");
    EXPECT_EQ(vregionNames.size(), 8u);

    const char* levels[] = { "NONE   ", "ERROR  ", "WARNING", "INFO   ", "DEBUG  ", "TUNING " };
    ASSERT_EQ(vlogLevelNames.size(), 6u);
    for (size_t level = 0; level < vlogLevelNames.size(); ++level)
    {
        EXPECT_STREQ(vlogLevelNames[level], levels[level]);
        EXPECT_EQ(std::strlen(vlogLevelNames[level]), 7u);
    }
}
