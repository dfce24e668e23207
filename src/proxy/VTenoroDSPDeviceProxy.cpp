#include "proxy/VTenoroDSPDeviceProxy.h"

void VTenoroDSPDeviceProxy::VsetDeviceOnlineStatus(bool online)
{
    VDeviceProxy::VsetDeviceOnlineStatus(online);
    VsetDeviceReady(online);
}
