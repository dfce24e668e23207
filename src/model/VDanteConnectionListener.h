#pragma once

#include <cstdint>

class VDanteConnectionSource;

/** Told of every per-channel Dante change of a connection-detail device, by event code (0 to 6 receive
    channels, 7 to 15 transmit channels: name, mute, rate, connection, label, enable, changed or confirmed); the
    new value is read from the device. Implemented by the Dante view's objects and the setup dialogs' tabs,
    which add themselves and remove themselves before they go. Message thread only. */
class VDanteConnectionListener
{
public:
    virtual ~VDanteConnectionListener() = default;
    virtual void VdanteConnectionInputModifiedHandler(int32_t eventCode, VDanteConnectionSource* device,
                                                      int32_t channel) = 0;
    virtual void VdanteConnectionOutputModifiedHandler(int32_t eventCode, VDanteConnectionSource* device,
                                                       int32_t channel) = 0;
};
