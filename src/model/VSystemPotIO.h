#pragma once

#include "model/VSystemIO.h"

/** The system-view potentiometer point (SPOT): the potentiometer image in a drawing. Type id 280012; its cables are of type 290012. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemPotIO final : public VSystemIO
{
public:
    VSystemPotIO() : VSystemIO(VSystemIO::VgetKind(12)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemPotIO)
};
