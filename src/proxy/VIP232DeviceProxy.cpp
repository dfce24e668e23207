#include "proxy/VIP232DeviceProxy.h"

#include "net/VIP232DeviceID.h"
#include "net/VIP232Service.h"
#include "proxy/VDeviceActionCodes.h"

VIP232DeviceProxy::VIP232DeviceProxy(std::unique_ptr<VDeviceID> record)
    : VDeviceProxy(std::move(record))
{
    VsetBaseCount(bridgeBaseCount);
}

const VIP232DeviceID* VIP232DeviceProxy::vrecord() const
{
    return dynamic_cast<const VIP232DeviceID*>(VgetDeviceIdentity());
}

bool VIP232DeviceProxy::VperformRemoteCommand(int32_t command, juce::var a1)
{
    if (command != configureCommand)
        return VDeviceProxy::VperformRemoteCommand(command, a1);
    const auto* record = dynamic_cast<const VIP232DeviceID*>(a1.getObject());
    return record != nullptr && VsendIP232Config(*record);
}

bool VIP232DeviceProxy::VsetConsoleName(const juce::String& name)
{
    {
        const juce::ScopedLock lock(VgetRecordLock());
        auto* record = dynamic_cast<VIP232DeviceID*>(VgetMutableDeviceIdentity());
        if (record == nullptr)
            return false;
        record->VsetConsoleName(name);
    }
    VsendActionCode(VDeviceActionCode::nameChanged);
    return true;
}

bool VIP232DeviceProxy::VsendIP232Config(const VIP232DeviceID& record)
{
    auto* service = serviceOverride.load();
    return (service != nullptr ? *service : VIP232Service::VgetInstance()).VsendIP232Config(record);
}

bool VIP232DeviceProxy::VsetProxyOnline(bool online)
{
    if (! VBaseProxy::VsetProxyOnline(online))
        return false;
    VsendActionCode(VDeviceActionCode::bridgeOnlineChanged);
    return true;
}

uint8_t VIP232DeviceProxy::VgetIP232Param() const
{
    const auto* record = vrecord();
    return record != nullptr ? record->VgetIP232Param() : uint8_t { 3 };
}

int32_t VIP232DeviceProxy::VgetBaudRate() const
{
    const auto* record = vrecord();
    return record != nullptr ? record->VgetBaudRate() : 600;
}

uint8_t VIP232DeviceProxy::VgetIP232Mode() const
{
    const auto* record = vrecord();
    return record != nullptr ? record->VgetIP232Mode() : uint8_t { 1 };
}

uint16_t VIP232DeviceProxy::VgetTargetPort() const
{
    const auto* record = vrecord();
    return record != nullptr ? record->VgetTargetPort() : uint16_t { 0 };
}

uint16_t VIP232DeviceProxy::VgetDevicePort() const
{
    const auto* record = vrecord();
    return record != nullptr ? record->VgetDevicePort() : uint16_t { 0 };
}

juce::String VIP232DeviceProxy::VgetTargetIPText() const
{
    const auto* record = vrecord();
    return record != nullptr ? record->VgetTargetIPText() : juce::String();
}
