#include "compiler/VDSPModuleParamCopyBuffer.h"

#include "core/lifetime/VSingletonHolder.h"

namespace
{
VSingletonHolder<VDSPModuleParamCopyBuffer>& vholder()
{
    static VSingletonHolder<VDSPModuleParamCopyBuffer> holder("VDSPModuleParamCopyBuffer",
                                                              VShutdownRank::editingBuffers);
    return holder;
}
} // namespace

VDSPModuleParamCopyBuffer& VDSPModuleParamCopyBuffer::VgetInstance()
{
    return vholder().VgetOrCreate([] {
        return std::unique_ptr<VDSPModuleParamCopyBuffer>(new VDSPModuleParamCopyBuffer());
    });
}

void VDSPModuleParamCopyBuffer::VdeleteInstance() { vholder().VdeleteInstance(); }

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
