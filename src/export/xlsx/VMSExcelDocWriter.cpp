#include "export/xlsx/VMSExcelDocWriter.h"

#include "core/log/VDebugLog.h"
#include "core/resources/VNamedResource.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VFileHelpers.h"
#include "core/util/VSafeFileSave.h"

#include <unordered_map>
#include <vector>

namespace
{
// The namespace of every SpreadsheetML shared-strings part.
constexpr const char* spreadsheetNamespace = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// The process-wide shared-string table of the export that runs.
struct VSharedStringTable
{
    std::vector<juce::String> texts;
    std::unordered_map<juce::String, int32_t> indexes;
    int32_t referenceCount = 0;

    void reset()
    {
        texts.clear();
        indexes.clear();
        referenceCount = 0;
    }
};

VSharedStringTable& sharedStrings()
{
    static VSharedStringTable table;
    return table;
}

bool writeUTF8(juce::OutputStream& stream, const juce::String& text)
{
    const auto bytes = text.getNumBytesAsUTF8();
    return bytes == 0 || stream.write(text.toRawUTF8(), bytes);
}

bool isHexDigit(juce::juce_wchar c) noexcept
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Characters XML 1.0 carries as they are. CR is one of them, but a reader turns it into LF.
bool isPlainXmlCharacter(juce::juce_wchar c) noexcept
{
    return c == 0x09 || c == 0x0A || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

bool isXmlBlank(juce::juce_wchar c) noexcept
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Whether a reader could drop or fold white space of the text unless it is marked to be kept.
bool needsPreserve(const juce::String& text)
{
    if (text.isEmpty())
        return false;
    return isXmlBlank(text[0]) || isXmlBlank(text.getLastCharacter()) || text.contains("  ")
           || text.containsAnyOf("\t\n\r");
}

juce::String hexEscape(juce::juce_wchar c)
{
    return "_x" + juce::String::toHexString(static_cast<int>(c)).toUpperCase().paddedLeft('0', 4) + "_";
}

juce::String cellReference(int columnIndex, int32_t row)
{
    // The sheets have at most 15 columns, so one letter names each.
    return juce::String::charToString(static_cast<juce::juce_wchar>('A' + columnIndex)) + juce::String(row);
}
} // namespace

bool VMSExcelDocWriter::VprepareTempDocument(const juce::String& templateName, const juce::String& tempFolderName)
{
    sharedStrings().reset();

    const auto folder = VgetTempFolder(tempFolderName);
    if (folder == juce::File())
    {
        VDEBUG_LOG(error, "VMSExcelDocWriter::VprepareTempDocument: no temporary folder for: " + tempFolderName);
        return false;
    }
    // Only a folder that lies in the data folder is ever removed (VgetTempFolder sees to that); a link there is
    // removed as a link, never followed.
    if (folder.exists() || folder.isSymbolicLink())
        folder.deleteRecursively(false);
    vcreateFolder(folder);

    int32_t size = 0;
    const char* bytes = vgetNamedResource(templateName.toRawUTF8(), size);
    if (bytes == nullptr || size <= 0 || ! vunzipToFolder(bytes, static_cast<size_t>(size), folder))
    {
        VDEBUG_LOG(error, "VMSExcelDocWriter::VprepareTempDocument: Error unzip resource: " + templateName);
        return false;
    }
    return true;
}

int32_t VMSExcelDocWriter::VgetSharedStringIndex(const juce::String& text)
{
    auto& table = sharedStrings();
    ++table.referenceCount;
    if (const auto found = table.indexes.find(text); found != table.indexes.end())
        return found->second;
    const auto index = static_cast<int32_t>(table.texts.size());
    table.texts.push_back(text);
    table.indexes.emplace(text, index);
    return index;
}

int32_t VMSExcelDocWriter::VreserveSharedString(const juce::String& text)
{
    auto& table = sharedStrings();
    ++table.referenceCount;
    const auto index = static_cast<int32_t>(table.texts.size());
    table.texts.push_back(text);
    table.indexes.emplace(text, index); // keeps an earlier entry of the same text
    return index;
}

bool VMSExcelDocWriter::VwriteSharedStrings(juce::OutputStream& stream)
{
    const auto& table = sharedStrings();
    if (! writeUTF8(stream, juce::String("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"")
                                + spreadsheetNamespace + "\" count=\"" + juce::String(table.referenceCount)
                                + "\" uniqueCount=\"" + juce::String(static_cast<int64_t>(table.texts.size()))
                                + "\">"))
        return false;

    for (const auto& text : table.texts)
    {
        const auto opening = needsPreserve(text) ? "<si><t xml:space=\"preserve\">" : "<si><t>";
        if (! writeUTF8(stream, opening + VescapeText(text) + "</t></si>"))
            return false;
    }
    return writeUTF8(stream, "</sst>");
}

bool VMSExcelDocWriter::VgenerateExcelFile(const juce::String& targetPath, const juce::String& tempFolderName,
                                           const VExportCancelFlag* cancelled)
{
    const auto folder = VgetTempFolder(tempFolderName);
    if (folder == juce::File() || ! folder.isDirectory())
    {
        VDEBUG_LOG(error, "VMSExcelDocWriter::VgenerateExcelFile: directory does not exists: " + tempFolderName);
        return false;
    }
    if (! juce::File::isAbsolutePath(targetPath))
    {
        VDEBUG_LOG(error, "VMSExcelDocWriter::VgenerateExcelFile: not an absolute path: " + targetPath);
        return false;
    }
    // The archive is written beside the target and renamed over it: the old file stays until the new one is
    // complete.
    if (! vzipFolder(juce::File(targetPath), folder, cancelled))
    {
        VDEBUG_LOG(error, "VMSExcelDocWriter::VgenerateExcelFile: cannot write: " + targetPath);
        return false;
    }
    return true;
}

juce::File VMSExcelDocWriter::VgetTempFolder(const juce::String& tempFolderName)
{
    const auto& dataFolderPath = VSystemSettings::getInstance().VgetDataFolder();
    if (dataFolderPath.isEmpty() || ! juce::File::isAbsolutePath(dataFolderPath))
        return {};
    if (tempFolderName.isEmpty() || tempFolderName == "." || tempFolderName == ".."
        || tempFolderName.containsAnyOf("/\\") || tempFolderName.containsChar(0))
        return {};
    const juce::File dataFolder(dataFolderPath);
    const auto folder = dataFolder.getChildFile(tempFolderName);
    if (! folder.isAChildOf(dataFolder))
        return {};
    return folder;
}

VMSExcelDocWriter::VSpliceResult VMSExcelDocWriter::VspliceSheet(const juce::File& sheetFile,
                                                                 juce::juce_wchar lastColumn,
                                                                 VMSExcelSheetSplice& splice)
{
    splice = {};
    if (! sheetFile.existsAsFile())
        return VSpliceResult::missingFile;

    const auto text = sheetFile.loadFileAsString();
    const auto marker = "<dimension ref=\"A1:" + juce::String::charToString(lastColumn);
    const int dimension = text.indexOf(marker);
    if (dimension < 0)
        return VSpliceResult::missingDimension;

    const int views = text.indexOf(dimension, "<sheetViews>");
    const int dataEnd = views < 0 ? -1 : text.indexOf(views, "</sheetData>");
    if (views < 0 || dataEnd < 0)
        return VSpliceResult::missingSheetData;

    splice.head = text.substring(0, dimension);
    splice.middle = text.substring(views, dataEnd);
    splice.tail = text.substring(dataEnd);
    return VSpliceResult::ok;
}

void VMSExcelDocWriter::VaddTextRow(VMSExcelSheetSplice& splice, const juce::StringArray& texts)
{
    const int32_t row = ++splice.rowCounter + 7;
    juce::String xml;
    xml.preallocateBytes(static_cast<size_t>(64 + 32 * texts.size()));
    xml << "<row r=\"" << row << "\" spans=\"1:" << texts.size() << "\" x14ac:dyDescent=\"0.45\">";
    for (int column = 0; column < texts.size(); ++column)
        xml << "<c r=\"" << cellReference(column, row) << "\" t=\"s\"><v>" << VgetSharedStringIndex(texts[column])
            << "</v></c>";
    xml << "</row>";
    splice.rows.add(xml);
}

void VMSExcelDocWriter::VaddNumberFirstRow(VMSExcelSheetSplice& splice, int64_t number, const juce::StringArray& texts)
{
    const int32_t row = ++splice.rowCounter + 7;
    juce::String xml;
    xml.preallocateBytes(static_cast<size_t>(64 + 32 * texts.size()));
    xml << "<row r=\"" << row << "\" spans=\"1:" << (texts.size() + 1) << "\" x14ac:dyDescent=\"0.45\">";
    xml << "<c r=\"" << cellReference(0, row) << "\"><v>" << juce::String(number) << "</v></c>";
    for (int column = 0; column < texts.size(); ++column)
        xml << "<c r=\"" << cellReference(column + 1, row) << "\" t=\"s\"><v>"
            << VgetSharedStringIndex(texts[column]) << "</v></c>";
    xml << "</row>";
    splice.rows.add(xml);
}

bool VMSExcelDocWriter::VwriteSplicedSheet(juce::OutputStream& stream, const VMSExcelSheetSplice& splice,
                                           juce::juce_wchar lastColumn)
{
    if (! writeUTF8(stream, splice.head)
        || ! writeUTF8(stream, "<dimension ref=\"A1:" + juce::String::charToString(lastColumn)
                                   + juce::String(splice.rowCounter + 7) + "\"/>")
        || ! writeUTF8(stream, splice.middle))
        return false;
    for (const auto& row : splice.rows)
        if (! writeUTF8(stream, row))
            return false;
    return writeUTF8(stream, splice.tail);
}

bool VMSExcelDocWriter::VwritePart(const juce::File& partFile,
                                   const std::function<bool(juce::OutputStream&)>& writeContent)
{
    return vsaveFileSafely(partFile, partFile.getFileName(),
                           [&](juce::OutputStream& stream) { return writeContent(stream); });
}

juce::String VMSExcelDocWriter::VescapeText(const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8() + 8);
    auto position = text.getCharPointer();
    while (! position.isEmpty())
    {
        const auto c = position.getAndAdvance();
        if (c == '&')
            escaped << "&amp;";
        else if (c == '<')
            escaped << "&lt;";
        else if (c == '>')
            escaped << "&gt;";
        else if (c == '_' && *position == 'x')
        {
            // "_x" + four hex digits + "_" would be read as an escape: its underscore is escaped itself.
            auto ahead = position + 1;
            bool looksEscaped = true;
            for (int digit = 0; digit < 4 && looksEscaped; ++digit)
                looksEscaped = isHexDigit(ahead.getAndAdvance());
            looksEscaped = looksEscaped && *ahead == '_';
            escaped << (looksEscaped ? "_x005F_" : "_");
        }
        else if (c == 0x0D || ! isPlainXmlCharacter(c))
            escaped << hexEscape(c);
        else
            escaped += c;
    }
    return escaped;
}

int32_t VMSExcelDocWriter::VgetReferenceCount() noexcept
{
    return sharedStrings().referenceCount;
}

int32_t VMSExcelDocWriter::VgetUniqueCount() noexcept
{
    return static_cast<int32_t>(sharedStrings().texts.size());
}

bool VMSExcelDocWriter::VfinishWorkbook(const juce::String& caller, const juce::String& targetPath,
                                        const juce::String& tempFolderName, const std::vector<VSheetPart>& sheets,
                                        const VExportCancelFlag* cancelled)
{
    const auto folder = VgetTempFolder(tempFolderName);
    if (folder == juce::File() || ! folder.isDirectory())
    {
        VDEBUG_LOG(error, caller + ": directory does not exists: " + tempFolderName);
        return false;
    }
    if (! VwritePart(folder.getChildFile("xl/sharedStrings.xml"),
                     [](juce::OutputStream& stream) { return VwriteSharedStrings(stream); }))
    {
        VDEBUG_LOG(error, caller + ": cannot create share string file");
        return false;
    }
    for (const auto& sheet : sheets)
        if (! VwritePart(folder.getChildFile(sheet.partPath), sheet.writeContent))
        {
            VDEBUG_LOG(error, caller + ": cannot create " + juce::String(sheet.partPath));
            return false;
        }
    if (! VgenerateExcelFile(targetPath, tempFolderName, cancelled))
        return false;
    // The parts are in the workbook now; a failed write keeps them for another try.
    folder.deleteRecursively(false);
    return true;
}
