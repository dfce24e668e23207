#pragma once

#include "model/VSystemIO.h"

/** The system-view RS-232 point (S232): the RS-232 image in a drawing. Type id 280010; its cables are of type 290010. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemRS232IO final : public VSystemIO
{
public:
    VSystemRS232IO() : VSystemIO(VSystemIO::VgetKind(10)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemRS232IO)
};
