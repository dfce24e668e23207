#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VDanteProcessDevice;

/** How the Dante processor threads report to the Dante facade, which implements it. Calls arrive on the
    processor's own thread ("Dante Browse Thread" for the browse events, "Dante ConMon Thread" for the monitoring
    results and status, "Dante Routing Thread" for the routing results); a receiver that touches the model hands
    the result to the message thread itself. The update operations are called only after the new values are
    stored in the process device; the arguments carry no values. All but the browse event have empty bodies, so
    that a receiver implements the ones it needs.

    Request kinds in time-outs: 1 monitoring control message, 2 keep-alive subscription, 4 ping, 5 subscription,
    6 capabilities, 7 update, 8 channel operation. */
class VDanteProcessorListener
{
public:
    virtual ~VDanteProcessorListener() = default;

    /** 1: the monitoring connection or a channel registration failed (fatal for Dante control). */
    virtual void VdanteConMonInitConnectionFailedHandler(const juce::String& /*reason*/) {}
    /** 2: the answer to a device's keep-alive subscription. */
    virtual void VdanteConMonKeepAliveRegistrationStatusHandler(VDanteProcessDevice*, bool /*success*/) {}
    /** 3: a Dante device of that name was added (0), modified (1) or removed (2) by the browse. */
    virtual void VdanteBrowseDeviceNodeChangedHandler(const juce::String& name, int changeCode) = 0;
    virtual void VdanteReservedHandler4(uint32_t, uint32_t) {}
    virtual void VdanteReservedHandler5(uint32_t, uint32_t) {}
    /** 6: the keep-alive status of a subscribed device changed. */
    virtual void VdanteDeviceKeepAliveMessageDetectedHandler(VDanteProcessDevice*, uint16_t /*status*/) {}
    virtual void VdanteDeviceCapabilitiesResultHandler(VDanteProcessDevice*, bool /*success*/) {}
    virtual void VdanteDevicePingResultHandler(VDanteProcessDevice*, bool /*success*/) {}
    virtual void VdanteDeviceRequestTimeOutHandler(VDanteProcessDevice*, int /*requestKind*/) {}
    // 10 to 14: routing change notices of the monitoring channels
    virtual void VdanteDeviceRxChannelChangeHandler(VDanteProcessDevice*) {}
    virtual void VdanteDeviceRxFlowChangeHandler(VDanteProcessDevice*) {}
    virtual void VdanteDeviceTxChannelChangeHandler(VDanteProcessDevice*) {}
    virtual void VdanteDeviceTxLabelChangeHandler(VDanteProcessDevice*) {}
    virtual void VdanteDevicePropertyChangeHandler(VDanteProcessDevice*) {}
    // 15 to 24: monitoring status stored in the device
    virtual void VdeviceManufacturerVersionsUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceInterfaceUpdateHandler(VDanteProcessDevice*, int /*interfaceIndex*/) {}
    virtual void VdeviceInterfaceOnlineStatusUpdateHandler(VDanteProcessDevice*, int /*interfaceIndex*/, bool /*linkUp*/,
                                                           uint32_t /*linkSpeed*/) {}
    virtual void VdeviceInterfaceDetailUpdateHandler(VDanteProcessDevice*, int /*interfaceIndex*/) {}
    virtual void VdeviceVersionsUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceSampleRateUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceEncodingUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceClockingUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceClockingStateUpdateHandler(VDanteProcessDevice*, int /*interfaceIndex*/) {}
    virtual void VdeviceIfstatUpdateHandler(VDanteProcessDevice*, int /*interfaceIndex*/) {}
    // 25 to 31: routing values stored in the device
    virtual void VdeviceUnicastPerformanceUpdateHandler(VDanteProcessDevice*) {}
    virtual void VdeviceNumberOfDanteIOUpdateHandler(VDanteProcessDevice*, int /*rxCount*/, int /*txCount*/) {}
    virtual void VdeviceDanteTransmitChannelNameChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteTransmitChannelInfoChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteReceiveChannelNameChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteReceiveChannelConnectionChangedHandler(VDanteProcessDevice*, int /*index*/) {}
    virtual void VdeviceDanteReceiveChannelInfoChangedHandler(VDanteProcessDevice*, int /*index*/) {}

    /** The host's monitoring service did not answer the connection (it is not running): Dante control goes on
        without monitoring while the processor tries again. Not fatal. */
    virtual void VdanteConMonServiceUnavailableHandler(const juce::String& /*reason*/) {}
};
