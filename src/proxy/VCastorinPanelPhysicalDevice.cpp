#include "proxy/VCastorinPanelPhysicalDevice.h"

bool VCastorinPanelPhysicalDevice::vpostPanelDownload(const VCastorinPanelConfig::Ptr& configuration,
                                                      const VCastorinPanelImageConfig::Ptr* images,
                                                      const juce::String& downloadName)
{
    auto* proxy = dynamic_cast<VCastorinPanelDeviceProxy*>(VgetPrimaryProxy());
    if (proxy == nullptr || &proxy->VgetPanelKind() != &kind)
        return false;
    vclearDownloadFailed();
    if (images != nullptr)
        return vpostDownload(proxy, kind.downloadCommand, juce::var(configuration.get()), juce::var(images->get()),
                             downloadName);
    return vpostDownload(proxy, kind.downloadCommand, juce::var(configuration.get()), downloadName);
}
