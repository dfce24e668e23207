#include "identities/VGenericProtocolAccess.h"

#include "identities/VDeviceGenericParameterID.h"

#include <juce_core/juce_core.h>

namespace
{
VGenericProtocolAccess& vaccess() noexcept
{
    static VGenericProtocolAccess access;
    return access;
}
} // namespace

void vregisterGenericProtocolAccess(VGenericProtocolAccess access) noexcept
{
    vaccess() = access;
}

const VGenericProtocolDefinition* vfindGenericProtocol(int32_t protocolID)
{
    const auto finder = vaccess().finder;
    return finder != nullptr ? finder(protocolID) : nullptr;
}

std::unique_ptr<VDeviceGenericParameterID> vmakeProtocolAttributes(const VGenericProtocolDefinition& protocol)
{
    const auto maker = vaccess().attributeMaker;
    return maker != nullptr ? maker(protocol) : nullptr;
}

bool vregisterGenericProtocolProcessing(const juce::String& controlIP, const VGenericProtocolDefinition& protocol,
                                        const VDeviceGenericParameterID* deviceAttributes, juce::String& errorText)
{
    const auto registrar = vaccess().registrar;
    if (registrar == nullptr)
    {
        errorText << "no generic protocol service";
        return false;
    }
    return registrar(controlIP, protocol, deviceAttributes, errorText);
}
