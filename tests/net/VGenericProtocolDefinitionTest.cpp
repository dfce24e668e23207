#include "net/VGenericProtocolDefinition.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

namespace
{
std::unique_ptr<VGenericProtocolDefinition> vreadProtocol(const juce::String& text, int32_t& result)
{
    auto definition = std::make_unique<VGenericProtocolDefinition>();
    const auto element = juce::parseXML(text);
    EXPECT_NE(element, nullptr) << text;
    result = definition->VloadXML(element.get());
    return definition;
}
} // namespace

TEST(VGenericProtocolDefinitionTest, ReadsTheTransportAttributesAfterTheBaseFields)
{
    int32_t result = 0;
    const auto protocol = vreadProtocol(
        "<DEFINITION ID=\"2000002\" NAME=\"GENERIC_UDP_ASCII\" DESC=\"ASCII over UDP\" REMOTE_PORT=\"5000\""
        " LOCAL_UDP_PORT=\"5001\" UDP_SERVER_PORT=\"5002\" TRANSPORT=\"1\" NEED_UDP_SERVER=\"TRUE\""
        " TCP_KEEP=\"TRUE\" FRAME_TYPE=\"2\"><MSG ID=\"1\" NAME=\"Set Gain\"/></DEFINITION>",
        result);

    EXPECT_EQ(result, 2000002);
    EXPECT_EQ(protocol->VgetName(), "GENERIC_UDP_ASCII");
    EXPECT_EQ(protocol->VgetDesc(), "ASCII over UDP");
    EXPECT_EQ(protocol->VgetRemotePort(), 5000);
    EXPECT_EQ(protocol->VgetLocalUDPPort(), 5001);
    EXPECT_EQ(protocol->VgetUDPServerPort(), 5002);
    EXPECT_EQ(protocol->VgetTransport(), VGenericProtocolDefinition::udpTransport);
    EXPECT_TRUE(protocol->VisNeedUDPServer());
    EXPECT_TRUE(protocol->VisTCPKeep());
    EXPECT_EQ(protocol->VgetFrameType(), 2);
    // A message without fields stands for an empty payload.
    ASSERT_EQ(protocol->VgetMessages().size(), 1u);
    EXPECT_EQ(protocol->VgetMessage(1)->VgetName(), "Set Gain");
}

TEST(VGenericProtocolDefinitionTest, DefinitionTheBaseReaderRejectsReadsNothingOfItsOwn)
{
    for (const auto* text : { "<DEFINITION NAME=\"NO_ID\" REMOTE_PORT=\"5000\" TRANSPORT=\"1\" TCP_KEEP=\"TRUE\"/>",
                              "<DEFINITION ID=\"0\" REMOTE_PORT=\"5000\" TRANSPORT=\"1\" TCP_KEEP=\"TRUE\"/>" })
    {
        int32_t result = -1;
        const auto protocol = vreadProtocol(text, result);
        EXPECT_EQ(result, 0) << text;
        EXPECT_EQ(protocol->VgetRemotePort(), 0) << text;
        EXPECT_EQ(protocol->VgetTransport(), 0) << text;
        EXPECT_FALSE(protocol->VisTCPKeep()) << text;
    }

    VGenericProtocolDefinition protocol;
    EXPECT_EQ(protocol.VloadXML(nullptr), 0);
}
