#pragma once

#include "proxy/VCastorinPanelDeviceProxy.h"

/** The proxy of a touch panel of the processor family (VPanelProxyKinds::touch: command 15 sends
    "TouchPanel.xml" and its images). Created and owned by VCastorinDeviceProxyManager; threads as
    VCastorinDeviceProxy. */
class VCastorinTouchDeviceProxy : public VCastorinPanelDeviceProxy
{
public:
    explicit VCastorinTouchDeviceProxy(std::unique_ptr<VDeviceID> record)
        : VCastorinPanelDeviceProxy(VPanelProxyKinds::touch, std::move(record))
    {
    }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinTouchDeviceProxy)
};
