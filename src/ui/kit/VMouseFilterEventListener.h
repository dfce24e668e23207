#pragma once

#include <cstdint>

/** Receives the thinned-out values of a gesture from a VMouseMoveEventFilter, on the message thread. What the
    four values mean belongs to the poster (offsets and size changes of a move, or positions). A listener
    leaves its filter in its destructor. */
class VMouseFilterEventListener
{
public:
    virtual ~VMouseFilterEventListener() = default;

    virtual void VhandleMouseFilterEvent(int32_t value1, int32_t value2, int32_t value3, int32_t value4) = 0;
};
