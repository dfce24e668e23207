#pragma once

#include "export/xlsx/VMSExcelDocWriter.h"

#include <juce_core/juce_core.h>

#include <cstdint>

/** Writes a project's bill of materials as a workbook with the sheets "Equipment List" (six columns, one row per
    device or system component and per further input connection) and "Cable List" (five columns, one row per
    cable), from the embedded template "BOM_Excel_xlsx". The bill-of-materials dialog drives it: prepare, one
    VaddEquipmentRow and VaddCableRow per record, then VgenerateBOMExcelFile with the chosen file.

    Not instantiated; process-wide state (the two sheet splices). Message thread, except the row additions and the
    generate step, which an export may run on its worker once the template is prepared; one export at a time. */
class VMSExcelBOMDocWriter
{
public:
    /** Unzips the template into "BOM_Excel_temp" in the data folder, splices both sheets and indexes the
        template rows' texts (localised headings, the project name, company and author; an empty one as one,
        two or three blanks) at their fixed indexes 0 to 18. */
    static bool VprepareBOMTempDocument(const juce::String& projectName, const juce::String& companyName,
                                        const juce::String& author);

    /** Adds an equipment row: Items, Device Name, Manufacturer, Model/Part, Input Connections, Related Cable
        Item, all text cells. */
    static bool VaddEquipmentRow(const juce::String& a, const juce::String& b, const juce::String& c,
                                 const juce::String& d, const juce::String& e, const juce::String& f);

    /** Adds a cable row: the cable number as a number cell, then Wire Type, Cable ID, Cable Length and
        Description as text cells. */
    static bool VaddCableRow(int32_t number, const juce::String& b, const juce::String& c, const juce::String& d,
                             const juce::String& e);

    /** Write the spliced sheets (last columns F and E). */
    static bool VwriteEquipmentSheet(juce::OutputStream& stream);
    static bool VwriteCableSheet(juce::OutputStream& stream);

    /** Writes the shared strings and both sheets into the temporary folder and zips it into the target. False
        when anything failed or the export was cancelled (when a flag is given); an existing target is then kept
        as it was. */
    static bool VgenerateBOMExcelFile(const juce::String& targetPath, const VExportCancelFlag* cancelled = nullptr);

    static constexpr const char* templateName = "BOM_Excel_xlsx";
    static constexpr const char* tempFolderName = "BOM_Excel_temp";

private:
    VMSExcelBOMDocWriter() = delete;
};
