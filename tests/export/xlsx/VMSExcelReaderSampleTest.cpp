#include "export/xlsx/VMSExcel3rdPartyDocWriter.h"
#include "export/xlsx/VMSExcelBOMDocWriter.h"

#include "VMSExcelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>

// Writes the sample workbooks that VMSExcelReaderCheck.py reads back with openpyxl and LibreOffice, each with a
// description (the same name + ".json") of every sheet as a reader must find it: its name, its dimension and
// its rows from row 1, each cell a text, a number or null.

namespace
{
juce::var cellsOf(std::initializer_list<juce::var> cells)
{
    juce::Array<juce::var> row;
    for (const auto& cell : cells)
        row.add(cell);
    return row;
}

juce::var rowOf(const juce::StringArray& texts)
{
    juce::Array<juce::var> row;
    for (const auto& text : texts)
        row.add(text);
    return row;
}

// Rows 1 to 7 of a template as a reader shows them: header values in column B, rows 4 and 6 empty.
juce::Array<juce::var> templateRows(const juce::String& project, const juce::String& company,
                                    const juce::String& author, const juce::String& title,
                                    const juce::StringArray& headings)
{
    const juce::var none;
    return { cellsOf({ "Company :", company }), cellsOf({ "Project: ", project }), cellsOf({ "Author :", author }),
             cellsOf({}), cellsOf({ title }), cellsOf({}), rowOf(headings) };
}

juce::var sheetOf(const juce::String& name, const juce::String& dimension, const juce::Array<juce::var>& rows)
{
    auto* sheet = new juce::DynamicObject();
    sheet->setProperty("name", name);
    sheet->setProperty("dimension", dimension);
    sheet->setProperty("rows", rows);
    return sheet;
}

void describe(const juce::File& workbook, const juce::Array<juce::var>& sheets)
{
    ASSERT_TRUE(workbook.withFileExtension("xlsx.json").replaceWithText(juce::JSON::toString(juce::var(sheets))));
}
} // namespace

class VMSExcelReaderSample : public VMSExcelTest
{
};

TEST_F(VMSExcelReaderSample, WritesWorkbooksForTheReaderCheck)
{
    const auto* requested = std::getenv("TENORO_XLSX_SAMPLE_FOLDER");
    if (requested == nullptr)
        GTEST_SKIP() << "run by VMSExcelReaderCheck.py";
    const juce::File folder(juce::String::fromUTF8(requested));

    // Texts a writer easily gets wrong: markup characters, quotes, control characters, CR, a literal escape,
    // leading and trailing blanks, Chinese and a character beyond the basic plane.
    const juce::String project = "Hall & <Main>";
    const juce::String company = "  ACME  ";
    const juce::String author = juce::CharPointer_UTF8("\xe4\xbd\x9c\xe8\x80\x85 Zhang");
    const juce::String control = "start" + juce::String::charToString(1) + "end";
    const juce::String lines = "first\r\nsecond";
    const juce::String escapeLike = "_x0041_ stays";
    const juce::String music = juce::CharPointer_UTF8("Note \xf0\x9f\x8e\xb5");

    ASSERT_TRUE(VMSExcelBOMDocWriter::VprepareBOMTempDocument(project, company, author));
    const juce::StringArray equipment[] {
        { "1", "Mixer \"Pro\"", "A&B", "M<1>", "Input 1 (Mic)", "Cable 1" },
        { " ", " ", " ", " ", "Input 2 (Line)", "Cable 2" },
        { "2", "  Speaker", escapeLike, music, "None", " " },
    };
    for (const auto& row : equipment)
        VMSExcelBOMDocWriter::VaddEquipmentRow(row[0], row[1], row[2], row[3], row[4], row[5]);
    VMSExcelBOMDocWriter::VaddCableRow(1, "XLR", "C-1", "10 m", control);
    VMSExcelBOMDocWriter::VaddCableRow(2, "Cat5e", "C-2", "2.5 m", lines);
    const auto bom = folder.getChildFile("BOM.xlsx");
    ASSERT_TRUE(VMSExcelBOMDocWriter::VgenerateBOMExcelFile(bom.getFullPathName()));

    auto equipmentRows = templateRows(project, company, author, "Equipment List",
                                      { "Items", "Device Name", "Manufacturer", "Model/Part", "Input Connections",
                                        "Related Cable Item" });
    for (const auto& row : equipment)
        equipmentRows.add(rowOf(row));
    auto cableRows = templateRows(project, company, author, "Cable List",
                                  { "Cable #", "Wire Type", "Cable ID", "Cable Length", "Description" });
    cableRows.add(cellsOf({ 1, "XLR", "C-1", "10 m", control }));
    cableRows.add(cellsOf({ 2, "Cat5e", "C-2", "2.5 m", lines }));
    describe(bom, { sheetOf("Equipment List", "A1:F10", equipmentRows), sheetOf("Cable List", "A1:E9", cableRows) });

    ASSERT_TRUE(VMSExcel3rdPartyDocWriter::Vprepare3rdPartyTempDocument({}, {}, {}));
    const juce::StringArray elements[] {
        { "DSP-1", "1", "Mixer", "N/A", "N/A", "Gain", "Main<Gain>", "Number", "Read and Write", "10.0dB", "-80.0dB",
          "100", "-800", "No", "Yes" },
        { " ", "2", " ", "1", "3", "Mute", "Main&Mute", "Boolean", "Read Only", "On", "Off", "1", "0", "Yes", "No" },
    };
    for (const auto& e : elements)
        VMSExcel3rdPartyDocWriter::VaddControlElementRow(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8], e[9],
                                                         e[10], e[11], e[12], e[13], e[14]);
    const auto list = folder.getChildFile("Elements.xlsx");
    ASSERT_TRUE(VMSExcel3rdPartyDocWriter::Vgenerate3rdPartyExcelFile(list.getFullPathName()));
    auto elementRows = templateRows(" ", "  ", "   ", "Control Element List:",
                                    { "Device Name", "Items", "Module", "In Ch.", "Ch./Band", "Parameter",
                                      "Control Name", "Data Type", "Capability", "Control Max", "Control Min",
                                      "Max (Raw)", "Min (Raw)", "Support Toggle", "Support Increment" });
    for (const auto& e : elements)
        elementRows.add(rowOf(e));
    describe(list, { sheetOf("Control Elements", "A1:O9", elementRows) });
}
