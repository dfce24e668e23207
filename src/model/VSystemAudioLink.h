#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a SA_LNK element, created from the points of point type 4. Type id
    290004. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemAudioLink final : public VSystemLink
{
public:
    VSystemAudioLink() : VSystemLink("SA_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemAudioLink)
};
