#include "model/VPropertyRowTable.h"

#include "core/text/VLocalisedText.h"

#include <gtest/gtest.h>

#include <algorithm>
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
