#pragma once

#include "model/VSystemIO.h"

/** The system-view network logic point (NL): label only in a drawing; its closing tag starts on a new line. Type id 280003; its cables are of type 290003. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemNetworkLogicIO final : public VSystemIO
{
public:
    VSystemNetworkLogicIO() : VSystemIO(VSystemIO::VgetKind(3)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemNetworkLogicIO)
};
