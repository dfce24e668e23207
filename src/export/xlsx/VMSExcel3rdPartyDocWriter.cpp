#include "export/xlsx/VMSExcel3rdPartyDocWriter.h"

#include "core/log/VDebugLog.h"
#include "core/text/VLocalisedText.h"

namespace
{
VMSExcelSheetSplice& elementSheet()
{
    static VMSExcelSheetSplice splice;
    return splice;
}

constexpr juce::juce_wchar lastColumn = 'O';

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

bool VMSExcel3rdPartyDocWriter::Vprepare3rdPartyTempDocument(const juce::String& projectName,
                                                             const juce::String& companyName,
                                                             const juce::String& author)
{
    if (! VMSExcelDocWriter::VprepareTempDocument(templateName, tempFolderName))
        return false;

    auto& splice = elementSheet();
    splice = {};

    const auto sheet = VMSExcelDocWriter::VgetTempFolder(tempFolderName).getChildFile("xl/worksheets/sheet1.xml");
    switch (VMSExcelDocWriter::VspliceSheet(sheet, lastColumn, splice))
    {
        case VMSExcelDocWriter::VSpliceResult::ok:
            break;
        case VMSExcelDocWriter::VSpliceResult::missingFile:
            return fail("VMSExcel3rdPartyDocWriter::Vprepare3rdPartyTempDocument: Cannot locate sheet file");
        case VMSExcelDocWriter::VSpliceResult::missingDimension:
            return fail("VMSExcel3rdPartyDocWriter::Vprepare3rdPartyTempDocument: Cannot locate sheet dimension");
        case VMSExcelDocWriter::VSpliceResult::missingSheetData:
            return fail("VMSExcel3rdPartyDocWriter::Vprepare3rdPartyTempDocument: Cannot locate sheet data");
    }

    // The template rows refer to these texts by their indexes 0 to 21, reserved in this order so that a project
    // value equal to a heading cannot move the entries after it.
    VMSExcelDocWriter::VreserveSharedString(vgetText(298));
    VMSExcelDocWriter::VreserveSharedString(vgetText(569));
    VMSExcelDocWriter::VreserveSharedString(orBlanks(projectName, 1));
    VMSExcelDocWriter::VreserveSharedString(orBlanks(companyName, 2));
    VMSExcelDocWriter::VreserveSharedString(vgetText(401));
    VMSExcelDocWriter::VreserveSharedString(orBlanks(author, 3));
    for (const int32_t textID : { 564, 131, 506, 547, 548, 549, 550, 493, 494, 159, 474, 475, 495, 496, 497, 498 })
        VMSExcelDocWriter::VreserveSharedString(vgetText(textID));
    return true;
}

bool VMSExcel3rdPartyDocWriter::VaddControlElementRow(const juce::String& a, const juce::String& b,
                                                      const juce::String& c, const juce::String& d,
                                                      const juce::String& e, const juce::String& f,
                                                      const juce::String& g, const juce::String& h,
                                                      const juce::String& i, const juce::String& j,
                                                      const juce::String& k, const juce::String& l,
                                                      const juce::String& m, const juce::String& n,
                                                      const juce::String& o)
{
    VMSExcelDocWriter::VaddTextRow(elementSheet(), { a, b, c, d, e, f, g, h, i, j, k, l, m, n, o });
    return true;
}

bool VMSExcel3rdPartyDocWriter::VwriteControlElementSheet(juce::OutputStream& stream)
{
    return VMSExcelDocWriter::VwriteSplicedSheet(stream, elementSheet(), lastColumn);
}

bool VMSExcel3rdPartyDocWriter::Vgenerate3rdPartyExcelFile(const juce::String& targetPath,
                                                           const VExportCancelFlag* cancelled)
{
    return VMSExcelDocWriter::VfinishWorkbook("VMSExcel3rdPartyDocWriter::Vgenerate3rdPartyExcelFile", targetPath,
                                              tempFolderName, { { "xl/worksheets/sheet1.xml", VwriteControlElementSheet } },
                                              cancelled);
}
