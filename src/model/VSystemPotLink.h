#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a SPOT_LNK element, created from the points of point type 12. Type id
    290012. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemPotLink final : public VSystemLink
{
public:
    VSystemPotLink() : VSystemLink("SPOT_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemPotLink)
};
