#pragma once

#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"
#include "support/VTestConfigHome.h"
#include "support/VTestFileSupport.h"
#include "support/VTestXml.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** One entry of a written workbook as text; empty when the archive or the entry is missing. */
inline juce::String vreadWorkbookPart(const juce::File& workbook, const juce::String& partName)
{
    juce::ZipFile archive(workbook);
    const int index = archive.getIndexOfFileName(partName);
    if (index < 0)
        return {};
    std::unique_ptr<juce::InputStream> stream(archive.createStreamForEntry(index));
    return stream == nullptr ? juce::String() : stream->readEntireStreamAsString();
}

/** The entries of a shared-string part in index order, each as written between <si> and </si> (the parser
    would drop the blank-only ones that matter here). */
inline juce::StringArray vsharedStringEntries(const juce::String& part)
{
    juce::StringArray entries;
    for (int start = part.indexOf("<si>"); start >= 0; start = part.indexOf(start + 1, "<si>"))
    {
        const int end = part.indexOf(start, "</si>");
        if (end < 0)
            break;
        entries.add(part.substring(start + 4, end));
    }
    return entries;
}

/** How a text of the table is written: <t>, or <t xml:space="preserve"> when the text has blanks a reader
    could drop. */
inline juce::String vplainEntry(const juce::String& escapedText)
{
    return "<t>" + escapedText + "</t>";
}
inline juce::String vpreservedEntry(const juce::String& escapedText)
{
    return "<t xml:space=\"preserve\">" + escapedText + "</t>";
}

/** The cells of one row of a worksheet part: reference → (t attribute, value text). */
inline std::map<juce::String, std::pair<juce::String, juce::String>> vrowCells(const juce::String& sheetPart,
                                                                               int rowNumber)
{
    std::map<juce::String, std::pair<juce::String, juce::String>> cells;
    auto root = vparseElement(sheetPart);
    if (root == nullptr)
        return cells;
    if (auto* data = root->getChildByName("sheetData"))
        for (auto* row : data->getChildWithTagNameIterator("row"))
            if (row->getIntAttribute("r") == rowNumber)
                for (auto* cell : row->getChildWithTagNameIterator("c"))
                    cells[cell->getStringAttribute("r")] = { cell->getStringAttribute("t"),
                                                             cell->getChildElementAllSubText("v", {}) };
    return cells;
}

/** A private data folder for the exports and a folder for the workbooks they write; English texts. */
class VMSExcelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        auto& settings = VSystemSettings::getInstance();
        settings.VinitDefaults();
        settings.VinitSettings();
        ASSERT_EQ(juce::File(settings.VgetDataFolder()), configHome.getDataFolder());
        ASSERT_TRUE(output.VwasCreated());
    }

    void TearDown() override { vsetTextLanguage(0); }

    juce::File dataFolder() const { return configHome.getDataFolder(); }
    juce::File target(const juce::String& name) const { return output.VgetFolder().getChildFile(name); }

    VTestConfigHome configHome;
    VScopedTemporaryFolder output { "tenoro-xlsx-test-" };
};
