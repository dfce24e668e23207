#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a S232_LNK element, created from the points of point type 10. Type id
    290010. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemRS232Link final : public VSystemLink
{
public:
    VSystemRS232Link() : VSystemLink("S232_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemRS232Link)
};
