#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a S485_LNK element, created from the points of point type 11. Type id
    290011. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemRS485Link final : public VSystemLink
{
public:
    VSystemRS485Link() : VSystemLink("S485_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemRS485Link)
};
