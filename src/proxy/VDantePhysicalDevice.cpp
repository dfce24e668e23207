#include "proxy/VDantePhysicalDevice.h"

#include "devices/VDanteDevice.h"
#include "proxy/VDanteDeviceProxy.h"

VDantePhysicalDevice::VDantePhysicalDevice(VDeviceProxy* proxy) : VPhysicalDevice(proxy)
{
    VsetCardSize(cardWidth, cardHeight);
}

VDanteDeviceProxy* VDantePhysicalDevice::VgetPrimaryDanteProxy() const
{
    return dynamic_cast<VDanteDeviceProxy*>(VgetPrimaryProxy());
}

int32_t VDantePhysicalDevice::VgetNetworkViewCardID() const
{
    return VDanteDeviceProxy::danteNetworkViewCardID;
}

juce::String VDantePhysicalDevice::VgetManufacturerName() const
{
    auto* proxy = VgetPrimaryDanteProxy();
    return proxy != nullptr && proxy->VhasDanteIdentity() ? proxy->VgetDanteVendorName() : juce::String(unknownManufacturer);
}

juce::String VDantePhysicalDevice::VgetDeviceIconName() const
{
    auto* proxy = VgetPrimaryDanteProxy();
    if (proxy == nullptr)
        return "device_default_png";
    if (proxy->VhasDanteIdentity())
    {
        const auto manufacturerID = proxy->VgetDanteManufacturerID();
        if (manufacturerID != 0)
        {
            const auto icon = vgetDanteManufacturerIconName(manufacturerID);
            if (icon.isNotEmpty())
                return icon;
        }
    }
    return proxy->VgetDeviceIconName();
}
