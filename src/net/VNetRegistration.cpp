#include "net/VNetRegistration.h"

#include "core/definitions/VGenericProtocolDefinitionLibrary.h"
#include "core/object/VObjectFactory.h"
#include "net/VGenericProtocolDefinition.h"

namespace
{
std::unique_ptr<VObjectDefinition> vcreateGenericProtocolDefinition()
{
    return std::make_unique<VGenericProtocolDefinition>();
}
} // namespace

void vregisterNetClasses(VObjectFactory& factory)
{
    VGenericProtocolDefinitionLibrary::VregisterDefinitionCreator(vcreateGenericProtocolDefinition);

    // No class that the factory builds belongs to this subsystem.
    juce::ignoreUnused(factory);
}
