#include "core/log/VDebugLog.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/object/VObjectFactory.h"
#include "core/settings/VSystemSettings.h"
#include "core/util/VUniqueName.h"
#include "support/VTestConfigHome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
struct VCapturedMessage
{
    VDebugLogLevel level;
    juce::String text;
};

// The log is process-wide: every test starts from the state of a fresh start (level ERROR, no file) and
// leaves it so.
class VDebugLogTest : public ::testing::Test
{
protected:
    void SetUp() override { vrestoreStartState(); }
    void TearDown() override { vrestoreStartState(); }

    static void vrestoreStartState()
    {
        auto& log = VDebugLog::getInstance();
        log.VcloseLogFile();
        log.VsetLevel(VDebugLogLevel::error);
    }

    static juce::StringArray vlinesOf(const juce::File& file)
    {
        juce::StringArray lines;
        lines.addLines(file.loadFileAsString());
        lines.removeEmptyStrings();
        return lines;
    }

    VDebugLog& log = VDebugLog::getInstance();
};

TEST_F(VDebugLogTest, AMessageIsKeptWhenItsLevelIsAtOrBelowTheLogsLevel)
{
    std::vector<VCapturedMessage> captured;
    VDebugLog::VScopedSink sink([&](VDebugLogLevel level, const juce::String& text) { captured.push_back({ level, text }); });

    const VDebugLogLevel levels[] = { VDebugLogLevel::none, VDebugLogLevel::error, VDebugLogLevel::warning,
                                      VDebugLogLevel::info, VDebugLogLevel::debug, VDebugLogLevel::tuning };
    for (const auto logLevel : levels)
    {
        log.VsetLevel(logLevel);
        for (const auto messageLevel : levels)
        {
            captured.clear();
            log.Vwrite(messageLevel, "VTest::Vmessage: text");
            const bool expectedKept = messageLevel != VDebugLogLevel::none && messageLevel <= logLevel;
            EXPECT_EQ(log.VisKept(messageLevel), expectedKept)
                << "log " << static_cast<int>(logLevel) << ", message " << static_cast<int>(messageLevel);
            ASSERT_EQ(captured.size(), expectedKept ? 1u : 0u)
                << "log " << static_cast<int>(logLevel) << ", message " << static_cast<int>(messageLevel);
            if (expectedKept)
            {
                EXPECT_EQ(captured[0].level, messageLevel);
                EXPECT_EQ(captured[0].text, "VTest::Vmessage: text");
            }
        }
    }
}

TEST_F(VDebugLogTest, NoTextIsFormedThatNobodyKeeps)
{
    int formed = 0;
    const auto formText = [&formed] { ++formed; return juce::String("VTest::Vmessage: value ") + juce::String(formed); };

    // A fresh start: level ERROR, but neither a file nor a sink listens.
    VDEBUG_LOG(error, formText());
    EXPECT_EQ(formed, 0);

    std::vector<VCapturedMessage> captured;
    {
        VDebugLog::VScopedSink sink([&](VDebugLogLevel level, const juce::String& text) { captured.push_back({ level, text }); });
        VDEBUG_LOG(warning, formText()); // above the level
        EXPECT_EQ(formed, 0);
        VDEBUG_LOG(error, formText());
        EXPECT_EQ(formed, 1);
    }
    // The sink is gone with its scope.
    VDEBUG_LOG(error, formText());
    EXPECT_EQ(formed, 1);
    ASSERT_EQ(captured.size(), 1u);
    EXPECT_EQ(captured[0].text, "VTest::Vmessage: value 1");
}

TEST_F(VDebugLogTest, ErrorsReachTheOwnerOnlyFileInTheDataFolderFromTheStartAndNoneClosesIt)
{
    VTestConfigHome configHome;
    ASSERT_TRUE(configHome.isValid());
    auto& settings = VSystemSettings::getInstance();
    settings.VinitDefaults();
    settings.VinitSettings();
    const auto logFile = configHome.getDataFolder().getChildFile("Debug.log");

    EXPECT_EQ(log.VgetLevel(), VDebugLogLevel::error);
    ASSERT_TRUE(log.VstartLogFile());
    EXPECT_EQ(log.VgetLogFile(), logFile);
    VDEBUG_LOG(error, "VTest::Vstart: an error before any choice");
    VDEBUG_LOG(warning, "VTest::Vstart: above the starting level");
    struct stat status {};
    ASSERT_EQ(::stat(logFile.getFullPathName().toRawUTF8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // The page's refresh selects the level in force again: the file stays as it is.
    log.VchooseLevel(VDebugLogLevel::error);
    EXPECT_EQ(log.VgetLogFile(), logFile);
    log.VchooseLevel(VDebugLogLevel::warning);
    VDEBUG_LOG(warning, "VTest::Vchosen: kept");
    VDEBUG_LOG(info, "VTest::Vchosen: above the level");
    log.VchooseLevel(VDebugLogLevel::none);
    EXPECT_EQ(log.VgetLogFile(), juce::File());
    VDEBUG_LOG(error, "VTest::Vchosen: after NONE");
    EXPECT_FALSE(log.VstartLogFile()) << "a level that keeps nothing opens no file";
    log.VchooseLevel(VDebugLogLevel::error);
    EXPECT_EQ(log.VgetLogFile(), logFile);
    VDEBUG_LOG(error, "VTest::Vchosen: written again");
    log.VchooseLevel(VDebugLogLevel::none);

    const auto lines = vlinesOf(logFile);
    ASSERT_EQ(lines.size(), 3) << lines.joinIntoString("\n");
    EXPECT_TRUE(lines[0].endsWith(" ERROR   VTest::Vstart: an error before any choice")) << lines[0];
    EXPECT_TRUE(lines[1].endsWith(" WARNING VTest::Vchosen: kept")) << lines[1];
    EXPECT_TRUE(lines[2].endsWith(" ERROR   VTest::Vchosen: written again")) << lines[2];
}

TEST_F(VDebugLogTest, ALineHoldsTheTimeTheSevenCharacterLevelNameAndTheTextOnOneLine)
{
    const auto time = juce::Time(2026, 4, 4, 13, 2, 7, 50, true);
    struct Case
    {
        VDebugLogLevel level;
        juce::String text;
        juce::String expected;
    };
    const Case cases[] = {
        { VDebugLogLevel::error, "VLink::VreConnectLinks: Cannot get point. ID:7",
          "2026-05-04 13:02:07.050 ERROR   VLink::VreConnectLinks: Cannot get point. ID:7" },
        { VDebugLogLevel::warning, "w", "2026-05-04 13:02:07.050 WARNING w" },
        { VDebugLogLevel::info, "i", "2026-05-04 13:02:07.050 INFO    i" },
        { VDebugLogLevel::debug, "d", "2026-05-04 13:02:07.050 DEBUG   d" },
        { VDebugLogLevel::tuning, "t", "2026-05-04 13:02:07.050 TUNING  t" },
        // A name typed by a user cannot forge a line of its own.
        { VDebugLogLevel::error, "VNamedComponent::VreplaceName: Cannot use name :A\r\n2026-01-01 ERROR   forged\tx",
          "2026-05-04 13:02:07.050 ERROR   VNamedComponent::VreplaceName: Cannot use name :A\\x0D\\x0A2026-01-01 ERROR   forged\\x09x" },
        { VDebugLogLevel::info, juce::String(juce::CharPointer_UTF8("caf\xc3\xa9 \xe4\xb8\xad")),
          juce::String(juce::CharPointer_UTF8("2026-05-04 13:02:07.050 INFO    caf\xc3\xa9 \xe4\xb8\xad")) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(VDebugLog::VformatLine(time, c.level, c.text), c.expected);

    const auto cut = VDebugLog::VformatLine(time, VDebugLogLevel::error, juce::String::repeatedString("x", 100000));
    EXPECT_LT(cut.length(), 20000);
    EXPECT_TRUE(cut.endsWith(" [cut]"));
}

TEST_F(VDebugLogTest, TheFileNeverGrowsPastItsBound)
{
    juce::TemporaryFile folderName;
    const auto folder = folderName.getFile();
    ASSERT_TRUE(folder.createDirectory().wasOk());
    const auto file = folder.getChildFile("Debug.log");
    const auto previous = folder.getChildFile("Debug_Previous.log");

    ASSERT_TRUE(log.VopenLogFile(file));
    const auto text = juce::String::repeatedString("0123456789", 40);
    const int lineCount = static_cast<int>(5 * VDebugLog::maximumFileSize / 400);
    for (int line = 0; line < lineCount; ++line)
        VDEBUG_LOG(error, "VTest::Vfill: " + juce::String(line) + " " + text);
    log.VcloseLogFile();

    EXPECT_LE(file.getSize(), VDebugLog::maximumFileSize);
    EXPECT_LE(previous.getSize(), VDebugLog::maximumFileSize);
    EXPECT_GT(previous.getSize(), VDebugLog::maximumFileSize / 2);
    EXPECT_EQ(folder.getNumberOfChildFiles(juce::File::findFilesAndDirectories), 2);
    const auto lines = vlinesOf(file);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines[lines.size() - 1].contains("VTest::Vfill: " + juce::String(lineCount - 1) + " ")) << lines[lines.size() - 1];

    // A file reopened later goes on from where it stood.
    const auto sizeBefore = file.getSize();
    ASSERT_TRUE(log.VopenLogFile(file));
    VDEBUG_LOG(error, "VTest::Vreopen: appended");
    log.VcloseLogFile();
    EXPECT_GT(file.getSize(), sizeBefore);
    EXPECT_TRUE(vlinesOf(file).strings.getLast().endsWith("VTest::Vreopen: appended"));
    folder.deleteRecursively();
}

TEST_F(VDebugLogTest, LinesFromManyThreadsArriveWhole)
{
    juce::TemporaryFile file(".log");
    std::vector<VCapturedMessage> captured;
    VDebugLog::VScopedSink sink([&](VDebugLogLevel level, const juce::String& text) { captured.push_back({ level, text }); });
    ASSERT_TRUE(log.VopenLogFile(file.getFile()));

    constexpr int threadCount = 8;
    constexpr int linesPerThread = 300;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread)
        threads.emplace_back([thread] {
            for (int line = 0; line < linesPerThread; ++line)
                VDEBUG_LOG(error, "VTest::Vthread: " + juce::String(thread) + " line " + juce::String(line) + " end");
        });
    for (auto& thread : threads)
        thread.join();
    log.VcloseLogFile();

    const auto lines = vlinesOf(file.getFile());
    EXPECT_EQ(lines.size(), threadCount * linesPerThread);
    EXPECT_EQ(captured.size(), static_cast<size_t>(threadCount * linesPerThread));
    std::vector<int> nextLine(threadCount, 0);
    for (const auto& line : lines)
    {
        const auto text = line.fromFirstOccurrenceOf(" ERROR   VTest::Vthread: ", false, false);
        ASSERT_TRUE(text.endsWith(" end")) << line;
        const int thread = text.upToFirstOccurrenceOf(" ", false, false).getIntValue();
        ASSERT_TRUE(thread >= 0 && thread < threadCount) << line;
        // Each thread's lines come in the order it wrote them.
        EXPECT_EQ(text.fromFirstOccurrenceOf("line ", false, false).getIntValue(), nextLine[static_cast<size_t>(thread)]++) << line;
    }
}

TEST_F(VDebugLogTest, TheCoresFailuresReachTheLogNamingClassAndMethod)
{
    juce::StringArray captured;
    VDebugLog::VScopedSink sink([&](VDebugLogLevel, const juce::String& text) { captured.add(text); });

    VUniqueName names;
    ASSERT_TRUE(names.VaddName("Mixer"));
    EXPECT_FALSE(names.VaddName("MIXER"));
    EXPECT_EQ(VDefinitionLibraryManager::VgetInstance().VgetDefinition(-12345), nullptr);
    juce::String refusal;
    EXPECT_EQ(VObjectFactory::VgetInstance().VcreateObject(610000, nullptr, nullptr, &refusal), nullptr);

    const juce::StringArray expected {
        "VUniqueName::VaddName: Duplicate name already exists Name=\"MIXER\"",
        "VDefinitionLibraryManager->VgetDefinition: Definition ID not found: -12345",
        refusal,
    };
    EXPECT_FALSE(refusal.isEmpty());
    EXPECT_EQ(captured.joinIntoString("\n"), expected.joinIntoString("\n"));
}

TEST_F(VDebugLogTest, AFileThatCannotBeOpenedLeavesTheLogOff)
{
    EXPECT_FALSE(log.VopenLogFile(juce::File("/proc/tenoro-no-such-folder/Debug.log")));
    EXPECT_EQ(log.VgetLogFile(), juce::File());
    EXPECT_FALSE(log.VisKept(VDebugLogLevel::error));
}
} // namespace
