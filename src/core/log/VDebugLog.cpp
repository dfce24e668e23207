#include "core/log/VDebugLog.h"

VDebugLog& VDebugLog::getInstance()
{
    static VDebugLog log;
    return log;
}

bool VDebugLog::VisKept(VDebugLogLevel messageLevel) const noexcept
{
    return messageLevel != VDebugLogLevel::none
           && static_cast<int32_t>(messageLevel) <= level.load(std::memory_order_relaxed);
}

VDebugLogLevel VDebugLog::VgetLevel() const noexcept
{
    return static_cast<VDebugLogLevel>(level.load(std::memory_order_relaxed));
}

void VDebugLog::VsetLevel(VDebugLogLevel newLevel) noexcept
{
    level.store(static_cast<int32_t>(newLevel), std::memory_order_relaxed);
}

void VDebugLog::Vwrite(VDebugLogLevel messageLevel, const juce::String& text)
{
    if (!VisKept(messageLevel))
        return;

    const juce::ScopedLock scopedLock(lock);
    for (const auto& entry : sinks)
        entry.sink(messageLevel, text);
}

int32_t VDebugLog::vaddSink(VSink sink)
{
    const juce::ScopedLock scopedLock(lock);
    const int32_t id = nextSinkID++;
    sinks.push_back({ id, std::move(sink) });
    return id;
}

void VDebugLog::vremoveSink(int32_t sinkID)
{
    const juce::ScopedLock scopedLock(lock);
    std::erase_if(sinks, [sinkID](const VSinkEntry& entry) { return entry.id == sinkID; });
}

VDebugLog::VScopedSink::VScopedSink(VSink sink) : sinkID(VDebugLog::getInstance().vaddSink(std::move(sink)))
{
}

VDebugLog::VScopedSink::~VScopedSink()
{
    VDebugLog::getInstance().vremoveSink(sinkID);
}
