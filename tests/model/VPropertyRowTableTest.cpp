#include "model/VPropertyRowTable.h"

#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace
{
struct SectionRows
{
    VPropertySectionID section;
    std::vector<int32_t> rows;
};

// The rows of every section, as the sheet shows them; written out apart from the row table so that a row
// filed under the wrong section shows here.
const std::vector<SectionRows> vsectionRows {
    { vsectionComponent, { 0, 1, 2 } },
    { vsectionManufacturer, { 20, 40 } },
    { vsectionPosition, { 3, 4, 5, 6 } },
    { vsectionAppearance, { 7, 8, 9, 22 } },
    { vsectionInputOutput, { 10, 11 } },
    { vsectionFrequencyBands, { 12 } },
    { vsectionDeviceConnectivity, { 79, 80, 81, 82 } },
    { vsectionDeviceInputConnection, { 83, 85, 87, 89, 91, 93 } },
    { vsectionDeviceOutputConnection, { 84, 86, 88, 90, 92, 94 } },
    { vsectionDeviceIOCards, { 95, 96, 97, 98, 99, 100, 101, 102, 127 } },
    { vsectionControlAppearance, { 71, 72, 73, 74, 75 } },
    { vsectionLabel, { 32 } },
    { vsectionControlButton, { 65, 66, 67, 68 } },
    { vsectionLEDInformation, { 28, 29 } },
    { vsectionControlMeter, { 63, 64 } },
    { vsectionIndicatorStatus, { 31 } },
    { vsectionComponentRange, { 24, 25, 26, 27, 76, 77, 78, 108, 109, 129 } },
    { vsectionIOPoint, { 61, 62 } },
    { vsectionLinkInformation, { 34, 35, 36 } },
    { vsectionCableInformation, { 33, 37, 38, 39 } },
    { vsectionModuleResourceUsage, { 54, 55, 56, 57 } },
    { vsectionResourceUsage, { 50, 51, 52, 53 } },
    { vsectionContainerInformation, { 46, 47, 48, 49 } },
    { vsectionPanelPassword, { 58, 116, 117 } },
    { vsectionControlParameters, { 13, 14, 15, 16, 17, 18, 19, 128 } },
    { vsectionMeterTarget, { 23 } },
    { vsectionSystemSchedule, { 41, 42, 43, 44, 45 } },
    { vsectionControlScreenName, { 21, 69, 70 } },
    { vsectionObjectImage, { 30 } },
    { vsectionDrawingElements, { 59, 60 } },
    { vsectionThirdPartyDevice, { 103, 104, 105, 106, 107, 110 } },
    { vsectionWebBrowser, { 111, 112, 113, 114, 115 } },
    { vsectionDocumentInformation, { 120, 121, 122, 123 } },
    { vsectionThirdPartyControl, { 124 } },
    { vsectionPanelBackground, { 118, 119 } },
    { vsectionSuperUser, { 125, 126 } },
};

TEST(VPropertyRowTableTest, EveryRowStandsInItsSectionAndEverySectionInItsOrder)
{
    ASSERT_EQ(static_cast<int32_t>(vsectionRows.size()), vpropertySectionCount);
    std::vector<int32_t> seen(static_cast<size_t>(vpropertyRowCount), 0);
    for (size_t index = 0; index < vsectionRows.size(); ++index)
    {
        const auto& [section, rows] = vsectionRows[index];
        EXPECT_EQ(static_cast<size_t>(section), index);
        std::vector<int32_t> fromTable;
        for (int32_t id = 0; id < vpropertyRowCount; ++id)
            if (VPropertyRowTable::VgetRow(id).section == section)
                fromTable.push_back(id);
        EXPECT_EQ(fromTable, rows) << "section " << section;
        for (auto id : rows)
            ++seen[static_cast<size_t>(id)];
    }
    for (int32_t id = 0; id < vpropertyRowCount; ++id)
        EXPECT_EQ(seen[static_cast<size_t>(id)], 1) << "row " << id;
}

TEST(VPropertyRowTableTest, OnlyTheListAndDocumentRowsRefuseAnEditOfSeveralObjects)
{
    const std::vector<int32_t> refused { vpropertyControlList, vpropertyDetailConfig, vpropertyDocumentTitle,
                                         vpropertyDocumentNumber, vpropertyDocumentDate, vpropertyDocumentDetails,
                                         vpropertyControlName };
    for (int32_t id = 0; id < vpropertyRowCount; ++id)
    {
        const bool isRefused = std::find(refused.begin(), refused.end(), id) != refused.end();
        EXPECT_EQ(VPropertyRowTable::VgetRow(id).multiEdit, ! isRefused) << "row " << id;
    }
}

TEST(VPropertyRowTableTest, RowsPerKindMatchTheSheetsBoxPools)
{
    // The sheet makes one box per row of a kind; no row is a 64-bit number.
    const std::vector<int32_t> rowsPerKind { 33, 4, 14, 0, 6, 29, 12, 3, 10, 2, 1, 5, 2, 1, 8 };
    ASSERT_EQ(static_cast<int32_t>(rowsPerKind.size()), vrowKindCount);
    std::vector<int32_t> counted(static_cast<size_t>(vrowKindCount), 0);
    for (int32_t id = 0; id < vpropertyRowCount; ++id)
        ++counted[static_cast<size_t>(VPropertyRowTable::VgetRow(id).kind)];
    EXPECT_EQ(counted, rowsPerKind);
}

TEST(VPropertyRowTableTest, ChoiceRowsEitherHaveAFixedListOrTakeTheObjects)
{
    for (int32_t id = 0; id < vpropertyRowCount; ++id)
    {
        const auto& row = VPropertyRowTable::VgetRow(id);
        const bool choiceKind = row.kind == vrowKindNumberChoice || row.kind == vrowKindStringChoice;
        const auto* list = VPropertyRowTable::VgetFixedChoices(id);
        EXPECT_EQ(list != nullptr, choiceKind && row.fixedChoices) << "row " << id;
        if (list != nullptr)
        {
            EXPECT_EQ(list->texts.size(), list->values.size()) << "row " << id;
        }
    }
    // The colour rows and the image file row carry the flag without a list; the meter's LED colour does not.
    for (int32_t id : { 7, 8, 9, 29, 30, 118 })
        EXPECT_TRUE(VPropertyRowTable::VgetRow(id).fixedChoices) << "row " << id;
    EXPECT_FALSE(VPropertyRowTable::VgetRow(vpropertyMeterLEDColour).fixedChoices);
}

struct ChoiceCase
{
    int32_t row;
    int32_t itemCount;
    int32_t position;
    const char* text;
    int32_t value;
};

TEST(VPropertyRowTableTest, FixedListsHoldTheirItemsInOrderWithTheirValues)
{
    const std::vector<ChoiceCase> cases {
        { vpropertyFontSize, 13, 12, "72", 72 },
        { vpropertyRecurringType, 5, 0, "One Time", 1 },
        { vpropertyLEDCount, 5, 4, "32", 32 },
        { vpropertyPageButtonType, 2, 1, "Image Button", 2 },
        { vpropertyDialType, 8, 4, "Round Dial", 1 }, // the fifth item stands for 1
        { vpropertyDialType, 8, 6, "Up/Down Dial with Scale", 6 },
        { vpropertyMeterType, 4, 3, "Horizontal Peak Meter", 4 },
        { vpropertyButtonType, 8, 3, "Image Push Button", 7 },
        { vpropertyLineType, 16, 15, "Downward with arrows", 16 },
        { vpropertyLineThickness, 10, 9, "10", 10 },
        { vpropertyRS232Ports, 65, 2, "2", 3 }, // two ports are stored as 3
        { vpropertyNetworkControlOutputs, 65, 64, "64", 65 },
        { vpropertyEthernetPorts, 9, 0, "None", 1 },
        { vpropertyEthernetPorts, 9, 8, "8", 9 },
        { vpropertyProtocol, 2, 1, "UDP/IP", 2 },
        { vpropertyDecimalCount, 4, 3, "3", 4 },
    };
    for (const auto& testCase : cases)
    {
        const auto* list = VPropertyRowTable::VgetFixedChoices(testCase.row);
        ASSERT_NE(list, nullptr) << "row " << testCase.row;
        EXPECT_EQ(list->texts.size(), testCase.itemCount) << "row " << testCase.row;
        EXPECT_EQ(list->texts[testCase.position], testCase.text) << "row " << testCase.row;
        EXPECT_EQ(list->values[testCase.position], testCase.value) << "row " << testCase.row;
    }
    // Every port and channel row shares the one list.
    EXPECT_EQ(VPropertyRowTable::VgetFixedChoices(vpropertyRS232Ports),
              VPropertyRowTable::VgetFixedChoices(vpropertyAnalogAudioInputs));
}

struct LanguageChoiceCase
{
    int32_t row;
    int32_t position;
    int32_t value;
    const char* english;
    const char* german;
    const char* simplifiedChinese;
    const char* traditionalChinese;
};

// At least one item of every list with words, the numbers and protocol names that read the same everywhere, and
// the "None" of the count lists.
const std::vector<LanguageChoiceCase> vlanguageChoiceCases {
    { vpropertyRecurringType, 0, 1, "One Time", "Einmalig", "一次", "一次" },
    { vpropertyRecurringType, 4, 5, "Yearly", "Jährlich", "每年", "每年" },
    { vpropertyPageButtonType, 0, 1, "Text Label Button", "Schaltfläche mit Text", "文本标签按钮", "文字標籤按鈕" },
    { vpropertyDialType, 0, 2, "Vertical Slider", "Vertikaler Fader", "垂直滑块", "垂直滑桿" },
    { vpropertyDialType, 4, 1, "Round Dial", "Drehregler", "圆形旋钮", "圓形旋鈕" },
    { vpropertyDialType, 2, 8, "Compact Dial", "Kompaktregler", "紧凑旋钮", "緊湊旋鈕" },
    { vpropertyDialType, 6, 6, "Up/Down Dial with Scale", "Auf/Ab-Regler mit Skala", "带刻度的上/下旋钮",
      "帶刻度的上/下旋鈕" },
    { vpropertyMeterType, 3, 4, "Horizontal Peak Meter", "Horizontales Peakmeter", "水平峰值表",
      "水平峰值表" },
    { vpropertyButtonType, 3, 7, "Image Push Button", "Bild-Taster", "图像按压按钮", "圖像按壓按鈕" },
    { vpropertyButtonType, 6, 6, "Round Colour Toggle Button", "Runder farbiger Umschalter", "圆形彩色切换按钮",
      "圓形彩色切換按鈕" },
    { vpropertyLineType, 0, 1, "Horizontal line", "Horizontale Linie", "水平线", "水平線" },
    { vpropertyLineType, 5, 6, "Vertical with up arrow", "Vertikal mit Pfeil oben", "垂直线带上箭头",
      "垂直線帶上箭頭" },
    { vpropertyLineType, 13, 14, "Downward with left arrow", "Fallend mit Pfeil links", "下斜线带左箭头",
      "下斜線帶左箭頭" },
    { vpropertyLineType, 15, 16, "Downward with arrows", "Fallend mit Pfeilen", "下斜线带双箭头", "下斜線帶雙箭頭" },
    { vpropertyEthernetPorts, 0, 1, "None", "Keine", "无", "無" },
    { vpropertyRS232Ports, 0, 1, "None", "Keine", "无", "無" },
    { vpropertyDecimalCount, 0, 1, "None", "Keine", "无", "無" },
    { vpropertyDecimalCount, 3, 4, "3", "3", "3", "3" },
    { vpropertyFontSize, 12, 72, "72", "72", "72", "72" },
    { vpropertyProtocol, 1, 2, "UDP/IP", "UDP/IP", "UDP/IP", "UDP/IP" },
};

// The values of every list, in the order shown, as files store them; the same in every language.
const std::vector<std::pair<int32_t, std::vector<int32_t>>> vlistValues {
    { vpropertyRecurringType, { 1, 2, 3, 4, 5 } },
    { vpropertyPageButtonType, { 1, 2 } },
    { vpropertyDialType, { 2, 3, 8, 4, 1, 5, 6, 7 } },
    { vpropertyMeterType, { 1, 2, 3, 4 } },
    { vpropertyButtonType, { 1, 2, 3, 7, 4, 5, 6, 8 } },
    { vpropertyLineType, { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 } },
    { vpropertyDecimalCount, { 1, 2, 3, 4 } },
    { vpropertyProtocol, { 1, 2 } },
};

// Builds the lists in the language and lists on standard error every item that differs from the cases.
bool vlistsReadInLanguage(int32_t language)
{
    vsetTextLanguage(language);
    bool same = true;
    for (const auto& c : vlanguageChoiceCases)
    {
        const char* expected = language == 3   ? c.german
                               : language == 1 ? c.simplifiedChinese
                               : language == 2 ? c.traditionalChinese
                                               : c.english;
        const auto* list = VPropertyRowTable::VgetFixedChoices(c.row);
        if (list == nullptr || list->texts[c.position] != juce::String::fromUTF8(expected)
            || list->values[c.position] != c.value)
        {
            std::cerr << "row " << c.row << " item " << c.position << ": \""
                      << (list != nullptr ? list->texts[c.position] : juce::String()) << "\" "
                      << (list != nullptr ? list->values[c.position] : -1) << "\n";
            same = false;
        }
    }
    for (const auto& [row, values] : vlistValues)
    {
        const auto* list = VPropertyRowTable::VgetFixedChoices(row);
        if (list == nullptr || std::vector<int32_t>(list->values.begin(), list->values.end()) != values
            || list->texts.size() != list->values.size())
        {
            std::cerr << "row " << row << ": the values differ\n";
            same = false;
        }
    }
    return same;
}

// The lists are built once per process, as the labels are, so each language is read in a fresh process.
TEST(VPropertyRowTableTest, FixedListsReadInTheChosenLanguageAndKeepTheirValues)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int32_t language : { 0, 3, 1, 2 })
    {
        SCOPED_TRACE(language);
        EXPECT_EXIT(std::_Exit(vlistsReadInLanguage(language) ? 0 : 1), ::testing::ExitedWithCode(0), "");
    }
}

TEST(VPropertyRowTableTest, LabelsAndTitlesComeFromTheTextTableOnceAndStay)
{
    VPropertyRowTable::VbuildTexts();
    ASSERT_TRUE(VPropertyRowTable::VareTextsBuilt());
    // Whatever language was current when the texts were built: the slot rows add their number right after
    // text 338 (which brings its own blank), and the last section's title is the same in every language.
    const juce::String builtLabel = VPropertyRowTable::VgetRowLabel(vpropertyPassword);
    EXPECT_EQ(VPropertyRowTable::VgetRowLabel(vpropertyFirstCardSlot + 1), vgetText(338) + "2");
    EXPECT_EQ(VPropertyRowTable::VgetRowLabel(vpropertyLastCardSlot), vgetText(338) + "8");
    EXPECT_EQ(VPropertyRowTable::VgetSectionTitle(vsectionSuperUser), "SuperUser");
    EXPECT_EQ(VPropertyRowTable::VgetSectionTitle(vsectionDocumentInformation), vgetText(571));
    EXPECT_EQ(VPropertyRowTable::VgetRowLabel(vpropertyModuleMIPsUsage),
              VPropertyRowTable::VgetRowLabel(vpropertyMIPsUsage));

    // A later change of language shows only after a restart.
    vsetTextLanguage(3);
    VPropertyRowTable::VbuildTexts();
    EXPECT_EQ(VPropertyRowTable::VgetRowLabel(vpropertyPassword), builtLabel);
    vsetTextLanguage(0);

    EXPECT_TRUE(VPropertyRowTable::VgetRowLabel(-1).isEmpty());
    EXPECT_TRUE(VPropertyRowTable::VgetSectionTitle(vpropertySectionCount).isEmpty());
    EXPECT_EQ(VPropertyRowTable::VgetFixedChoices(vpropertyRowCount), nullptr);
}
} // namespace
