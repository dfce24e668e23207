#pragma once

#include "proxy/VCastorinPanelDeviceProxy.h"

/** The proxy of a control device of the current line (VPanelProxyKinds::control: command 17 sends
    "ControlPanelConfig.xml", no images). Created and owned by VCastorinDeviceProxyManager; threads as
    VCastorinDeviceProxy. */
class VTenoroControlDeviceProxy : public VCastorinPanelDeviceProxy
{
public:
    explicit VTenoroControlDeviceProxy(std::unique_ptr<VDeviceID> record)
        : VCastorinPanelDeviceProxy(VPanelProxyKinds::control, std::move(record))
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroControlDeviceProxy)
};
