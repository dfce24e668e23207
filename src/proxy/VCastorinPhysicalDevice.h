#pragma once

#include "proxy/VPhysicalDevice.h"

/** The physical device kind of the base of the processor-family physical devices; its proxy is attached by the proxy layer. Owned by
    VPhysicalDeviceManager; message thread only. */
class VCastorinPhysicalDevice : public VPhysicalDevice
{
public:
    explicit VCastorinPhysicalDevice(VDeviceProxy* proxy = nullptr) : VPhysicalDevice(proxy) { VsetCardSize(cardWidth, cardHeight); }

    /** The device has no password, or the stored local password matches it; false without proxy. */
    virtual bool VisLoggedIn() const { return false; }

    /** The device reports a password; false without proxy. */
    virtual bool VisPasswordProtected() const { return false; }

    /** The proxy's firmware state: 0 not supported, 1 or 2 supported; 0 without proxy. */
    virtual int VgetFirmwareState() const { return 0; }
};
