#include "VDefinitionTestDocuments.h"

#include "core/definitions/VIOBoardDefinition.h"
#include "core/definitions/VSystemComponentDefinition.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<VSystemComponentDefinition> vreadWithIO(const juce::String& ioElements)
{
    return vreadDefinition<VSystemComponentDefinition>("<DEFINITION ID=\"70001\" NAME=\"SYSTEM_SPEAKER\">"
                                                       + ioElements + "</DEFINITION>");
}
} // namespace

TEST(VConnectivityObjectDefinition, WithoutIOElementEverythingIsEmpty)
{
    const auto definition = vreadWithIO("");
    for (int32_t group = 0; group < 4; ++group)
        EXPECT_FALSE(definition->VisIOGroupUsed(group));
    for (int32_t type = 0; type < 14; ++type)
        EXPECT_FALSE(definition->VisIOTypeUsed(type));
    EXPECT_EQ(definition->VgetIOCount(0, 0, 0), 0);
    EXPECT_TRUE(definition->VgetInputCountChoices().isEmpty());
    EXPECT_TRUE(definition->VgetOutputCountTexts().isEmpty());
}

TEST(VConnectivityObjectDefinition, DeclaredDimensionGivesCountLabelsAndFlags)
{
    const auto definition = vreadWithIO(
        "<DSP_IO GROUP_1_TYPE_0_IN=\"2\" GROUP_1_TYPE_0_IN_0=\"Left\" GROUP_1_TYPE_0_IN_1=\"Right\"/>");
    EXPECT_EQ(definition->VgetIOCount(1, 0, 0), 2);
    EXPECT_EQ(definition->VgetIOLabel(1, 0, 0, 0), "Left");
    EXPECT_EQ(definition->VgetIOLabel(1, 0, 0, 1), "Right");
    EXPECT_EQ(definition->VgetIOLabel(1, 0, 0, 2), "");
    EXPECT_TRUE(definition->VisIOGroupUsed(1));
    EXPECT_TRUE(definition->VisIOTypeUsed(0));
    EXPECT_FALSE(definition->VisIOGroupUsed(0));
    EXPECT_FALSE(definition->VisIOTypeUsed(1));
    EXPECT_EQ(definition->VgetIOCount(1, 0, 1), 0);
}

TEST(VConnectivityObjectDefinition, CountsAreReadLikeAtoiAndOnlyPositiveOnesDeclare)
{
    const std::pair<const char*, int32_t> cases[] = {
        { "0", 0 }, { "-3", 0 }, { "abc", 0 }, { " 4x", 4 }, { "16", 16 }, { "", 0 },
    };
    for (const auto& [value, expected] : cases)
    {
        const auto definition = vreadWithIO(juce::String("<DSP_IO GROUP_0_TYPE_4_OUT=\"") + value + "\"/>");
        EXPECT_EQ(definition->VgetIOCount(0, 4, 1), expected) << value;
        EXPECT_EQ(definition->VisIOGroupUsed(0), expected > 0) << value;
        EXPECT_EQ(definition->VisIOTypeUsed(4), expected > 0) << value;
    }
}

TEST(VConnectivityObjectDefinition, ChannelCountChoicesAreTheTrueNumbersAscending)
{
    const auto definition = vreadWithIO("<DSP_IO IN_8=\"TRUE\" IN_1=\"TRUE\" IN_3=\"true\" IN_2=\"TRUE\""
                                        " IN_4=\"TRUE\" OUT_128=\"TRUE\" OUT_129=\"TRUE\"/>");
    EXPECT_EQ(definition->VgetInputCountChoices(), juce::Array<int32_t>({ 1, 2, 4, 8 }));
    EXPECT_EQ(definition->VgetInputCountTexts(), juce::StringArray({ "1", "2", "4", "8" }));
    EXPECT_EQ(definition->VgetOutputCountChoices(), juce::Array<int32_t>({ 128 }));
}

TEST(VConnectivityObjectDefinition, IOTagIgnoresCaseButAttributeNamesDoNot)
{
    const auto definition = vreadWithIO("<dsp_io GROUP_0_TYPE_2_IN=\"2\" group_0_type_4_in=\"3\"/>");
    EXPECT_EQ(definition->VgetIOCount(0, 2, 0), 2);
    EXPECT_EQ(definition->VgetIOCount(0, 4, 0), 0);
}

TEST(VConnectivityObjectDefinition, SecondDeclarationOfADimensionKeepsTheFirst)
{
    const auto definition = vreadWithIO("<DSP_IO GROUP_0_TYPE_5_IN=\"2\" GROUP_0_TYPE_5_IN_0=\"first\" IN_2=\"TRUE\"/>"
                                        "<DSP_IO GROUP_0_TYPE_5_IN=\"6\" GROUP_0_TYPE_5_IN_0=\"second\""
                                        " GROUP_0_TYPE_5_IN_5=\"late\" GROUP_0_TYPE_9_INOUT=\"1\" IN_2=\"TRUE\"/>");
    EXPECT_EQ(definition->VgetIOCount(0, 5, 0), 2);
    EXPECT_EQ(definition->VgetIOLabel(0, 5, 0, 0), "first");
    EXPECT_EQ(definition->VgetIOLabel(0, 5, 0, 5), "");
    EXPECT_EQ(definition->VgetIOCount(0, 9, 2), 1); // a new dimension of the second element still counts
    EXPECT_EQ(definition->VgetInputCountChoices(), juce::Array<int32_t>({ 2, 2 }));
}

TEST(VConnectivityObjectDefinition, ArgumentsOutOfRangeFindNothing)
{
    // Group 0 type 14 would be the key of group 1 type 0, and label 128 of a dimension the first label of the
    // next one, if the accessors did not check their ranges.
    const auto definition = vreadWithIO("<DSP_IO GROUP_1_TYPE_0_IN=\"1\" GROUP_0_TYPE_0_OUT=\"1\""
                                        " GROUP_0_TYPE_0_OUT_0=\"next dimension\"/>");
    EXPECT_EQ(definition->VgetIOCount(0, 14, 0), 0);
    EXPECT_EQ(definition->VgetIOCount(-1, 0, 0), 0);
    EXPECT_EQ(definition->VgetIOCount(0, 0, 3), 0);
    EXPECT_EQ(definition->VgetIOCount(4, 0, 0), 0);
    EXPECT_EQ(definition->VgetIOLabel(0, 0, 0, 128), "");
    EXPECT_EQ(definition->VgetIOLabel(0, 0, 1, 0), "next dimension");
    EXPECT_FALSE(definition->VisIOGroupUsed(4));
    EXPECT_FALSE(definition->VisIOGroupUsed(-1));
    EXPECT_FALSE(definition->VisIOTypeUsed(14));
    EXPECT_FALSE(definition->VisIOTypeUsed(-1));
}

TEST(VConnectivityObjectDefinition, LabelsBeyondTheFirst128PointsAreNotRead)
{
    // Label 128 of GROUP_0_TYPE_0_IN would land on label 0 of GROUP_0_TYPE_0_OUT.
    const auto definition = vreadWithIO("<DSP_IO GROUP_0_TYPE_0_IN=\"130\" GROUP_0_TYPE_0_IN_127=\"last\""
                                        " GROUP_0_TYPE_0_IN_128=\"beyond\" GROUP_0_TYPE_0_OUT=\"1\"/>");
    EXPECT_EQ(definition->VgetIOCount(0, 0, 0), 130);
    EXPECT_EQ(definition->VgetIOLabel(0, 0, 0, 127), "last");
    EXPECT_EQ(definition->VgetIOLabel(0, 0, 1, 0), "");
}

TEST(VConnectivityObjectDefinition, AttributeNameTablesFollowTheirPattern)
{
    EXPECT_EQ(VConnectivityObjectDefinition::VgetDimensionName(0), "GROUP_0_TYPE_0_IN");
    EXPECT_EQ(VConnectivityObjectDefinition::VgetDimensionName(((3 * 14) + 12) * 3 + 2), "GROUP_3_TYPE_12_INOUT");
    EXPECT_EQ(VConnectivityObjectDefinition::VgetDimensionName((0 * 14 + 13) * 3 + 1), ""); // type 13 has none
    EXPECT_EQ(VConnectivityObjectDefinition::VgetDimensionName(168), "");
    EXPECT_EQ(VConnectivityObjectDefinition::VgetModelTypeAttributeName(16), "TYPE_16");
}

TEST(VIOBoardDefinition, BoardWithoutIOElementContributesNoPoints)
{
    const auto board = vreadDefinition<VIOBoardDefinition>(
        "<DEFINITION ID=\"600001\" NAME=\"CARD_CUSTOM_IO\" IOFIX=\"FALSE\" MASTER=\"TRUE\"/>");
    EXPECT_FALSE(board->VisIOFixed());
    EXPECT_TRUE(board->VisMaster());
    EXPECT_FALSE(board->VisIOGroupUsed(3));

    const auto fixed = vreadDefinition<VIOBoardDefinition>(
        "<DEFINITION ID=\"600002\" IOFIX=\"TRUE\"><DSP_IO GROUP_3_TYPE_9_INOUT=\"2\""
        " GROUP_3_TYPE_9_INOUT_1=\"LAN 2\"/></DEFINITION>");
    EXPECT_TRUE(fixed->VisIOFixed());
    EXPECT_FALSE(fixed->VisMaster());
    EXPECT_EQ(fixed->VgetIOCount(3, 9, 2), 2);
    EXPECT_EQ(fixed->VgetIOLabel(3, 9, 2, 1), "LAN 2");
}

TEST(VConnectivityObjectDefinition, OnlyTheExactNamesAreRead)
{
    // Names that resemble those of the reader but are none of them: numbers with a leading zero or out of
    // range, another case, something after the name.
    const char* strangers[] = { "GROUP_01_TYPE_0_IN", "GROUP_0_TYPE_00_IN", "GROUP_4_TYPE_0_IN", "GROUP_0_TYPE_13_IN",
                                "GROUP_0_TYPE_0_in", "group_0_TYPE_0_IN", "GROUP_0_TYPE_0_INX", "GROUP_0_TYPE_0_IN_",
                                "GROUP_0_TYPE_0", "GROUP_0_TYPE_0_", "GROUP_-0_TYPE_0_IN",
                                "GROUP__TYPE_0_IN", "IN_01", "IN_0", "IN_129", "OUT_1x", "in_1", "OUT_",
                                "IN_4294967297" };
    for (const auto* name : strangers)
    {
        const auto definition = vreadWithIO(juce::String("<DSP_IO ") + name + "=\"TRUE\" " + "/>");
        const auto asCount = vreadWithIO(juce::String("<DSP_IO ") + name + "=\"2\" " + "/>");
        for (int32_t group = 0; group < 4; ++group)
            EXPECT_FALSE(asCount->VisIOGroupUsed(group)) << name;
        EXPECT_TRUE(definition->VgetInputCountChoices().isEmpty()) << name;
        EXPECT_TRUE(definition->VgetOutputCountChoices().isEmpty()) << name;
    }

    // Beside them the real names, at the edges of their ranges.
    const auto definition = vreadWithIO(
        "<DSP_IO GROUP_3_TYPE_12_INOUT=\"200\" GROUP_3_TYPE_12_INOUT_0=\"First\" GROUP_3_TYPE_12_INOUT_127=\"Last\""
        " GROUP_3_TYPE_12_INOUT_01=\"Padded\" GROUP_3_TYPE_12_INOUT_128=\"Beyond\" GROUP_0_TYPE_0_OUT=\"1\""
        " GROUP_0_TYPE_0_OUT_0=\"Out\" GROUP_0_TYPE_0_IN_0=\"No count\" IN_128=\"TRUE\" OUT_1=\"TRUE\""
        " IS_SAME_INPUTOUTPUT=\"TRUE\" INPUTOUTPUT_OFFSET=\"3\"/>");
    EXPECT_EQ(definition->VgetIOCount(3, 12, 2), 200);
    EXPECT_EQ(definition->VgetIOLabel(3, 12, 2, 0), "First");
    EXPECT_EQ(definition->VgetIOLabel(3, 12, 2, 1), "");
    EXPECT_EQ(definition->VgetIOLabel(3, 12, 2, 127), "Last");
    EXPECT_EQ(definition->VgetIOCount(0, 0, 1), 1);
    EXPECT_EQ(definition->VgetIOLabel(0, 0, 1, 0), "Out");
    EXPECT_EQ(definition->VgetIOCount(0, 0, 0), 0);
    EXPECT_EQ(definition->VgetIOLabel(0, 0, 0, 0), "");
    EXPECT_EQ(definition->VgetInputCountChoices(), juce::Array<int32_t>({ 128 }));
    EXPECT_EQ(definition->VgetOutputCountChoices(), juce::Array<int32_t>({ 1 }));
}
