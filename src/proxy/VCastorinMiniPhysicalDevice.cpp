#include "proxy/VCastorinMiniPhysicalDevice.h"

#include "proxy/VCastorinMiniDeviceProxy.h"

bool VCastorinMiniPhysicalDevice::VloadDeviceMiniPanelConfig(const VCastorinMiniPanelConfig::Ptr& configuration,
                                                             const VDSPCastorinSchematic::Ptr& schematic,
                                                             const juce::String& downloadName)
{
    vclearDownloadFailed();
    return vpostDownload(dynamic_cast<VCastorinMiniDeviceProxy*>(VgetPrimaryProxy()), miniPanelDownloadCommand,
                         juce::var(configuration.get()), juce::var(schematic.get()), downloadName, true);
}
