#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"

#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

using VSafeFileSave = VTemporaryFolderTest;

namespace
{
VStreamWriter vwriteText(const juce::String& text)
{
    return [text](juce::OutputStream& stream) { return vwriteToStream(stream, text); };
}

// Writes part of the content, then reports a failed write, as a writer does when the stream refuses a piece.
VStreamWriter vfailMidway(const juce::String& partialText)
{
    return [partialText](juce::OutputStream& stream)
    {
        vwriteToStream(stream, partialText);
        return false;
    };
}
} // namespace

TEST_F(VSafeFileSave, SaveCreatesTheTargetAndItsFolders)
{
    const auto target = folder.getChildFile("a/b/Settings.xml");
    EXPECT_TRUE(vsaveFileSafely(target, "Settings.xml", vwriteText("new content")));
    EXPECT_EQ(target.loadFileAsString(), "new content");
    EXPECT_EQ(target.getParentDirectory().getNumberOfChildFiles(juce::File::findFilesAndDirectories), 1);
}

TEST_F(VSafeFileSave, SaveReplacesTheTargetAndLeavesNoTemporaryFile)
{
    const auto target = writeFile("Devices.xml", "old content that is longer than the new one");
    EXPECT_TRUE(vsaveFileSafely(target, "Devices.xml", vwriteText("new")));
    EXPECT_EQ(target.loadFileAsString(), "new");
    EXPECT_EQ(fileNames(), juce::StringArray("Devices.xml"));
}

TEST_F(VSafeFileSave, SaveThatFailsLeavesTheOldFile)
{
    const auto target = writeFile("Settings.xml", "old content");
    EXPECT_FALSE(vsaveFileSafely(target, "Settings.xml", vfailMidway("half of the new")));
    EXPECT_EQ(target.loadFileAsString(), "old content");
    EXPECT_EQ(fileNames(), juce::StringArray("Settings.xml"));
}

TEST_F(VSafeFileSave, SaveCutShortByTheSystemLeavesTheOldFile)
{
    // Every write of the writer succeeds (the stream buffers them); the system then takes only 16 bytes,
    // as a full disk would.
    const auto target = writeFile("Settings.xml", "old content");
    bool saved = true;
    {
        VScopedFileSizeLimit limit(16);
        ASSERT_TRUE(limit.isActive());
        saved = vsaveFileSafely(target, "Settings.xml", vwriteText(juce::String::repeatedString("new ", 100)));
    }

    EXPECT_FALSE(saved);
    EXPECT_EQ(target.loadFileAsString(), "old content");
    EXPECT_EQ(fileNames(), juce::StringArray("Settings.xml"));
}

TEST_F(VSafeFileSave, SaveThatFailsCreatesNoTarget)
{
    const auto target = folder.getChildFile("Schematic.xml");
    EXPECT_FALSE(vsaveFileSafely(target, "Schematic.xml", vfailMidway("<VORLAN>")));
    EXPECT_FALSE(target.exists());
    EXPECT_TRUE(fileNames().isEmpty());
}

TEST_F(VSafeFileSave, SaveThatFailsKeepsTheBackupsAsTheyWere)
{
    const auto target = writeFile("site.pjxml", "version 3");
    writeFile("site.pjxml_Backup_1", "version 2");
    writeFile("site.pjxml_Backup_2", "version 1");

    EXPECT_FALSE(vsaveFileSafely(target, "Project.xml", vfailMidway("version"), VBackups::rotate));

    EXPECT_EQ(target.loadFileAsString(), "version 3");
    EXPECT_EQ(vgetBackupFile(target, 1).loadFileAsString(), "version 2");
    EXPECT_EQ(vgetBackupFile(target, 2).loadFileAsString(), "version 1");
    EXPECT_FALSE(vgetBackupFile(target, 3).exists());
}

TEST_F(VSafeFileSave, SaveWithBackupsKeepsThePreviousContents)
{
    const auto target = folder.getChildFile("site.pjxml");
    for (int version = 1; version <= 5; ++version)
        ASSERT_TRUE(vsaveFileSafely(target, "Project.xml", vwriteText("version " + juce::String(version)),
                                    VBackups::rotate));

    EXPECT_EQ(target.loadFileAsString(), "version 5");
    EXPECT_EQ(vgetBackupFile(target, 1).loadFileAsString(), "version 4");
    EXPECT_EQ(vgetBackupFile(target, 2).loadFileAsString(), "version 3");
    EXPECT_EQ(vgetBackupFile(target, 3).loadFileAsString(), "version 2");
    EXPECT_EQ(fileNames().size(), 4);
}

TEST_F(VSafeFileSave, SaveOntoAFolderOrAnImpossiblePathFails)
{
    const auto blocker = writeFile("blocker", "a file where a folder would have to be");
    EXPECT_FALSE(vsaveFileSafely(blocker.getChildFile("Settings.xml"), "Settings.xml", vwriteText("x")));
    EXPECT_FALSE(vsaveFileSafely(folder, "Settings.xml", vwriteText("x")));
    EXPECT_FALSE(vsaveFileSafely(juce::File(), "Settings.xml", vwriteText("x")));
    EXPECT_FALSE(vsaveFileSafely(folder.getChildFile("x.xml"), "x.xml", nullptr));
    EXPECT_EQ(blocker.loadFileAsString(), "a file where a folder would have to be");
    EXPECT_EQ(fileNames(), juce::StringArray("blocker"));
}

TEST_F(VSafeFileSave, DocumentIsHeaderElementAndFooter)
{
    const auto target = folder.getChildFile("Settings.xml");
    ASSERT_TRUE(vsaveXmlDocument(target, "Settings.xml", vxmlTypeProject,
                                 vwriteText("\n<SYSTEM_SETTINGS LANGUAGE=\"0\">\n</SYSTEM_SETTINGS>\n")));

    juce::MemoryBlock bytes;
    ASSERT_TRUE(target.loadFileAsData(bytes));
    const auto text = bytes.toString();
    EXPECT_TRUE(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<VORLAN>\n  <VORLAN_HEADER XML_TYPE=\"4\""));
    EXPECT_TRUE(text.endsWith("</VORLAN_HEADER>\n<SYSTEM_SETTINGS LANGUAGE=\"0\">\n</SYSTEM_SETTINGS>\n</VORLAN>"));
    EXPECT_NE(bytes[0], static_cast<char>(0xEF));  // no byte-order mark

    juce::String consoleApp, appVersion;
    int32_t oemId = -1;
    EXPECT_EQ(vreadFileHeader(target, consoleApp, appVersion, oemId), 4);
    EXPECT_EQ(oemId, 0);
}

TEST_F(VSafeFileSave, DocumentOfKindOneEndsWithTheRootEndTag)
{
    const auto target = folder.getChildFile("schematic.xml");
    ASSERT_TRUE(vsaveXmlDocument(target, "Schematic.xml", vxmlTypeSchematic, vwriteText("\n<SCHEMATIC/>")));
    const auto text = target.loadFileAsString();
    EXPECT_TRUE(text.contains("<VORLAN_HEADER XML_TYPE=\"1\" "));
    EXPECT_TRUE(text.endsWith("<SCHEMATIC/></VORLAN>"));
}

TEST_F(VSafeFileSave, DocumentWhoseElementFailsLeavesTheOldFile)
{
    const auto target = writeFile("Settings.xml", "old settings");
    EXPECT_FALSE(vsaveXmlDocument(target, "Settings.xml", vxmlTypeProject, vfailMidway("\n<SYSTEM_SETTINGS")));
    EXPECT_EQ(target.loadFileAsString(), "old settings");
    EXPECT_EQ(fileNames(), juce::StringArray("Settings.xml"));
}

TEST_F(VSafeFileSave, TemporaryFileLiesBesideTheTargetUnderItsFixedName)
{
    const auto target = folder.getChildFile("my project.pjxml");
    juce::File seen;
    ASSERT_TRUE(vsaveFileSafely(target, "Project.xml",
                                [&](juce::OutputStream& stream)
                                {
                                    if (auto* fileStream = dynamic_cast<juce::FileOutputStream*>(&stream))
                                        seen = fileStream->getFile();
                                    return vwriteToStream(stream, "x");
                                }));
    EXPECT_EQ(seen.getParentDirectory(), folder);
    EXPECT_TRUE(seen.getFileName().startsWith("temp_Project.xml_"));
    EXPECT_FALSE(seen.exists());
}

TEST_F(VSafeFileSave, NestedSavesOfOneTargetUseDifferentTemporaryFiles)
{
    // A save started while another save of the same target is writing (two consoles on one data folder)
    // never shares the first one's temporary file.
    const auto target = folder.getChildFile("Devices.xml");
    bool innerSaved = false;
    ASSERT_TRUE(vsaveFileSafely(target, "Devices.xml",
                                [&](juce::OutputStream& stream)
                                {
                                    innerSaved = vsaveFileSafely(target, "Devices.xml", vwriteText("inner"));
                                    return vwriteToStream(stream, "outer");
                                }));
    EXPECT_TRUE(innerSaved);
    EXPECT_EQ(target.loadFileAsString(), "outer");
    EXPECT_EQ(fileNames(), juce::StringArray("Devices.xml"));
}
