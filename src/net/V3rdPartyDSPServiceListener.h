#pragma once

#include <cstdint>

class VDSPParameterID;

/** The listener interface of the 3rd-party service's DSP values (the DSP proxy manager implements it). The
    3rd-party service hands its values back to the caller of each read, so it calls no listener of this kind. */
class V3rdPartyDSPServiceListener
{
public:
    virtual ~V3rdPartyDSPServiceListener() = default;

    /** 1: a value of a 3rd-party parameter. */
    virtual void VDSPDataUpdated(const VDSPParameterID& parameter, int32_t value) = 0;
};
