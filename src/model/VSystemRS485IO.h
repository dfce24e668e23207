#pragma once

#include "model/VSystemIO.h"

/** The system-view RS-485 point (S485): the RS-485 image in a drawing. Type id 280011; its cables are of type 290011. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemRS485IO final : public VSystemIO
{
public:
    VSystemRS485IO() : VSystemIO(VSystemIO::VgetKind(11)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemRS485IO)
};
