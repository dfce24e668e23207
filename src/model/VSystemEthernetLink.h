#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a SE_LNK element, created from the points of point type 9. Type id
    290009. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemEthernetLink final : public VSystemLink
{
public:
    VSystemEthernetLink() : VSystemLink("SE_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemEthernetLink)
};
