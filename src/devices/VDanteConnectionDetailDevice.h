#pragma once

#include "devices/VDanteDetailListener.h"
#include "devices/VDanteDevice.h"
#include "model/VDanteConnectionListener.h"
#include "model/VDanteConnectionSource.h"

/** The device object of the Dante view and the Dante setup dialogs (not of a project): made by the factory
    (702000) for one discovered device, so mapped from birth. Its card slot 10 holds the discovered device's
    receive channels as inputs and transmit channels as outputs, rebuilt when the counts change; it relays the
    discovered device's Dante notices to its connection and detail listeners and passes the user's Dante
    settings on to the discovered device.

    Owned by the view or dialog that made it; observes its listeners, which remove themselves before they go.
    Message thread only. */
class VDanteConnectionDetailDevice : public VDanteDevice, public VDanteConnectionSource
{
public:
    /** The factory's type id of the class. */
    static constexpr int32_t typeId = 702000;

    explicit VDanteConnectionDetailDevice(VDiscoveredDevice* mappedDevice = nullptr);

    /** The Dante device name empty, the Dante device's initialisation, then not editable. */
    void VobjectInitialize() override;

    /** As the line base; from another connection-detail device the Dante device name too. */
    void VobjectClone(VBaseObject* target, bool deep) const override;

    /** Slot 10: the receive channels as inputs, the transmit channels as outputs; the interface count is not
        used. */
    bool VsetDanteChannelCounts(int32_t interfaceCount, int32_t receiveCount, int32_t transmitCount) override;

    // --- notices of the discovered device -------------------------------------------------------------------

    /** The device takes the reported name (no registry check) and posts a change message. */
    void VdanteDeviceIdentityChanged(const juce::String& reportedName, const juce::String& vendorName,
                                     const juce::String& modelName) override;
    void VdanteDeviceStatusChanged() override;
    void VdanteTransmitChannelNameChanged(bool confirmed, int channel, const juce::String& channelName) override;
    void VdanteTransmitChannelLabelChanged(bool confirmed, int channel, const juce::String& label) override;
    void VdanteTransmitChannelEnableChanged(bool confirmed, int channel, bool enabled) override;
    void VdanteTransmitChannelMuteChanged(bool confirmed, int channel, bool muted) override;
    void VdanteTransmitChannelRateChanged(int channel, int64_t rate) override;
    void VdanteReceiveChannelNameChanged(bool confirmed, int channel, const juce::String& channelName) override;
    void VdanteReceiveChannelMuteChanged(bool confirmed, int channel, bool muted) override;
    void VdanteReceiveChannelConnectionChanged(bool confirmed, int channel, const juce::String& connection) override;
    void VdanteReceiveChannelRateChanged(int channel, int64_t rate) override;

    /** Each adds a listener once (null is ignored) or removes it. */
    void VaddDanteConnectionListener(VDanteConnectionListener* listener) override;
    void VremoveDanteConnectionListener(VDanteConnectionListener* listener) override;
    void VaddDanteDetailListener(VDanteDetailListener* listener);
    void VremoveDanteDetailListener(VDanteDetailListener* listener);

    void VsetDanteDeviceName(const juce::String& title) { danteDeviceName = title; }
    const juce::String& VgetDanteDeviceTitle() const noexcept { return danteDeviceName; }

    // --- requests, passed unchanged to a discovered device with a Dante side; nothing otherwise -------------

    void VconfigConnectDeviceReceiveChannel(int32_t receiveChannel, const juce::String& transmitterDeviceName,
                                            const juce::String& transmitterChannelName);
    void VconfigClearDeviceReceiveChannel(int32_t receiveChannel);
    void VconfigSetDeviceName(const juce::String& newName);
    void VsendDeviceIdentify();
    void VsendDeviceSoftReset();
    void VconfigDeviceUnicastPerformance(int64_t latency, int64_t framesPerPacket);
    void VconfigEncodingFormat(int64_t encoding);
    void VconfigSamplingRate(int64_t rate);
    void VconfigClockingPerferredMaster(int32_t flag);
    void VconfigSetDeviceTransmitChannelMute(int32_t channel, int32_t flag);
    void VconfigSetDeviceTransmitChannelLabel(int32_t channel, const juce::String& label);
    void VconfigSetDeviceReceiveChannelName(int32_t channel, const juce::String& channelName);

private:
    void vinputChanged(int32_t eventCode, int32_t channel, bool postChange);
    void voutputChanged(int32_t eventCode, int32_t channel, bool postChange);
    VDiscoveredDevice* vdanteSide() const;

    juce::ListenerList<VDanteConnectionListener> connectionListeners;
    juce::ListenerList<VDanteDetailListener> detailListeners;
    juce::String danteDeviceName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VDanteConnectionDetailDevice)
};
