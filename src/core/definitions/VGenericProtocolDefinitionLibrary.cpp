#include "core/definitions/VGenericProtocolDefinitionLibrary.h"

#include "core/log/VDebugLog.h"

#include <atomic>

namespace
{
std::atomic<VGenericProtocolDefinitionLibrary::DefinitionCreator> vprotocolCreator { nullptr };
} // namespace

void VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(DefinitionCreator creator) noexcept
{
    vprotocolCreator.store(creator);
}

bool VGenericProtocolDefinitionLibrary::vloadComponentDefinition(const juce::XmlElement& element)
{
    const auto creator = vprotocolCreator.load();
    auto definition = creator != nullptr ? creator() : nullptr;
    if (definition == nullptr)
    {
        VDEBUG_LOG(error, "VGenericProtocolDefinitionLibrary::vloadComponentDefinition: "
                          "no generic protocol definition class registered");
        return false;
    }

    VObjectDefinition* entered = nullptr;
    return vreadDefinition(std::move(definition), element, entered);
}
