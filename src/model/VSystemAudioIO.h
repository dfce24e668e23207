#pragma once

#include "model/VSystemIO.h"

/** The system-view analog audio point (SA): a 13 x 6 rectangle in a drawing. Type id 280004; its cables are of type 290004. Everything else is
    VSystemIO's. Owned by its block; message thread only. */
class VSystemAudioIO final : public VSystemIO
{
public:
    VSystemAudioIO() : VSystemIO(VSystemIO::VgetKind(4)) {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemAudioIO)
};
