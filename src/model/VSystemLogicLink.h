#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a SL_LNK element, created from the points of point type 5. Type id
    290005. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemLogicLink final : public VSystemLink
{
public:
    VSystemLogicLink() : VSystemLink("SL_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemLogicLink)
};
