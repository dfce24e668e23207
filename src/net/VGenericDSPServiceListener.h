#pragma once

#include <juce_core/juce_core.h>

class VDSPGenericParameterID;

/** What the generic-protocol service tells its listeners (the DSP proxy manager): slot 1 for every value a
    reply or report of a generic protocol carries, with the identity of the parameter as the reply named it
    (its keys computed; valid only during the call) and whether a proxy should be made for a parameter that has
    none. Called on the service's threads (the caller of a TCP exchange, the UDP servers). */
class VGenericDSPServiceListener
{
public:
    virtual ~VGenericDSPServiceListener() = default;

    virtual void VDSPGenericDataUpdated(const VDSPGenericParameterID& identity, const juce::var& value, bool create) = 0;
};
