#include "core/util/VXmlAttributes.h"

#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <limits>

TEST(VXmlAttributes, AttributesAreBlankNameEqualsAndQuotedValue)
{
    EXPECT_EQ(vformatAttribute("NAME", juce::String("Main \"Hall\" & <Foyer>")),
              " NAME=\"Main &quot;Hall&quot; &amp; &lt;Foyer&gt;\"");
    EXPECT_EQ(vformatAttribute("NAME", juce::String()), " NAME=\"\"");
    EXPECT_EQ(vformatAttribute("DEF_ID", 9999999), " DEF_ID=\"9999999\"");
    EXPECT_EQ(vformatAttribute("DEF_ID", -42), " DEF_ID=\"-42\"");
    EXPECT_EQ(vformatAttribute("COMP_ID", uint16_t { 65535 }), " COMP_ID=\"65535\"");
    EXPECT_EQ(vformatAttribute("ID", std::numeric_limits<uint64_t>::max()), " ID=\"18446744073709551615\"");
    EXPECT_EQ(vformatAttribute("ID", std::numeric_limits<int64_t>::min()), " ID=\"-9223372036854775808\"");
    EXPECT_EQ(vformatFlagAttribute("HIDDEN", true), " HIDDEN=\"TRUE\"");
    EXPECT_EQ(vformatFlagAttribute("HIDDEN", false), " HIDDEN=\"FALSE\"");
}

TEST(VXmlAttributes, WritersAnswerWhatTheStreamAnswered)
{
    VFailingOutputStream stream;
    EXPECT_TRUE(vwriteAttribute(stream, "NAME", juce::String("a'b")) && vwriteAttribute(stream, "X", 5)
                && vwriteFlagAttribute(stream, "ON", true));
    EXPECT_EQ(stream.getText(), " NAME=\"a&apos;b\" X=\"5\" ON=\"TRUE\"");

    VFailingOutputStream refusing(1);
    EXPECT_FALSE(vwriteAttribute(refusing, "NAME", juce::String("x")));
    EXPECT_FALSE(vwriteAttribute(refusing, "X", 1));
    EXPECT_FALSE(vwriteFlagAttribute(refusing, "ON", false));
}

TEST(VXmlAttributes, ReadersFollowTheDocumentRules)
{
    const auto element = juce::parseXML("<E N=\"12abc\" M=\" -7\" L=\"abc\" P=\"+3\" BIG=\"99999999999\""
                                        " T=\"TRUE\" F=\"true\" G=\"FALSE\" S=\"a &amp; b\" D=\"1\" D2=\"x\"/>");
    ASSERT_NE(element, nullptr);

    EXPECT_EQ(vreadIntAttribute(*element, "N"), 12);
    EXPECT_EQ(vreadIntAttribute(*element, "M"), -7);
    EXPECT_EQ(vreadIntAttribute(*element, "L", 5), 0);
    EXPECT_EQ(vreadIntAttribute(*element, "P"), 3);
    EXPECT_EQ(vreadIntAttribute(*element, "BIG"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(vreadInt64Attribute(*element, "BIG"), 99999999999);
    EXPECT_EQ(vreadIntAttribute(*element, "ABSENT"), 0);
    EXPECT_EQ(vreadIntAttribute(*element, "ABSENT", 9999999), 9999999);
    EXPECT_EQ(vreadIntAttribute(*element, "n"), 0);  // names are compared exactly

    EXPECT_TRUE(vreadFlagAttribute(*element, "T"));
    EXPECT_FALSE(vreadFlagAttribute(*element, "F"));
    EXPECT_FALSE(vreadFlagAttribute(*element, "G"));
    EXPECT_FALSE(vreadFlagAttribute(*element, "ABSENT"));

    EXPECT_EQ(vreadTextAttribute(*element, "S"), "a & b");
    EXPECT_EQ(vreadTextAttribute(*element, "ABSENT"), "");
}

TEST(VXmlAttributes, FirstOfTwoEqualNamesCounts)
{
    const auto element = juce::parseXML("<E ID=\"1\" ID=\"2\"/>");
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(vreadIntAttribute(*element, "ID"), 1);
}
