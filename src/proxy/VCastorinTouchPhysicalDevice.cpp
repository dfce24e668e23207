#include "proxy/VCastorinTouchPhysicalDevice.h"

#include "proxy/VCastorinTouchDeviceProxy.h"

bool VCastorinTouchPhysicalDevice::VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                                       const VCastorinPanelImageConfig::Ptr& images,
                                                       const juce::String& downloadName)
{
    return vpostDownload(dynamic_cast<VCastorinTouchDeviceProxy*>(VgetPrimaryProxy()), panelDownloadCommand,
                         juce::var(configuration.get()), juce::var(images.get()), downloadName, {}, {}, 3);
}
