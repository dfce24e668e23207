#pragma once

#include "model/VSystemLink.h"

/** The system-view cable written as a SC_LNK element, created from the points of point type 8. Type id
    290008. Everything else is VSystemLink's. Owned by its source point; message thread only. */
class VSystemControlLink final : public VSystemLink
{
public:
    VSystemControlLink() : VSystemLink("SC_LNK") {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VSystemControlLink)
};
