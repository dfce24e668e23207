#include "VDXFTestSupport.h"

#include <gtest/gtest.h>

#include <set>

// What the writer relies on in the five embedded section templates; a replacement template must keep it.

namespace
{
const char* const vtemplateNames[] = { "HEADER_dxf", "CLASSES_dxf", "TABLES_dxf", "BLOCKS_dxf", "OBJECTS_dxf" };

std::vector<VDXFGroup> vtemplateGroups(const char* name)
{
    return vparseGroups(VScopedDXFResources::embeddedText(name));
}

// The value that follows the variable's name in the HEADER section.
juce::String vheaderValue(const std::vector<VDXFGroup>& header, const juce::String& variable, size_t offset = 1)
{
    for (size_t index = 0; index + offset < header.size(); ++index)
        if (header[index] == VDXFGroup { 9, variable })
            return header[index + offset].value;
    return "(missing)";
}

// The groups of the table record of this type and name.
std::vector<VDXFGroup> vrecord(const std::vector<VDXFGroup>& groups, const juce::String& type, const juce::String& name)
{
    for (const auto& record : ventitiesOf(groups, type))
        if (vvaluesOf(record, 2).contains(name))
            return record;
    return {};
}
} // namespace

TEST(VDXFTemplates, SectionsStartAndEndAsTheWriterJoinsThem)
{
    for (const auto* name : vtemplateNames)
    {
        SCOPED_TRACE(name);
        const auto text = VScopedDXFResources::embeddedText(name);
        ASSERT_TRUE(text.isNotEmpty());
        EXPECT_FALSE(text.containsChar('\r'));
        EXPECT_FALSE(text.endsWithChar('\n'));
        const bool isHeader = juce::String(name) == "HEADER_dxf";
        EXPECT_EQ(text.startsWithChar('\n'), ! isHeader);
        EXPECT_EQ(text.endsWith("\n0\nENDSEC"), juce::String(name) != "OBJECTS_dxf");
        for (const auto& character : text)
            EXPECT_LT(static_cast<uint32_t>(character), 0x80u);
    }
    EXPECT_TRUE(VScopedDXFResources::embeddedText("HEADER_dxf").startsWith("0\nSECTION\n2\nHEADER\n"));
    EXPECT_TRUE(VScopedDXFResources::embeddedText("OBJECTS_dxf").startsWith("\n0\nSECTION\n2\nOBJECTS\n"));
}

TEST(VDXFTemplates, HeaderHoldsTheVariablesOfTheDrawing)
{
    const auto header = vtemplateGroups("HEADER_dxf");
    const std::pair<const char*, const char*> variables[] = {
        { "$ACADVER", "AC1018" }, { "$DWGCODEPAGE", "ANSI_936" }, { "$INSUNITS", "4" }, { "$MEASUREMENT", "1" },
        { "$HANDSEED", "22B" },   { "$CLAYER", "0" },             { "$TEXTSTYLE", "Standard" },
        { "$TILEMODE", "1" },     { "$DIMSTYLE", "ISO-25" },
    };
    for (const auto& [variable, value] : variables)
        EXPECT_EQ(vheaderValue(header, variable), value) << variable;
    EXPECT_EQ(vheaderValue(header, "$LIMMIN"), "0.0");
    EXPECT_EQ(vheaderValue(header, "$LIMMIN", 2), "0.0");
    EXPECT_EQ(vheaderValue(header, "$LIMMAX"), "420.0");
    EXPECT_EQ(vheaderValue(header, "$LIMMAX", 2), "297.0");
    EXPECT_NE(vheaderValue(header, "$EXTMIN"), "(missing)");
    EXPECT_NE(vheaderValue(header, "$EXTMAX"), "(missing)");
}

TEST(VDXFTemplates, ClassesTablesAndBlocksAreThoseOfTheDrawing)
{
    const auto classes = vtemplateGroups("CLASSES_dxf");
    juce::StringArray classNames;
    for (const auto& record : ventitiesOf(classes, "CLASS"))
        classNames.add(vvaluesOf(record, 1)[0]);
    EXPECT_EQ(classNames, juce::StringArray({ "ACDBDICTIONARYWDFLT", "MATERIAL", "VISUALSTYLE", "TABLESTYLE", "SCALE",
                                              "MLEADERSTYLE", "SOLID_BACKGROUND", "NPOCOLLECTION", "DICTIONARYVAR",
                                              "CELLSTYLEMAP" }));

    const auto tables = vtemplateGroups("TABLES_dxf");
    juce::StringArray tableNames;
    for (size_t index = 0; index + 1 < tables.size(); ++index)
        if (tables[index] == VDXFGroup { 0, "TABLE" })
            tableNames.add(tables[index + 1].value);
    EXPECT_EQ(tableNames, juce::StringArray({ "VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE",
                                              "BLOCK_RECORD" }));
    EXPECT_FALSE(vrecord(tables, "VPORT", "*Active").empty());
    for (const auto* lineType : { "ByBlock", "ByLayer", "Continuous" })
        EXPECT_FALSE(vrecord(tables, "LTYPE", lineType).empty()) << lineType;
    const auto layer = vrecord(tables, "LAYER", "0");
    EXPECT_EQ(vvaluesOf(layer, 62), juce::StringArray("7"));
    EXPECT_EQ(vvaluesOf(layer, 6), juce::StringArray("Continuous"));
    EXPECT_EQ(ventitiesOf(tables, "LAYER").size(), 1u);
    EXPECT_EQ(vvaluesOf(vrecord(tables, "STYLE", "Standard"), 3), juce::StringArray("txt"));
    EXPECT_FALSE(vrecord(tables, "APPID", "ACAD").empty());
    EXPECT_FALSE(vrecord(tables, "APPID", "ACAD_MLEADERVER").empty());
    EXPECT_FALSE(vrecord(tables, "DIMSTYLE", "ISO-25").empty());
    const std::pair<const char*, const char*> blockRecords[] = {
        { "*Model_Space", "21" }, { "*Paper_Space", "1D" }, { "*Paper_Space0", "25" } };
    const auto blocks = vtemplateGroups("BLOCKS_dxf");
    for (const auto& [name, handle] : blockRecords)
    {
        EXPECT_EQ(vvaluesOf(vrecord(tables, "BLOCK_RECORD", name), 5), juce::StringArray(handle)) << name;
        const auto block = vrecord(blocks, "BLOCK", name);
        EXPECT_EQ(vvaluesOf(block, 330), juce::StringArray(handle)) << name; // the block belongs to its record
    }
    EXPECT_EQ(ventitiesOf(blocks, "ENDBLK").size(), 3u);
}

TEST(VDXFTemplates, ObjectsHaveTheNamedDictionaryAndNoImageDictionary)
{
    const auto objects = vtemplateGroups("OBJECTS_dxf");
    const auto dictionaries = ventitiesOf(objects, "DICTIONARY");
    ASSERT_FALSE(dictionaries.empty());
    const auto& root = dictionaries[0];
    EXPECT_EQ(vvaluesOf(root, 5), juce::StringArray("C"));
    EXPECT_EQ(vvaluesOf(root, 3),
              juce::StringArray({ "ACAD_BACKGROUND", "ACAD_COLOR", "ACAD_GROUP", "ACAD_LAYOUT", "ACAD_MATERIAL",
                                  "ACAD_MLEADERSTYLE", "ACAD_MLINESTYLE", "ACAD_PLOTSETTINGS", "ACAD_PLOTSTYLENAME",
                                  "ACAD_SCALELIST", "ACAD_TABLESTYLE", "ACAD_VISUALSTYLE", "AcDbVariableDictionary" }));
    juce::StringArray layouts;
    for (const auto& layout : ventitiesOf(objects, "LAYOUT"))
        layouts.add(vvaluesOf(layout, 1)[1]); // the first group 1 is the page setup's name
    EXPECT_EQ(layouts, juce::StringArray({ "Model", "Layout1", "Layout2" }));
    EXPECT_FALSE(VScopedDXFResources::embeddedText("OBJECTS_dxf").contains("ACAD_IMAGE_DICT"));
}

TEST(VDXFTemplates, HandlesAreDistinctHexadecimalValuesBelowTheHandleSeed)
{
    std::set<juce::String> defined;
    std::set<juce::String> referenced;
    for (const auto* name : vtemplateNames)
    {
        for (const auto& group : vtemplateGroups(name))
        {
            const bool isHandle = group.code == 5 || group.code == 105;
            const bool isReference = group.code == 330 || group.code == 340 || group.code == 347 || group.code == 350
                                     || group.code == 360 || group.code == 390;
            if (! isHandle && ! isReference)
                continue;
            if (juce::String(name) == "HEADER_dxf")
                continue; // $HANDSEED, the one handle-coded value of the header
            SCOPED_TRACE(juce::String(name) + " " + juce::String(group.code) + " " + group.value);
            EXPECT_TRUE(group.value.containsOnly("0123456789ABCDEF"));
            EXPECT_LT(group.value.getHexValue32(), 0x22B);
            if (isHandle)
                EXPECT_TRUE(defined.insert(group.value).second);
            else if (group.value != "0")
                referenced.insert(group.value);
        }
    }
    for (const auto& handle : referenced)
        EXPECT_EQ(defined.count(handle), 1u) << "refers to nothing: " << handle;
}
