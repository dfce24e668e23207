#include "proxy/VCastorinPCPhysicalDevice.h"

#include "proxy/VCastorinPCDeviceProxy.h"

bool VCastorinPCPhysicalDevice::VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                                       const VCastorinPanelImageConfig::Ptr& images,
                                                       const juce::String& downloadName)
{
    return vpostDownload(dynamic_cast<VCastorinPCDeviceProxy*>(VgetPrimaryProxy()), panelDownloadCommand,
                         juce::var(configuration.get()), juce::var(images.get()), downloadName, {}, {}, 3);
}
