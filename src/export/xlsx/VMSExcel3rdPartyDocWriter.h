#pragma once

#include "export/xlsx/VMSExcelDocWriter.h"

#include <juce_core/juce_core.h>

/** Writes the project's 3rd-party control elements as a workbook with one sheet, "Control Elements", of 15
    columns (device name to increment support), from the embedded template "ThirdParty_Excel_xlsx". The control
    elements manager drives it: prepare, one VaddControlElementRow per element, then Vgenerate3rdPartyExcelFile
    with the chosen file.

    Not instantiated; process-wide state (the sheet splice). Message thread, except the generate step, which an
    export may run on its worker once the rows are added; one export at a time. */
class VMSExcel3rdPartyDocWriter
{
public:
    /** Unzips the template into "ThirdParty_Excel_temp" in the data folder, splices the sheet and indexes the
        template rows' texts at their fixed indexes 0 to 21 (an empty project name, company or author as one,
        two or three blanks). */
    static bool Vprepare3rdPartyTempDocument(const juce::String& projectName, const juce::String& companyName,
                                             const juce::String& author);

    /** Adds one row of fifteen text cells, columns A to O. */
    static bool VaddControlElementRow(const juce::String& a, const juce::String& b, const juce::String& c,
                                      const juce::String& d, const juce::String& e, const juce::String& f,
                                      const juce::String& g, const juce::String& h, const juce::String& i,
                                      const juce::String& j, const juce::String& k, const juce::String& l,
                                      const juce::String& m, const juce::String& n, const juce::String& o);

    /** Writes the spliced sheet (last column O). */
    static bool VwriteControlElementSheet(juce::OutputStream& stream);

    /** Writes the shared strings and the sheet into the temporary folder and zips it into the target. False
        when anything failed or the export was cancelled (when a flag is given); an existing target is then kept
        as it was. */
    static bool Vgenerate3rdPartyExcelFile(const juce::String& targetPath, const VExportCancelFlag* cancelled = nullptr);

    static constexpr const char* templateName = "ThirdParty_Excel_xlsx";
    static constexpr const char* tempFolderName = "ThirdParty_Excel_temp";

private:
    VMSExcel3rdPartyDocWriter() = delete;
};
