#include "core/log/VDebugLog.h"

#include "core/lifetime/VSingletonHolder.h"
#include "core/settings/VSystemSettings.h"
#include "core/text/VLocalisedText.h"

#include <cstdlib>

#include <sys/stat.h>

namespace
{
// A text longer than this is cut, so that one message cannot fill the file on its own.
constexpr int vmaximumTextLength = 16384;
constexpr size_t vunbuffered = 0;

const char* vlevelName(VDebugLogLevel level)
{
    const auto index = static_cast<size_t>(level);
    return index < vlogLevelNames.size() ? vlogLevelNames[index] : vlogLevelNames[0];
}

// Control characters would break a message into several lines or forge one: each is written as \xNN.
juce::String vescapeControlCharacters(const juce::String& text)
{
    juce::String escaped;
    escaped.preallocateBytes(text.getNumBytesAsUTF8());
    for (auto position = text.getCharPointer(); ! position.isEmpty(); ++position)
    {
        const auto character = *position;
        if (character < 0x20 || character == 0x7F)
            escaped << "\\x" << juce::String::toHexString(static_cast<int>(character)).paddedLeft('0', 2).toUpperCase();
        else
            escaped += juce::String::charToString(character);
    }
    return escaped;
}

juce::File vpreviousFileOf(const juce::File& file)
{
    return file.getSiblingFile(file.getFileNameWithoutExtension() + "_Previous" + file.getFileExtension());
}
} // namespace

VDebugLog& VDebugLog::getInstance()
{
    // Never destroyed, holder and log: objects released at process exit may still write. The file is closed at
    // exit (see VopenLogFile), so nothing is lost and no stream outlives the process's clean-up.
    static auto* holder = new VSingletonHolder<VDebugLog>("VDebugLog", VShutdownRank::neverDeleted);
    return holder->VgetOrCreate([] { return std::unique_ptr<VDebugLog>(new VDebugLog()); });
}

bool VDebugLog::VisKept(VDebugLogLevel messageLevel) const noexcept
{
    return messageLevel != VDebugLogLevel::none
           && static_cast<int32_t>(messageLevel) <= level.load(std::memory_order_relaxed)
           && listening.load(std::memory_order_relaxed);
}

VDebugLogLevel VDebugLog::VgetLevel() const noexcept
{
    return static_cast<VDebugLogLevel>(level.load(std::memory_order_relaxed));
}

void VDebugLog::VsetLevel(VDebugLogLevel newLevel) noexcept
{
    level.store(static_cast<int32_t>(newLevel), std::memory_order_relaxed);
}

void VDebugLog::VchooseLevel(VDebugLogLevel newLevel)
{
    const auto previousLevel = VgetLevel();
    VsetLevel(newLevel);
    if (newLevel == VDebugLogLevel::none)
    {
        VcloseLogFile();
        return;
    }
    if (newLevel != previousLevel)
        VstartLogFile();
}

bool VDebugLog::VstartLogFile()
{
    if (VgetLogFile() != juce::File())
        return true;
    if (VgetLevel() == VDebugLogLevel::none)
        return false;
    const auto file = VSystemSettings::getInstance().VgetDataFile(logFileName);
    return file != juce::File() && VopenLogFile(file);
}

bool VDebugLog::VopenLogFile(const juce::File& file)
{
    const juce::ScopedLock scopedLock(lock);
    logStream.reset();
    logFile = juce::File();

    if (file != juce::File() && file.getParentDirectory().createDirectory().wasOk())
    {
        auto stream = std::make_unique<juce::FileOutputStream>(file, vunbuffered);
        if (stream->openedOk())
        {
            // Diagnostics name hosts and files of the user's projects: no one else reads them.
            ::chmod(file.getFullPathName().toRawUTF8(), S_IRUSR | S_IWUSR);
            logStream = std::move(stream);
            logFile = file;
        }
    }
    vupdateListening();

    static bool closedAtExit = false;
    if (logStream != nullptr && ! closedAtExit)
    {
        closedAtExit = true;
        std::atexit([] { VDebugLog::getInstance().VcloseLogFile(); });
    }
    return logStream != nullptr;
}

void VDebugLog::VcloseLogFile()
{
    const juce::ScopedLock scopedLock(lock);
    logStream.reset();
    logFile = juce::File();
    vupdateListening();
}

juce::File VDebugLog::VgetLogFile() const
{
    const juce::ScopedLock scopedLock(lock);
    return logFile;
}

void VDebugLog::Vwrite(VDebugLogLevel messageLevel, const juce::String& text)
{
    if (! VisKept(messageLevel))
        return;

    const juce::ScopedLock scopedLock(lock);
    if (logStream != nullptr)
        vwriteFileLine(VformatLine(juce::Time::getCurrentTime(), messageLevel, text));
    for (const auto& entry : sinks)
        entry.sink(messageLevel, text);
}

juce::String VDebugLog::VformatLine(juce::Time time, VDebugLogLevel messageLevel, const juce::String& text)
{
    const auto kept = text.length() > vmaximumTextLength ? text.substring(0, vmaximumTextLength) + " [cut]" : text;
    return time.formatted("%Y-%m-%d %H:%M:%S.") + juce::String(time.getMilliseconds()).paddedLeft('0', 3) + " "
           + vlevelName(messageLevel) + " " + vescapeControlCharacters(kept);
}

void VDebugLog::vwriteFileLine(const juce::String& line)
{
    const auto bytes = static_cast<int64_t>(line.getNumBytesAsUTF8()) + 1;
    if (logStream->getPosition() > 0 && logStream->getPosition() + bytes > maximumFileSize)
        vturnFileOver();
    if (logStream == nullptr)
        return;

    // The stream has no buffer: each line goes to the system in one write, so that a console that dies keeps
    // what it wrote last (without the cost of a sync per line). A write the disk refuses cannot be reported
    // anywhere but here; the line is lost and the next one tries again.
    const auto text = line + "\n";
    logStream->write(text.toRawUTF8(), text.getNumBytesAsUTF8());
}

void VDebugLog::vturnFileOver()
{
    logStream.reset();
    // The rename replaces the previous file in one step; when it fails, the file starts again empty.
    if (! logFile.moveFileTo(vpreviousFileOf(logFile)))
        logFile.deleteFile();

    auto stream = std::make_unique<juce::FileOutputStream>(logFile, vunbuffered);
    if (stream->openedOk())
        logStream = std::move(stream);
    else
        logFile = juce::File();
    vupdateListening();
}

void VDebugLog::vupdateListening() noexcept
{
    listening.store(logStream != nullptr || ! sinks.empty(), std::memory_order_relaxed);
}

int32_t VDebugLog::vaddSink(VSink sink)
{
    const juce::ScopedLock scopedLock(lock);
    const int32_t id = nextSinkID++;
    sinks.push_back({ id, std::move(sink) });
    vupdateListening();
    return id;
}

void VDebugLog::vremoveSink(int32_t sinkID)
{
    const juce::ScopedLock scopedLock(lock);
    std::erase_if(sinks, [sinkID](const VSinkEntry& entry) { return entry.id == sinkID; });
    vupdateListening();
}

VDebugLog::VScopedSink::VScopedSink(VSink sink) : sinkID(VDebugLog::getInstance().vaddSink(std::move(sink)))
{
}

VDebugLog::VScopedSink::~VScopedSink()
{
    VDebugLog::getInstance().vremoveSink(sinkID);
}
