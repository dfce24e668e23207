#include "proxy/VCastorinPanelPhysicalDevice.h"

#include "proxy/VCastorinPCDeviceProxy.h"
#include "proxy/VCastorinTouchDeviceProxy.h"

template <typename PanelProxy>
bool VCastorinPanelPhysicalDevice<PanelProxy>::VloadDevicePanelConfig(const VCastorinPanelConfig::Ptr& configuration,
                                                                      const VCastorinPanelImageConfig::Ptr& images,
                                                                      const juce::String& downloadName)
{
    return this->vpostDownload(dynamic_cast<PanelProxy*>(this->VgetPrimaryProxy()), panelDownloadCommand,
                               juce::var(configuration.get()), juce::var(images.get()), downloadName);
}

template class VCastorinPanelPhysicalDevice<VCastorinPCDeviceProxy>;
template class VCastorinPanelPhysicalDevice<VCastorinTouchDeviceProxy>;
