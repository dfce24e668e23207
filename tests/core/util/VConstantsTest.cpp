#include "core/util/VConstants.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

TEST(VConstants, NameCharactersAreBothAlphabetsDigitsAndMinusOnly)
{
    std::string expected = "-";
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        expected += { letter, static_cast<char>(letter - 'A' + 'a') };
    for (char digit = '0'; digit <= '9'; ++digit)
        expected += digit;

    const std::set<char> actual(vnameCharacters.begin(), vnameCharacters.end());
    EXPECT_EQ(actual, std::set<char>(expected.begin(), expected.end()));
    EXPECT_EQ(vnameCharacters.size(), expected.size());  // no character twice
    EXPECT_NE(vnameCharacters.find("LMONP"), std::string_view::npos);
}

TEST(VConstants, ColourTableHoldsTwentyNineRowsWithIdsInOrder)
{
    ASSERT_EQ(VColourNameTable.size(), 29u);
    for (size_t row = 0; row < VColourNameTable.size(); ++row)
        EXPECT_EQ(VColourNameTable[row].itemId, static_cast<int32_t>(row + 1));
    EXPECT_EQ(VColourNameTable[0].name, "TransparentBlack");
    EXPECT_EQ(VColourNameTable[0].argb, 0xFFFFFFFFu);
    EXPECT_EQ(VColourNameTable[28].name, "Purple");
    EXPECT_EQ(VColourNameTable[28].argb, 0xFF800080u);
}

TEST(VConstants, DataTypeNamesKeepTheirSpelling)
{
    ASSERT_EQ(vdataTypeNames.size(), 13u);
    EXPECT_EQ(vdataTypeNames[0], "Unknown");
    EXPECT_EQ(vdataTypeNames[3], "Unsigned 16 bit Integer");
    EXPECT_EQ(vdataTypeNames[10], "Double 64 bit");
    EXPECT_EQ(vdataTypeNames[12], "String");
}

TEST(VConstants, SmallTextsAndNumbers)
{
    EXPECT_EQ(vhashBlank, std::string(32, ' '));
    EXPECT_EQ(vforbiddenNameCharacters, "=\" ");
    EXPECT_EQ(vversionSeparators, " .-_");
    EXPECT_EQ(vdefinitionIdAttributePrefix, " DEF_ID=\"");
    EXPECT_DOUBLE_EQ(vupperFrequencyExponent, std::log10(20000.0));
}
