#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a NC_LNK element, created from the points of point type 7. Type id
    290007. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemNetworkControlLink final : public VSystemLink
{
public:
    VSystemNetworkControlLink() : VSystemLink("NC_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemNetworkControlLink)
};
