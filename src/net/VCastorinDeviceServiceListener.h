#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VCastorinDeviceID;

/** What the processor-family service tells its device listeners (the processor-family proxy manager). The
    service calls every listener of its list, last registered first, on its own threads (the UDP servers'
    and the caller's of a transfer); a listener may remove itself during a call. */
class VCastorinDeviceServiceListener
{
public:
    virtual ~VCastorinDeviceServiceListener() = default;

    /** 1: a heartbeat (0x8000) with the six status bits. */
    virtual void VheartbeatReceived(int64_t deviceID, uint16_t statusMask) = 0;
    /** 2: progress of a bulk transfer: flag is the transfer kind (1 netlist ... 6 3rd-party configuration,
        7 a file), stepDone true once the whole transfer ended (fraction 1 on success, 0 on failure). */
    virtual void VbulkTransferProgress(int64_t deviceID, int32_t flag, bool stepDone, const juce::String& text,
                                       double fraction) = 0;
    /** 3: device information (0x800E); the record is the service's and only valid during the call. */
    virtual void VdeviceInfoReceived(int64_t deviceID, const VCastorinDeviceID& record, bool online) = 0;
    /** 4: a parameter report (0x8002) of a device in the message filter. */
    virtual void VdspReportReceived(int64_t deviceID) = 0;
    /** 5: a notice (0x8035): the device's values changed by themselves. */
    virtual void VnoticeReceived(int64_t deviceID) = 0;
    /** 6 and 7: kept for the listener layout; the service never calls them. */
    virtual void VreservedEvent() {}
    virtual void VreservedEvent(int32_t) {}
    /** 8: the answer (0x8037) to a UDP test. */
    virtual void VudpTestAnswered(int64_t deviceID) = 0;
};
