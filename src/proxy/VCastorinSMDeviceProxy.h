#pragma once

#include "proxy/VCastorinDeviceProxy.h"

/** The proxy of a site master of the processor family: ready exactly while online. Created and owned by
    VCastorinDeviceProxyManager; threads as VCastorinDeviceProxy. */
class VCastorinSMDeviceProxy : public VCastorinDeviceProxy
{
public:
    explicit VCastorinSMDeviceProxy(std::unique_ptr<VDeviceID> record) : VCastorinDeviceProxy(std::move(record)) {}

    /** The family's rule, then the ready flag follows the online flag. */
    void VsetDeviceOnlineStatus(bool online) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VCastorinSMDeviceProxy)
};
