#include "core/resources/VResourceNames.h"
#include "core/util/VConversions.h"
#include "core/util/VFileHelpers.h"

#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>
#include <unistd.h>

using VFileHelpers = VTemporaryFolderTest;

namespace
{
// A zip archive in memory whose entries carry the given stored names and texts.
juce::MemoryBlock vmakeArchive(const std::vector<std::pair<juce::String, juce::String>>& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, text] : entries)
        builder.addEntry(new juce::MemoryInputStream(text.toRawUTF8(), text.getNumBytesAsUTF8(), true), 9, name,
                         juce::Time::getCurrentTime());
    juce::MemoryOutputStream stream;
    EXPECT_TRUE(builder.writeToStream(stream, nullptr));
    return stream.getMemoryBlock();
}
} // namespace

TEST(VPathParts, FolderPartAndBaseName)
{
    const struct
    {
        const char* path;
        const char* folder;
        const char* baseName;
    } cases[] = {
        { "C:\\a\\b.xlsx", "C:\\a\\", "b" },
        { "C:\\a.d\\file", "C:\\a.d\\", "file" },
        { "C:\\a\\x.tar.gz", "C:\\a\\", "x.tar" },
        { "/home/user/plan.dxf", "/home/user/", "plan" },
        { "C:\\mixed/part\\name.png", "C:\\mixed/part\\", "name" },
        { "name.png", "", "name" },
        { ".hidden", "", "" },
        { "dir\\", "dir\\", "" },
        { "", "", "" },
    };
    for (const auto& testCase : cases)
    {
        EXPECT_EQ(vgetFolderPart(testCase.path), testCase.folder) << testCase.path;
        EXPECT_EQ(vgetFileBaseName(testCase.path), testCase.baseName) << testCase.path;
    }
}

TEST(VPathParts, SanitizedNameIsTheResourceName)
{
    EXPECT_EQ(vsanitizeName("bg-1.png"), "bg_1_png");
    for (const char* name : { "SystemDevice.xml", "TP_Mute.png", "a-b-c", "", "already_sane" })
        EXPECT_EQ(vsanitizeName(name), juce::String(vresourceNameOf(name)));
}

TEST_F(VFileHelpers, ZippedFolderUnzipsToTheSameFiles)
{
    writeFile("source/[Content_Types].xml", "<Types/>");
    writeFile("source/xl/worksheets/sheet1.xml", "<worksheet/>");
    writeFile("source/xl/workbook.xml", juce::String::fromUTF8("<workbook name=\"\xc3\xa4\"/>"));
    const auto archive = folder.getChildFile("book.xlsx");

    ASSERT_TRUE(vzipFolder(archive, folder.getChildFile("source")));

    juce::ZipFile zip(archive);
    juce::StringArray names;
    for (int index = 0; index < zip.getNumEntries(); ++index)
        names.add(zip.getEntry(index)->filename);
    names.sort(false);
    EXPECT_EQ(names, juce::StringArray({ "[Content_Types].xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml" }));

    juce::MemoryBlock bytes;
    ASSERT_TRUE(archive.loadFileAsData(bytes));
    const auto target = folder.getChildFile("unpacked");
    ASSERT_TRUE(vunzipToFolder(bytes.getData(), bytes.getSize(), target));
    EXPECT_EQ(target.getChildFile("xl/worksheets/sheet1.xml").loadFileAsString(), "<worksheet/>");
    EXPECT_EQ(target.getChildFile("xl/workbook.xml").loadFileAsString(),
              juce::String::fromUTF8("<workbook name=\"\xc3\xa4\"/>"));
}

TEST_F(VFileHelpers, UnzipOverwritesExistingFiles)
{
    writeFile("target/a.txt", "old and longer");
    const auto archive = vmakeArchive({ { "a.txt", "new" } });
    ASSERT_TRUE(vunzipToFolder(archive.getData(), archive.getSize(), folder.getChildFile("target")));
    EXPECT_EQ(folder.getChildFile("target/a.txt").loadFileAsString(), "new");
}

TEST_F(VFileHelpers, UnzipRefusesEntriesOutsideTheTargetFolder)
{
    for (const char* escapingName : { "../escaped.txt", "inner/../../escaped.txt", "/tmp/escaped.txt",
                                      "..\\escaped.txt", "C:\\escaped.txt" })
    {
        const auto archive = vmakeArchive({ { "good.txt", "fine" }, { escapingName, "bad" } });
        const auto target = folder.getChildFile("target");
        EXPECT_FALSE(vunzipToFolder(archive.getData(), archive.getSize(), target)) << escapingName;
        EXPECT_FALSE(folder.getChildFile("escaped.txt").exists()) << escapingName;
        EXPECT_FALSE(target.getChildFile("good.txt").exists()) << "nothing is written from a refused archive";
    }
}

TEST_F(VFileHelpers, UnzipNeverWritesThroughLinksInTheTargetFolder)
{
    const auto outside = folder.getChildFile("outside");
    ASSERT_TRUE(outside.createDirectory().wasOk());
    const auto target = folder.getChildFile("target");
    ASSERT_TRUE(target.createDirectory().wasOk());
    ASSERT_EQ(symlink(outside.getFullPathName().toRawUTF8(), target.getChildFile("xl").getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ(symlink(outside.getChildFile("dangling.txt").getFullPathName().toRawUTF8(),
                      target.getChildFile("a.txt").getFullPathName().toRawUTF8()),
              0);

    const auto throughFolderLink = vmakeArchive({ { "xl/sheet.xml", "x" } });
    EXPECT_FALSE(vunzipToFolder(throughFolderLink.getData(), throughFolderLink.getSize(), target));

    const auto ontoFileLink = vmakeArchive({ { "a.txt", "replaced" } });
    EXPECT_TRUE(vunzipToFolder(ontoFileLink.getData(), ontoFileLink.getSize(), target));
    EXPECT_FALSE(target.getChildFile("a.txt").isSymbolicLink());
    EXPECT_EQ(target.getChildFile("a.txt").loadFileAsString(), "replaced");

    EXPECT_EQ(outside.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 0);
}

TEST_F(VFileHelpers, UnzipRefusesWhatIsNoArchive)
{
    const char garbage[] = "this is not a zip archive at all";
    EXPECT_FALSE(vunzipToFolder(garbage, sizeof(garbage), folder.getChildFile("target")));
    EXPECT_FALSE(vunzipToFolder(nullptr, 10, folder.getChildFile("target")));
    EXPECT_FALSE(folder.getChildFile("target").exists());

    const auto empty = vmakeArchive({});
    EXPECT_TRUE(vunzipToFolder(empty.getData(), empty.getSize(), folder.getChildFile("target")));
}

TEST_F(VFileHelpers, ZipOfNoFolderWritesNothing)
{
    const auto archive = folder.getChildFile("out.zip");
    EXPECT_FALSE(vzipFolder(archive, folder.getChildFile("missing")));
    EXPECT_FALSE(vzipFolder(archive, writeFile("plain.txt", "x")));
    EXPECT_FALSE(archive.exists());
}

TEST_F(VFileHelpers, ZipThatFailsLeavesNoPartialArchive)
{
    // A source entry that cannot be read (a link to nothing) makes the archive fail half way.
    writeFile("source/a.txt", "readable");
    ASSERT_EQ(symlink("/nonexistent/target", folder.getChildFile("source/z-broken.txt").getFullPathName().toRawUTF8()), 0);
    const auto archive = folder.getChildFile("out.zip");

    EXPECT_FALSE(vzipFolder(archive, folder.getChildFile("source")));
    EXPECT_FALSE(archive.exists());
    EXPECT_EQ(fileNames(), juce::StringArray("source"));
}

TEST_F(VFileHelpers, ZipReplacesAnArchiveThatExists)
{
    writeFile("source/a.txt", "a");
    const auto archive = writeFile("out.zip", "stale bytes that are no archive");
    ASSERT_TRUE(vzipFolder(archive, folder.getChildFile("source")));
    juce::ZipFile zip(archive);
    ASSERT_EQ(zip.getNumEntries(), 1);
    EXPECT_EQ(zip.getEntry(0)->filename, "a.txt");
}

TEST_F(VFileHelpers, BytesAreWrittenToTheFileAndReportedTruthfully)
{
    const uint8_t bytes[] = { 0xFF, 0xD8, 0x00, 0x01, 0x02 };
    const auto imageFolder = folder.getChildFile("images/new").getFullPathName();
    EXPECT_TRUE(vwriteBytesToFile(bytes, sizeof(bytes), imageFolder, "drawing.jpg"));
    juce::MemoryBlock written;
    ASSERT_TRUE(juce::File(imageFolder).getChildFile("drawing.jpg").loadFileAsData(written));
    EXPECT_EQ(written, juce::MemoryBlock(bytes, sizeof(bytes)));

    EXPECT_TRUE(vwriteBytesToFile(bytes, 2, imageFolder, "drawing.jpg"));
    EXPECT_EQ(juce::File(imageFolder).getChildFile("drawing.jpg").getSize(), 2);

    writeFile("blocker", "a file where the folder should be");
    EXPECT_FALSE(vwriteBytesToFile(bytes, sizeof(bytes), folder.getChildFile("blocker").getFullPathName(), "x.jpg"));
    EXPECT_FALSE(vwriteBytesToFile(nullptr, 4, imageFolder, "null.jpg"));
}

class VFileHash : public VTemporaryFolderTest
{
protected:
    // A schematic file whose FILE_HASH holds the MD5 of its own text with the hash blanked out.
    juce::String hashedText(const juce::String& body)
    {
        const auto blanked = "<SCHEMATIC FILE_HASH=\"" + juce::String::repeatedString(" ", 32) + "\">" + body
                             + "</SCHEMATIC>";
        const auto hash = vgetMD5Hex(blanked.toRawUTF8(), blanked.getNumBytesAsUTF8());
        return blanked.replace(juce::String::repeatedString(" ", 32), hash);
    }
};

TEST_F(VFileHash, HashOfTheBlankedTextVerifies)
{
    EXPECT_TRUE(vverifyFileHash(writeFile("good.xml", hashedText(juce::String::fromUTF8("<M NAME=\"\xc3\xa4\"/>")))));
}

TEST_F(VFileHash, ChangedOrMalformedFilesFail)
{
    const auto good = hashedText("<M/>");
    EXPECT_FALSE(vverifyFileHash(writeFile("changed.xml", good.replace("<M/>", "<N/>"))));

    const int hashStart = good.indexOf("FILE_HASH") + 11;
    const auto upperCase = good.replaceSection(hashStart, 32, good.substring(hashStart, hashStart + 32).toUpperCase());
    ASSERT_NE(upperCase, good);
    EXPECT_FALSE(vverifyFileHash(writeFile("upper.xml", upperCase)));

    EXPECT_FALSE(vverifyFileHash(writeFile("nomarker.xml", "<SCHEMATIC/>")));
    EXPECT_FALSE(vverifyFileHash(writeFile("cut.xml", "<SCHEMATIC FILE_HASH=\"0123")));
    EXPECT_FALSE(vverifyFileHash(writeFile("end.xml", "FILE_HASH")));
    EXPECT_FALSE(vverifyFileHash(folder.getChildFile("missing.xml")));
    EXPECT_FALSE(vverifyFileHash(folder));
    EXPECT_FALSE(vverifyFileHash(juce::File()));
}

TEST_F(VFileHelpers, AFolderMadeByManyThreadsAtOnceIsMadeForEachOfThem)
{
    // Two downloads writing their first cache files at the same moment both make the cache folder: the one
    // whose mkdir comes second must not fail.
    constexpr int threadCount = 8;
    for (int round = 0; round < 40; ++round)
    {
        const auto target = folder.getChildFile("round" + juce::String(round)).getChildFile("a").getChildFile("b");
        std::atomic<int> waiting { threadCount };
        std::atomic<int> made { 0 };
        std::vector<std::thread> threads;
        for (int index = 0; index < threadCount; ++index)
            threads.emplace_back([&] {
                --waiting;
                while (waiting.load() > 0)
                    std::this_thread::yield();
                made += vcreateFolder(target) ? 1 : 0;
            });
        for (auto& thread : threads)
            thread.join();
        ASSERT_EQ(made.load(), threadCount) << "round " << round;
    }
    EXPECT_FALSE(vcreateFolder(juce::File()));
    const auto file = folder.getChildFile("plain");
    ASSERT_TRUE(file.replaceWithText("x"));
    EXPECT_FALSE(vcreateFolder(file)) << "a file is not a folder";
    EXPECT_FALSE(vcreateFolder(file.getChildFile("below")));
}

TEST_F(VFileHelpers, ACancelledZipOrByteWriteLeavesTheOldFileAndNoTemporaryFile)
{
    writeFile("source/a.txt", "a");
    juce::MemoryBlock bytes(200 * 1024); // more than one block
    for (size_t at = 0; at < bytes.getSize(); ++at)
        bytes[at] = static_cast<char>(at * 7);
    const std::pair<const char*, std::function<bool(const VExportCancelFlag*)>> writers[] = {
        { "out.zip", [&](const VExportCancelFlag* cancelled)
          { return vzipFolder(folder.getChildFile("out.zip"), folder.getChildFile("source"), cancelled); } },
        { "out.bin", [&](const VExportCancelFlag* cancelled)
          { return vwriteBytesToFile(bytes.getData(), bytes.getSize(), folder.getFullPathName(), "out.bin", cancelled); } },
    };
    for (const auto& [name, write] : writers)
    {
        const auto target = writeFile(name, "old");
        VExportCancelFlag cancelled { true };
        EXPECT_FALSE(write(&cancelled)) << name;
        EXPECT_EQ(target.loadFileAsString(), "old") << name;
        EXPECT_EQ(fileNames(), juce::StringArray({ name, "source" })) << name << ": a temporary file was left";

        cancelled = false;
        EXPECT_TRUE(write(&cancelled)) << name;
        EXPECT_NE(target.loadFileAsString(), "old") << name;
        target.deleteFile();
    }
    juce::MemoryBlock written;
    ASSERT_TRUE(vwriteBytesToFile(bytes.getData(), bytes.getSize(), folder.getFullPathName(), "again.bin"));
    ASSERT_TRUE(folder.getChildFile("again.bin").loadFileAsData(written));
    EXPECT_EQ(written, bytes) << "the blocks make the whole";
}
