#include "proxy/VCastorinSMDeviceProxy.h"

void VCastorinSMDeviceProxy::VsetDeviceOnlineStatus(bool online)
{
    VCastorinDeviceProxy::VsetDeviceOnlineStatus(online);
    VsetDeviceReady(online);
}
