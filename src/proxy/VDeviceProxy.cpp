#include "proxy/VDeviceProxy.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "proxy/VDeviceActionCodes.h"

#include <algorithm>

VDeviceProxy::VDeviceProxy(std::unique_ptr<VDeviceID> identityRecord)
    : identity(std::move(identityRecord))
{
}

VDeviceProxy::~VDeviceProxy()
{
    stopTimer();
}

void VDeviceProxy::VobjectInitialize()
{
    offlineCountDown.store(-1);
    readyFlag.store(false);
    VBaseProxy::VsetProxyOnline(false);
    VBaseProxy::VobjectInitialize();
}

bool VDeviceProxy::VupdateDeviceID(const VDeviceID& record)
{
    {
        const juce::ScopedLock lock(recordLock);
        if (identity == nullptr || identity->VisEqual(record))
            return false;
        vcopyReportedRecord(record);
    }
    VsendActionCode(VDeviceActionCode::identityChanged);
    VsendActionCode(VDeviceActionCode::nameChanged);
    return true;
}

void VDeviceProxy::vcopyReportedRecord(const VDeviceID& record)
{
    identity->VcopyFrom(record, true);
}

juce::String VDeviceProxy::VgetDeviceModelName() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetModelName() : juce::String();
}

const uint8_t* VDeviceProxy::VgetDeviceMAC() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetMAC() : nullptr;
}

const uint8_t* VDeviceProxy::VgetDeviceIP() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetIP() : nullptr;
}

const uint8_t* VDeviceProxy::VgetDeviceSubnetMask() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetSubnetMask() : nullptr;
}

const uint8_t* VDeviceProxy::VgetDeviceGateway() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetGateway() : nullptr;
}

bool VDeviceProxy::VisDeviceDHCP() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr && identity->VisDHCP();
}

bool VDeviceProxy::VcopyDeviceAddresses(VDeviceAddresses& addresses) const
{
    const juce::ScopedLock lock(recordLock);
    addresses = {};
    if (identity == nullptr)
        return false;
    std::copy_n(identity->VgetMAC(), addresses.mac.size(), addresses.mac.begin());
    std::copy_n(identity->VgetIP(), addresses.ip.size(), addresses.ip.begin());
    std::copy_n(identity->VgetSubnetMask(), addresses.mask.size(), addresses.mask.begin());
    std::copy_n(identity->VgetGateway(), addresses.gateway.size(), addresses.gateway.begin());
    addresses.dhcp = identity->VisDHCP();
    return true;
}

juce::String VDeviceProxy::VgetDeviceVersionText() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetVersion() : juce::String();
}

void VDeviceProxy::VsetDeviceOnlineStatus(bool online)
{
    const bool changed = VsetProxyOnline(online);
    if (changed && online)
    {
        VDEBUG_LOG(info, "VDeviceProxy->VsetDeviceOnlineStatus: Device " + juce::String(VgetDeviceID()) + " Go ONLINE");
        startTimer(onlineTickMs);
    }
    else if (changed)
    {
        VDEBUG_LOG(info, "VDeviceProxy->VsetDeviceOnlineStatus: Device " + juce::String(VgetDeviceID()) + " Go OFFLINE");
        stopTimer();
        offlineCountDown.store(-1);
        return;
    }
    if (online)
        offlineCountDown.store(baseCount + VSystemSettings::getInstance().VgetOfflineTolerance());
}

void VDeviceProxy::VtickOnlineCountDown()
{
    const int32_t old = offlineCountDown.fetch_sub(1);
    if (old <= 0)
        VsetDeviceOnlineStatus(false);
}

void VDeviceProxy::VsetDeviceID(int64_t deviceID)
{
    const juce::ScopedLock lock(recordLock);
    if (identity == nullptr)
        return;
    const int64_t old = identity->VgetID();
    if (old != 0 && old != deviceID)
        VDEBUG_LOG(warning, "VDeviceProxy->VsetDeviceID: Overriding Deivce ID Old " + juce::String(old) + ", New "
                                + juce::String(deviceID) + " " + identity->VgetName());
    identity->VsetID(deviceID);
}

void VDeviceProxy::VsetDeviceName(const juce::String& name)
{
    {
        const juce::ScopedLock lock(recordLock);
        if (identity == nullptr)
            return;
        identity->VsetName(name);
    }
    VsendActionCode(VDeviceActionCode::nameChanged);
}

void VDeviceProxy::VsetDeviceReady(bool ready)
{
    if (readyFlag.exchange(ready) == ready)
        return;
    VsendActionCode(VDeviceActionCode::readyChanged);
}

int64_t VDeviceProxy::VgetDeviceID() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetID() : 0;
}

juce::String VDeviceProxy::VgetDeviceName() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetName() : juce::String();
}

uint16_t VDeviceProxy::VgetDeviceStatusFlags() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr ? identity->VgetStatusFlags() : 0;
}

bool VDeviceProxy::VgetDeviceStatusFlag1() const
{
    return (VgetDeviceStatusFlags() & 0x02) != 0;
}

bool VDeviceProxy::VgetDeviceStatusFlag2() const
{
    return (VgetDeviceStatusFlags() & 0x04) != 0;
}

bool VDeviceProxy::VisDeviceProgressValid() const
{
    const juce::ScopedLock lock(recordLock);
    return identity != nullptr && identity->VisInProgress();
}

bool VDeviceProxy::VbeginOnlineCheck()
{
    const juce::ScopedLock lock(deviceProxyLock);
    if (onlineCheckInProgress)
        return false;
    onlineCheckInProgress = true;
    return true;
}

void VDeviceProxy::VendOnlineCheck()
{
    const juce::ScopedLock lock(deviceProxyLock);
    onlineCheckInProgress = false;
}
