#include "export/xlsx/VMSExcelBOMDocWriter.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"

#include <tuple>

namespace
{
struct VBOMSheets
{
    VMSExcelSheetSplice equipment;
    VMSExcelSheetSplice cables;
};

VBOMSheets& sheets()
{
    static VBOMSheets state;
    return state;
}

constexpr juce::juce_wchar equipmentLastColumn = 'F';
constexpr juce::juce_wchar cableLastColumn = 'E';

juce::String orBlanks(const juce::String& text, int blanks)
{
    return text.isEmpty() ? juce::String::repeatedString(" ", blanks) : text;
}

bool fail(const char* text)
{
    VDEBUG_LOG(error, juce::String(text));
    return false;
}
} // namespace

bool VMSExcelBOMDocWriter::VprepareBOMTempDocument(const juce::String& projectName, const juce::String& companyName,
                                                   const juce::String& author)
{
    if (! VMSExcelDocWriter::VprepareTempDocument(templateName, tempFolderName))
        return false;

    auto& state = sheets();
    state = {};

    const auto folder = VMSExcelDocWriter::VgetTempFolder(tempFolderName);
    const auto sheet1 = folder.getChildFile("xl/worksheets/sheet1.xml");
    const auto sheet2 = folder.getChildFile("xl/worksheets/sheet2.xml");
    if (! sheet1.existsAsFile() || ! sheet2.existsAsFile())
        return fail("VMSExcelBOMDocWriter::VprepareBOMTempDocument: Cannot locate sheet file");

    using Result = VMSExcelDocWriter::VSpliceResult;
    for (auto [file, column, splice, dimensionFailure] :
         { std::tuple { sheet1, equipmentLastColumn, &state.equipment,
                        "VMSExcelBOMDocWriter::VprepareBOMTempDocument: Cannot locate equipment dimension" },
           std::tuple { sheet2, cableLastColumn, &state.cables,
                        "VMSExcelBOMDocWriter::VprepareBOMTempDocument: Cannot locate cable dimension" } })
    {
        const auto result = VMSExcelDocWriter::VspliceSheet(file, column, *splice);
        if (result == Result::missingFile)
            return fail("VMSExcelBOMDocWriter::VprepareBOMTempDocument: Cannot locate sheet file");
        if (result == Result::missingDimension)
            return fail(dimensionFailure);
        if (result == Result::missingSheetData)
            return fail("VMSExcelBOMDocWriter::VprepareBOMTempDocument: Cannot locate sheet data");
    }

    // The template rows refer to these texts by their indexes 0 to 18; they are reserved in this order, so a
    // project value equal to a heading cannot move the entries after it.
    for (const int32_t textID : { 566, 506, 131, 111, 152, 555, 567, 568, 556, 557, 147, 558, 559, 298, 569 })
        VMSExcelDocWriter::VreserveSharedString(vgetText(textID));
    VMSExcelDocWriter::VreserveSharedString(orBlanks(projectName, 1));
    VMSExcelDocWriter::VreserveSharedString(orBlanks(companyName, 2));
    VMSExcelDocWriter::VreserveSharedString(vgetText(401));
    VMSExcelDocWriter::VreserveSharedString(orBlanks(author, 3));
    return true;
}

bool VMSExcelBOMDocWriter::VaddEquipmentRow(const juce::String& a, const juce::String& b, const juce::String& c,
                                            const juce::String& d, const juce::String& e, const juce::String& f)
{
    VMSExcelDocWriter::VaddTextRow(sheets().equipment, { a, b, c, d, e, f });
    return true;
}

bool VMSExcelBOMDocWriter::VaddCableRow(int32_t number, const juce::String& b, const juce::String& c,
                                        const juce::String& d, const juce::String& e)
{
    VMSExcelDocWriter::VaddNumberFirstRow(sheets().cables, number, { b, c, d, e });
    return true;
}

bool VMSExcelBOMDocWriter::VwriteEquipmentSheet(juce::OutputStream& stream)
{
    return VMSExcelDocWriter::VwriteSplicedSheet(stream, sheets().equipment, equipmentLastColumn);
}

bool VMSExcelBOMDocWriter::VwriteCableSheet(juce::OutputStream& stream)
{
    return VMSExcelDocWriter::VwriteSplicedSheet(stream, sheets().cables, cableLastColumn);
}

bool VMSExcelBOMDocWriter::VgenerateBOMExcelFile(const juce::String& targetPath, const VExportCancelFlag* cancelled)
{
    return VMSExcelDocWriter::VfinishWorkbook("VMSExcelBOMDocWriter::VgenerateBOMExcelFile", targetPath, tempFolderName,
                                              { { "xl/worksheets/sheet1.xml", VwriteEquipmentSheet },
                                                { "xl/worksheets/sheet2.xml", VwriteCableSheet } },
                                              cancelled);
}
