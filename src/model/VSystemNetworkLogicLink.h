#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a NL_LNK element, created from the points of point type 3. Type id
    290003. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemNetworkLogicLink final : public VSystemLink
{
public:
    VSystemNetworkLogicLink() : VSystemLink("NL_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemNetworkLogicLink)
};
