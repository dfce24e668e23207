#include "VDefinitionTestDocuments.h"

#include "core/definitions/VDSPParameterDefinition.h"

#include <gtest/gtest.h>

namespace
{
std::unique_ptr<VDSPParameterDefinition> vreadParameter(const juce::String& attributes)
{
    return vreadDefinition<VDSPParameterDefinition>("<DSP_PARAMETER " + attributes + "/>");
}

std::unique_ptr<VDSPParameterDefinition> vgain()
{
    return vreadParameter("ID=\"0\" NAME=\"Gain\" D_MIN=\"-100000\" D_MAX=\"15000\" D_STEP=\"100\" DEFAULT=\"0\""
                          " UNIT=\"dB\" PRECISION=\"3\"");
}

constexpr int32_t noLimit = VDSPParameterDefinition::noStepLimit;
} // namespace

TEST(VDSPParameterDefinition, DisplayDecimalsFollowPrecisionAndStep)
{
    struct Case
    {
        int32_t precision;
        int32_t step;
        int32_t decimals;
        const char* format;
    };
    const Case cases[] = {
        { 0, 1, 0, "%.0f" },    { 1, 1, 1, "%.1f" },   { 3, 0, 3, "%.3f" },   { 3, 1, 3, "%.3f" },
        { 3, 10, 2, "%.2f" },   { 3, 100, 1, "%.1f" }, { 3, 500, 1, "%.1f" }, { 3, 1000, 0, "%.0f" },
        { 4, 10, 3, "%.3f" },   { 5, 1, 0, "%.0f" },   { 2, -5, 2, "%.2f" },  { 3, 2147483647, 0, "%.0f" },
        { 40, 1, 0, "%.0f" },
    };
    for (const auto& entry : cases)
    {
        const auto parameter = vreadParameter("ID=\"1\" PRECISION=\"" + juce::String(entry.precision) + "\" D_STEP=\""
                                              + juce::String(entry.step) + "\"");
        EXPECT_EQ(parameter->VgetDecimals(), entry.decimals) << entry.precision << "/" << entry.step;
        EXPECT_EQ(parameter->VgetDisplayFormat(), entry.format) << entry.precision << "/" << entry.step;
    }
    EXPECT_EQ(VDSPParameterDefinition().VgetDisplayFormat(), "%.0f");
}

TEST(VDSPParameterDefinition, RawValuesRoundHalfAwayFromZeroAtTheDisplayDecimals)
{
    const auto gain = vgain(); // precision 3, one decimal
    const std::pair<int32_t, double> gainCases[] = {
        { -2550, -2.6 }, { 2550, 2.6 }, { -2549, -2.5 }, { 2549, 2.5 }, { -100000, -100.0 },
        { 15000, 15.0 }, { 0, 0.0 },     { -50, -0.1 },   { 49, 0.0 },
    };
    for (const auto& [raw, expected] : gainCases)
        EXPECT_DOUBLE_EQ(gain->VrawToValue(raw), expected) << raw;

    const auto whole = vreadParameter("ID=\"1\" PRECISION=\"1\" D_STEP=\"10\""); // one decimal dropped
    const std::pair<int32_t, double> wholeCases[] = { { 5, 1.0 }, { -5, -1.0 }, { 4, 0.0 }, { -15, -2.0 },
                                                      { 2147483647, 214748365.0 } };
    for (const auto& [raw, expected] : wholeCases)
        EXPECT_DOUBLE_EQ(whole->VrawToValue(raw), expected) << raw;

    EXPECT_DOUBLE_EQ(gain->VrawToPlainValue(-2550), -2.55);
}

TEST(VDSPParameterDefinition, ValueTextsPrintTheNumberWithTheDisplayFormat)
{
    const auto gain = vgain();
    EXPECT_EQ(gain->VgetValueText(-100000), "-100.0");
    EXPECT_EQ(gain->VgetValueText(15000), "15.0");
    EXPECT_EQ(gain->VgetMinText(), "-100.0");
    EXPECT_EQ(gain->VgetMaxText(), "15.0");
    EXPECT_EQ(gain->VgetMinText(-20000), "-20.0");
    EXPECT_EQ(gain->VgetMaxText(20000), "15.0");

    const auto frequency =
        vreadParameter("ID=\"1\" D_MIN=\"20000\" D_MAX=\"20000000\" D_STEP=\"1000\" PRECISION=\"3\"");
    EXPECT_EQ(frequency->VgetValueText(1000000), "1000");
}

TEST(VDSPParameterDefinition, MappedValuesShowTheirTextsWithinZeroTo63)
{
    const auto type = vreadParameter("ID=\"0\" MAP_STR=\"TRUE\" STR_0=\"None\" STR_1=\"Butter\" STR_2=\"Link R\""
                                     " STR_3=\"Bessel\" STR_5=\"\" STR_64=\"beyond\" D_MIN=\"0\" D_MAX=\"3\"");
    const std::pair<int32_t, const char*> cases[] = {
        { 2, "Link R" }, { 0, "None" }, { 4, "4" }, { 5, "5" }, { 64, "64" }, { -1, "-1" },
    };
    for (const auto& [raw, text] : cases)
        EXPECT_EQ(type->VgetValueText(raw), text) << raw;
    EXPECT_EQ(type->VgetMinText(), "None");
    EXPECT_EQ(type->VgetMaxText(), "Bessel");
    EXPECT_EQ(type->VgetMinText(0), "0"); // the limit forms always give the number

    const auto unmapped = vreadParameter("ID=\"0\" STR_2=\"Link R\"");
    EXPECT_FALSE(unmapped->VisMapStr());
    EXPECT_EQ(unmapped->VgetValueText(2), "2");
}

TEST(VDSPParameterDefinition, RatioTextsGiveTheRangeEnds)
{
    juce::String attributes = "ID=\"3\" NAME=\"Ratio\" MAP_STR=\"TRUE\" D_MIN=\"0\" D_MAX=\"39\"";
    for (int32_t index = 0; index < 40; ++index)
        attributes << " STR_" << index << "=\"" << (index + 1) << ":1\"";
    const auto ratio = vreadParameter(attributes);
    EXPECT_EQ(ratio->VgetMinText(), "1:1");
    EXPECT_EQ(ratio->VgetMaxText(), "40:1");
}

TEST(VDSPParameterDefinition, SnapMovesDownOntoTheGridThatStartsAtTheLowerBound)
{
    const auto gain = vgain();
    const std::pair<int32_t, int32_t> cases[] = {
        { -99950, -100000 }, { -99850, -99900 }, { -100000, -100000 }, { 15000, 15000 },
        { 20000, 20000 },    { -200000, -200000 }, { 14999, 14900 },   { 1, 0 },
    };
    for (const auto& [raw, expected] : cases)
        EXPECT_EQ(gain->VsnapToStep(raw, 2147483647, -2147483647 - 1, noLimit), expected) << raw;

    // Narrower limits move the bounds and coarsen the step; a finer step limit changes nothing.
    EXPECT_EQ(gain->VsnapToStep(-450, 0, -1000, 500), -500);
    EXPECT_EQ(gain->VsnapToStep(-1000, 0, -1000, 500), -1000);
    EXPECT_EQ(gain->VsnapToStep(-99950, 2147483647, -2147483647 - 1, 10), -100000);

    const auto noStep = vreadParameter("ID=\"1\" D_MIN=\"0\" D_MAX=\"100\" D_STEP=\"0\"");
    EXPECT_EQ(noStep->VsnapToStep(37, 2147483647, -2147483647 - 1, noLimit), 37);

    // A range spanning all 32 bits does not overflow.
    const auto wide = vreadParameter("ID=\"1\" D_MIN=\"-2147483648\" D_MAX=\"2147483647\" D_STEP=\"1000\"");
    EXPECT_EQ(wide->VsnapToStep(2147483000, 2147483647, -2147483647 - 1, noLimit), 2147482352);
}

TEST(VDSPParameterDefinition, LimitsNarrowTheRangeAndCoarsenTheStep)
{
    const auto gain = vgain();
    EXPECT_EQ(gain->VgetMax(10000), 10000);
    EXPECT_EQ(gain->VgetMax(20000), 15000);
    EXPECT_EQ(gain->VgetMin(-50000), -50000);
    EXPECT_EQ(gain->VgetMin(-200000), -100000);
    EXPECT_EQ(gain->VgetStep(noLimit), 100);
    EXPECT_EQ(gain->VgetStep(50), 100);
    EXPECT_EQ(gain->VgetStep(500), 500);
    EXPECT_EQ(gain->VgetScale(), 1000);
}

TEST(VDSPParameterDefinition, ValuesConvertToRawByFloorOfHalfUp)
{
    const auto whole = vreadParameter("ID=\"1\" PRECISION=\"0\"");
    EXPECT_EQ(whole->VvalueToRaw(-1.5), -1);
    EXPECT_EQ(whole->VvalueToRaw(1.5), 2);
    EXPECT_EQ(whole->VvalueToRaw(-1.6), -2);
    EXPECT_EQ(whole->VvalueToRaw(1e12), 2147483647);
    EXPECT_EQ(whole->VvalueToRaw(-1e12), -2147483647 - 1);
    EXPECT_EQ(whole->VvalueToRaw(std::nan("")), 0);
    EXPECT_EQ(vgain()->VvalueToRaw(-2.6), -2600);
}

TEST(VDSPParameterDefinition, CodesAndNarrowFieldsAreReadAsTheDocumentsWriteThem)
{
    const std::pair<const char*, int32_t> policies[] = {
        { "NONE", 0 }, { "MODULE", 1 }, { "CHANNEL", 2 }, { "AUX", 3 }, { "AUX_CHNL0", 4 }, { "CHANNEL_AUX", 5 },
        { "module", 0 }, { "", 0 }, { "OTHER", 0 },
    };
    for (const auto& [text, code] : policies)
        EXPECT_EQ(vreadParameter(juce::String("DUPLICATE_POLICY=\"") + text + "\"")->VgetDuplicatePolicy(), code)
            << text;

    const std::pair<const char*, int32_t> miniTypes[] = {
        { "MINI_CONTROL_DIAL", 1 }, { "MINI_CONTROL_BUTTON", 2 }, { "MINI_CONTROL_DIAL_BUTTON", 3 },
        { "mini_control_dial", 0 }, { "", 0 },
    };
    for (const auto& [text, code] : miniTypes)
        EXPECT_EQ(vreadParameter(juce::String("MINI_CONTROL_TYPE=\"") + text + "\"")->VgetMiniControlType(), code)
            << text;

    const auto parameter = vreadParameter("ID=\"6\" MODTYPE=\"261\" PRECISION=\"65539\" THIRD_TYPE=\"258\""
                                          " THIRD_STRING_TYPE=\"5\" THIRD_TOGGLE=\"TRUE\" THIRD_INC=\"true\""
                                          " NOREAD=\"TRUE\" UNIT=\"ms\" DEFAULT=\"-20\"");
    EXPECT_EQ(parameter->VgetModType(), 5);     // low 8 bits of 261
    EXPECT_EQ(parameter->VgetPrecision(), 3);   // low 16 bits of 65539
    EXPECT_EQ(parameter->VgetThirdType(), 2);
    EXPECT_EQ(parameter->VgetThirdStringType(), 5);
    EXPECT_TRUE(parameter->VisThirdToggle());
    EXPECT_FALSE(parameter->VisThirdInc());
    EXPECT_TRUE(parameter->VisNoRead());
    EXPECT_EQ(parameter->VgetUnit(), "ms");
    EXPECT_EQ(parameter->VgetDefault(), -20);
}

TEST(VDSPParameterDefinition, ParameterWithoutIdHasIdZeroAndIsRead)
{
    int32_t result = -1;
    const auto parameter =
        vreadDefinition<VDSPParameterDefinition>("<DSP_PARAMETER NAME=\"Meter\" D_MAX=\"10\"/>", result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(parameter->VgetName(), "Meter");
    EXPECT_EQ(parameter->VgetMaxRaw(), 10);
}
