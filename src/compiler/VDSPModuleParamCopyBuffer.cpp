#include "compiler/VDSPModuleParamCopyBuffer.h"

VDSPModuleParamCopyBuffer& VDSPModuleParamCopyBuffer::VgetInstance()
{
    static VDSPModuleParamCopyBuffer buffer;
    return buffer;
}

void VDSPModuleParamCopyBuffer::VstoreValues(const juce::String& moduleType, const VDSPModulePreset& values)
{
    auto copy = std::make_unique<VDSPModulePreset>();
    values.VobjectClone(copy.get(), true);
    entries[moduleType] = std::move(copy);
}

const VDSPModulePreset* VDSPModuleParamCopyBuffer::VgetValues(const juce::String& moduleType) const
{
    const auto found = entries.find(moduleType);
    return found != entries.end() ? found->second.get() : nullptr;
}
