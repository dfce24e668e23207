#pragma once

#include <juce_core/juce_core.h>

/** Forms a diagnostic text of the document model ("VClass::Vmethod: message" followed by the offending value)
    and drops it: nothing writes the model's diagnostics anywhere yet. One place, so that a later log has one
    place to hook into. Any thread. */
inline void vformModelDiagnostic(const juce::String& text)
{
    juce::ignoreUnused(text);
}
