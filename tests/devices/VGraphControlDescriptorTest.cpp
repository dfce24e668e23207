#include "devices/VGraphControlDescriptor.h"

#include "VDevicesTestSupport.h"

#include <gtest/gtest.h>

namespace
{
juce::String vwrite(const VGraphControlDescriptor& descriptor)
{
    return vwrittenText([&descriptor](juce::OutputStream& stream) { return descriptor.VwriteXML(stream); });
}

VGraphControlDescriptor vread(const juce::String& attributes, int32_t presetType = 0)
{
    VGraphControlDescriptor descriptor;
    descriptor.graphType = presetType;
    const auto element = vparseElement("<GRAPH_CONTROL" + attributes + "/>");
    if (element != nullptr)
    {
        EXPECT_TRUE(descriptor.VloadXML(*element));
    }
    return descriptor;
}

const char* const allIDs = " GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_BAND_PARAM_ID=\"3\""
                           " GRAPH_SLOPE_PARAM_ID=\"4\" GRAPH_ANGLE_PARAM_ID=\"5\" GRAPH_BYPASS_PARAM_ID=\"6\""
                           " GRAPH_TYPE_PARAM_ID=\"7\" GRAPH_NUM_BAND=\"4\"";
} // namespace

TEST(VGraphControlDescriptor, GoldenElements)
{
    EXPECT_EQ(vwrite(VGraphControlDescriptor()),
              "\n<GRAPH_CONTROL GRAPH_TYPE=\"0\" GRAPH_MODULE_ID=\"0\" GRAPH_MODULE_DEF_NAME=\"\">\n</GRAPH_CONTROL>");

    const auto descriptor = vread(juce::String(" GRAPH_TYPE=\"5\" GRAPH_MODULE_ID=\"9\" GRAPH_MODULE_DEF_NAME=\"HP&lt;1&gt;\"")
                                  + allIDs);
    const auto written = vwrite(descriptor);
    EXPECT_EQ(written, "\n<GRAPH_CONTROL GRAPH_TYPE=\"5\" GRAPH_MODULE_ID=\"9\" GRAPH_MODULE_DEF_NAME=\"HP&lt;1&gt;\""
                       " GRAPH_FREQ_PARAM_ID=\"2\" GRAPH_SLOPE_PARAM_ID=\"4\" GRAPH_BYPASS_PARAM_ID=\"6\""
                       " GRAPH_TYPE_PARAM_ID=\"7\" GRAPH_NUM_BAND=\"1\">\n</GRAPH_CONTROL>");
    EXPECT_EQ(vread(written.fromFirstOccurrenceOf("<GRAPH_CONTROL", false, false).upToFirstOccurrenceOf(">", false, false))
                  .moduleDefinitionName,
              "HP<1>");
}

TEST(VGraphControlDescriptor, EachGraphTypeReadsOnlyItsQuantities)
{
    using D = VGraphControlDescriptor;
    for (int32_t type = 0; type < D::graphTypeCount; ++type)
    {
        const auto descriptor = vread(" GRAPH_TYPE=\"" + juce::String(type) + "\"" + allIDs);
        for (size_t quantity = 0; quantity < D::quantityCount; ++quantity)
        {
            const bool flagged = D::graphParameterTable[static_cast<size_t>(type)][quantity];
            EXPECT_EQ(descriptor.parameterIDs[quantity], flagged ? quantity + 1 : D::noParameter)
                << "type " << type << " quantity " << quantity;
        }
        EXPECT_EQ(descriptor.bandCount, (type == 5 || type == 6) ? 1 : 4) << type;
    }

    // A flagged id whose attribute is absent becomes "none" and is not written back.
    const auto sparse = vread(" GRAPH_TYPE=\"3\" GRAPH_GAIN_PARAM_ID=\"8\"");
    EXPECT_EQ(sparse.parameterIDs[D::gain], D::noParameter);
    EXPECT_FALSE(vwrite(sparse).contains("PARAM_ID"));
    EXPECT_EQ(vread("").graphType, 0);
}

TEST(VGraphControlDescriptor, TheOlderLoudspeakerFormFollowsThePresetType)
{
    using D = VGraphControlDescriptor;
    const juce::String loudspeaker = " GRAPH_TYPE=\"8\" GRAPH_MODULE_ID=\"3\" GRAPH_GAIN_PARAM_ID=\"1\" GRAPH_FREQ_PARAM_ID=\"2\""
                                     " GRAPH_HP_FREQ_PARAM_ID=\"20\" GRAPH_HP_SLOPE_PARAM_ID=\"21\" GRAPH_LP_FREQ_PARAM_ID=\"30\""
                                     " GRAPH_NUM_BAND=\"3\"";
    const auto equaliser = vread(loudspeaker, 0);
    EXPECT_EQ(equaliser.graphType, 0);
    EXPECT_EQ(equaliser.bandCount, 8);
    EXPECT_EQ(equaliser.parameterIDs[D::gain], 1);
    const auto highPass = vread(loudspeaker, 5);
    EXPECT_EQ(highPass.graphType, 5);
    EXPECT_EQ(highPass.bandCount, 1);
    EXPECT_EQ(highPass.parameterIDs[D::frequency], 20);
    EXPECT_EQ(highPass.parameterIDs[D::slope], 21);
    EXPECT_EQ(vread(loudspeaker, 6).parameterIDs[D::frequency], 30);
    const auto other = vread(" GRAPH_TYPE=\"9\" GRAPH_MODULE_ID=\"4\" GRAPH_GAIN_PARAM_ID=\"1\"", 2);
    EXPECT_EQ(other.graphType, 2);
    EXPECT_EQ(other.moduleID, 4);
    EXPECT_EQ(other.parameterIDs[D::gain], D::noParameter);

    // An id of 40000 is kept but, negative as a signed 16-bit number, not written.
    const auto large = vread(" GRAPH_TYPE=\"7\" GRAPH_GAIN_PARAM_ID=\"40000\"");
    EXPECT_EQ(large.parameterIDs[D::gain], 40000);
    EXPECT_FALSE(vwrite(large).contains("GRAPH_GAIN_PARAM_ID"));

    VGraphControlDescriptor copy;
    copy.VcopyFrom(&highPass);
    EXPECT_EQ(copy.parameterIDs, highPass.parameterIDs);
    copy.VcopyFrom(nullptr);
    EXPECT_EQ(copy.graphType, 5);
}
