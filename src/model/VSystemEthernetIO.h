#pragma once

#include "model/VSystemIO.h"

/** The system-view Ethernet point (SE): the network interface image in a drawing. Type id 280009; its cables are of type 290009. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemEthernetIO final : public VSystemIO
{
public:
    VSystemEthernetIO() : VSystemIO(VSystemIO::VgetKind(9)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemEthernetIO)
};
