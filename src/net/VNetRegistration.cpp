#include "net/VNetRegistration.h"

#include "core/definitions/VDefinitionLibraryManager.h"
#include "core/definitions/VGenericProtocolDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "identities/VDeviceGenericParameterID.h"
#include "identities/VGenericProtocolAccess.h"
#include "model/VGenericProcessingClearer.h"
#include "net/VGenericDSPService.h"
#include "net/VGenericProtocolDefinition.h"

namespace
{
std::unique_ptr<VObjectDefinition> vcreateGenericProtocolDefinition()
{
    return std::make_unique<VGenericProtocolDefinition>();
}

const VGenericProtocolDefinition* vfindGenericProtocolDefinition(int32_t protocolID)
{
    const auto* definition = VDefinitionLibraryManager::VgetInstance().VgetDefinition(protocolID);
    return dynamic_cast<const VGenericProtocolDefinition*>(definition);
}

std::unique_ptr<VDeviceGenericParameterID> vmakeGenericProtocolAttributes(const VGenericProtocolDefinition& protocol)
{
    if (protocol.VgetDeviceAttributeCount() == 0)
        return nullptr;
    auto attributes = std::make_unique<VDeviceGenericParameterID>();
    protocol.VfillDeviceAttributes(*attributes);
    return attributes;
}

bool vregisterProtocolProcessing(const juce::String& controlIP, const VGenericProtocolDefinition& protocol,
                                 const VDeviceGenericParameterID* deviceAttributes, juce::String& errorText)
{
    return VGenericDSPService::VgetInstance().VregisterGenericProtocolProcessing(controlIP, &protocol,
                                                                                 deviceAttributes, errorText);
}

void vclearProtocolProcessing()
{
    VGenericDSPService::VgetInstance().VclearGenericProtocolProcessing();
}
} // namespace

void vregisterNetClasses(VObjectFactory& factory)
{
    VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(vcreateGenericProtocolDefinition);
    vregisterGenericProtocolAccess({ vfindGenericProtocolDefinition, vmakeGenericProtocolAttributes,
                                     vregisterProtocolProcessing });
    vregisterGenericProcessingClearer(vclearProtocolProcessing);

    // No class that the factory builds belongs to this subsystem.
    juce::ignoreUnused(factory);
}
