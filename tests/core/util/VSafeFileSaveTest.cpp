#include "core/util/VSafeFileSave.h"
#include "core/util/VXmlEnvelope.h"

#include "core/util/VDocumentTextParser.h"

#include "support/VTestFileSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <csignal>
#include <unistd.h>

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

/** A mount for the life of the object: a small tmpfs on a folder, or a file bound over another. Needs root;
    isActive() tells whether the mount was made. */
class VScopedMount
{
public:
    VScopedMount(const juce::File& source, const juce::File& mountPoint, const char* type, unsigned long flags,
                 const char* options)
        : point(mountPoint)
    {
        active = ::mount(source.getFullPathName().toRawUTF8(), point.getFullPathName().toRawUTF8(), type, flags,
                         options)
                 == 0;
    }

    ~VScopedMount()
    {
        if (active)
            ::umount2(point.getFullPathName().toRawUTF8(), MNT_DETACH);
    }

    bool isActive() const noexcept { return active; }

private:
    juce::File point;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE(VScopedMount)
};

/** The paths this process synced with fsync while a VScopedSyncRecording lives (see fsync below). */
std::atomic<bool> vrecordingSyncs { false };
std::mutex vsyncedPathsLock;
juce::StringArray vsyncedPaths;

class VScopedSyncRecording
{
public:
    VScopedSyncRecording()
    {
        const std::lock_guard<std::mutex> guard(vsyncedPathsLock);
        vsyncedPaths.clear();
        vrecordingSyncs = true;
    }
    ~VScopedSyncRecording() { vrecordingSyncs = false; }

    juce::StringArray getPaths() const
    {
        const std::lock_guard<std::mutex> guard(vsyncedPathsLock);
        return vsyncedPaths;
    }
};

juce::StringArray vtemporaryFileNames(const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false, "temp_*"))
        names.add(file.getFileName());
    return names;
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

TEST_F(VSafeFileSave, TheAccessAskedForHoldsFromTheFirstByteToTheTargetAndItsWrittenBackup)
{
    const auto previousMask = ::umask(022);
    const auto modeOf = [](const juce::File& file) {
        struct stat info {};
        return ::stat(file.getFullPathName().toRawUTF8(), &info) == 0 ? static_cast<int>(info.st_mode & 0777) : -1;
    };
    const struct
    {
        VFileAccess access;
        int mode;
    } cases[] = { { VFileAccess::everyone, 0644 }, { VFileAccess::ownerOnly, 0600 } };
    for (const auto& c : cases)
    {
        const auto target = folder.getChildFile("Devices" + juce::String(c.mode) + ".xml");
        int modeWhileWriting = -1;
        const VStreamWriter writer = [&](juce::OutputStream& stream) {
            if (auto* file = dynamic_cast<juce::FileOutputStream*>(&stream))
                modeWhileWriting = modeOf(file->getFile());
            return vwriteToStream(stream, "secret");
        };
        ASSERT_TRUE(vsaveFileSafely(target, "Devices.xml", vwriteText("old"), VBackups::none, nullptr, c.access));
        ASSERT_TRUE(vsaveFileSafely(target, "Devices.xml", writer, VBackups::rotate, vwriteText("old, cleaned"), c.access));
        EXPECT_EQ(modeWhileWriting, c.mode) << c.mode;
        EXPECT_EQ(modeOf(target), c.mode) << c.mode;
        EXPECT_EQ(modeOf(vgetBackupFile(target, 1)), c.mode) << c.mode;
        EXPECT_EQ(vgetBackupFile(target, 1).loadFileAsString(), "old, cleaned");
    }
    ::umask(previousMask);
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

TEST_F(VSafeFileSave, SavesThatFailAtTheirLastStepShiftNoBackup)
{
    // Each save writes its whole content and then cannot put it in place. Three of them in a row must leave the
    // history as it was, not shift it out.
    const auto target = folder.getChildFile("site.pjxml");
    const auto writeBackups = [&]
    {
        for (int backup = 1; backup <= 3; ++backup)
            writeFile("site.pjxml_Backup_" + juce::String(backup), "version " + juce::String(4 - backup));
    };
    const auto expectBackupsUnchanged = [&]
    {
        for (int backup = 1; backup <= 3; ++backup)
            EXPECT_EQ(vgetBackupFile(target, backup).loadFileAsString(), "version " + juce::String(4 - backup));
        EXPECT_TRUE(vtemporaryFileNames(folder).isEmpty()) << vtemporaryFileNames(folder).joinIntoString(" ");
    };

    {
        SCOPED_TRACE("the target turns into a folder while the new content is written");
        writeBackups();
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            target.deleteRecursively();
            writeFile("site.pjxml", "version 4");
            EXPECT_FALSE(vsaveFileSafely(target, "Project.xml",
                                         [&](juce::OutputStream& stream)
                                         {
                                             target.deleteFile();
                                             target.getChildFile("inside").create();
                                             return vwriteToStream(stream, "version 5");
                                         },
                                         VBackups::rotate));
        }
        expectBackupsUnchanged();
        target.deleteRecursively();
    }
    {
        SCOPED_TRACE("the target is a mount point, which a rename cannot replace");
        writeBackups();
        writeFile("site.pjxml", "version 4");
        const auto mounted = writeFile("mounted/site.pjxml", "version 4");
        VScopedMount bind(mounted, target, nullptr, MS_BIND, nullptr);
        if (! bind.isActive())
        {
            GTEST_SKIP() << "binding a file over another needs root";
        }
        for (int attempt = 0; attempt < 3; ++attempt)
            EXPECT_FALSE(vsaveFileSafely(target, "Project.xml", vwriteText("version 5"), VBackups::rotate));
        EXPECT_EQ(target.loadFileAsString(), "version 4");
        expectBackupsUnchanged();
    }
}

TEST_F(VSafeFileSave, TemporaryFilesLeftByKilledSavesAreRemoved)
{
    const auto target = writeFile("site.pjxml", "old");
    writeFile("temp_Project.xml_0123456789abcdef", "half of a save that was killed");
    writeFile("temp_Project.xml_fedcba9876543210", "the start of another one");
    writeFile("temp_Settings.xml_0123456789abcdef", "what another writer left");
    writeFile("temp_Project.xml notes", "a file of the user's");

    // A save of the same name running at this moment (another console) holds its temporary file locked.
    const auto running = writeFile("temp_Project.xml_00112233aabbccdd", "being written");
    const int runningDescriptor = ::open(running.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(runningDescriptor, 0);
    ASSERT_EQ(::flock(runningDescriptor, LOCK_EX), 0);

    EXPECT_TRUE(vsaveFileSafely(target, "Project.xml", vwriteText("new"), VBackups::rotate));
    ::close(runningDescriptor);

    EXPECT_EQ(fileNames(), juce::StringArray({ "site.pjxml", "site.pjxml_Backup_1", "temp_Project.xml notes",
                                               "temp_Project.xml_00112233aabbccdd",
                                               "temp_Settings.xml_0123456789abcdef" }));
    EXPECT_EQ(running.loadFileAsString(), "being written");
}

TEST_F(VSafeFileSave, ASaveOnANearlyFullDiskNeverReportsSuccessWithATornBackup)
{
    // A disk of 1 MiB of its own, filled up to leave each amount of free space in turn: from none, through
    // enough for the new file but not for a second copy of the old one, to plenty.
    const auto disk = folder.getChildFile("disk");
    ASSERT_TRUE(disk.createDirectory().wasOk());
    VScopedMount tmpfs(juce::File("/dev/null"), disk, "tmpfs", 0, "size=1m");
    if (! tmpfs.isActive())
        GTEST_SKIP() << "mounting a small disk needs root";

    const auto oldContent = juce::String::repeatedString("old content ", 16000);
    const auto newContent = juce::String::repeatedString("new content ", 16000);
    const auto target = disk.getChildFile("site.pjxml");
    for (const int freeKilobytes : { 0, 64, 180, 200, 260, 320, 380, 440, 600 })
    {
        SCOPED_TRACE(juce::String(freeKilobytes) + " KiB free");
        for (const auto& file : disk.findChildFiles(juce::File::findFiles, false))
            file.deleteFile();
        ASSERT_TRUE(target.replaceWithText(oldContent));
        ASSERT_TRUE(vgetBackupFile(target, 1).replaceWithText("backup 1"));
        ASSERT_TRUE(vgetBackupFile(target, 2).replaceWithText("backup 2"));

        const auto filler = disk.getChildFile("filler");
        const int fillerDescriptor = ::open(filler.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fillerDescriptor, 0);
        std::vector<char> block(65536, 'f');
        off_t filled = 0;
        for (ssize_t written = 1; written > 0;)
        {
            written = ::write(fillerDescriptor, block.data(), block.size());
            filled += written > 0 ? written : 0;
        }
        ASSERT_EQ(::ftruncate(fillerDescriptor, juce::jmax<off_t>(0, filled - freeKilobytes * 1024)), 0);
        ::close(fillerDescriptor);

        const bool saved = vsaveFileSafely(target, "Project.xml", vwriteText(newContent), VBackups::rotate);
        // Compared as truth values: a failure would otherwise print 190 KiB of text.
        if (saved)
        {
            EXPECT_TRUE(target.loadFileAsString() == newContent);
            EXPECT_TRUE(vgetBackupFile(target, 1).loadFileAsString() == oldContent)
                << "the first backup has " << vgetBackupFile(target, 1).getSize() << " bytes";
            EXPECT_EQ(vgetBackupFile(target, 2).loadFileAsString(), "backup 1");
            EXPECT_EQ(vgetBackupFile(target, 3).loadFileAsString(), "backup 2");
        }
        else
        {
            EXPECT_TRUE(target.loadFileAsString() == oldContent);
            EXPECT_EQ(vgetBackupFile(target, 1).loadFileAsString(), "backup 1");
            EXPECT_EQ(vgetBackupFile(target, 2).loadFileAsString(), "backup 2");
            EXPECT_FALSE(vgetBackupFile(target, 3).exists());
        }
        EXPECT_EQ(saved, freeKilobytes >= 200) << "the new file fits from 200 KiB on";
        EXPECT_TRUE(vtemporaryFileNames(disk).isEmpty());
    }
}

// This program's fsync: records the path of what is synced while a test asks for it, then syncs as the system's.
extern "C" int fsync(int descriptor)
{
    if (vrecordingSyncs)
    {
        char path[4096] {};
        const auto link = "/proc/self/fd/" + std::to_string(descriptor);
        if (::readlink(link.c_str(), path, sizeof(path) - 1) > 0)
        {
            const std::lock_guard<std::mutex> guard(vsyncedPathsLock);
            vsyncedPaths.add(juce::String::fromUTF8(path));
        }
    }
    using VSystemSync = int (*)(int);
    static const auto systemSync = reinterpret_cast<VSystemSync>(::dlsym(RTLD_NEXT, "fsync"));
    return systemSync(descriptor);
}

TEST_F(VSafeFileSave, TheNewContentIsOnTheDiskBeforeItReplacesTheTargetAndTheFolderAfterwards)
{
    // Without the syncs, a power cut soon after a save can leave an empty target: the rename reached the disk,
    // the content not yet.
    const auto target = writeFile("site.pjxml", "old");
    VScopedSyncRecording recording;
    ASSERT_TRUE(vsaveFileSafely(target, "Project.xml", vwriteText("new"), VBackups::rotate));
    const auto synced = recording.getPaths();
    const auto temporaryPrefix = folder.getChildFile("temp_Project.xml_").getFullPathName();
    const auto contentSynced = std::find_if(synced.begin(), synced.end(),
                                            [&](const juce::String& path) { return path.startsWith(temporaryPrefix); });
    EXPECT_NE(contentSynced, synced.end()) << synced.joinIntoString(" ");
    EXPECT_TRUE(synced.contains(folder.getFullPathName())) << synced.joinIntoString(" ");
    int lastFolderSync = -1;
    for (int index = 0; index < synced.size(); ++index)
        if (synced[index] == folder.getFullPathName())
            lastFolderSync = index;
    EXPECT_LT(static_cast<int>(contentSynced - synced.begin()), lastFolderSync) << "the folder is synced last";
}

// --- a save killed at any moment -------------------------------------------------------------------------------

namespace
{
constexpr const char* vsaveLoopFolderVariable = "TENORO_SAVE_LOOP_FOLDER";
constexpr const char* vsaveLoopCaseVariable = "TENORO_SAVE_LOOP_CASE";

/** How a child saves in its loop, and how often the parent kills it. A large file is mostly killed while it is
    written; a small one, whose save is little more than its renames, while the backups are shifted. The files
    without backups save as the known-devices file and the settings do. */
struct VKilledSaveCase
{
    const char* temporaryName;
    VBackups backups;
    VFileAccess access;
    int linesPerSave;
    int killCount;
    int longestLifeMilliseconds; // how long after it is ready a child may save before it is killed
};

constexpr VKilledSaveCase vkilledSaveCases[] = {
    { "Project.xml", VBackups::rotate, VFileAccess::everyone, 20000, 20, 30 },
    { "Project.xml", VBackups::rotate, VFileAccess::everyone, 1, 80, 4 },
    { "Devices.xml", VBackups::none, VFileAccess::ownerOnly, 2000, 10, 10 },
    { "Settings.xml", VBackups::none, VFileAccess::everyone, 1, 10, 4 },
};

bool vsaveVersion(const juce::File& target, int version, const VKilledSaveCase& saveCase)
{
    return vsaveXmlDocument(
        target, saveCase.temporaryName, vxmlTypeProject,
        [version, &saveCase](juce::OutputStream& stream)
        {
            const auto line = "<LINE VERSION=\"" + juce::String(version) + "\"/>\n";
            if (! vwriteToStream(stream, "\n<SAVE VERSION=\"" + juce::String(version) + "\" LINES=\""
                                             + juce::String(saveCase.linesPerSave) + "\">\n"))
                return false;
            for (int index = 0; index < saveCase.linesPerSave; ++index)
                if (! vwriteToStream(stream, line))
                    return false;
            return vwriteToStream(stream, "</SAVE>");
        },
        saveCase.backups, saveCase.access);
}

/** The version a file written by vsaveVersion holds; -1 when it is not one whole save. */
int vreadWholeVersion(const juce::File& file)
{
    const auto root = vparseDocumentText(file.loadFileAsString());
    const auto* save = root != nullptr ? root->getChildByName("SAVE") : nullptr;
    if (save == nullptr || save->getNumChildElements() != save->getIntAttribute("LINES", -1))
        return -1;
    const int version = save->getIntAttribute("VERSION", -1);
    for (const auto* line : save->getChildIterator())
        if (line->getIntAttribute("VERSION", -2) != version)
            return -1;
    return version;
}

/** The child's part: saves new versions of the file in the folder until it is killed, reporting each save that
    succeeded on its standard output. */
[[noreturn]] void vsaveUntilKilled(const juce::File& folder, const VKilledSaveCase& saveCase)
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const auto target = folder.getChildFile("site.pjxml");
    int version = juce::jmax(0, vreadWholeVersion(target));
    const auto report = [](const juce::String& line) { [[maybe_unused]] auto written = ::write(1, line.toRawUTF8(), static_cast<size_t>(line.getNumBytesAsUTF8())); };
    report("ready\n");
    for (;;)
    {
        ++version;
        if (vsaveVersion(target, version, saveCase))
            report("saved " + juce::String(version) + "\n");
    }
}
} // namespace

TEST(VSafeFileSaveUnderKill, TargetAndBackupsStayWholeAndWithoutGapsWhereverASaveIsKilled)
{
    if (const char* childFolder = std::getenv(vsaveLoopFolderVariable))
        vsaveUntilKilled(juce::File(childFolder), vkilledSaveCases[std::atoi(std::getenv(vsaveLoopCaseVariable))]);

    // The parent: starts this test again as a child that saves in a loop, kills it with SIGKILL at a random
    // moment, and checks what is on the disk; many times over.
    const auto* testInfo = ::testing::UnitTest::GetInstance()->current_test_info();
    const juce::StringArray childArguments { juce::File::getSpecialLocation(juce::File::currentExecutableFile).getFullPathName(),
                                             juce::String("--gtest_filter=") + testInfo->test_suite_name() + "."
                                                 + testInfo->name() };
    const auto seed = static_cast<juce::int64>(juce::Time::currentTimeMillis());
    juce::Random random(seed);
    SCOPED_TRACE("random seed " + juce::String(seed));

    for (size_t caseIndex = 0; caseIndex < std::size(vkilledSaveCases); ++caseIndex)
    {
        const auto& saveCase = vkilledSaveCases[caseIndex];
        SCOPED_TRACE(juce::String(saveCase.temporaryName) + ", " + juce::String(saveCase.linesPerSave) + " lines");
        const auto folder = juce::File::getSpecialLocation(juce::File::tempDirectory)
                                .getChildFile("tenoro-kill-test-" + juce::Uuid().toString());
        ASSERT_TRUE(folder.createDirectory().wasOk());
        const auto target = folder.getChildFile("site.pjxml");
        const juce::ScopeGuard folderRemoval { [&folder] { folder.deleteRecursively(); } };

        for (int kill = 0; kill < saveCase.killCount && ! ::testing::Test::HasFailure(); ++kill)
        {
            SCOPED_TRACE("kill " + juce::String(kill));
            juce::ChildProcess child;
            ::setenv(vsaveLoopFolderVariable, folder.getFullPathName().toRawUTF8(), 1);
            ::setenv(vsaveLoopCaseVariable, juce::String(static_cast<int>(caseIndex)).toRawUTF8(), 1);
            const bool started = child.start(childArguments);
            ::unsetenv(vsaveLoopFolderVariable);
            ::unsetenv(vsaveLoopCaseVariable);
            ASSERT_TRUE(started);

            juce::String output;
            char buffer[256];
            while (! output.contains("ready\n"))
            {
                const int got = child.readProcessOutput(buffer, sizeof(buffer));
                ASSERT_GT(got, 0) << "the child ended before it was ready: " << output;
                output += juce::String::fromUTF8(buffer, got);
            }
            juce::Thread::sleep(random.nextInt(saveCase.longestLifeMilliseconds + 1));
            ASSERT_TRUE(child.kill());
            child.waitForProcessToFinish(10000);
            output += child.readAllProcessOutput();

            int lastReported = 0;
            for (const auto& line : juce::StringArray::fromLines(output))
                if (line.startsWith("saved "))
                    lastReported = line.fromFirstOccurrenceOf("saved ", false, false).getIntValue();

            // Every file present is one whole save, none newer than the one before it; once a backup name is
            // absent, every older one is (no generation lost from the middle of the history); and the target
            // holds at least what the child was told was saved. A kill during a shift may leave one version
            // under two names.
            int newerVersion = INT_MAX;
            bool absentBefore = false;
            for (int backup = 0; backup <= 3; ++backup)
            {
                const auto file = backup == 0 ? target : vgetBackupFile(target, backup);
                if (! file.exists())
                {
                    absentBefore = absentBefore || backup > 0 || lastReported == 0;
                    continue;
                }
                EXPECT_FALSE(absentBefore) << file.getFileName() << " follows a gap";
                const int version = vreadWholeVersion(file);
                ASSERT_GE(version, 0) << file.getFileName() << " is torn";
                EXPECT_LE(version, newerVersion) << file.getFileName();
                newerVersion = version;
            }
            if (lastReported > 0)
            {
                EXPECT_GE(vreadWholeVersion(target), lastReported);
            }
        }

        // The next save that is not killed leaves the file, its backups and nothing else.
        const int version = vreadWholeVersion(target);
        EXPECT_TRUE(vsaveVersion(target, version + 1, saveCase));
        EXPECT_EQ(vreadWholeVersion(target), version + 1);
        auto names = juce::StringArray();
        for (const auto& file : folder.findChildFiles(juce::File::findFilesAndDirectories, false))
            names.add(file.getFileName());
        names.sort(false);
        if (saveCase.backups == VBackups::rotate)
            EXPECT_EQ(names, juce::StringArray({ "site.pjxml", "site.pjxml_Backup_1", "site.pjxml_Backup_2",
                                                 "site.pjxml_Backup_3" }));
        else
            EXPECT_EQ(names, juce::StringArray({ "site.pjxml" }));
    }
}
