#pragma once

#include <cstdint>

class VIP232DeviceID;

/** What the serial-bridge service tells its device listeners (the serial-bridge proxy manager). The service
    calls every listener of its list, last registered first, on its UDP server's thread; a listener may remove
    itself during a call. */
class VIP232DeviceServiceListener
{
public:
    virtual ~VIP232DeviceServiceListener() = default;

    /** 1: a bridge answered (discovery or settings), online true; the record is the service's and only valid
        during the call (a listener that keeps it copies it). The known-devices reader calls it with online
        false. A null record carries nothing. */
    virtual void VIP232DeviceReplyReceived(int64_t deviceID, const VIP232DeviceID* record, bool online) = 0;
};
