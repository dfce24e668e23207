#pragma once

#include "model/VSystemIO.h"

/** The system-view control point (SC): a rectangle and an arrow head in a drawing. Type id 280008; its cables are of type 290008. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemControlIO final : public VSystemIO
{
public:
    VSystemControlIO() : VSystemIO(VSystemIO::VgetKind(8)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemControlIO)
};
