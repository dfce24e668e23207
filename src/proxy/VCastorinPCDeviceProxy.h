#pragma once

#include "proxy/VCastorinDeviceProxy.h"

/** The proxy of a PC control panel of the processor family. Ready once online; the panel download is added with the design images.
    Created and owned by VCastorinDeviceProxyManager; threads as VCastorinDeviceProxy. */
class VCastorinPCDeviceProxy : public VCastorinDeviceProxy
{
public:
    explicit VCastorinPCDeviceProxy(std::unique_ptr<VDeviceID> record) : VCastorinDeviceProxy(std::move(record)) {}

    using VCastorinDeviceProxy::VperformRemoteCommand;
    /** Commands 6 (online: ready) and 7 (offline); the rest as the family's. */
    bool VperformRemoteCommand(int32_t command) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCDeviceProxy)
};
