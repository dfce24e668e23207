#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>

class VBaseObject;

/** Follows a container (VBaseContainer): the views and editors that show a document register here. Every
    notification is synchronous, from the operation that changed the container, and walks its list from the
    most recently added listener to the first, so a listener may remove itself during its call. The operations
    have empty defaults; a listener overrides what it needs. Message thread only. */
class VContainerListener
{
public:
    virtual ~VContainerListener() = default;

    /** A child was added (main list). */
    virtual void VcontainerChildAdded(VBaseObject* child) { juce::ignoreUnused(child); }

    /** A child left the list; it is still alive and is deleted after the call unless an undo entry keeps it
        (removal list). */
    virtual void VcontainerChildRemoved(VBaseObject* child) { juce::ignoreUnused(child); }

    /** The drawing area got a new size (main list). */
    virtual void VcontainerSizeChanged(int32_t width, int32_t height) { juce::ignoreUnused(width, height); }

    /** A panel page's background colour or image name was edited (main list). */
    virtual void VcontainerBackgroundChanged(const juce::String& colourName, const juce::String& imageName)
    {
        juce::ignoreUnused(colourName, imageName);
    }

    /** An undo step is about to change the container (main list); views drop their selection here. */
    virtual void VcontainerUndoStarted() {}

    /** An undo step has applied everything (main list). */
    virtual void VcontainerUndoFinished() {}
};
