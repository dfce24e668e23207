#include "VDanteProcessDevice.h"

VDanteProcessDevice::VDanteProcessDevice(const juce::String& deviceName) : name(deviceName) {}

void VDanteProcessDevice::VsetPendingRoutingRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    routingCriticalRequest = id;
}

void VDanteProcessDevice::VclearPendingRoutingRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    if (routingCriticalRequest == id)
        routingCriticalRequest = 0;
}

bool VDanteProcessDevice::VhasPendingRoutingRequest() const
{
    const juce::ScopedLock scope(lock);
    return routingCriticalRequest != 0;
}

void VDanteProcessDevice::VsetPendingRoutingUpdateRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    routingUpdateRequest = id;
}

void VDanteProcessDevice::VclearPendingRoutingUpdateRequest(uintptr_t id)
{
    const juce::ScopedLock scope(lock);
    if (routingUpdateRequest == id)
        routingUpdateRequest = 0;
}

bool VDanteProcessDevice::VhasPendingRoutingUpdateRequest() const
{
    const juce::ScopedLock scope(lock);
    return routingUpdateRequest != 0;
}

void VDanteProcessDevice::VwaitForRoutingCriticalRequest(int timeoutMs) const
{
    const auto end = juce::Time::getMillisecondCounter() + static_cast<juce::uint32>(timeoutMs);
    while (VhasPendingRoutingRequest() && juce::Time::getMillisecondCounter() < end)
        juce::Thread::sleep(50);
}

bool VDanteProcessDevice::VupdateTransmitChannelName(int channel, const juce::String& channelName, const juce::String& label)
{
    if (!isChannel(channel))
        return false;
    const auto i = static_cast<size_t>(channel);
    if (txName[i] == channelName && txLabel[i] == label)
        return false;
    txName[i] = channelName;
    txLabel[i] = label;
    return true;
}

bool VDanteProcessDevice::VupdateTransmitChannelInfo(int channel, uint32_t sampleRate, bool enabled, bool muted)
{
    if (!isChannel(channel))
        return false;
    const auto i = static_cast<size_t>(channel);
    if (txRate[i] == sampleRate && txEnabled[i] == enabled && txMuted[i] == muted)
        return false;
    txRate[i] = sampleRate;
    txEnabled[i] = enabled;
    txMuted[i] = muted;
    return true;
}

bool VDanteProcessDevice::VupdateReceiveChannelName(int channel, const juce::String& channelName)
{
    if (!isChannel(channel) || rxName[static_cast<size_t>(channel)] == channelName)
        return false;
    rxName[static_cast<size_t>(channel)] = channelName;
    return true;
}

bool VDanteProcessDevice::VupdateReceiveChannelConnectionName(int channel, const juce::String& subscription)
{
    if (!isChannel(channel) || rxSubscription[static_cast<size_t>(channel)] == subscription)
        return false;
    rxSubscription[static_cast<size_t>(channel)] = subscription;
    return true;
}

bool VDanteProcessDevice::VudpateReceiveChannelInfo(int channel, uint32_t sampleRate, bool muted)
{
    if (!isChannel(channel))
        return false;
    const auto i = static_cast<size_t>(channel);
    if (rxRate[i] == sampleRate && rxMuted[i] == muted)
        return false;
    rxRate[i] = sampleRate;
    rxMuted[i] = muted;
    return true;
}

bool VDanteProcessDevice::VsetTxLatency(uint64_t value)
{
    const bool changed = txLatency != value;
    txLatency = value;
    return changed;
}

bool VDanteProcessDevice::VsetTxFramesPerPacket(uint64_t value)
{
    const bool changed = txFramesPerPacket != value;
    txFramesPerPacket = value;
    return changed;
}

bool VDanteProcessDevice::VsetRxLatency(uint64_t value)
{
    const bool changed = rxLatency != value;
    rxLatency = value;
    return changed;
}

juce::String VDanteProcessDevice::getTransmitChannelName(int channel) const { return isChannel(channel) ? txName[static_cast<size_t>(channel)] : juce::String(); }
juce::String VDanteProcessDevice::getTransmitChannelLabel(int channel) const { return isChannel(channel) ? txLabel[static_cast<size_t>(channel)] : juce::String(); }
juce::String VDanteProcessDevice::getReceiveChannelName(int channel) const { return isChannel(channel) ? rxName[static_cast<size_t>(channel)] : juce::String(); }
juce::String VDanteProcessDevice::getReceiveSubscription(int channel) const { return isChannel(channel) ? rxSubscription[static_cast<size_t>(channel)] : juce::String(); }
uint32_t VDanteProcessDevice::getTransmitSampleRate(int channel) const { return isChannel(channel) ? txRate[static_cast<size_t>(channel)] : 0; }
