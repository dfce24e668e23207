#include "proxy/VCastorinPanelDeviceProxy.h"

#include "core/object/VObjectTypeIDs.h"

namespace VPanelProxyKinds
{
const VPanelProxyKind pc { "PCPanel.xml", VCastorinDeviceProxy::panelDownloadCommand, true,
                           VTypeID::castorinPCPhysicalDevice, 410005 };
const VPanelProxyKind touch { "TouchPanel.xml", VCastorinDeviceProxy::panelDownloadCommand, true,
                              VTypeID::castorinTouchPhysicalDevice, 410004 };
const VPanelProxyKind control { "ControlPanelConfig.xml", VCastorinDeviceProxy::controlPanelDownloadCommand, false,
                                VTypeID::tenoroControlPhysicalDevice, 410009 };
} // namespace VPanelProxyKinds

bool VCastorinPanelDeviceProxy::VperformRemoteCommand(int32_t command)
{
    if (command == onlineCommand || command == offlineCommand)
        return vrunOnlineAction(command);
    return VCastorinDeviceProxy::VperformRemoteCommand(command);
}

bool VCastorinPanelDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2)
{
    if (command == kind.downloadCommand && ! kind.carriesImages)
        return vrunPanelDownload(kind.panelFileName, a1, nullptr, a2);
    return VCastorinDeviceProxy::VperformRemoteCommand(command, a1, a2);
}

bool VCastorinPanelDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3)
{
    if (command == kind.downloadCommand && kind.carriesImages)
        return vrunPanelDownload(kind.panelFileName, a1, &a2, a3);
    return VCastorinDeviceProxy::VperformRemoteCommand(command, a1, a2, a3);
}
