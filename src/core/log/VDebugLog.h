#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <atomic>
#include <functional>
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
    goes through VDEBUG_LOG, which forms the text only when its level is kept. Kept messages go to the sinks
    that are attached: the log file (off until a file is set) and any capture a test installs.

    A process-wide singleton; any thread may write, the sinks are called under the log's lock. */
class VDebugLog
{
public:
    static VDebugLog& getInstance();

    /** Whether a message of this level would be kept. Lock-free: the cheap check before forming a text. */
    bool VisKept(VDebugLogLevel level) const noexcept;

    VDebugLogLevel VgetLevel() const noexcept;
    void VsetLevel(VDebugLogLevel newLevel) noexcept;

    /** Hands a formed message to the sinks, when its level is kept. */
    void Vwrite(VDebugLogLevel level, const juce::String& text);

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

    struct VSinkEntry
    {
        int32_t id;
        VSink sink;
    };

    std::atomic<int32_t> level { static_cast<int32_t>(VDebugLogLevel::error) };
    juce::CriticalSection lock;
    std::vector<VSinkEntry> sinks;
    int32_t nextSinkID = 1;

    JUCE_DECLARE_NON_COPYABLE(VDebugLog)
};

/** Writes a diagnostic to the debug log; the text expression is evaluated only when the level is kept.
    VDEBUG_LOG(error, "VLink::VreConnectLinks: Cannot get point. ID:" + juce::String(id)); */
#define VDEBUG_LOG(levelName, textExpression)                                                                  \
    do                                                                                                         \
    {                                                                                                          \
        if (VDebugLog::getInstance().VisKept(VDebugLogLevel::levelName))                                       \
            VDebugLog::getInstance().Vwrite(VDebugLogLevel::levelName, juce::String(textExpression));          \
    } while (false)
