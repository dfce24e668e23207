#pragma once

/** Told that the Dante configuration of a connection-detail device's discovered device changed (clocking,
    latency, rate or encoding). Message thread only. */
class VDanteDetailListener
{
public:
    virtual ~VDanteDetailListener() = default;
    virtual void VdanteDetailChangedHandler() = 0;
};
