#pragma once

#include "compiler/VDSPModulePreset.h"

#include <juce_core/juce_core.h>

#include <map>
#include <memory>

/** The process-wide copy buffer of module values: the current values of copied modules by module definition
    name, so that a paste onto a module of the same kind takes them. Message thread only; deleted with every
    entry at shutdown (VSingletonRegistry::VdeleteAllInstances). */
class VDSPModuleParamCopyBuffer
{
public:
    static VDSPModuleParamCopyBuffer& VgetInstance();
    static void VdeleteInstance();

    /** A copy of the values under the name, replacing an earlier one. */
    void VstoreValues(const juce::String& moduleType, const VDSPModulePreset& values);

    /** The values held for the name, or null. */
    const VDSPModulePreset* VgetValues(const juce::String& moduleType) const;

    void VclearAll() { entries.clear(); }
    int32_t VgetEntryCount() const noexcept { return static_cast<int32_t>(entries.size()); }

private:
    VDSPModuleParamCopyBuffer() = default;

    std::map<juce::String, std::unique_ptr<VDSPModulePreset>> entries;
};
