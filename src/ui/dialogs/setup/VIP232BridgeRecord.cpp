#include "VIP232BridgeRecord.h"

#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VIP232PhysicalDevice.h"

VIP232DeviceID::Ptr vcopyBridgeRecord(VPhysicalDevice* device)
{
    auto* bridge = dynamic_cast<VIP232PhysicalDevice*>(device);
    auto* proxy = bridge != nullptr ? bridge->VgetBridgeProxy() : nullptr;
    if (proxy == nullptr)
        return nullptr;
    const juce::ScopedLock lock(proxy->VgetRecordLock());
    const auto* record = dynamic_cast<const VIP232DeviceID*>(proxy->VgetDeviceIdentity());
    if (record == nullptr)
        return nullptr;
    VIP232DeviceID::Ptr copy(new VIP232DeviceID());
    copy->VcopyFrom(*record, false);
    return copy;
}
