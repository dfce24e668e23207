#include "proxy/VIP232PhysicalDevice.h"

#include "net/VIP232DeviceID.h"
#include "proxy/VIP232DeviceProxy.h"
#include "proxy/VPhysicalDeviceManager.h"

#include <cstring>

VIP232PhysicalDevice::VIP232PhysicalDevice(VDeviceProxy* proxy) : VPhysicalDevice(proxy)
{
    VsetCardSize(cardWidth, cardHeight);
}

VIP232DeviceProxy* VIP232PhysicalDevice::VgetBridgeProxy() const
{
    return dynamic_cast<VIP232DeviceProxy*>(VgetPrimaryProxy());
}

bool VIP232PhysicalDevice::VsetConsoleName(const juce::String& newName)
{
    auto* proxy = VgetBridgeProxy();
    if (proxy == nullptr || ! proxy->VsetConsoleName(newName))
        return false;
    VPhysicalDeviceManager::VgetInstance().VsaveDeviceList();
    return true;
}

bool VIP232PhysicalDevice::VsendIP232Config(const juce::ReferenceCountedObjectPtr<VIP232DeviceID>& record)
{
    return record != nullptr && vpost(VgetBridgeProxy(), configureCommand, juce::var(record.get()));
}

uint16_t VIP232PhysicalDevice::VgetIP232DevicePort() const
{
    auto* proxy = VgetBridgeProxy();
    return proxy != nullptr ? proxy->VgetDevicePort() : uint16_t { 0 };
}
uint8_t VIP232PhysicalDevice::VgetIP232Param() const
{
    auto* proxy = VgetBridgeProxy();
    return proxy != nullptr ? proxy->VgetIP232Param() : uint8_t { 3 };
}
int32_t VIP232PhysicalDevice::VgetIP232Baudrate() const
{
    auto* proxy = VgetBridgeProxy();
    return proxy != nullptr ? proxy->VgetBaudRate() : 600;
}
uint8_t VIP232PhysicalDevice::VgetIP232Mode() const
{
    auto* proxy = VgetBridgeProxy();
    return proxy != nullptr ? proxy->VgetIP232Mode() : uint8_t { 1 };
}
uint16_t VIP232PhysicalDevice::VgetIP232TargetPort() const
{
    auto* proxy = VgetBridgeProxy();
    return proxy != nullptr ? proxy->VgetTargetPort() : uint16_t { 0 };
}

const uint8_t* VIP232PhysicalDevice::VgetIP232TargetIP() const
{
    static const std::array<uint8_t, 4> noAddress {};
    auto* proxy = VgetBridgeProxy();
    const auto* record = proxy != nullptr ? dynamic_cast<const VIP232DeviceID*>(proxy->VgetDeviceIdentity()) : nullptr;
    if (record == nullptr)
        return noAddress.data();
    std::memcpy(targetCopy.data(), record->VgetTargetIP(), targetCopy.size());
    return targetCopy.data();
}
