#include "VDefinitionTestDocuments.h"

#include "core/definitions/VDSPModuleDefinition.h"
#include "core/definitions/VDSPResourceTally.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<VDSPModuleDefinition> vreadModule(const juce::String& attributes, const juce::String& children = {})
{
    return vreadDefinition<VDSPModuleDefinition>("<DEFINITION ID=\"5\" NAME=\"Level__0\" " + attributes + ">"
                                                 + children + "</DEFINITION>");
}

std::unique_ptr<VDSPModuleDefinition> vmoduleWithCosts(const juce::String& mips, const juce::String& flags = {})
{
    return vreadModule(flags, "<DSP_MIPS " + mips + "/>");
}
} // namespace

TEST(VDSPModuleDefinition, ModelSupportIsASubstringTestOnTheBracketedToken)
{
    struct Case
    {
        const char* supported;
        const char* excluded;
        const char* model;
        bool expected;
    };
    const Case cases[] = {
        { "(A)(B)", "", "B", true },
        { "(A)(B)", "", "A)(B", true },  // "(A)(B)" contains "(A)(B)"
        { "(A)(B)", "", "C", false },
        { "(A)(B)", "(B)", "B", true },  // the exclusions are not consulted
        { "(A)(B)", "", "a", false },    // case-sensitive
        { "", "(C)", "C", false },
        { "", "(C)", "D", true },
        { "", "(C)", "", false },        // an empty model is never supported
        { "", "", "anything", true },
        { "", "", "", false },
    };
    for (const auto& entry : cases)
    {
        const auto module = vreadModule(juce::String("SUPPORTED_MODEL=\"") + entry.supported + "\" EXCLUDED_MODEL=\""
                                        + entry.excluded + "\"");
        EXPECT_EQ(module->VisModelSupported(entry.model), entry.expected)
            << entry.supported << " / " << entry.excluded << " / " << entry.model;
    }
}

TEST(VDSPModuleDefinition, BandAndDelayCountsAreTheTrueNumbersInRange)
{
    const auto module = vreadModule("", "<DSP_FREQUENCY FRQ_31=\"TRUE\" FRQ_10=\"TRUE\" FRQ_15=\"TRUE\" FRQ_33=\"TRUE\""
                                        " FRQ_2=\"true\"/>"
                                        "<DSP_DELAY DELAY_1=\"TRUE\" DELAY_8=\"TRUE\" DELAY_9=\"TRUE\"/>"
                                        "<DSP_FREQUENCY FRQ_1=\"TRUE\"/>");
    EXPECT_EQ(module->VgetFrequencyList(), juce::Array<int32_t>({ 10, 15, 31, 1 }));
    EXPECT_EQ(module->VgetFrequencyTextList(), juce::StringArray({ "10", "15", "31", "1" }));
    EXPECT_EQ(module->VgetDelayList(), juce::Array<int32_t>({ 1, 8 }));
    EXPECT_EQ(module->VgetDelayTextList(), juce::StringArray({ "1", "8" }));

    const auto plain = vreadModule("");
    EXPECT_TRUE(plain->VgetFrequencyList().isEmpty());
    EXPECT_TRUE(plain->VgetDelayList().isEmpty());
}

TEST(VDSPModuleDefinition, OnlyTheLowEightBitsOfAParameterIdCount)
{
    const auto module = vreadModule("", "<DSP_PARAMETER ID=\"0\" NAME=\"Threshold\"/>"
                                        "<DSP_PARAMETER ID=\"61\" NAME=\"Bypass\"/>"
                                        "<DSP_PARAMETER ID=\"127\" NAME=\"Top\"/>"
                                        "<DSP_PARAMETER ID=\"128\" NAME=\"Negative\"/>"
                                        "<DSP_PARAMETER ID=\"255\" NAME=\"AlsoNegative\"/>"
                                        "<DSP_PARAMETER ID=\"61\" NAME=\"Repeated\"/>"
                                        "<DSP_PARAMETER ID=\"256\" NAME=\"WrapsToZero\"/>"
                                        "<DSP_PARAMETER ID=\"317\" NAME=\"WrapsTo61\"/>"
                                        "<DSP_PARAMETER ID=\"2\" NAME=\"Kept\"/>");
    EXPECT_EQ(module->VgetParameterIDList(), juce::Array<int8_t>({ 0, 61, 127, 2 }));
    EXPECT_EQ(module->VgetParameterDefinition(61)->VgetName(), "Bypass");
    EXPECT_EQ(module->VgetParameterDefinition(0)->VgetName(), "Threshold");
    EXPECT_EQ(module->VgetParameterDefinition(127)->VgetName(), "Top");
    EXPECT_EQ(module->VgetParameterDefinition(3), nullptr);
    EXPECT_EQ(module->VgetParameterDefinition(-128), nullptr);
    EXPECT_EQ(module->VgetParameterDefinition(-1), nullptr);
}

TEST(VDSPModuleDefinition, SecondParameterWithoutIdIsADuplicate)
{
    const auto module = vreadModule("", "<DSP_PARAMETER NAME=\"First\"/><DSP_PARAMETER NAME=\"Second\"/>");
    EXPECT_EQ(module->VgetParameterIDList(), juce::Array<int8_t>({ 0 }));
    EXPECT_EQ(module->VgetParameterDefinition(0)->VgetName(), "First");
}

TEST(VDSPModuleDefinition, CostsComeFromTheLastMipsElementWithAbsentOnesZero)
{
    const auto partial = vmoduleWithCosts("MIPS_BASE=\"161\"");
    EXPECT_EQ(partial->VgetMIPSBase(), 161);
    EXPECT_EQ(partial->VgetMIPSFirstChannel(), 0);
    EXPECT_EQ(partial->VgetDMAddChannel(), 0);
    EXPECT_EQ(partial->VgetEMBase(), 0);

    const auto twice = vreadModule("", "<DSP_MIPS MIPS_BASE=\"1\" DM_BASE=\"2\"/><DSP_MIPS PM_BASE=\"3\"/>");
    EXPECT_EQ(twice->VgetMIPSBase(), 0);
    EXPECT_EQ(twice->VgetDMBase(), 0);
    EXPECT_EQ(twice->VgetPMBase(), 3);

    const auto none = vreadModule("");
    EXPECT_EQ(none->VgetCost(4).mips, 0);
}

TEST(VDSPModuleDefinition, InstanceCostIsBasePlusFirstChannelPlusTheAddedChannels)
{
    // The gain module: MIPS 161/0/120, DM 6/5/5.
    const auto gain = vmoduleWithCosts("MIPS_BASE=\"161\" MIPS_FIRST_CH=\"0\" MIPS_ADD_CH=\"120\" DM_BASE=\"6\""
                                       " DM_FIRST_CH=\"5\" DM_ADD_CH=\"5\" PM_BASE=\"1\" PM_FIRST_CH=\"2\""
                                       " PM_ADD_CH=\"3\" EM_BASE=\"4\" EM_FIRST_CH=\"5\" EM_ADD_CH=\"6\"");
    struct Case
    {
        int32_t units;
        int64_t mips;
        int64_t dm;
        int64_t pm;
        int64_t em;
    };
    const Case cases[] = {
        { -3, 161, 11, 3, 9 }, { 0, 161, 11, 3, 9 }, { 1, 161, 11, 3, 9 }, { 2, 281, 16, 6, 15 },
        { 8, 1001, 46, 24, 51 },
    };
    for (const auto& entry : cases)
    {
        const auto cost = gain->VgetCost(entry.units);
        EXPECT_EQ(cost.mips, entry.mips) << entry.units;
        EXPECT_EQ(cost.dataMemory, entry.dm) << entry.units;
        EXPECT_EQ(cost.programMemory, entry.pm) << entry.units;
        EXPECT_EQ(cost.externalMemory, entry.em) << entry.units;
    }

    // The compressor: MIPS 2771/0/2771, so n units cost n times 2771 plus nothing for the first.
    const auto compressor = vmoduleWithCosts("MIPS_BASE=\"2771\" MIPS_ADD_CH=\"2771\" DM_BASE=\"6\" DM_FIRST_CH=\"13\""
                                             " DM_ADD_CH=\"13\"");
    EXPECT_EQ(compressor->VgetCost(3).mips, 3 * 2771);
    EXPECT_EQ(compressor->VgetCost(3).dataMemory, 6 + 13 + 2 * 13);
}

TEST(VDSPModuleDefinition, ModulesOfOneSingleMipsGroupPayMipsOnceAndMemoryEachTime)
{
    const auto echoCanceller = vmoduleWithCosts("MIPS_BASE=\"5000\" DM_BASE=\"100\"",
                                                "SINGLE_MIPS=\"TRUE\" SINGLE_MIPS_GROUP=\"55\"");
    const auto otherGroup = vmoduleWithCosts("MIPS_BASE=\"700\" DM_BASE=\"10\"",
                                             "SINGLE_MIPS=\"TRUE\" SINGLE_MIPS_GROUP=\"56\"");
    const auto groupZero = vmoduleWithCosts("MIPS_BASE=\"300\" DM_BASE=\"1\"",
                                            "SINGLE_MIPS=\"TRUE\" SINGLE_MIPS_GROUP=\"0\"");
    const auto groupWithoutFlag = vmoduleWithCosts("MIPS_BASE=\"40\" DM_BASE=\"2\"", "SINGLE_MIPS_GROUP=\"55\"");

    VDSPResourceTally tally;
    tally.Vadd(*echoCanceller, 1);
    tally.Vadd(*echoCanceller, 1);
    tally.Vadd(*echoCanceller, 1);
    EXPECT_EQ(tally.VgetTotal().mips, 5000);
    EXPECT_EQ(tally.VgetTotal().dataMemory, 300);

    tally.Vadd(*otherGroup, 1);      // another group pays its own charge
    tally.Vadd(*groupZero, 1);       // group 0 shares nothing
    tally.Vadd(*groupZero, 1);
    tally.Vadd(*groupWithoutFlag, 1); // a group number without SINGLE_MIPS shares nothing
    EXPECT_EQ(tally.VgetTotal().mips, 5000 + 700 + 300 + 300 + 40);
    EXPECT_EQ(tally.VgetTotal().dataMemory, 300 + 10 + 1 + 1 + 2);

    tally.Vclear();
    tally.Vadd(*echoCanceller, 1);
    EXPECT_EQ(tally.VgetTotal().mips, 5000);
}

TEST(VDSPModuleDefinition, FlagsAndConnectivityAreReadTogether)
{
    const auto module = vreadModule("OBSOLETE=\"TRUE\" IS_SIGNAL_SOURCE=\"TRUE\" IS_SIGNAL_OUTPUT=\"FALSE\""
                                    " IS_USE_AUX=\"TRUE\" IS_MULTI_CHANNEL=\"TRUE\" IS_MULTI_FREQUENCY=\"TRUE\""
                                    " USER_DEFINED=\"TRUE\" IS_PHYSICAL_IO=\"TRUE\" IS_NETWORK_IO=\"TRUE\""
                                    " ALLOW_ADD_USER=\"TRUE\" CATEGORY1=\"SIGNALS\"",
                                    "<DSP_IO GROUP_1_TYPE_0_IN=\"1\" IN_1=\"TRUE\"/>");
    EXPECT_TRUE(module->VisObsolete());
    EXPECT_TRUE(module->VisSignalSource());
    EXPECT_FALSE(module->VisSignalOutput());
    EXPECT_TRUE(module->VisUseAux());
    EXPECT_TRUE(module->VisMultiChannel());
    EXPECT_TRUE(module->VisMultiFrequency());
    EXPECT_TRUE(module->VisUserDefined());
    EXPECT_TRUE(module->VisPhysicalIO());
    EXPECT_TRUE(module->VisNetworkIO());
    EXPECT_TRUE(module->VisAllowAddUser());
    EXPECT_EQ(module->VgetCategory1(), "SIGNALS");
    EXPECT_EQ(module->VgetIOCount(1, 0, 0), 1);
    EXPECT_EQ(module->VgetInputCountChoices(), juce::Array<int32_t>({ 1 }));

    int32_t result = -1;
    const auto rejected = vreadDefinition<VDSPModuleDefinition>(
        "<DEFINITION NAME=\"X\" OBSOLETE=\"TRUE\"><DSP_PARAMETER ID=\"1\"/></DEFINITION>", result);
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(rejected->VisObsolete());
    EXPECT_TRUE(rejected->VgetParameterIDList().isEmpty());
}
