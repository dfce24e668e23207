#pragma once

#include "core/util/VCancellableOutputStream.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <functional>
#include <vector>

/** One worksheet that a workbook writer rewrites: the template sheet cut around its dimension element and its
    rows, and the data rows added since the writer's prepare step. The head runs up to the dimension element,
    the middle from <sheetViews> up to </sheetData> (the template's own rows included), the tail from
    </sheetData> to the end. */
struct VMSExcelSheetSplice
{
    juce::String head;
    juce::String middle;
    juce::String tail;
    juce::StringArray rows;
    int32_t rowCounter = 0;
};

/** The common machinery of the console's spreadsheet exports (the bill of materials and the 3rd-party control
    element list). An export starts from a template workbook embedded in the program: it is unzipped into a
    temporary folder inside the data folder, the worksheets and the shared-string table are rewritten as text,
    and the folder is zipped into the file the user chose.

    Calling order of an export: the workbook writer's prepare step (VprepareTempDocument, then its sheet splices
    and the template's own texts), one add-row call per data row, then its generate step (the shared-string part
    and the worksheets written into the folder, then VgenerateExcelFile).

    Texts are written so that a spreadsheet program shows them exactly as given: "&", "<" and ">" as XML
    escapes, characters XML cannot carry (control characters, CR) as "_xHHHH_", a literal "_xHHHH_" with its
    underscore escaped, and leading or trailing blanks kept with xml:space="preserve". The workbook is written
    through the one safe save (beside the target, then renamed over it), so a failed or cancelled export leaves
    an existing file as it was.

    Not instantiated: the operations are static and the state (the shared-string table) is process-wide.
    Message thread, except the generate step, which an export may run on its worker once the rows are added;
    one export at a time. */
class VMSExcelDocWriter
{
public:
    /** Resets the shared-string table, recreates the temporary folder (data folder + "/" + tempFolderName) and
        unzips the embedded template resource into it. False when the data folder is unknown, the folder name
        is not a plain name, the template is missing or the unzip fails. */
    static bool VprepareTempDocument(const juce::String& templateName, const juce::String& tempFolderName);

    /** The shared-string index of a text, adding it when new. Texts are compared exactly. Every call counts as
        one reference. */
    static int32_t VgetSharedStringIndex(const juce::String& text);

    /** Adds a text as a new entry even when an equal text is in the table already, and returns its index: the
        template rows' texts keep their fixed indexes whatever a project's values or a language's headings are.
        Later look-ups of the text find its first entry. */
    static int32_t VreserveSharedString(const juce::String& text);

    /** Writes the whole shared-string part to a stream. True when every write succeeded. */
    static bool VwriteSharedStrings(juce::OutputStream& stream);

    /** Zips the temporary folder into the target file (level 9, paths relative to the folder). False when the
        folder is missing, the file could not be written or the export was cancelled meanwhile (when a flag is
        given); the old target is then kept. */
    static bool VgenerateExcelFile(const juce::String& targetPath, const juce::String& tempFolderName,
                                   const VExportCancelFlag* cancelled = nullptr);

    // --- used by the workbook writers -------------------------------------------------------------------

    /** The temporary folder of an export: the data folder's child of that name; the empty file when the data
        folder is unknown or the name is not a plain file name. */
    static juce::File VgetTempFolder(const juce::String& tempFolderName);

    /** What splitting a template sheet found. */
    enum class VSpliceResult
    {
        ok,
        missingFile,
        missingDimension,
        missingSheetData
    };

    /** Loads the sheet file and cuts it at the dimension marker `<dimension ref="A1:` + lastColumn, <sheetViews>
        and </sheetData>; empties the splice's rows. */
    static VSpliceResult VspliceSheet(const juce::File& sheetFile, juce::juce_wchar lastColumn,
                                      VMSExcelSheetSplice& splice);

    /** Adds a data row of shared-string cells, one per text, from column A on. */
    static void VaddTextRow(VMSExcelSheetSplice& splice, const juce::StringArray& texts);

    /** Adds a data row whose column A is a number cell and whose further columns are shared-string cells. */
    static void VaddNumberFirstRow(VMSExcelSheetSplice& splice, int64_t number, const juce::StringArray& texts);

    /** Writes the spliced sheet: head, the dimension A1:<lastColumn><rows + 7>, middle, the rows, tail. */
    static bool VwriteSplicedSheet(juce::OutputStream& stream, const VMSExcelSheetSplice& splice,
                                   juce::juce_wchar lastColumn);

    /** Writes one part file of the temporary folder through the safe save. */
    static bool VwritePart(const juce::File& partFile, const std::function<bool(juce::OutputStream&)>& writeContent);

    /** One sheet of a workbook: its part in the temporary folder and what writes it. */
    struct VSheetPart
    {
        const char* partPath;
        std::function<bool(juce::OutputStream&)> writeContent;
    };

    /** The end of an export: the shared strings and the sheets written into the temporary folder, which is then
        zipped into the target. False, with the failure logged under `caller`, when any of it fails or the export
        is cancelled before the workbook is in place. */
    static bool VfinishWorkbook(const juce::String& caller, const juce::String& targetPath,
                                const juce::String& tempFolderName, const std::vector<VSheetPart>& sheets,
                                const VExportCancelFlag* cancelled = nullptr);

    /** The text as the content of a <t> element: XML escapes, _xHHHH_ escapes, nothing else. */
    static juce::String VescapeText(const juce::String& text);

    /** The number of references and of distinct entries since the last reset. */
    static int32_t VgetReferenceCount() noexcept;
    static int32_t VgetUniqueCount() noexcept;

private:
    VMSExcelDocWriter() = delete;
};
