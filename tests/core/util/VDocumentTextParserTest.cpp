#include "core/util/VDocumentTextParser.h"

#include "support/VTestFileSupport.h"
#include "support/VTestLogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

/** A text holding the bytes as they are, valid UTF-8 or not (JUCE keeps an overlong form such as C0 BC). Built
    from the two ends of the bytes, which JUCE takes without the check that fromUTF8 asserts in a Debug build
    (the point is a text that holds such bytes), and never from the start alone: copying a text up to its end
    writes past what JUCE counted for an overlong form. */
juce::String vbytes(const std::string& bytes)
{
    return juce::String(juce::CharPointer_UTF8(bytes.data()), juce::CharPointer_UTF8(bytes.data() + bytes.size()));
}

std::string vrepeated(const std::string& piece, int count)
{
    std::string repeated;
    for (int index = 0; index < count; ++index)
        repeated += piece;
    return repeated;
}

TEST(VDocumentTextParser, AcceptsWellFormedXmlAndNothingElse)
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
        { "a processing instruction between texts inside an element", "<VORLAN><?a?>b</VORLAN>", true },
        { "leading zeros in a character reference", "<R>&#00000065;</R>", true },
        { "a declaration naming another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><R/>", true },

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
        { "a control character XML cannot hold", "<R>&#1;</R>", false },
        { "U+FFFE", "<R a=\"&#xFFFE;\"/>", false },
        { "a bare ampersand", "<R>a & b</R>", false },
        { "a less-than sign inside a value", "<R a=\"<\"/>", false },
        { "a value without quotes", "<R a=1/>", false },
        { "an attribute without a value", "<R a/>", false },
        { "an attribute written twice", "<R a=\"1\" a=\"2\"/>", false },
        { "an unterminated value", "<R a=\"x/>", false },
        { "an end tag of another element", "<R><A></B></R>", false },
        { "an element left open", "<R><A>", false },
        { "a start tag left open", "<R a=\"1\"", false },
        { "a name with a blank after the less-than sign", "< R/>", false },
        { "a declaration inside an element", "<R><!ENTITY x \"y\"></R>", false },
        { "an unterminated comment", "<R><!-- </R>", false },
        { "an unterminated CDATA section", "<R><![CDATA[ </R>", false },
        { "text before the root", "x<R/>", false },
        { "a control character written raw", "<R>\x01</R>", false },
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
    // Attributes in their order, entities and character references resolved, a text element for each run of
    // text that holds more than white space (comments inside the run passed over, lines ended by line feeds),
    // one for each CDATA section, none for the white space between elements.
    juce::String manyAttributes = "<R><P";
    for (int index = 0; index < 3000; ++index)
        manyAttributes << " STR_" << (index - 1000) << "=\"" << index << " &amp; &lt;&quot;" << juce::String::fromUTF8("\xc2\xb0") << "'\"";
    manyAttributes << "/></R>";
    const juce::String documents[] = {
        "<?xml version=\"1.0\"?><R a=\"&lt;1&gt;\"><A b='&quot;'/>x<B/></R>",
        manyAttributes,
        "<R z=\"1\" a=\"2\" m=\"&#x4E2D;&#20013;\">\n  <A>  two  words </A>\n  <B>a<!-- c -->b&amp;c</B>\r\n</R>",
        "<R><A><![CDATA[ <x> ]]><![CDATA[]]>tail</A><B>line\r\nnext\rlast</B><C> </C></R>",
        "<R>" + juce::String::fromUTF8("caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x8e\xb5") + "<N>" + vnested(20) + "</N></R>",
    };
    for (const auto& text : documents)
    {
        const auto root = vparseDocumentText(text);
        ASSERT_NE(root, nullptr) << text;
        const auto juces = juce::parseXML(text);
        ASSERT_NE(juces, nullptr) << text;
        EXPECT_TRUE(root->isEquivalentTo(juces.get(), false)) << root->toString() << "\n" << juces->toString();
    }

    // Thousands of attributes on one element (a panel's value texts) are read in linear time, in their order.
    const auto many = vparseDocumentText(manyAttributes);
    ASSERT_NE(many, nullptr);
    const auto* element = many->getChildElement(0);
    ASSERT_EQ(element->getNumAttributes(), 3000);
    EXPECT_EQ(element->getAttributeName(2999), "STR_1999");
    EXPECT_EQ(element->getStringAttribute("STR_-1000"), juce::String::fromUTF8("0 & <\"\xc2\xb0'"));

    const auto root = vparseDocumentText("<R a=\"&lt;1&gt;\" b=\"2\"><A b='&quot;'/>x<B/></R>");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getAttributeName(0), "a");
    EXPECT_EQ(root->getAttributeName(1), "b");
    EXPECT_EQ(root->getStringAttribute("a"), "<1>");
    EXPECT_EQ(root->getChildByName("A")->getStringAttribute("b"), "\"");
    EXPECT_EQ(root->getChildElement(1)->getText(), "x");
}

TEST(VDocumentTextParser, ReadsAProcessingInstructionBetweenTextsAndReturns)
{
    // 23 bytes on which JUCE's parser loops for ever: the instruction is passed over, as a comment is.
    const juce::String text = "<VORLAN><?a?>b</VORLAN>";
    ASSERT_EQ(text.getNumBytesAsUTF8(), 23u);
    const auto root = vparseDocumentText(text);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getNumChildElements(), 1);
    EXPECT_EQ(root->getChildElement(0)->getText(), "b");

    const auto mixed = vparseDocumentText("<R>a<?p x?>b<!-- c --><?q?>c<E/><?r?></R>");
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->getAllSubText(), "abc");
    EXPECT_EQ(mixed->getNumChildElements(), 2);
}

TEST(VDocumentTextParser, RefusesInvalidUtf8WithItsPlace)
{
    // C0 BC is an overlong "<": read as one, it would open elements and declarations that nothing checked.
    const struct
    {
        const char* description;
        std::string bytes;
        const char* place;
    } cases[] = {
        { "an overlong less-than sign", "<R>\xc0\xbc" "E/></R>", "line 1, column 4" },
        { "an overlong ampersand in a value", "<R a=\"\xc0\xa6lt;\"/>", "line 1, column 7" },
        { "an overlong three-byte form", "<R>\xe0\x80\xbc</R>", "line 1, column 4" },
        { "a lone continuation byte", "<R>\x80</R>", "line 1, column 4" },
        { "a stray byte in a comment", "<R>\n<!-- \xff -->caf\xc3\xa9</R>", "line 2, column 6" },
        { "a sequence cut off", "<R>\xe2\x82</R>", "line 1, column 4" },
        { "a sequence cut off at the end", "<R>\xe2\x82", "line 1, column 4" },
        { "an encoded surrogate", "<R>\xed\xa0\x80</R>", "line 1, column 4" },
        { "a code beyond Unicode", "<R>\xf4\x90\x80\x80</R>", "line 1, column 4" },
        { "a byte no UTF-8 has", "<R>\xf5\x80\x80\x80</R>", "line 1, column 4" },
        { "an overlong byte in a name", "<R\xc1\x81/>", "line 1, column 3" },
    };
    for (const auto& testCase : cases)
    {
        juce::String reason;
        EXPECT_EQ(vparseDocumentBytes(testCase.bytes.data(), testCase.bytes.size(), &reason), nullptr)
            << testCase.description;
        EXPECT_EQ(reason, juce::String("invalid UTF-8 at ") + testCase.place) << testCase.description;

        // A text that holds the same bytes (JUCE keeps them) is refused the same way.
        EXPECT_EQ(vparseDocumentText(vbytes(testCase.bytes)), nullptr) << testCase.description;
    }
}

TEST(VDocumentTextParser, RefusesDeepNestingWithoutExhaustingTheStack)
{
    // Far deeper than any stack would take if the reader recursed, written plainly and in overlong form (the
    // blanks after the root made up for the bytes that JUCE's count of an overlong text misses).
    const int depth = 200000;
    const juce::String plain = juce::String::repeatedString("<E>", depth);
    const auto smuggled = vbytes("<R>" + vrepeated("\xc0\xbc" "E>", depth) + vrepeated("\xc0\xbc/E>", depth) + "</R>"
                                 + std::string(2 * depth, ' '));
    juce::String reason;
    EXPECT_EQ(vparseDocumentText(plain + juce::String::repeatedString("</E>", depth), &reason), nullptr);
    EXPECT_EQ(reason, "elements nested deeper than 200 levels at line 1, column 601");
    EXPECT_EQ(vparseDocumentText(smuggled, &reason), nullptr);
    EXPECT_TRUE(reason.startsWith("invalid UTF-8")) << reason;
}

namespace
{
/** A start tag with the number of attributes, named from the first name number on ("<R N0="" N1="" .../>"). */
std::string vstartTagWithAttributes(const std::string& tag, int count, int firstNameNumber = 0)
{
    std::string text = "<" + tag;
    for (int index = 0; index < count; ++index)
        text += " N" + std::to_string(firstNameNumber + index) + "=\"\"";
    return text + "/>";
}

/** A document whose children use the number of distinct names: one element name and 99 attributes each. */
std::string vdocumentWithDistinctNames(int count)
{
    std::string text = "<R>";
    for (int first = 0; first < count; first += 100)
        text += vstartTagWithAttributes("E" + std::to_string(first), std::min(99, count - first - 1), first) + "\n";
    return text + "</R>";
}
} // namespace

TEST(VDocumentTextParser, RefusesTooManyAttributesOrNamesBeforeTheirNamesArePooled)
{
    // At the limits a document reads; one name or attribute beyond them refuses it, with the reason, the place
    // and a line in the log. The root's own name counts as one of the distinct names.
    struct LimitCase
    {
        const char* description;
        std::string text;
        const char* refusal; // the start of the reason; null when the document reads
    };
    const LimitCase cases[] = {
        { "an element with as many attributes as allowed", "<R>" + vstartTagWithAttributes("E", vmaximumAttributesPerElement) + "</R>", nullptr },
        { "an element with one attribute more", "<R>" + vstartTagWithAttributes("E", vmaximumAttributesPerElement + 1) + "</R>",
          "an element with 4097 attributes, more than 4096 at line 1, column 4" },
        { "as many distinct names as allowed", vdocumentWithDistinctNames(vmaximumDistinctNames - 1), nullptr },
        { "one distinct name more", vdocumentWithDistinctNames(vmaximumDistinctNames),
          "more than 8192 distinct element and attribute names at line 82," },
        { "a name repeated on every element counts once",
          "<R>" + vrepeated(vstartTagWithAttributes("E", 50), 4 * vmaximumDistinctNames) + "</R>", nullptr },
        // A value is counted in bytes as read: a character reference counts as the character it stands for.
        { "a value as long as allowed", "<R NAME=\"" + std::string(vmaximumValueBytes - 2, 'n') + "&#xE9;\"/>", nullptr },
        { "a value one byte longer", "<R>\n<E A=\"a\" NAME=\"" + std::string(vmaximumValueBytes + 1, 'n') + "\"/></R>",
          "an attribute value of 4194305 bytes, more than 4194304 at line 2, column 1" },
        // A tag far beyond its values' limits is refused while it is still being read, before its end.
        { "a value of hundreds of megabytes", "<R NAME=\"" + std::string(3 * vmaximumValueBytes, 'n') + "\"/>",
          "a tag of more than 8388608 bytes at line 1," },
        { "a run of text as long as allowed, across a comment",
          "<R>" + std::string(vmaximumValueBytes / 2, 't') + "<!-- c -->" + std::string(vmaximumValueBytes / 2, 't') + "</R>",
          nullptr },
        { "a run of text one byte longer", "<R>" + std::string(vmaximumValueBytes + 1, 't') + "</R>",
          "a text of more than 4194304 bytes at line 1," },
        { "a CDATA section one byte longer", "<R><![CDATA[" + std::string(vmaximumValueBytes + 1, 'c') + "]]></R>",
          "a text of more than 4194304 bytes at line 1," },
    };
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.description);
        VLogCapture log;
        juce::String reason;
        const auto root = vparseDocumentBytes(testCase.text.data(), testCase.text.size(), &reason);
        if (testCase.refusal == nullptr)
        {
            EXPECT_NE(root, nullptr) << reason;
            EXPECT_EQ(log.VcountPrefix("VDocumentReader::"), 0) << log.Vtext();
            continue;
        }
        EXPECT_EQ(root, nullptr);
        EXPECT_TRUE(reason.startsWith(testCase.refusal)) << reason;
        EXPECT_EQ(log.VcountPrefix("VDocumentReader::vparse: document refused"), 1) << log.Vtext();
    }
}

TEST(VDocumentTextParser, RefusesAHostileElementOfHundredsOfThousandsOfNamesAtItsStartTag)
{
    // 300,000 distinct attribute names on one element (3.5 MB), as a hostile settings or project file holds
    // them: refused at the element itself, with no name of it made, where a tree of it took minutes to build.
    // The other form spreads as many names over elements within the attribute limit; it is refused at the
    // element that holds the first name beyond the limit, and nothing after it is read.
    const auto oneElement = "<R>" + vstartTagWithAttributes("E", 300000) + "</R>";
    juce::String reason;
    EXPECT_EQ(vparseDocumentBytes(oneElement.data(), oneElement.size(), &reason), nullptr);
    EXPECT_EQ(reason, "an element with 300000 attributes, more than 4096 at line 1, column 4");

    const auto spread = vdocumentWithDistinctNames(300000);
    EXPECT_EQ(vparseDocumentBytes(spread.data(), spread.size(), &reason), nullptr);
    EXPECT_TRUE(reason.startsWith("more than 8192 distinct element and attribute names at line 82,")) << reason;
}

TEST(VDocumentTextParser, RefusesDocumentTypesSoNoEntityIsExpanded)
{
    std::string laughs = "<!DOCTYPE R [<!ENTITY a0 \"ha\">";
    for (int level = 1; level <= 30; ++level)
        laughs += "<!ENTITY a" + std::to_string(level) + " \"" + vrepeated("&a" + std::to_string(level - 1) + ";", 10)
                  + "\">";
    laughs += "]><R>&a30;</R>";

    const struct
    {
        const char* description;
        std::string bytes;
    } cases[] = {
        { "entities expanding without bound", laughs },
        { "an external definition", "<!DOCTYPE R SYSTEM \"file:///etc/passwd\"><R/>" },
        // What JUCE's parser reads as "-->" ends the comment there, the declaration after it takes effect and
        // an overlong "&" calls its entity.
        { "a declaration smuggled past the end of a comment in overlong form",
          "<!-- \xc0\xad\xc0\xad\xc0\xbe<!DOCTYPE R [<!ENTITY a \"x\">]><!-- --><R>\xc0\xa6" "a;</R>        " },
    };
    for (const auto& testCase : cases)
    {
        juce::String reason;
        EXPECT_EQ(vparseDocumentText(vbytes(testCase.bytes), &reason), nullptr) << testCase.description;
        EXPECT_FALSE(reason.isEmpty()) << testCase.description;
    }

    juce::String reason;
    vparseDocumentText(vbytes(laughs), &reason);
    EXPECT_EQ(reason, "document type declarations are not accepted at line 1, column 13");
}

TEST(VDocumentTextParser, ReadsTheOlderConsolesThirdPartyControlTagUnderItsCurrentName)
{
    // Older consoles wrote "3RD_PARTY_CONTROL", a name XML does not allow; their files must still open.
    juce::String reason;
    const auto root = vparseDocumentText("<CONTROL><3RD_PARTY_CONTROL IP=\"10.0.0.1\"/><3RD_PARTY_CONTROL>"
                                         "<E T=\"&lt;3RD_PARTY_CONTROL\"/>&lt;3RD_PARTY_CONTROL</3RD_PARTY_CONTROL >"
                                         "<3RD_PARTY_CONTROLS/></CONTROL>",
                                         &reason);
    EXPECT_EQ(root, nullptr) << "a longer name beginning with a digit is still refused";

    const auto older = vparseDocumentText("<CONTROL><3RD_PARTY_CONTROL IP=\"10.0.0.1\"/><3RD_PARTY_CONTROL>"
                                          "<E T=\"&lt;3RD_PARTY_CONTROL\"/>&lt;3RD_PARTY_CONTROL</3RD_PARTY_CONTROL >"
                                          "</CONTROL>",
                                          &reason);
    ASSERT_NE(older, nullptr) << reason;
    ASSERT_EQ(older->getNumChildElements(), 2);
    EXPECT_EQ(older->getChildElement(0)->getTagName(), "THIRD_PARTY_CONTROL");
    EXPECT_EQ(older->getChildElement(0)->getStringAttribute("IP"), "10.0.0.1");
    const auto* second = older->getChildElement(1);
    EXPECT_EQ(second->getTagName(), "THIRD_PARTY_CONTROL");
    EXPECT_EQ(second->getChildByName("E")->getStringAttribute("T"), "<3RD_PARTY_CONTROL") << "values stay as written";
    EXPECT_EQ(second->getAllSubText(), "<3RD_PARTY_CONTROL") << "texts stay as written";
}

TEST(VDocumentTextParser, ReadsTheOlderConsolesThirdPartyFlagUnderItsCurrentNameAndLeavesTextsAsWritten)
{
    juce::String reason;
    const auto older = vparseDocumentText(
        "<CONTROL 3RD_PARTY=\"TRUE\" NAME='a 3RD_PARTY=\"x\"' T=\" 3RD_PARTY=1\">"
        "<!-- <X 3RD_PARTY=\"1\"/> --><E\n\t3RD_PARTY = \"TRUE\"/><![CDATA[<Y 3RD_PARTY=\"1\"/>]]>"
        "<F X3RD_PARTY=\"1\" 3RD_PARTYS=\"2\"/></CONTROL>",
        &reason);
    EXPECT_EQ(older, nullptr) << "a longer name beginning with a digit is still refused";

    const auto root = vparseDocumentText(
        "<CONTROL 3RD_PARTY=\"TRUE\" NAME='a 3RD_PARTY=\"x\"' T=\" 3RD_PARTY=1\">"
        "<!-- <X 3RD_PARTY=\"1\"/> --><E\n\t3RD_PARTY = \"TRUE\"/><![CDATA[<Y 3RD_PARTY=\"1\"/>]]>"
        "<F X3RD_PARTY=\"1\"/></CONTROL>",
        &reason);
    ASSERT_NE(root, nullptr) << reason;
    EXPECT_EQ(root->getStringAttribute("THIRD_PARTY"), "TRUE");
    EXPECT_EQ(root->getStringAttribute("NAME"), "a 3RD_PARTY=\"x\"") << "values stay as written";
    EXPECT_EQ(root->getStringAttribute("T"), " 3RD_PARTY=1");
    EXPECT_EQ(root->getChildByName("E")->getStringAttribute("THIRD_PARTY"), "TRUE");
    EXPECT_EQ(root->getChildByName("F")->getStringAttribute("X3RD_PARTY"), "1") << "only the whole name is older";
    EXPECT_TRUE(root->getAllSubText().contains("<Y 3RD_PARTY=\"1\"/>")) << "sections stay as written";

    // No console wrote both names on one element: such an element is refused as a duplicate, never merged.
    EXPECT_EQ(vparseDocumentText("<C THIRD_PARTY=\"TRUE\" 3RD_PARTY=\"TRUE\"/>", &reason), nullptr);
}

class VDocumentFileReader : public VTemporaryFolderTest
{
protected:
    juce::File writeBytes(const juce::String& name, const std::string& bytes) const
    {
        auto file = folder.getChildFile(name);
        if (bytes.empty()) // JUCE deletes the file when asked to fill it with nothing
            EXPECT_TRUE(file.create().wasOk());
        else
            EXPECT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
        return file;
    }
};

TEST_F(VDocumentFileReader, ReadsTheBytesAsUtf8AndNeverInAnotherEncoding)
{
    // One stray byte made the whole file read as Windows-1252 before, and the next save wrote "cafÃ©".
    juce::String reason;
    const auto stray = writeBytes("stray.xml", "<R N=\"caf\xc3\xa9\">\n<!-- \xe9 -->\n</R>");
    EXPECT_EQ(vreadDocumentFile(stray, &reason), nullptr);
    EXPECT_EQ(reason, "invalid UTF-8 at line 2, column 6");

    const auto clean = writeBytes("clean.xml", "\xef\xbb\xbf<R N=\"caf\xc3\xa9\"/>");
    const auto root = vreadDocumentFile(clean, &reason);
    ASSERT_NE(root, nullptr) << reason;
    EXPECT_EQ(root->getStringAttribute("N"), juce::String::fromUTF8("caf\xc3\xa9"));
}

TEST_F(VDocumentFileReader, ReadsAFileLargerThanOneChunkWithCharactersAcrossTheChunks)
{
    // Three-byte characters at every offset, so that some straddle the end of each piece read.
    std::string bytes = "<R>";
    for (int index = 0; index < 60000; ++index)
        bytes += "<E V=\"\xe4\xb8\xad" + std::to_string(index) + "\"/>";
    bytes += "</R>";
    ASSERT_GT(bytes.size(), 4u * 65536u);
    juce::String reason;
    const auto root = vreadDocumentFile(writeBytes("large.xml", bytes), &reason);
    ASSERT_NE(root, nullptr) << reason;
    ASSERT_EQ(root->getNumChildElements(), 60000);
    EXPECT_EQ(root->getChildElement(59999)->getStringAttribute("V"), juce::String::fromUTF8("\xe4\xb8\xad" "59999"));

    // A fault far into the file is found and placed.
    const auto broken = bytes.substr(0, bytes.size() - 100) + "\n\xc0\xbc</R>";
    EXPECT_EQ(vreadDocumentFile(writeBytes("broken.xml", broken), &reason), nullptr);
    EXPECT_EQ(reason, "invalid UTF-8 at line 2, column 1");
}

TEST_F(VDocumentFileReader, FilesThatCannotBeReadAreRefused)
{
    juce::String reason;
    EXPECT_EQ(vreadDocumentFile(folder.getChildFile("missing.xml"), &reason), nullptr);
    EXPECT_EQ(reason, "the file cannot be read");
    reason.clear();
    EXPECT_EQ(vreadDocumentFile(folder, &reason), nullptr);
    EXPECT_EQ(reason, "the file cannot be read");
    EXPECT_EQ(vreadDocumentFile(writeBytes("empty.xml", ""), &reason), nullptr);
    EXPECT_TRUE(reason.startsWith("no element found")) << reason;
}

TEST_F(VDocumentFileReader, SkipsAnExternalDocumentTypeOnlyWhenAskedAndReadsNothingItNames)
{
    // fontconfig's files name their definition; nothing of it is read, and no entity can come from it.
    writeBytes("definitions.dtd", "<!ENTITY secret \"LEAKED\">");
    const auto named = writeBytes("fonts.conf", "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"definitions.dtd\">"
                                                "\n<fontconfig><dir>/usr/share/fonts</dir></fontconfig>");
    const auto entity = writeBytes("entity.conf", "<!DOCTYPE fontconfig SYSTEM \"definitions.dtd\">"
                                                  "<fontconfig><dir>&secret;</dir></fontconfig>");
    const auto own = writeBytes("own.conf", "<!DOCTYPE fontconfig [<!ENTITY a \"x\">]><fontconfig>&a;</fontconfig>");
    const auto skipped = VDocumentTypeDeclarations::externalNameSkipped;

    const auto root = vreadDocumentFile(named, nullptr, skipped);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getChildByName("dir")->getAllSubText(), "/usr/share/fonts");
    EXPECT_EQ(vreadDocumentFile(named), nullptr);

    juce::String reason;
    EXPECT_EQ(vreadDocumentFile(entity, &reason, skipped), nullptr);
    EXPECT_TRUE(reason.startsWith("reference to the undeclared entity \"secret\"")) << reason;
    EXPECT_EQ(vreadDocumentFile(own, &reason, skipped), nullptr);
    EXPECT_TRUE(reason.startsWith("document type declarations with declarations of their own")) << reason;
}
} // namespace
