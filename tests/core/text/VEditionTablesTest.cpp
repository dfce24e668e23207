#include "core/text/VEditionTables.h"
#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

#include <climits>

TEST(VEditionTables, TheConsoleRunsAsTheMakersOwnEdition)
{
    vresetEditionIndex();
    EXPECT_EQ(vgetEditionIndex(), 0);
    EXPECT_EQ(vgetEditionCompanyName(), "Vorlan");
    EXPECT_EQ(vgetEditionText(0), "Tenoro Control");
    EXPECT_EQ(vgetEditionText(2), "Tenoro Console");
    EXPECT_EQ(vgetEditionText(3), "");
    EXPECT_EQ(vgetEditionLogoName(), "LogoWhiteOnBlack_png");
}

TEST(VEditionTables, CopyrightLineIsTwoLineBreaksAndANotice)
{
    const auto& line = vgetEditionText(1);
    EXPECT_TRUE(line.startsWith("\n\n")) << line;
    EXPECT_FALSE(line.substring(2).containsAnyOf("\r\n")) << line;
    EXPECT_TRUE(line.contains("Vorlan")) << line;
}

TEST(VEditionTables, KindsOutsideTheTableGiveTheEmptyText)
{
    for (int32_t kind : { -1, 4, INT32_MIN, INT32_MAX })
        EXPECT_EQ(vgetEditionText(kind), "") << kind;
}

TEST(VEditionTables, MakersEditionOffersEveryLanguageAndEveryRegionButAll)
{
    // What the preferences list: item id language + 1, and region + 1, for each flag that is set.
    juce::StringArray languages, regions;
    juce::Array<int> languageItems, regionItems;
    const auto edition = static_cast<size_t>(vgetEditionIndex());
    for (size_t language = 0; language < vlanguageNames.size(); ++language)
        if (veditionLanguageFlags[edition * 7 + language] != 0)
        {
            languages.add(vlanguageNames[language]);
            languageItems.add(static_cast<int>(language) + 1);
        }
    for (size_t region = 0; region < vregionNames.size(); ++region)
        if (veditionRegionFlags[edition * 8 + region] != 0)
        {
            regions.add(vregionNames[region]);
            regionItems.add(static_cast<int>(region) + 1);
        }

    EXPECT_EQ(languages.joinIntoString(","),
              "English,Simplified Chinese,Traditional Chinese,German,Italian,French,Spanish");
    EXPECT_EQ(languageItems, juce::Array<int>({ 1, 2, 3, 4, 5, 6, 7 }));
    EXPECT_EQ(regions.joinIntoString(","), "Europe,North_America,South_America,Africa,Asia_Pacific,China,Others");
    EXPECT_EQ(regionItems, juce::Array<int>({ 2, 3, 4, 5, 6, 7, 8 }));
}

TEST(VEditionTables, EveryEditionOffersEnglishAndNoEditionOffersAllRegions)
{
    for (size_t edition = 0; edition < static_cast<size_t>(veditionCount); ++edition)
    {
        EXPECT_NE(veditionLanguageFlags[edition * 7], 0) << edition;
        EXPECT_EQ(veditionRegionFlags[edition * 8], 0) << edition;
    }
}
