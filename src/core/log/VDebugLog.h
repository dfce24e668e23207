#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

/** The levels of the debug log, in the order of the preferences' list: a message is kept when its level is at
    or below the log's level, so NONE keeps nothing and TUNING keeps everything. */
enum class VDebugLogLevel : int32_t
{
    none = 0,
    error = 1,
    warning = 2,
    info = 3,
    debug = 4,
    tuning = 5
};

/** The console's one diagnostic log. Every diagnostic text of the console ("VClass::Vmethod: message value")
    goes through VDEBUG_LOG, which forms the text only when it would be kept: when its level is at or below the
    log's level and something listens, the log file or a capture that a test installs.

    The level is process-wide and starts at ERROR in every run; it is never saved. The start-up opens
    "Debug.log" in the data folder once the data folder is known (VstartLogFile), so errors reach it from the
    start; the user's choice on the preferences' Debug Info page (VchooseLevel) changes the level, and NONE
    closes the file. The file is made readable and writable by its owner alone. The file is bounded: when a line would take it past
    maximumFileSize it becomes "Debug_Previous.log" (replacing the one before) and a new file starts, so the
    two never hold more than twice that size. Each line holds the time, the seven-character level name and
    the text, with line breaks and other control characters of the text escaped, so one message is one line.

    A process-wide singleton; any thread may write. Lines reach the file and the sinks under the log's lock,
    whole and in order. */
class VDebugLog
{
public:
    /** The file names in the data folder and the size at which the file is turned over. */
    static constexpr const char* logFileName = "Debug.log";
    static constexpr const char* previousLogFileName = "Debug_Previous.log";
    static constexpr int64_t maximumFileSize = 1024 * 1024;

    static VDebugLog& getInstance();

    /** Whether a message of this level would be kept: the level is kept and the file or a sink listens.
        Lock-free: the cheap check before forming a text. */
    bool VisKept(VDebugLogLevel level) const noexcept;

    VDebugLogLevel VgetLevel() const noexcept;
    /** Sets the level alone; the log file stays as it is. */
    void VsetLevel(VDebugLogLevel newLevel) noexcept;

    /** The level the user chose on the Debug Info page. A change to a level above NONE opens the log file in
        the data folder (when it is not open yet), NONE closes it; choosing the level in force changes nothing,
        so the page's refresh, which selects the current level again, never opens the file by itself. */
    void VchooseLevel(VDebugLogLevel newLevel);

    /** Opens "Debug.log" in the settings' data folder unless the level keeps nothing or a file is open
        already; false when no file is open afterwards. The start-up calls it once the data folder is known. */
    bool VstartLogFile();

    /** Starts writing to this file, appending to what it holds; false (and no file) when it cannot be opened.
        A file open before is closed first. */
    bool VopenLogFile(const juce::File& file);
    void VcloseLogFile();
    /** The file written to; the empty file while the log file is off. */
    juce::File VgetLogFile() const;

    /** Hands a formed message to the file and the sinks, when its level is kept. */
    void Vwrite(VDebugLogLevel level, const juce::String& text);

    /** One line of the log file, without its line break: "2026-05-04 13:02:07.250 WARNING " and the text, whose
        control characters (line breaks included) are written as \xNN. */
    static juce::String VformatLine(juce::Time time, VDebugLogLevel level, const juce::String& text);

    /** A sink that receives each kept message (level, text); called under the log's lock, so it must not write
        to the log itself. */
    using VSink = std::function<void(VDebugLogLevel, const juce::String&)>;

    /** Installs a sink for the life of this object, then removes it: how tests capture the log. */
    class VScopedSink
    {
    public:
        explicit VScopedSink(VSink sink);
        ~VScopedSink();

    private:
        int32_t sinkID;
        JUCE_DECLARE_NON_COPYABLE(VScopedSink)
    };

private:
    VDebugLog() = default;

    int32_t vaddSink(VSink sink);
    void vremoveSink(int32_t sinkID);
    void vwriteFileLine(const juce::String& line);
    void vturnFileOver();
    void vupdateListening() noexcept;

    struct VSinkEntry
    {
        int32_t id;
        VSink sink;
    };

    std::atomic<int32_t> level { static_cast<int32_t>(VDebugLogLevel::error) };
    std::atomic<bool> listening { false };
    juce::CriticalSection lock;
    std::vector<VSinkEntry> sinks;
    int32_t nextSinkID = 1;
    juce::File logFile;
    std::unique_ptr<juce::FileOutputStream> logStream;

    JUCE_DECLARE_NON_COPYABLE(VDebugLog)
};

/** Writes a diagnostic to the debug log; the text expression is evaluated only when the message is kept.
    VDEBUG_LOG(error, "VLink::VreConnectLinks: Cannot get point. ID:" + juce::String(id)); */
#define VDEBUG_LOG(levelName, textExpression)                                                                  \
    do                                                                                                         \
    {                                                                                                          \
        if (VDebugLog::getInstance().VisKept(VDebugLogLevel::levelName))                                       \
            VDebugLog::getInstance().Vwrite(VDebugLogLevel::levelName, juce::String(textExpression));          \
    } while (false)
