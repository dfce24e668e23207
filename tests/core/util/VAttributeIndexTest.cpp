#include "core/util/VAttributeIndex.h"

#include "core/util/VDocumentTextParser.h"

#include <gtest/gtest.h>

// The index answers as the attribute readers of VXmlAttributes.h answer, for elements read from a text and for
// elements built in code, whichever string the names were made from.

TEST(VAttributeIndex, AnswersAsTheAttributeReadersDo)
{
    const auto element = vparseDocumentText(
        "<DEFINITION ID=\" -7x\" NAME=\"Gain\" EMPTY=\"\" FLAG=\"TRUE\" LOWER=\"true\" BIG=\"99999999999\"/>");
    ASSERT_NE(element, nullptr);
    const VAttributeIndex attributes(*element);

    EXPECT_EQ(attributes.VgetInteger("ID"), -7);
    EXPECT_EQ(attributes.VgetText("NAME"), "Gain");
    EXPECT_EQ(attributes.VgetInteger("BIG"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(attributes.VgetInt16("ID"), -7);
    EXPECT_TRUE(attributes.VisTrue("FLAG"));
    EXPECT_FALSE(attributes.VisTrue("LOWER"));

    // Present but empty is not absent; names are compared exactly.
    ASSERT_NE(attributes.VfindText("EMPTY"), nullptr);
    EXPECT_EQ(attributes.VgetInteger("EMPTY", 5), 0);
    EXPECT_EQ(attributes.VfindText("name"), nullptr);
    EXPECT_EQ(attributes.VfindText("NAM"), nullptr);
    EXPECT_EQ(attributes.VgetInteger("MISSING", 9999999), 9999999);
    EXPECT_EQ(attributes.VgetText("MISSING"), "");
    EXPECT_FALSE(attributes.VisTrue("MISSING"));
}

TEST(VAttributeIndex, FindsNamesMadeFromAnyStringOfTheSameText)
{
    juce::XmlElement element("DSP_IO");
    const juce::String builtName = juce::String("GROUP_") + juce::String(3) + "_TYPE_4_IN";
    element.setAttribute(builtName, 32);
    for (int index = 0; index < 40; ++index)
        element.setAttribute("LABEL_" + juce::String(index), "Point " + juce::String(index));
    const VAttributeIndex attributes(element);

    EXPECT_EQ(attributes.VgetInteger(juce::Identifier("GROUP_3_TYPE_4_IN")), 32);
    for (int index = 0; index < 40; ++index)
        EXPECT_EQ(attributes.VgetText(juce::Identifier(juce::String("LABEL_") + juce::String(index))),
                  "Point " + juce::String(index));
}

TEST(VAttributeIndex, ElementsOfFewAndOfManyAttributesFindEveryNameAndNoOther)
{
    // Up to 16 attributes are kept in the index itself, more in a list of their own.
    for (const int count : { 0, 1, 2, 15, 16, 17, 40 })
    {
        juce::XmlElement element("COMPONENT");
        for (int index = count - 1; index >= 0; --index) // against the order of the names' addresses
            element.setAttribute("A" + juce::String(index), index);
        const VAttributeIndex attributes(element);
        for (int index = 0; index < count; ++index)
            EXPECT_EQ(attributes.VgetInteger(juce::Identifier("A" + juce::String(index)), -1), index) << count;
        EXPECT_EQ(attributes.VfindText(juce::Identifier("A" + juce::String(count))), nullptr) << count;
        EXPECT_EQ(attributes.VfindText("B"), nullptr) << count;
    }
}
