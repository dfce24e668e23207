#pragma once

class VDanteConnectionListener;

/** A device of the Dante connection view (the connection-detail device of the devices library) as the view's
    model sees it: it tells its connection listeners of every per-channel Dante change. The device is also a
    connectivity component, whose points stand for its channels, and a Dante channel source. Message thread
    only. */
class VDanteConnectionSource
{
public:
    virtual ~VDanteConnectionSource() = default;

    /** Each adds a listener once (null is ignored) or removes it. */
    virtual void VaddDanteConnectionListener(VDanteConnectionListener* listener) = 0;
    virtual void VremoveDanteConnectionListener(VDanteConnectionListener* listener) = 0;
};
