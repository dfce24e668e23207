#include "proxy/VTenoroControlPhysicalDevice.h"

#include "proxy/VTenoroControlDeviceProxy.h"

bool VTenoroControlPhysicalDevice::VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                                          const juce::String& downloadName)
{
    return vpostDownload(dynamic_cast<VTenoroControlDeviceProxy*>(VgetPrimaryProxy()), controlPanelDownloadCommand,
                         juce::var(configuration.get()), downloadName);
}
