#pragma once

#include "model/VSystemIO.h"

/** The system-view logic point (SL): an arrow head in a drawing. Type id 280005; its cables are of type 290005. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemLogicIO final : public VSystemIO
{
public:
    VSystemLogicIO() : VSystemIO(VSystemIO::VgetKind(5)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemLogicIO)
};
