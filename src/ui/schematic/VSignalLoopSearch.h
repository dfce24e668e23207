#pragma once

#include <juce_core/juce_core.h>

class VConnectivityComponent;
class VLink;

/** The signal-loop test of a pin drop: whether a new link from a source block to a destination block would close
    a loop, and which of the existing links form it, so that the views can mark those wires while the user reads
    the warning. The model answers the question (VConnectivityComponent::VcheckFeedbackLoop: only DSP modules
    refuse, the other schematics never do); every test takes a new stamp from the model's counter, so a test never
    reads marks an earlier one left. Message thread, within one drop. */
class VSignalLoopSearch
{
public:
    /** True when a link from source to destination closes no loop. Otherwise false, and loopLinks (emptied
        first) holds the links of one path from the destination's outputs back to the source, in path order. */
    static bool VcheckSignalLoop(VConnectivityComponent& source, VConnectivityComponent& destination,
                                 juce::Array<VLink*>& loopLinks);
};
