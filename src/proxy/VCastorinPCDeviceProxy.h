#pragma once

#include "proxy/VCastorinDeviceProxy.h"

/** The proxy of a PC control panel of the processor family. Ready once online, then as its last panel download
    (command 15: "PCPanel.xml" and its images) went.
    Created and owned by VCastorinDeviceProxyManager; threads as VCastorinDeviceProxy. */
class VCastorinPCDeviceProxy : public VCastorinDeviceProxy
{
public:
    explicit VCastorinPCDeviceProxy(std::unique_ptr<VDeviceID> record) : VCastorinDeviceProxy(std::move(record)) {}

    using VCastorinDeviceProxy::VperformRemoteCommand;
    /** Commands 6 (online: ready) and 7 (offline); the rest as the family's. */
    bool VperformRemoteCommand(int32_t command) override;
    /** Command 15: panel configuration, image list, device name. */
    bool VperformRemoteCommand(int32_t command, juce::var a1, juce::var a2, juce::var a3) override;

    static constexpr const char* panelFileName = "PCPanel.xml";

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCDeviceProxy)
};
