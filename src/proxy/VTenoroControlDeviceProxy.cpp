#include "proxy/VTenoroControlDeviceProxy.h"

bool VTenoroControlDeviceProxy::VperformRemoteCommand(int32_t command)
{
    if (command == onlineCommand || command == offlineCommand)
        return vrunOnlineAction(command);
    return VCastorinDeviceProxy::VperformRemoteCommand(command);
}

bool VTenoroControlDeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2)
{
    if (command == controlPanelDownloadCommand)
        return vrunPanelDownload(panelFileName, a1, nullptr, a2);
    return VCastorinDeviceProxy::VperformRemoteCommand(command, a1, a2);
}
