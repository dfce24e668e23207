#pragma once

#include "proxy/VDeviceProxy.h"

/** The proxy of a DSP device of the current line: it only mirrors the online state, and is ready exactly while
    online; it knows no remote command. Created and owned by VCastorinDeviceProxyManager; threads as
    VDeviceProxy. */
class VTenoroDSPDeviceProxy : public VDeviceProxy
{
public:
    explicit VTenoroDSPDeviceProxy(std::unique_ptr<VDeviceID> record) : VDeviceProxy(std::move(record)) {}

    /** The device proxy's rule, then the ready flag follows the online flag. */
    void VsetDeviceOnlineStatus(bool online) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VTenoroDSPDeviceProxy)
};
