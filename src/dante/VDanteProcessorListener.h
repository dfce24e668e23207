#pragma once

#include <juce_core/juce_core.h>

/** How the Dante processor threads report to the Dante facade, which implements it. Calls arrive on the
    processor's own thread ("Dante Browse Thread" for the browse events); a receiver that touches the model
    hands the result to the message thread itself. */
class VDanteProcessorListener
{
public:
    virtual ~VDanteProcessorListener() = default;

    /** A Dante device of that name was added (0), modified (1) or removed (2) by the browse. */
    virtual void VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode) = 0;
};
