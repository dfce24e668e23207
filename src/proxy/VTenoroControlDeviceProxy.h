#pragma once

#include "proxy/VCastorinDeviceProxy.h"

/** The proxy of a control device of the current line. Ready once online, then as its last control-panel
    download (command 17: "ControlPanelConfig.xml") went.
    Created and owned by VCastorinDeviceProxyManager; threads as VCastorinDeviceProxy. */
class VTenoroControlDeviceProxy : public VCastorinDeviceProxy
{
public:
    explicit VTenoroControlDeviceProxy(std::unique_ptr<VDeviceID> record) : VCastorinDeviceProxy(std::move(record)) {}

    using VCastorinDeviceProxy::VperformRemoteCommand;
    /** Commands 6 (online: ready) and 7 (offline); the rest as the family's. */
    bool VperformRemoteCommand(int32_t command) override;
    /** Command 17: panel configuration, device name. */
    bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2) override;

    static constexpr const char* panelFileName = "ControlPanelConfig.xml";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlDeviceProxy)
};
