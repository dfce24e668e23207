#include "devices/VGenericProtocolAccess.h"

#include "devices/VDeviceGenericParameterID.h"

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
