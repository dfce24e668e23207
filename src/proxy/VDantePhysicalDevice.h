#pragma once

#include "proxy/VPhysicalDevice.h"

class VDanteDeviceProxy;

/** The physical device of a stand-alone Dante device: its primary proxy is a Dante device proxy, from which it
    answers the Dante questions of the network view, the Dante views and the setup dialogs, and to which it
    passes their Dante requests (the proxy adds the device's name and calls the Dante facade). Without a Dante
    primary proxy every answer is the default and every request does nothing.

    Created by VPhysicalDeviceManager for a Dante proxy whose name is no MAC text, and owned by it; observes its
    proxy, which the Dante device proxy manager owns. Message thread only. */
class VDantePhysicalDevice : public VPhysicalDevice
{
public:
    explicit VDantePhysicalDevice(VDeviceProxy* proxy = nullptr);

    /** The primary proxy as a Dante proxy, or null. */
    VDanteDeviceProxy* VgetPrimaryDanteProxy() const;
    bool VhasDanteProxy() const override { return VgetPrimaryDanteProxy() != nullptr; }

    /** The Dante card (VDanteDeviceProxy::danteNetworkViewCardID), also without a proxy. */
    Kind VgetDiscoveredKind() const override { return Kind::dante; }
    int32_t VgetNetworkViewCardID() const override;
    /** DANTE_VENDOR_NAME; "Unknown" without a Dante identity. */
    juce::String VgetManufacturerName() const override;
    /** The manufacturer's icon when DANTE_MANUFACTURER_ID names one, else the proxy's. */
    juce::String VgetDeviceIconName() const override;
    /** Both answer the Dante product version. */
    juce::String VgetDeviceVersionText() const override { return VgetDanteProductVersion(); }
    juce::String VgetDeviceDescription() const override { return VgetDanteProductVersion(); }

protected:
    VDanteDeviceProxy* VgetDanteSource() const override { return VgetPrimaryDanteProxy(); }
    const char* VgetInterfaceDiagnosticPrefix() const override { return "VDanteDevice->"; }

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDantePhysicalDevice)
};
