#include "VDefinitionTestDocuments.h"

#include "core/definitions/VControlDefinition.h"
#include "core/definitions/VDefinitionAttributes.h"
#include "core/definitions/VEditorDefinition.h"
#include "core/definitions/VIODefinition.h"
#include "core/definitions/VMiniPanelDefinition.h"

#include <gtest/gtest.h>

TEST(VObjectDefinition, IdIsReadFromItsLeadingDigitsAndZeroRejectsTheDefinition)
{
    const std::pair<const char*, int32_t> cases[] = {
        { "<DEFINITION ID=\"130001\" NAME=\"X\"/>", 130001 },
        { "<DEFINITION ID=\"12abc\" NAME=\"X\"/>", 12 },
        { "<DEFINITION ID=\" -7\" NAME=\"X\"/>", -7 },
        { "<DEFINITION ID=\"+9\" NAME=\"X\"/>", 9 },
        { "<DEFINITION ID=\"abc\" NAME=\"X\"/>", 0 },
        { "<DEFINITION ID=\"0\" NAME=\"X\"/>", 0 },
        { "<DEFINITION ID=\"\" NAME=\"X\"/>", 0 },
        { "<DEFINITION NAME=\"X\"/>", 0 },
    };
    for (const auto& [text, expected] : cases)
    {
        int32_t result = -1;
        const auto definition = vreadDefinition<VEditorDefinition>(text, result);
        EXPECT_EQ(result, expected) << text;
        EXPECT_EQ(definition->VgetID(), expected) << text;
        // A rejected definition reads nothing after its ID.
        EXPECT_EQ(definition->VgetName(), expected != 0 ? "X" : "") << text;
    }

    VEditorDefinition definition;
    EXPECT_EQ(definition.VloadXML(nullptr), 0);
}

TEST(VObjectDefinition, FlagsAreTrueOnlyForUpperCaseTrue)
{
    const std::pair<const char*, bool> cases[] = {
        { "TRUE", true }, { "true", false }, { "True", false }, { "FALSE", false },
        { " TRUE", false }, { "TRUE ", false }, { "1", false }, { "", false },
    };
    for (const auto& [value, expected] : cases)
    {
        const auto definition =
            vreadDefinition<VEditorDefinition>(juce::String("<DEFINITION ID=\"1\" HIDDEN=\"") + value + "\"/>");
        EXPECT_EQ(definition->VisHidden(), expected) << "HIDDEN=\"" << value << "\"";
    }
    EXPECT_FALSE(vreadDefinition<VEditorDefinition>("<DEFINITION ID=\"1\"/>")->VisHidden());
}

TEST(VObjectDefinition, TextsAreTakenUnchangedAndAbsentOnesAreEmpty)
{
    const auto definition = vreadDefinition<VEditorDefinition>(
        "<DEFINITION ID=\"220000\" NAME=\"PROJECT_EDITOR\" DESC=\" Project  Editor \" CATEGORY1=\"HIDDEN\"/>");
    EXPECT_EQ(definition->VgetName(), "PROJECT_EDITOR");
    EXPECT_EQ(definition->VgetDesc(), " Project  Editor ");
    EXPECT_EQ(definition->VgetCategory1(), "HIDDEN");
    EXPECT_EQ(definition->VgetCategory2(), "");
}

TEST(VObjectDefinition, TheLiberalDocumentFormsOfTheLibrariesRead)
{
    // No blank between attributes, blanks before "=", and a repeated name whose first value counts.
    const auto definition = vreadDefinition<VEditorDefinition>(
        "<DEFINITION ID=\"7\"NAME =\"first\" DESC=\"d\" NAME=\"second\"/>");
    EXPECT_EQ(definition->VgetID(), 7);
    EXPECT_EQ(definition->VgetName(), "first");
    EXPECT_EQ(definition->VgetDesc(), "d");
}

TEST(VObjectDefinition, AttributesOfOtherKindsAreNotRead)
{
    // The I/O documents carry DISPLAY_ORDER, IMAGE and DRAG_CURSOR, which an I/O definition has no field for;
    // the dragable layers of a control read them.
    const char* text = "<DEFINITION ID=\"280000\" NAME=\"LOCAL_AUDIO_IO\" DISPLAY_ORDER=\"4\" IMAGE=\"io.png\"/>";
    EXPECT_EQ(vreadDefinition<VIODefinition>(text)->VgetName(), "LOCAL_AUDIO_IO");
    EXPECT_EQ(vreadDefinition<VControlDefinition>(text)->VgetDisplayOrder(), 4);
}

TEST(VObjectDefinition, LayersReadTheirOwnAttributesAfterTheBase)
{
    const auto control = vreadDefinition<VControlDefinition>(
        "<DEFINITION ID=\"112010\" NAME=\"Graph\" DESC=\"Response Graph\" MANUFACTURER=\"M\" OEM=\"ALL\""
        " REGION=\"Europe Asia_Pacific\" IMAGE=\"g.png\" DRAG_CURSOR=\"c.cur\" DRAG_TYPE=\"CONTROL\""
        " DISPLAY_ORDER=\"12x\" LIMITED_OBJ=\"TRUE\" LIMITED_OBJ_COUNT=\"3\" TEMPLATE=\"ControlGraphTemplate\""
        " TENORO_ONLY=\"TRUE\"/>");
    EXPECT_EQ(control->VgetManufacturer(), "M");
    EXPECT_EQ(control->VgetOEM(), "ALL");
    EXPECT_EQ(control->VgetRegion(), "Europe Asia_Pacific");
    EXPECT_EQ(control->VgetImage(), "g.png");
    EXPECT_EQ(control->VgetDragCursor(), "c.cur");
    EXPECT_EQ(control->VgetDragType(), "CONTROL");
    EXPECT_EQ(control->VgetDisplayOrder(), 12);
    EXPECT_TRUE(control->VisLimitedObject());
    EXPECT_EQ(control->VgetLimitedObjectCount(), 3);
    EXPECT_EQ(control->VgetTemplate(), "ControlGraphTemplate");
    EXPECT_TRUE(control->VisTenoroOnly());

    // Without TENORO_ONLY a control is usable on every panel.
    EXPECT_FALSE(vreadDefinition<VControlDefinition>("<DEFINITION ID=\"112000\"/>")->VisTenoroOnly());

    const auto panel =
        vreadDefinition<VMiniPanelDefinition>("<DEFINITION ID=\"210003\" WIDTH=\"400\" HEIGHT=\"400\"/>");
    EXPECT_EQ(panel->VgetWidth(), 400);
    EXPECT_EQ(panel->VgetHeight(), 400);

    // A layer whose base rejected the element reads nothing of its own.
    const auto rejected = vreadDefinition<VMiniPanelDefinition>("<DEFINITION ID=\"0\" WIDTH=\"400\"/>");
    EXPECT_EQ(rejected->VgetWidth(), 0);
}

TEST(VDefinitionAttributes, BootIdsCountEveryHexadecimalDigitInOrder)
{
    const std::pair<const char*, uint16_t> cases[] = {
        { "0x202A", 0x202A }, { "202A", 0x202A }, { "2021", 0x2021 }, { "0x4001", 0x4001 },
        { "0X20-2a", 0x202A }, { "", 0 },         { "xyz", 0 },       { "0x12345", 0x2345 },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vparseBootID(text), expected) << text;
}

TEST(VDefinitionAttributes, NameListsBreakAtEveryBlankAndKeepQuotedStretches)
{
    const std::pair<const char*, juce::StringArray> cases[] = {
        { "", {} },
        { "A", { "A" } },
        { "A B", { "A", "B" } },
        { "A  B", { "A", "", "B" } },
        { "A\tB\r\nC", { "A", "B", "", "C" } },
        { "A ", { "A", "" } },
        { "\"A B\" C", { "\"A B\"", "C" } },
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(vsplitNameList(text), expected) << juce::String(text).replace("\t", "\\t").replace("\n", "\\n");
}
