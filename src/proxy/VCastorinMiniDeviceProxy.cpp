#include "proxy/VCastorinMiniDeviceProxy.h"

bool VCastorinMiniDeviceProxy::VperformRemoteCommand(int32_t command)
{
    if (command == onlineCommand || command == offlineCommand)
        return vrunOnlineAction(command);
    return VCastorinDeviceProxy::VperformRemoteCommand(command);
}
