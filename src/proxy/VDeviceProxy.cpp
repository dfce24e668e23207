#include "proxy/VDeviceProxy.h"

#include "core/log/VDebugLog.h"
#include "core/settings/VSystemSettings.h"
#include "proxy/VDeviceActionCodes.h"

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
    if (identity == nullptr)
        return false;
    if (identity->VisEqual(record))
        return false;
    identity->VcopyFrom(record, true);
    VsendActionCode(VDeviceActionCode::identityChanged);
    VsendActionCode(VDeviceActionCode::nameChanged);
    return true;
}

juce::String VDeviceProxy::VgetDeviceModelName() const
{
    return identity != nullptr ? identity->VgetModelName() : juce::String();
}

const uint8_t* VDeviceProxy::VgetDeviceMAC() const
{
    return identity != nullptr ? identity->VgetMAC() : nullptr;
}

const uint8_t* VDeviceProxy::VgetDeviceIP() const
{
    return identity != nullptr ? identity->VgetIP() : nullptr;
}

const uint8_t* VDeviceProxy::VgetDeviceSubnetMask() const
{
    return identity != nullptr ? identity->VgetSubnetMask() : nullptr;
}

const uint8_t* VDeviceProxy::VgetDeviceGateway() const
{
    return identity != nullptr ? identity->VgetGateway() : nullptr;
}

bool VDeviceProxy::VisDeviceDHCP() const
{
    return identity != nullptr && identity->VisDHCP();
}

juce::String VDeviceProxy::VgetDeviceVersionText() const
{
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
    if (identity == nullptr)
        return;
    identity->VsetName(name);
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
    return identity != nullptr ? identity->VgetID() : 0;
}

juce::String VDeviceProxy::VgetDeviceName() const
{
    return identity != nullptr ? identity->VgetName() : juce::String();
}

uint16_t VDeviceProxy::VgetDeviceStatusFlags() const
{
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
