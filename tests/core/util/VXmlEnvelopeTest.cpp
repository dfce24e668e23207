#include "core/util/VXmlEnvelope.h"

#include "core/util/VDocumentTextParser.h"
#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const char* const headerOfKind4 =
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
    "<VORLAN>\n"
    "  <VORLAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"TenoroConsole\" XML_APP_VERSION=\"1.5.0\" "
    "XML_OEM_ID=\"0\"></VORLAN_HEADER>";

juce::String vheaderText(int32_t kind)
{
    VFailingOutputStream stream;
    EXPECT_TRUE(vwriteFileHeader(stream, kind));
    return stream.getText();
}
} // namespace

TEST(VXmlEnvelope, HeaderIsByteExact)
{
    EXPECT_EQ(vheaderText(4), juce::String(headerOfKind4));
    EXPECT_EQ(vheaderText(1), juce::String(headerOfKind4).replace("XML_TYPE=\"4\"", "XML_TYPE=\"1\""));
    EXPECT_EQ(vheaderText(-3), juce::String(headerOfKind4).replace("XML_TYPE=\"4\"", "XML_TYPE=\"-3\""));
    EXPECT_FALSE(vheaderText(4).containsChar('\r'));
}

TEST(VXmlEnvelope, FooterIsTheRootEndTagWithoutLineFeeds)
{
    VFailingOutputStream stream;
    EXPECT_TRUE(vwriteFileFooter(stream));
    EXPECT_EQ(stream.getText(), "</VORLAN>");
}

TEST(VXmlEnvelope, HeaderStopsAtTheFirstFailedWrite)
{
    // Whichever write fails, the header answers false and tries nothing after it.
    for (int failingWrite = 1; failingWrite <= 8; ++failingWrite)
    {
        VFailingOutputStream stream(failingWrite);
        EXPECT_FALSE(vwriteFileHeader(stream, 4)) << failingWrite;
        EXPECT_EQ(stream.getWriteCount(), failingWrite);
        EXPECT_TRUE(juce::String(headerOfKind4).startsWith(stream.getText()));
    }
    VFailingOutputStream footerStream(1);
    EXPECT_FALSE(vwriteFileFooter(footerStream));
}

TEST(VXmlEnvelope, WriteToStreamSendsUtf8WithoutTerminator)
{
    VFailingOutputStream stream;
    const auto text = juce::String::fromUTF8("Gr\xc3\xbc\xc3\x9f" "e \xe4\xb8\xad");
    EXPECT_TRUE(vwriteToStream(stream, text));
    EXPECT_EQ(stream.getPosition(), 11);
    EXPECT_EQ(stream.getText(), text);
    EXPECT_EQ(stream.getWriteCount(), 1);

    VFailingOutputStream refusing(1);
    EXPECT_FALSE(vwriteToStream(refusing, "x"));
}

TEST(VXmlEnvelope, EscapeReplacesEachReservedCharacterOnce)
{
    const struct
    {
        const char* input;
        const char* expected;
    } cases[] = {
        { "a\"b&c", "a&quot;b&amp;c" },
        { "5 < 6", "5 &lt; 6" },
        { "&amp;", "&amp;amp;" },
        { "it's > all", "it&apos;s &gt; all" },
        { "<&\"'>", "&lt;&amp;&quot;&apos;&gt;" },
        { "", "" },
        { "tab\tline\nend\r", "tab&#9;line&#10;end&#13;" },
        { "\xc3\xa4\xe4\xb8\xad \xf0\x9f\x8e\xb5", "\xc3\xa4\xe4\xb8\xad \xf0\x9f\x8e\xb5" },
        // What XML 1.0 cannot hold becomes U+FFFD: raw, it would make the whole document unreadable.
        { "a\x01z\x1f", "a\xef\xbf\xbdz\xef\xbf\xbd" },
        { "\xef\xbf\xbe\xef\xbf\xbf", "\xef\xbf\xbd\xef\xbf\xbd" },
        { "\xed\xa0\x80", "\xef\xbf\xbd" },
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(vescapeXml(juce::String::fromUTF8(testCase.input)), juce::String::fromUTF8(testCase.expected))
            << testCase.input;
}

TEST(VXmlEnvelope, EscapedTextReadsBackUnchanged)
{
    const auto original = juce::String::fromUTF8("Q&A <\"Main\"> 'hall' \xc3\xa4");
    const auto document = juce::parseXML("<E V=\"" + vescapeXml(original) + "\"/>");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->getStringAttribute("V"), original);
}

TEST(VXmlEnvelope, EscapedTextReadsBackThroughTheDocumentReader)
{
    // The reader turns a literal tab or line break of a value into a blank, as XML asks; the references
    // survive. A character that XML cannot hold (U+0001, as "&#1;" once gave it) comes back as U+FFFD, and the
    // document stays readable.
    const struct
    {
        const char* written;
        const char* readBack;
    } cases[] = {
        { "caf\xc3\xa9", "caf\xc3\xa9" },
        { "Q&A <\"Main\"> 'hall'", "Q&A <\"Main\"> 'hall'" },
        { "two\tcolumns\nand lines\r\n", "two\tcolumns\nand lines\r\n" },
        { "\xe4\xb8\xad\xf0\x9f\x8e\xb5", "\xe4\xb8\xad\xf0\x9f\x8e\xb5" },
        { "bell\x01", "bell\xef\xbf\xbd" },
    };
    for (const auto& testCase : cases)
    {
        const auto text = juce::String::fromUTF8(testCase.written);
        juce::String reason;
        const auto document = vparseDocumentText("<E V=\"" + vescapeXml(text) + "\">" + vescapeXml(text) + "</E>",
                                                 &reason);
        ASSERT_NE(document, nullptr) << testCase.written << ": " << reason;
        EXPECT_EQ(document->getStringAttribute("V"), juce::String::fromUTF8(testCase.readBack)) << testCase.written;
        EXPECT_EQ(document->getAllSubText(), juce::String::fromUTF8(testCase.readBack)) << testCase.written;
    }
}

class VReadFileHeader : public VTemporaryFolderTest
{
protected:
    int32_t read(const juce::File& file)
    {
        consoleApp = "untouched";
        appVersion = "untouched";
        oemId = -77;
        return vreadFileHeader(file, consoleApp, appVersion, oemId);
    }

    juce::String consoleApp;
    juce::String appVersion;
    int32_t oemId = 0;
};

TEST_F(VReadFileHeader, FilesWithoutAValidEnvelopeGiveZeroAndLeaveTheOutValues)
{
    const struct
    {
        const char* name;
        const char* content;
    } files[] = {
        { "not-xml.txt", "this is no XML" },
        { "malformed.xml", "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\">" },
        { "other-root.xml", "<OTHER><VORLAN_HEADER XML_TYPE=\"4\"/></OTHER>" },
        { "no-header.xml", "<VORLAN><PROJECT/></VORLAN>" },
        { "empty.xml", "" },
    };
    for (const auto& file : files)
    {
        EXPECT_EQ(read(writeFile(file.name, file.content)), 0) << file.name;
        EXPECT_EQ(consoleApp, "untouched");
        EXPECT_EQ(oemId, -77);
    }
    EXPECT_EQ(read(juce::File()), 0);
    EXPECT_EQ(read(folder.getChildFile("missing.xml")), 0);
    EXPECT_EQ(read(folder), 0);
    EXPECT_EQ(consoleApp, "untouched");
}

TEST_F(VReadFileHeader, ReadsWhatTheHeaderWriterWrote)
{
    VFailingOutputStream stream;
    ASSERT_TRUE(vwriteFileHeader(stream, 6));
    ASSERT_TRUE(vwriteToStream(stream, "\n<PANEL/>"));
    ASSERT_TRUE(vwriteFileFooter(stream));
    EXPECT_EQ(read(writeFile("written.xml", stream.getText())), 6);
    EXPECT_EQ(consoleApp, "TenoroConsole");
    EXPECT_EQ(appVersion, "1.5.0");
    EXPECT_EQ(oemId, 0);
}

TEST_F(VReadFileHeader, TheHeaderOfAParsedDocumentIsTheHeaderOfItsFile)
{
    // The open command parses a file once and checks the envelope on that tree.
    const juce::String texts[] = {
        "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"CasConsole\" XML_APP_VERSION=\"2.0\" "
        "XML_OEM_ID=\"5\"/><PROJECT/></VORLAN>",
        "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\" XML_CONSOLE_APP=\"OtherTool\"/></VORLAN>",
        "<VORLAN><PROJECT/></VORLAN>",
        "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\">",
    };
    for (const auto& text : texts)
    {
        const auto file = writeFile("parsed.xml", text);
        const int32_t fromFile = read(file);
        const auto expectedApp = consoleApp;
        const auto expectedOem = oemId;

        consoleApp = "untouched";
        oemId = -77;
        const auto document = vreadDocumentFile(file);
        EXPECT_EQ(vreadDocumentHeader(document.get(), consoleApp, appVersion, oemId), fromFile) << text;
        EXPECT_EQ(consoleApp, expectedApp) << text;
        EXPECT_EQ(oemId, expectedOem) << text;
    }
}

TEST_F(VReadFileHeader, FileWithAByteThatIsNotUtf8IsNoEnvelope)
{
    // Read as Windows-1252 for one stray byte, the file's "café" became "cafÃ©" and was saved so.
    std::string bytes = juce::String(headerOfKind4).replace("1.5.0", "caf@").toStdString() + "<!-- @ --></VORLAN>";
    bytes.replace(bytes.find('@'), 1, "\xc3\xa9");
    const auto clean = folder.getChildFile("clean.xml");
    ASSERT_TRUE(clean.replaceWithData(bytes.data(), bytes.size()));
    EXPECT_EQ(read(clean), 4);
    EXPECT_EQ(appVersion, juce::String::fromUTF8("caf\xc3\xa9"));

    bytes.replace(bytes.find('@'), 1, "\xe9");
    const auto stray = folder.getChildFile("stray.xml");
    ASSERT_TRUE(stray.replaceWithData(bytes.data(), bytes.size()));
    EXPECT_EQ(read(stray), 0);
    EXPECT_EQ(appVersion, "untouched");
}

TEST_F(VReadFileHeader, ExternalDefinitionsDoNotPullInOtherFiles)
{
    writeFile("elsewhere.dtd", "<!ENTITY secret \"LEAKED\">");
    const auto file = writeFile("entity.xml", "<?xml version=\"1.0\"?>\n"
                                              "<!DOCTYPE VORLAN SYSTEM \"elsewhere.dtd\">\n"
                                              "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\" XML_APP_VERSION=\"&secret;\"/></VORLAN>");
    read(file);
    EXPECT_FALSE(appVersion.contains("LEAKED"));
}

TEST_F(VReadFileHeader, HostileDocumentsAreRefusedWithoutExhaustingTheReader)
{
    // A self-referencing entity, a character reference cut off at the end and nesting far deeper than any
    // document of the console: each is an invalid envelope, and reading it returns.
    const juce::String deep = juce::String::repeatedString("<E>", 100000);
    const juce::String cases[] = {
        "<!DOCTYPE VORLAN [<!ENTITY a \"x&a;\">]><VORLAN><VORLAN_HEADER XML_TYPE=\"&a;\"/></VORLAN>",
        "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\" XML_APP_VERSION=\"&#x",
        "<VORLAN><VORLAN_HEADER XML_TYPE=\"4\"/>" + deep,
    };
    int index = 0;
    for (const auto& text : cases)
        EXPECT_EQ(read(writeFile("hostile" + juce::String(index++) + ".xml", text)), 0) << text.substring(0, 60);
}

TEST_F(VReadFileHeader, ElementNamesMatchWithoutRegardToCase)
{
    EXPECT_EQ(read(writeFile("case.xml", "<vorlan><Vorlan_Header XML_TYPE=\"4\"/></vorlan>")), 4);
}

TEST_F(VReadFileHeader, OnlyTheAcceptedProgramsGiveTheKind)
{
    const struct
    {
        const char* attribute;  // the XML_CONSOLE_APP attribute as written, or empty for none
        const char* program;
        int32_t expected;
    } cases[] = {
        { " XML_CONSOLE_APP=\"TenoroConsole\"", "TenoroConsole", 3 },
        { " XML_CONSOLE_APP=\"CasConsole\"", "CasConsole", 3 },
        { " XML_CONSOLE_APP=\"\"", "", 3 },
        { "", "", 3 },
        { " XML_CONSOLE_APP=\"tenoroconsole\"", "tenoroconsole", 99 },
        { " XML_CONSOLE_APP=\"CASCONSOLE\"", "CASCONSOLE", 99 },
        { " XML_CONSOLE_APP=\"OtherTool\"", "OtherTool", 99 },
    };
    for (const auto& testCase : cases)
    {
        const auto file = writeFile("program.xml", juce::String("<VORLAN><VORLAN_HEADER XML_TYPE=\"3\"")
                                                        + testCase.attribute
                                                        + " XML_APP_VERSION=\"2.0\" XML_OEM_ID=\"5\"/></VORLAN>");
        EXPECT_EQ(read(file), testCase.expected) << testCase.program;
        EXPECT_EQ(consoleApp, testCase.program);
        EXPECT_EQ(appVersion, "2.0");
        EXPECT_EQ(oemId, 5);
    }
}

TEST_F(VReadFileHeader, KindIsTheLeadingDecimalNumber)
{
    const struct
    {
        const char* attribute;
        int32_t expected;
    } cases[] = {
        { "", 0 },
        { " XML_TYPE=\"4  \"", 4 },
        { " XML_TYPE=\"  4\"", 4 },
        { " XML_TYPE=\"4x\"", 4 },
        { " XML_TYPE=\"x4\"", 0 },
        { " XML_TYPE=\"-2\"", -2 },
        { " XML_TYPE=\"\"", 0 },
        { " xml_type=\"4\"", 0 },  // attribute names are compared exactly
    };
    for (const auto& testCase : cases)
    {
        const auto file = writeFile("kind.xml", juce::String("<VORLAN><VORLAN_HEADER") + testCase.attribute
                                                     + "/></VORLAN>");
        EXPECT_EQ(read(file), testCase.expected) << testCase.attribute;
    }
}

class VBackupRotation : public VTemporaryFolderTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(VBackupRotation, ShiftsExistingBackupsAndCopiesTheFileToTheFirst)
{
    const int existingBackups = GetParam();
    const auto project = writeFile("site.pjxml", "current");
    for (int backup = 1; backup <= existingBackups; ++backup)
        writeFile("site.pjxml_Backup_" + juce::String(backup), "backup " + juce::String(backup));

    vrotateBackups(project);

    EXPECT_EQ(vgetBackupFile(project, 1).loadFileAsString(), "current");
    for (int backup = 2; backup <= 3; ++backup)
    {
        const auto file = vgetBackupFile(project, backup);
        if (backup <= existingBackups + 1)
            EXPECT_EQ(file.loadFileAsString(), "backup " + juce::String(backup - 1)) << backup;
        else
            EXPECT_FALSE(file.exists()) << backup;
    }
    EXPECT_FALSE(vgetBackupFile(project, 4).exists());
    EXPECT_EQ(project.loadFileAsString(), "current");
}

INSTANTIATE_TEST_SUITE_P(ZeroToThreeBackups, VBackupRotation, ::testing::Values(0, 1, 2, 3));

using VProjectFileCopies = VTemporaryFolderTest;

TEST_F(VProjectFileCopies, RotationOfANewProjectCreatesNoFirstBackup)
{
    const auto project = folder.getChildFile("new.pjxml");
    writeFile("new.pjxml_Backup_1", "older");
    vrotateBackups(project);
    EXPECT_FALSE(vgetBackupFile(project, 1).exists());
    EXPECT_EQ(vgetBackupFile(project, 2).loadFileAsString(), "older");
}

TEST_F(VProjectFileCopies, VersionedCopyReplacesAnEarlierCopy)
{
    const auto project = writeFile("site.pjxml", "first");
    vcopyVersionedFile(project, "1.4.2");
    project.replaceWithText("second");
    vcopyVersionedFile(project, "1.4.2");
    EXPECT_EQ(folder.getChildFile("site.pjxml_1.4.2").loadFileAsString(), "second");
    EXPECT_EQ(project.loadFileAsString(), "second");
}

TEST_F(VProjectFileCopies, VersionedCopyStaysBesideTheFileWhateverTheVersionSays)
{
    const auto inner = folder.getChildFile("inner");
    ASSERT_TRUE(inner.createDirectory().wasOk());
    const auto project = inner.getChildFile("site.pjxml");
    ASSERT_TRUE(project.replaceWithText("content"));

    vcopyVersionedFile(project, "/../../escaped");
    EXPECT_EQ(inner.getChildFile("site.pjxml__.._.._escaped").loadFileAsString(), "content");
    EXPECT_EQ(fileNames(), juce::StringArray("inner"));
    EXPECT_EQ(vgetVersionedFile(project, "UnknownVersion").getFileName(), "site.pjxml_UnknownVersion");
}

TEST_F(VProjectFileCopies, CopiesThatTheDiskCutsShortLeaveNoTornFile)
{
    // A file-size limit makes every write of more than 16 bytes fail part way, as a full disk does. The first
    // backup still holds the whole file (it needs no copy), and the versioned copy is either whole or not made,
    // an earlier one kept as it was.
    const auto content = juce::String::repeatedString("0123456789", 100);
    const auto project = writeFile("site.pjxml", content);
    writeFile("site.pjxml_Backup_1", "backup 1");
    writeFile("site.pjxml_1.4.2", "earlier copy");
    {
        VScopedFileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        vrotateBackups(project);
        vcopyVersionedFile(project, "1.4.2");
    }
    EXPECT_EQ(vgetBackupFile(project, 1).loadFileAsString(), content);
    EXPECT_EQ(vgetBackupFile(project, 2).loadFileAsString(), "backup 1");
    EXPECT_EQ(folder.getChildFile("site.pjxml_1.4.2").loadFileAsString(), "earlier copy");
    EXPECT_EQ(project.loadFileAsString(), content);
    EXPECT_EQ(fileNames(), juce::StringArray({ "site.pjxml", "site.pjxml_1.4.2", "site.pjxml_Backup_1",
                                               "site.pjxml_Backup_2" }));
}
