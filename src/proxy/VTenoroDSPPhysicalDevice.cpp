#include "proxy/VTenoroDSPPhysicalDevice.h"

#include "proxy/VTenoroDSPDeviceProxy.h"

bool VTenoroDSPPhysicalDevice::VrecallDevicePreset(uint16_t presetID)
{
    return vpost(dynamic_cast<VTenoroDSPDeviceProxy*>(VgetPrimaryProxy()), presetRecallCommand, static_cast<int>(presetID));
}
