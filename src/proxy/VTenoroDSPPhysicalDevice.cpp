#include "proxy/VTenoroDSPPhysicalDevice.h"

#include "proxy/VTenoroDSPDeviceProxy.h"

bool VTenoroDSPPhysicalDevice::VrecallDevicePreset(uint16_t presetID)
{
    auto* proxy = dynamic_cast<VTenoroDSPDeviceProxy*>(VgetPrimaryProxy());
    return proxy != nullptr && proxy->VprocessRemoteCommand(VBaseProxy::pooledMode, presetRecallCommand, static_cast<int>(presetID));
}
