#pragma once

#include "proxy/VCastorinPanelDeviceProxy.h"

/** The proxy of a PC control panel of the processor family (VPanelProxyKinds::pc: command 15 sends
    "PCPanel.xml" and its images). Created and owned by VCastorinDeviceProxyManager; threads as
    VCastorinDeviceProxy. */
class VCastorinPCDeviceProxy : public VCastorinPanelDeviceProxy
{
public:
    explicit VCastorinPCDeviceProxy(std::unique_ptr<VDeviceID> record)
        : VCastorinPanelDeviceProxy(VPanelProxyKinds::pc, std::move(record))
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinPCDeviceProxy)
};
