#include "devices/VDanteConnectionDetailDevice.h"

#include "devices/VDiscoveredDevice.h"

namespace
{
constexpr int32_t vconnectionSlot = 10;
}

VDanteConnectionDetailDevice::VDanteConnectionDetailDevice(VDiscoveredDevice* mappedDevice) : VDanteDevice(mappedDevice) {}

void VDanteConnectionDetailDevice::VobjectInitialize()
{
    danteDeviceName.clear();
    VDanteDevice::VobjectInitialize();
    VsetNonEditable(true);
}

void VDanteConnectionDetailDevice::VobjectClone(VBaseObject* target, bool deep) const
{
    VDanteDevice::VobjectClone(target, deep);
    if (auto* detail = dynamic_cast<VDanteConnectionDetailDevice*>(target))
        detail->danteDeviceName = danteDeviceName;
}

bool VDanteConnectionDetailDevice::VsetDanteChannelCounts(int32_t interfaceCount, int32_t receiveCount,
                                                          int32_t transmitCount)
{
    juce::ignoreUnused(interfaceCount);
    VDeviceIOCard::Counts inputs {}, inputOutputs {}, outputs {};
    inputs[vconnectionSlot] = receiveCount;
    outputs[vconnectionSlot] = transmitCount;
    return VsetCustomMasterCardConfig(inputs, inputOutputs, outputs);
}

void VDanteConnectionDetailDevice::VdanteDeviceIdentityChanged(const juce::String& reportedName,
                                                               const juce::String& vendorName,
                                                               const juce::String& modelName)
{
    juce::ignoreUnused(vendorName, modelName);
    VsetName(reportedName);
    sendChangeMessage();
}

void VDanteConnectionDetailDevice::VdanteDeviceStatusChanged()
{
    detailListeners.call([](VDanteDetailListener& listener) { listener.VdanteDetailChangedHandler(); });
}

void VDanteConnectionDetailDevice::vinputChanged(int32_t eventCode, int32_t channel, bool postChange)
{
    connectionListeners.call([&](VDanteConnectionListener& listener) {
        listener.VdanteConnectionInputModifiedHandler(eventCode, this, channel);
    });
    if (postChange)
        sendChangeMessage();
}

void VDanteConnectionDetailDevice::voutputChanged(int32_t eventCode, int32_t channel, bool postChange)
{
    connectionListeners.call([&](VDanteConnectionListener& listener) {
        listener.VdanteConnectionOutputModifiedHandler(eventCode, this, channel);
    });
    if (postChange)
        sendChangeMessage();
}

void VDanteConnectionDetailDevice::VdanteTransmitChannelNameChanged(bool confirmed, int channel, const juce::String&)
{
    voutputChanged(confirmed ? 12 : 7, channel, true);
}
void VDanteConnectionDetailDevice::VdanteTransmitChannelLabelChanged(bool confirmed, int channel, const juce::String&)
{
    voutputChanged(confirmed ? 13 : 8, channel, true);
}
void VDanteConnectionDetailDevice::VdanteTransmitChannelEnableChanged(bool confirmed, int channel, bool)
{
    voutputChanged(confirmed ? 15 : 11, channel, false);
}
void VDanteConnectionDetailDevice::VdanteTransmitChannelMuteChanged(bool confirmed, int channel, bool)
{
    voutputChanged(confirmed ? 14 : 9, channel, true);
}
void VDanteConnectionDetailDevice::VdanteTransmitChannelRateChanged(int channel, int64_t)
{
    voutputChanged(10, channel, false);
}
void VDanteConnectionDetailDevice::VdanteReceiveChannelNameChanged(bool confirmed, int channel, const juce::String&)
{
    vinputChanged(confirmed ? 4 : 0, channel, true);
}
void VDanteConnectionDetailDevice::VdanteReceiveChannelMuteChanged(bool confirmed, int channel, bool)
{
    vinputChanged(confirmed ? 5 : 1, channel, false);
}
void VDanteConnectionDetailDevice::VdanteReceiveChannelConnectionChanged(bool confirmed, int channel,
                                                                         const juce::String&)
{
    vinputChanged(confirmed ? 6 : 3, channel, false);
}
void VDanteConnectionDetailDevice::VdanteReceiveChannelRateChanged(int channel, int64_t)
{
    vinputChanged(2, channel, false);
}

void VDanteConnectionDetailDevice::VaddDanteConnectionListener(VDanteConnectionListener* listener)
{
    if (listener != nullptr)
        connectionListeners.add(listener);
}
void VDanteConnectionDetailDevice::VremoveDanteConnectionListener(VDanteConnectionListener* listener)
{
    if (listener != nullptr)
        connectionListeners.remove(listener);
}
void VDanteConnectionDetailDevice::VaddDanteDetailListener(VDanteDetailListener* listener)
{
    if (listener != nullptr)
        detailListeners.add(listener);
}
void VDanteConnectionDetailDevice::VremoveDanteDetailListener(VDanteDetailListener* listener)
{
    if (listener != nullptr)
        detailListeners.remove(listener);
}

VDiscoveredDevice* VDanteConnectionDetailDevice::vdanteSide() const
{
    return VhasDanteInterface() ? VgetPhysicalDevice() : nullptr;
}

void VDanteConnectionDetailDevice::VconfigConnectDeviceReceiveChannel(int32_t receiveChannel,
                                                                      const juce::String& transmitterDeviceName,
                                                                      const juce::String& transmitterChannelName)
{
    if (auto* device = vdanteSide())
        device->VconfigConnectDeviceReceiveChannel(receiveChannel, transmitterDeviceName, transmitterChannelName);
}
void VDanteConnectionDetailDevice::VconfigClearDeviceReceiveChannel(int32_t receiveChannel)
{
    if (auto* device = vdanteSide())
        device->VconfigClearDeviceReceiveChannel(receiveChannel);
}
void VDanteConnectionDetailDevice::VconfigSetDeviceName(const juce::String& newName)
{
    if (auto* device = vdanteSide())
        device->VconfigSetDeviceName(newName);
}
void VDanteConnectionDetailDevice::VsendDeviceIdentify()
{
    if (auto* device = vdanteSide())
        device->VsendDeviceIdentify();
}
void VDanteConnectionDetailDevice::VsendDeviceSoftReset()
{
    if (auto* device = vdanteSide())
        device->VsendDeviceSoftReset();
}
void VDanteConnectionDetailDevice::VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket)
{
    if (auto* device = vdanteSide())
        device->VconfigDeviceUnicastPerformance(latency, framesPerPacket);
}
void VDanteConnectionDetailDevice::VconfigEncodingFormat(int64_t encoding)
{
    if (auto* device = vdanteSide())
        device->VconfigDeviceEncodingFormat(encoding);
}
void VDanteConnectionDetailDevice::VconfigSamplingRate(int64_t rate)
{
    if (auto* device = vdanteSide())
        device->VconfigDeviceSamplingRate(rate);
}
void VDanteConnectionDetailDevice::VconfigClockingPerferredMaster(int32_t flag)
{
    if (auto* device = vdanteSide())
        device->VconfigDeviceClockingPerferredMaster(flag != 0);
}
void VDanteConnectionDetailDevice::VconfigSetDeviceTransmitChannelMute(int32_t channel, int32_t flag)
{
    if (auto* device = vdanteSide())
        device->VconfigSetDeviceTransmitChannelMute(channel, flag != 0);
}
void VDanteConnectionDetailDevice::VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label)
{
    if (auto* device = vdanteSide())
        device->VconfigSetDeviceTransmitChannelLabel(channel, label);
}
void VDanteConnectionDetailDevice::VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& channelName)
{
    if (auto* device = vdanteSide())
        device->VconfigSetDeviceReceiveChannelName(channel, channelName);
}
