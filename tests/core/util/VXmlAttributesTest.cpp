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

TEST(VXmlAttributes, WritersWriteWhatTheFormsFormat)
{
    // The writers gather an attribute on the stack (or send a long one in pieces) instead of formatting it:
    // the bytes must be the formatted text's, escaping and all, on both sides of the gathering buffer's size.
    const auto longValue = juce::String::repeatedString("value & more ", 40);
    const auto utf8Value = juce::String::fromUTF8("Caf\xc3\xa9 \xe4\xb8\xad \"quoted\"");
    const juce::String texts[] = { juce::String(), "plain", "Main \"Hall\" & <Foyer>", utf8Value, longValue,
                                   juce::String::repeatedString("x", 248), juce::String::repeatedString("x", 249) };
    for (const auto& text : texts)
    {
        VFailingOutputStream stream;
        ASSERT_TRUE(vwriteAttribute(stream, "NAME", text));
        EXPECT_EQ(stream.getText(), vformatAttribute("NAME", text)) << text.length();
    }
    const int64_t numbers[] = { 0, -42, 9999999, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max() };
    for (const auto number : numbers)
    {
        VFailingOutputStream stream;
        ASSERT_TRUE(vwriteAttribute(stream, "DEF_ID", number));
        EXPECT_EQ(stream.getText(), vformatAttribute("DEF_ID", number));
    }
    for (const bool flag : { true, false })
    {
        VFailingOutputStream stream;
        ASSERT_TRUE(vwriteFlagAttribute(stream, "HIDDEN", flag));
        EXPECT_EQ(stream.getText(), vformatFlagAttribute("HIDDEN", flag));
    }

    // A long one written in pieces stops at the piece the stream refuses.
    for (const int refusedWrite : { 1, 3, 5 })
    {
        VFailingOutputStream refusing(refusedWrite);
        EXPECT_FALSE(vwriteAttribute(refusing, "NAME", longValue)) << refusedWrite;
        EXPECT_EQ(refusing.getWriteCount(), refusedWrite);
    }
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
