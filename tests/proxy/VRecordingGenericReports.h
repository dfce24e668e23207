#pragma once

#include "identities/VDSPGenericParameterID.h"
#include "net/VGenericDSPService.h"

#include <juce_core/juce_core.h>

#include <map>

/** Records every value the generic-protocol service reports, by the parameter's 64-bit key: what a device of a
    generic protocol holds, as the tests of the service's sites check it. The service reports from its threads. */
class VRecordingGenericReports : public VGenericDSPServiceListener
{
public:
    void VDSPGenericDataUpdated(const VDSPGenericParameterID& identity, const juce::var& value, bool) override
    {
        const juce::ScopedLock scoped(lock);
        values[identity.VgetKey64()] = static_cast<int>(value);
    }

    bool has(int64_t key64, int value)
    {
        const juce::ScopedLock scoped(lock);
        const auto found = values.find(key64);
        return found != values.end() && found->second == value;
    }

private:
    juce::CriticalSection lock;
    std::map<int64_t, int> values;
};
