#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VLink;

/** How a connection point tells the views that follow it (its pins) about its links. A point calls its
    listeners from the last registered to the first and only from its creating, deleting and undo operations;
    adding or removing a link through the point's list operations alone tells nobody. The last two calls are
    made by Dante connection-detail points only; every other listener ignores them.

    Listeners are observed, never owned, by the point. Message thread only; calls are synchronous. */
class VIOListener
{
public:
    virtual ~VIOListener() = default;

    /** An inout-source link was created on the point or re-added by undo. */
    virtual void VinOutSourceLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                       int32_t destinationIndex) = 0;

    /** An output link was created on the point or re-added by undo. */
    virtual void VoutputLinkAdded(VLink* link, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                  int32_t destinationIndex) = 0;

    /** An inout-source link of the point is being deleted. */
    virtual void VinOutLinkRemoved(VLink* link) = 0;

    /** An output link of the point is being deleted. */
    virtual void VoutputLinkRemoved(VLink* link) = 0;

    /** The point's connection texts are cleared (Dante connection-detail points). */
    virtual void VclearConnectionInfo() {}

    /** One connection text is added (Dante connection-detail points). */
    virtual void VaddConnectionInfo(const juce::String& text) { juce::ignoreUnused(text); }
};
