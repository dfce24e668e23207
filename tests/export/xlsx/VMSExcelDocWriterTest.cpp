#include "export/xlsx/VMSExcel3rdPartyDocWriter.h"
#include "export/xlsx/VMSExcelBOMDocWriter.h"
#include "export/xlsx/VMSExcelDocWriter.h"

#include "VMSExcelTestSupport.h"
#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using Writer = VMSExcelDocWriter;
using BOM = VMSExcelBOMDocWriter;
using Elements = VMSExcel3rdPartyDocWriter;

juce::File bomFolder(const juce::File& dataFolder)
{
    return dataFolder.getChildFile(BOM::tempFolderName);
}
} // namespace

class VMSExcelDocWriterTest : public VMSExcelTest
{
};

TEST_F(VMSExcelDocWriterTest, EmptyProjectGivesTheTemplateRowsWithBlankHeaderValues)
{
    const auto workbook = target("Empty.xlsx");
    ASSERT_TRUE(BOM::VprepareBOMTempDocument({}, {}, {}));
    ASSERT_TRUE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));

    const auto sheet1 = vreadWorkbookPart(workbook, "xl/worksheets/sheet1.xml");
    const auto sheet2 = vreadWorkbookPart(workbook, "xl/worksheets/sheet2.xml");
    EXPECT_TRUE(sheet1.contains("<dimension ref=\"A1:F7\"/><sheetViews>")) << sheet1;
    EXPECT_TRUE(sheet2.contains("<dimension ref=\"A1:E7\"/><sheetViews>")) << sheet2;
    for (const auto& sheet : { sheet1, sheet2 })
    {
        EXPECT_EQ(sheet.indexOf("<dimension"), sheet.lastIndexOf("<dimension")) << "the template's own is dropped";
        EXPECT_FALSE(sheet.contains("<row r=\"8\""));
        EXPECT_TRUE(vrowCells(sheet, 7).size() >= 5);
    }

    const auto sharedStrings = vreadWorkbookPart(workbook, "xl/sharedStrings.xml");
    EXPECT_TRUE(sharedStrings.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst "
                                         "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                                         "count=\"19\" uniqueCount=\"19\">"))
        << sharedStrings;
    const auto entries = vsharedStringEntries(sharedStrings);
    ASSERT_EQ(entries.size(), 19);
    EXPECT_EQ(entries[0], vplainEntry("Equipment List"));
    EXPECT_EQ(entries[12], vplainEntry("Description"));
    EXPECT_EQ(entries[13], vpreservedEntry("Project: "));
    EXPECT_EQ(entries[15], vpreservedEntry(" "));
    EXPECT_EQ(entries[16], vpreservedEntry("  "));
    EXPECT_EQ(entries[18], vpreservedEntry("   "));

    // The element list: the same, with its 22 template entries and 15 columns.
    const auto elements = target("Elements.xlsx");
    ASSERT_TRUE(Elements::Vprepare3rdPartyTempDocument({}, {}, {}));
    ASSERT_TRUE(Elements::Vgenerate3rdPartyExcelFile(elements.getFullPathName()));
    EXPECT_TRUE(vreadWorkbookPart(elements, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:O7\"/>"));
    const auto elementEntries = vsharedStringEntries(vreadWorkbookPart(elements, "xl/sharedStrings.xml"));
    ASSERT_EQ(elementEntries.size(), 22);
    EXPECT_EQ(elementEntries[2], vpreservedEntry(" "));
    EXPECT_EQ(elementEntries[3], vpreservedEntry("  "));
    EXPECT_EQ(elementEntries[5], vpreservedEntry("   "));
    EXPECT_EQ(elementEntries[6], vplainEntry("Control Element List:"));
    EXPECT_EQ(elementEntries[21], vplainEntry("Support Increment"));
}

TEST_F(VMSExcelDocWriterTest, ComponentWithThreeInputsGivesThreeEquipmentAndThreeCableRows)
{
    ASSERT_TRUE(BOM::VprepareBOMTempDocument({}, "ACME", "Ann"));
    // As the bill-of-materials export walks its records: one item with three cabled inputs, then one without.
    const juce::StringArray inputs { "Input 1 (Mic)", "Input 2 (Mic)", "Input 3 (Line)" };
    for (int input = 0; input < inputs.size(); ++input)
    {
        const bool first = input == 0;
        BOM::VaddEquipmentRow(first ? "1" : " ", first ? "Stage Box" : " ", first ? "ACME" : " ",
                              first ? "SB-16" : " ", inputs[input], "Cable " + juce::String(input + 1));
        BOM::VaddCableRow(input + 1, "XLR", "C" + juce::String(input + 1), "10 m", " ");
    }
    BOM::VaddEquipmentRow("2", "Speaker", " ", " ", "None", " ");

    const auto workbook = target("Three.xlsx");
    ASSERT_TRUE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));
    const auto sheet1 = vreadWorkbookPart(workbook, "xl/worksheets/sheet1.xml");
    const auto sheet2 = vreadWorkbookPart(workbook, "xl/worksheets/sheet2.xml");
    const auto entries = vsharedStringEntries(vreadWorkbookPart(workbook, "xl/sharedStrings.xml"));
    const auto textOf = [&](const std::pair<juce::String, juce::String>& cell) {
        return cell.first == "s" ? entries[cell.second.getIntValue()] : juce::String("number " + cell.second);
    };

    EXPECT_TRUE(sheet1.contains("<dimension ref=\"A1:F11\"/>"));
    EXPECT_TRUE(sheet2.contains("<dimension ref=\"A1:E10\"/>"));
    EXPECT_FALSE(sheet1.contains("<row r=\"12\""));
    EXPECT_FALSE(sheet2.contains("<row r=\"11\""));

    auto row8 = vrowCells(sheet1, 8);
    EXPECT_EQ(textOf(row8["A8"]), vplainEntry("1")) << "item numbers are text";
    EXPECT_EQ(textOf(row8["B8"]), vplainEntry("Stage Box"));
    EXPECT_EQ(row8["C8"].second, "16") << "a value equal to a header value shares its entry";
    auto row10 = vrowCells(sheet1, 10);
    for (const auto* column : { "A10", "B10", "C10", "D10" })
        EXPECT_EQ(row10[column].second, "15") << column << ": the data rows' blanks share the project's entry";
    EXPECT_EQ(textOf(row10["F10"]), vplainEntry("Cable 3"));
    auto row11 = vrowCells(sheet1, 11);
    EXPECT_EQ(textOf(row11["E11"]), vplainEntry("None"));
    EXPECT_EQ(row11["F11"].second, "15");

    // Cable numbers are number cells, numbered on; the rows are written exactly so.
    for (int cable = 1; cable <= 3; ++cable)
    {
        auto cells = vrowCells(sheet2, cable + 7);
        const auto a = "A" + juce::String(cable + 7);
        EXPECT_EQ(cells[a], std::make_pair(juce::String(), juce::String(cable)));
        EXPECT_EQ(cells.size(), 5u);
    }
    EXPECT_TRUE(sheet2.contains("<row r=\"8\" spans=\"1:5\" x14ac:dyDescent=\"0.45\"><c r=\"A8\"><v>1</v></c>"
                                "<c r=\"B8\" t=\"s\"><v>"));
    EXPECT_TRUE(sheet1.contains("<row r=\"11\" spans=\"1:6\" x14ac:dyDescent=\"0.45\"><c r=\"A11\" t=\"s\">"));

    // count: every reference (19 template texts, 4 x 6 equipment cells, 3 x 4 cable cells); uniqueCount: each text
    // once.
    std::set<juce::String> distinct;
    for (const auto& entry : entries)
        distinct.insert(entry);
    const auto sharedStrings = vreadWorkbookPart(workbook, "xl/sharedStrings.xml");
    EXPECT_TRUE(sharedStrings.contains("count=\"55\" uniqueCount=\"" + juce::String(entries.size()) + "\""))
        << sharedStrings;
    EXPECT_EQ(distinct.size(), static_cast<size_t>(entries.size()));
    EXPECT_EQ(entries.size(), 19 + 17) << sharedStrings;
}

TEST_F(VMSExcelDocWriterTest, HeaderEntriesKeepTheirIndexesWhenValuesEqualHeadings)
{
    // Project, company and author that equal headings (and each other) must not move the entries after them.
    ASSERT_TRUE(BOM::VprepareBOMTempDocument("Items", "Items", "Cable List"));
    BOM::VaddEquipmentRow("Items", "Cable List", "Author :", " ", "None", " ");
    const auto workbook = target("Headings.xlsx");
    ASSERT_TRUE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));

    const auto entries = vsharedStringEntries(vreadWorkbookPart(workbook, "xl/sharedStrings.xml"));
    ASSERT_GE(entries.size(), 19);
    EXPECT_EQ(entries[15], vplainEntry("Items"));
    EXPECT_EQ(entries[16], vplainEntry("Items"));
    EXPECT_EQ(entries[17], vplainEntry("Author :"));
    EXPECT_EQ(entries[18], vplainEntry("Cable List"));
    auto row = vrowCells(vreadWorkbookPart(workbook, "xl/worksheets/sheet1.xml"), 8);
    EXPECT_EQ(row["A8"].second, "1");
    EXPECT_EQ(row["B8"].second, "7");
    EXPECT_EQ(row["C8"].second, "17");
}

TEST_F(VMSExcelDocWriterTest, TextsAreWrittenSoThatReadersShowThemAsGiven)
{
    struct Case
    {
        juce::String text;
        juce::String written;
    };
    const Case cases[] {
        { "&<>", "&amp;&lt;&gt;" },
        { "a\"b'c", "a\"b'c" },
        { juce::String::charToString(1) + "x" + juce::String::charToString(0x1f), "_x0001_x_x001F_" },
        { "line\r\nnext", "line_x000D_\nnext" },
        { "tab\there", "tab\there" },
        { "_x0041_", "_x005F_x0041_" },
        { "_x00ab_ and _X0041_", "_x005F_x00ab_ and _X0041_" },
        { "_x004_ _x00G1_ _x0041", "_x004_ _x00G1_ _x0041" },
        { "__x0041_", "__x005F_x0041_" },
        { juce::String::charToString(0xFFFE), "_xFFFE_" },
        { juce::CharPointer_UTF8("\xe8\xae\xbe\xe5\xa4\x87 \xf0\x9f\x8e\xb5"),
          juce::CharPointer_UTF8("\xe8\xae\xbe\xe5\xa4\x87 \xf0\x9f\x8e\xb5") },
        { "", "" },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(Writer::VescapeText(testCase.text), testCase.written) << testCase.text;

    ASSERT_TRUE(BOM::VprepareBOMTempDocument("P", "C", "A"));
    const juce::String texts[] { "  leading", "trailing ", "inner  blanks", "a\nb", "plain words", "" };
    for (const auto& text : texts)
        Writer::VgetSharedStringIndex(text);
    juce::MemoryOutputStream stream;
    ASSERT_TRUE(Writer::VwriteSharedStrings(stream));
    const auto entries = vsharedStringEntries(stream.toUTF8());
    ASSERT_EQ(entries.size(), 19 + 6);
    EXPECT_EQ(entries[19], vpreservedEntry("  leading"));
    EXPECT_EQ(entries[20], vpreservedEntry("trailing "));
    EXPECT_EQ(entries[21], vpreservedEntry("inner  blanks"));
    EXPECT_EQ(entries[22], vpreservedEntry("a\nb"));
    EXPECT_EQ(entries[23], vplainEntry("plain words"));
    EXPECT_EQ(entries[24], vplainEntry("")) << "an empty text has an entry of its own";
    EXPECT_EQ(Writer::VgetSharedStringIndex(""), 24);
}

TEST_F(VMSExcelDocWriterTest, FailedExportKeepsTheOldWorkbook)
{
    const auto workbook = target("Kept.xlsx");
    ASSERT_TRUE(workbook.replaceWithText("the old workbook"));

    // The temporary folder went away between prepare and generate: reported, and the old file stays.
    {
        VLogCapture log;
        ASSERT_TRUE(BOM::VprepareBOMTempDocument({}, {}, {}));
        ASSERT_TRUE(bomFolder(dataFolder()).deleteRecursively());
        EXPECT_FALSE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));
        EXPECT_TRUE(log.Vcontains("VMSExcelBOMDocWriter::VgenerateBOMExcelFile: directory does not exists: "
                                  "BOM_Excel_temp"))
            << log.Vtext();
        EXPECT_EQ(workbook.loadFileAsString(), "the old workbook");
    }

    // The disk fills while the archive is written: the parts are in the folder, the target is as it was and no
    // partial archive is left beside it.
    ASSERT_TRUE(BOM::VprepareBOMTempDocument({}, {}, {}));
    BOM::VaddEquipmentRow("1", "Stage Box", "ACME", "SB-16", "None", " ");
    {
        VScopedFileSizeLimit limit(5000);
        ASSERT_TRUE(limit.isActive());
        EXPECT_FALSE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));
    }
    EXPECT_TRUE(bomFolder(dataFolder()).getChildFile("xl/worksheets/sheet1.xml").loadFileAsString().contains(
        "<dimension ref=\"A1:F8\"/>"));
    EXPECT_EQ(workbook.loadFileAsString(), "the old workbook");
    EXPECT_EQ(output.VgetFolder().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);

    // A relative target is refused, not resolved against the working folder.
    EXPECT_FALSE(Writer::VgenerateExcelFile("Relative.xlsx", BOM::tempFolderName));

    // And the same export, with room, replaces it.
    ASSERT_TRUE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));
    EXPECT_TRUE(vreadWorkbookPart(workbook, "xl/worksheets/sheet1.xml").contains("<dimension ref=\"A1:F8\"/>"));
}

TEST_F(VMSExcelDocWriterTest, OnlyFoldersInsideTheDataFolderAreRemoved)
{
    const auto outside = output.VgetFolder().getChildFile("outside");
    ASSERT_TRUE(outside.createDirectory().wasOk());
    ASSERT_TRUE(outside.getChildFile("keep.txt").replaceWithText("keep"));

    for (const juce::String& name : { juce::String(), juce::String("."), juce::String(".."), juce::String("a/b"),
                                     juce::String("..\\x"), outside.getRelativePathFrom(dataFolder()) })
    {
        EXPECT_FALSE(Writer::VprepareTempDocument(BOM::templateName, name)) << name;
        EXPECT_TRUE(outside.getChildFile("keep.txt").existsAsFile()) << name;
    }
    EXPECT_TRUE(dataFolder().isDirectory());

    // A link in the data folder under the temporary folder's name is removed as a link, never followed.
    const auto link = bomFolder(dataFolder());
    ASSERT_TRUE(outside.createSymbolicLink(link, true));
    ASSERT_TRUE(BOM::VprepareBOMTempDocument({}, {}, {}));
    EXPECT_FALSE(link.isSymbolicLink());
    EXPECT_TRUE(link.getChildFile("xl/workbook.xml").existsAsFile());
    EXPECT_TRUE(outside.getChildFile("keep.txt").existsAsFile());
    EXPECT_EQ(outside.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(VMSExcelDocWriterTest, EachExportStartsFromAFreshTemplate)
{
    VLogCapture log;
    EXPECT_FALSE(Writer::VprepareTempDocument("NoSuch_xlsx", "NoSuch_temp"));
    EXPECT_TRUE(log.Vcontains("VMSExcelDocWriter::VprepareTempDocument: Error unzip resource: NoSuch_xlsx"))
        << log.Vtext();

    // Files an earlier export left in the temporary folder never reach the next workbook, and the table starts over.
    ASSERT_TRUE(BOM::VprepareBOMTempDocument("First", {}, {}));
    BOM::VaddEquipmentRow("1", "Old", " ", " ", "None", " ");
    ASSERT_TRUE(bomFolder(dataFolder()).getChildFile("xl/stale.xml").replaceWithText("<stale/>"));
    ASSERT_TRUE(BOM::VprepareBOMTempDocument("Second", {}, {}));
    EXPECT_EQ(Writer::VgetUniqueCount(), 19);
    EXPECT_EQ(Writer::VgetReferenceCount(), 19);
    const auto workbook = target("Fresh.xlsx");
    ASSERT_TRUE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));
    juce::ZipFile archive(workbook);
    EXPECT_LT(archive.getIndexOfFileName("xl/stale.xml"), 0);
    EXPECT_GE(archive.getIndexOfFileName("xl/media/image1.png"), 0);
    EXPECT_GE(archive.getIndexOfFileName("[Content_Types].xml"), 0);
    EXPECT_EQ(vsharedStringEntries(vreadWorkbookPart(workbook, "xl/sharedStrings.xml"))[15], vplainEntry("Second"));
    EXPECT_FALSE(vreadWorkbookPart(workbook, "xl/worksheets/sheet1.xml").contains("<row r=\"8\""));
    for (int index = 0; index < archive.getNumEntries(); ++index)
        EXPECT_FALSE(archive.getEntry(index)->filename.contains("temp_")) << archive.getEntry(index)->filename;
}

TEST_F(VMSExcelDocWriterTest, DamagedSheetsAreRefused)
{
    struct Case
    {
        const char* content;
        Writer::VSpliceResult result;
    };
    const Case cases[] {
        { "<worksheet><dimension ref=\"A1:F7\"/><sheetViews/><sheetData></sheetData></worksheet>",
          Writer::VSpliceResult::missingSheetData },
        { "<worksheet><dimension ref=\"A1:E7\"/><sheetViews></sheetViews><sheetData></sheetData></worksheet>",
          Writer::VSpliceResult::missingDimension },
        { "<worksheet><sheetData></sheetData><dimension ref=\"A1:F7\"/><sheetViews></sheetViews></worksheet>",
          Writer::VSpliceResult::missingSheetData },
        { "<worksheet><dimension ref=\"A1:F7\"/><sheetViews></sheetViews><sheetData></worksheet>",
          Writer::VSpliceResult::missingSheetData },
        { "<worksheet><dimension ref=\"A1:F7\"/><sheetViews></sheetViews><sheetData></sheetData></worksheet>",
          Writer::VSpliceResult::ok },
    };
    const auto sheet = target("sheet.xml");
    VMSExcelSheetSplice splice;
    EXPECT_EQ(Writer::VspliceSheet(target("missing.xml"), 'F', splice), Writer::VSpliceResult::missingFile);
    for (const auto& testCase : cases)
    {
        ASSERT_TRUE(sheet.replaceWithText(testCase.content));
        EXPECT_EQ(Writer::VspliceSheet(sheet, 'F', splice), testCase.result) << testCase.content;
    }
    EXPECT_EQ(splice.head, "<worksheet>");
    EXPECT_EQ(splice.middle, "<sheetViews></sheetViews><sheetData>");
    EXPECT_EQ(splice.tail, "</sheetData></worksheet>");
}

TEST_F(VMSExcelDocWriterTest, ControlElementRowsAreFifteenTextCells)
{
    ASSERT_TRUE(Elements::Vprepare3rdPartyTempDocument("Hall", "ACME", "Ann"));
    Elements::VaddControlElementRow("DSP-1", "1", "Mixer", "N/A", "N/A", "Gain", "MainGain", "Number",
                                    "Read and Write", "10.0dB", "-80.0dB", "100", "-800", "No", "Yes");
    Elements::VaddControlElementRow(" ", "2", " ", "1", "3", "Mute", "MainMute", "Boolean", "Read Only", "On",
                                    "Off", "1", "0", "Yes", "No");
    const auto workbook = target("Elements.xlsx");
    ASSERT_TRUE(Elements::Vgenerate3rdPartyExcelFile(workbook.getFullPathName()));

    const auto sheet = vreadWorkbookPart(workbook, "xl/worksheets/sheet1.xml");
    const auto entries = vsharedStringEntries(vreadWorkbookPart(workbook, "xl/sharedStrings.xml"));
    EXPECT_TRUE(sheet.contains("<dimension ref=\"A1:O9\"/>"));
    EXPECT_TRUE(sheet.contains("<row r=\"9\" spans=\"1:15\" x14ac:dyDescent=\"0.45\">"));
    for (const int row : { 8, 9 })
    {
        const auto cells = vrowCells(sheet, row);
        ASSERT_EQ(cells.size(), 15u);
        for (const auto& [reference, cell] : cells)
            EXPECT_EQ(cell.first, "s") << reference << ": numbers are written as texts";
    }
    auto row8 = vrowCells(sheet, 8);
    EXPECT_EQ(entries[row8["D8"].second.getIntValue()], vplainEntry("N/A"));
    EXPECT_EQ(entries[row8["M8"].second.getIntValue()], vplainEntry("-800"));
    auto row9 = vrowCells(sheet, 9);
    EXPECT_EQ(row9["A9"].second, row9["C9"].second);
    EXPECT_EQ(entries[row9["A9"].second.getIntValue()], vpreservedEntry(" "));
    EXPECT_EQ(entries[2], vplainEntry("Hall"));
}

TEST_F(VMSExcelDocWriterTest, HeadingsFollowTheConsoleLanguageAtTheSameIndexes)
{
    vsetTextLanguage(1);
    ASSERT_TRUE(BOM::VprepareBOMTempDocument({}, {}, {}));
    const auto workbook = target("Chinese.xlsx");
    ASSERT_TRUE(BOM::VgenerateBOMExcelFile(workbook.getFullPathName()));
    const auto entries = vsharedStringEntries(vreadWorkbookPart(workbook, "xl/sharedStrings.xml"));
    ASSERT_EQ(entries.size(), 19);
    EXPECT_EQ(entries[0], vplainEntry(Writer::VescapeText(vgetText(566))));
    EXPECT_NE(vgetText(566), "Equipment List");
    EXPECT_EQ(entries[12], vplainEntry(Writer::VescapeText(vgetText(559))));
    EXPECT_EQ(entries[15], vpreservedEntry(" "));
    EXPECT_EQ(entries[18], vpreservedEntry("   "));
}
