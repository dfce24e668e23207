#pragma once

#include "model/VSystemIO.h"

/** The system-view network control point (NC): label only in a drawing; its closing tag starts on a new line. Type id 280007; its cables are of type 290007. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemNetworkControlIO final : public VSystemIO
{
public:
    VSystemNetworkControlIO() : VSystemIO(VSystemIO::VgetKind(7)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemNetworkControlIO)
};
