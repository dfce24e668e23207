#pragma once

#include "core/log/VDebugLog.h"

#include <juce_core/juce_core.h>

/** Writes an error diagnostic of the document model ("VClass::Vmethod: message" followed by the offending
    value) to the debug log. Any thread. */
inline void vformModelDiagnostic(const juce::String& text)
{
    VDEBUG_LOG(error, text);
}
