#pragma once

#include "core/log/VDebugLog.h"

#include <juce_core/juce_core.h>

/** Captures the debug log for the life of the object, at every level unless told a coarser one; workers may
    write while the test reads. */
class VLogCapture
{
public:
    explicit VLogCapture(VDebugLogLevel level = VDebugLogLevel::tuning)
        : previousLevel(VDebugLog::getInstance().VgetLevel()),
          sink([this](VDebugLogLevel, const juce::String& text) {
              const juce::ScopedLock lock(linesLock);
              lines.add(text);
          })
    {
        VDebugLog::getInstance().VsetLevel(level);
    }
    ~VLogCapture() { VDebugLog::getInstance().VsetLevel(previousLevel); }

    juce::StringArray Vlines() const
    {
        const juce::ScopedLock lock(linesLock);
        return lines;
    }
    /** The lines, one per line, for a failure message. */
    juce::String Vtext() const { return Vlines().joinIntoString("\n"); }
    bool Vcontains(const juce::String& text) const { return Vlines().contains(text); }
    bool VcontainsPrefix(const juce::String& prefix) const { return VcountPrefix(prefix) > 0; }

    /** How many lines are exactly the text. */
    int Vcount(const juce::String& text) const
    {
        int count = 0;
        for (const auto& line : Vlines())
            count += line == text ? 1 : 0;
        return count;
    }
    /** How many lines begin with the prefix. */
    int VcountPrefix(const juce::String& prefix) const
    {
        int count = 0;
        for (const auto& line : Vlines())
            count += line.startsWith(prefix) ? 1 : 0;
        return count;
    }

private:
    VDebugLogLevel previousLevel;
    juce::CriticalSection linesLock;
    juce::StringArray lines;
    VDebugLog::VScopedSink sink;
};
