#include "core/util/VDocumentTextParser.h"

#include <gtest/gtest.h>

namespace
{
struct ParseCase
{
    const char* description;
    juce::String text;
    bool accepted;
};

juce::String vnested(int depth)
{
    return juce::String::repeatedString("<E>", depth) + juce::String::repeatedString("</E>", depth);
}

TEST(VDocumentTextParser, AcceptsThePlainXmlOfTheConsolesWritersAndNothingElse)
{
    const ParseCase cases[] = {
        { "a document as the console writes it",
          "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n  <VORLAN_HEADER XML_TYPE=\"4\"></VORLAN_HEADER>"
          "\n<PROJECT NAME=\"A &amp; B &#x4E2D;&#20013;\">\n</PROJECT></VORLAN>",
          true },
        { "comments, instructions, CDATA, single quotes and any text after the root",
          "<!-- c --><?pi x?><R a='\"q\"' b = \"x>y\"><!-- in --><?pi?><![CDATA[<not markup>]]>text</R >junk<<",
          true },
        { "an empty root", "<R/>", true },
        { "the deepest nesting allowed", vnested(vmaximumDocumentDepth), true },

        { "empty text", "", false },
        { "text only", "hello", false },
        { "one level too deep", vnested(vmaximumDocumentDepth + 1), false },
        { "a document type declaration", "<!DOCTYPE R [<!ENTITY a \"&a;\">]><R>&a;</R>", false },
        { "a document type after a comment", "<!-- x --><!DOCTYPE R SYSTEM \"/etc/passwd\"><R/>", false },
        { "an entity of its own", "<R a=\"&xxe;\"/>", false },
        { "a predefined entity in capitals", "<R a=\"&AMP;\"/>", false },
        { "a character reference cut off at the end", "<R a=\"&#x", false },
        { "a character reference without its semicolon", "<R a=\"&#x41\"/>", false },
        { "a character reference without digits", "<R>&#;</R>", false },
        { "a character reference beyond Unicode", "<R>&#x110000;</R>", false },
        { "a surrogate", "<R>&#xD800;</R>", false },
        { "the character zero", "<R>&#0;</R>", false },
        { "too many digits", "<R>&#00000065;</R>", false },
        { "a bare ampersand", "<R>a & b</R>", false },
        { "a less-than sign inside a value", "<R a=\"<\"/>", false },
        { "a value without quotes", "<R a=1/>", false },
        { "an attribute without a value", "<R a/>", false },
        { "an unterminated value", "<R a=\"x/>", false },
        { "an end tag of another element", "<R><A></B></R>", false },
        { "an element left open", "<R><A>", false },
        { "a start tag left open", "<R a=\"1\"", false },
        { "a name with a blank after the less-than sign", "< R/>", false },
        { "a declaration inside an element", "<R><!ENTITY x \"y\"></R>", false },
        { "an unterminated comment", "<R><!-- </R>", false },
        { "an unterminated CDATA section", "<R><![CDATA[ </R>", false },
        { "text before the root", "x<R/>", false },
    };
    for (const auto& testCase : cases)
    {
        juce::String reason;
        const auto root = vparseDocumentText(testCase.text, &reason);
        EXPECT_EQ(root != nullptr, testCase.accepted) << testCase.description << ": " << reason;
        EXPECT_EQ(reason.isEmpty(), testCase.accepted) << testCase.description;
    }
}

TEST(VDocumentTextParser, GivesTheTreeThatJucesParserGives)
{
    const juce::String text = "<?xml version=\"1.0\"?><R a=\"&lt;1&gt;\"><A b='&quot;'/>x<B/></R>";
    const auto root = vparseDocumentText(text);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTagName(), "R");
    EXPECT_EQ(root->getStringAttribute("a"), "<1>");
    EXPECT_EQ(root->getChildByName("A")->getStringAttribute("b"), "\"");
    EXPECT_TRUE(root->isEquivalentTo(juce::parseXML(text).get(), false));
}
} // namespace
