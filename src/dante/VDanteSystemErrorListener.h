#pragma once

#include <juce_core/juce_core.h>

/** How the Dante facade reports a failure of the Dante environment (to the main component). Kind 1 is fatal,
    any other kind a warning. Called on whichever thread met the failure; the receiver hands it to the message
    thread itself and must not block the caller. */
class VDanteSystemErrorListener
{
public:
    virtual ~VDanteSystemErrorListener() = default;

    static constexpr int fatal = 1;
    static constexpr int warning = 2;

    virtual void danteSystemError(int kind, const juce::String& text) = 0;
};
