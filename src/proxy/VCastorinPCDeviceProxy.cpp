#include "proxy/VCastorinPCDeviceProxy.h"

bool VCastorinPCDeviceProxy::VperformRemoteCommand(int32_t command)
{
    if (command == onlineCommand || command == offlineCommand)
        return vrunOnlineAction(command);
    return VCastorinDeviceProxy::VperformRemoteCommand(command);
}

bool VCastorinPCDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3)
{
    if (command == panelDownloadCommand)
        return vrunPanelDownload(panelFileName, a1, &a2, a3);
    return VCastorinDeviceProxy::VperformRemoteCommand(command, a1, a2, a3);
}
