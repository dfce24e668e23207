#pragma once

#include <cstdint>

class VDSPParameterID;

/** What the processor-family service tells its DSP value listeners (the DSP proxy manager) about parameter
    reports: for each report it first asks slot 2 whether the listener follows the device and, when it does,
    calls slot 1 for every value of the report. On the report server's thread. */
class VCastorinDSPServiceListener
{
public:
    virtual ~VCastorinDSPServiceListener() = default;

    /** 1: one reported value; the identity carries the device id, module id and parameter key and is only
        valid during the call. */
    virtual void VDSPDataUpdated(int64_t deviceKey, const VDSPParameterID& parameter, uint32_t value) = 0;
    /** 2: sets subscribed to true when the listener follows the device. */
    virtual void VisDSPDeviceSubscribed(int64_t deviceKey, bool& subscribed) = 0;
};
