#pragma once

#include "model/VBaseContainer.h"
#include "model/VNamedComponent.h"

/** A container that is also a named component, its component side: the common base of every document
    (schematics, control-panel pages, the project, the project preset list, the Dante connection detail).
    Children it creates get the component side as their owner, so a child's modified mark climbs through the
    container to the object that holds it; adding or removing a child marks the container modified, and
    setting the mark recursively passes it down to every child.

    Owned by whatever holds the document (a device, the main component); message thread only. */
class VNamedContainer : public VBaseContainer, public VNamedComponent
{
public:
    VNamedContainer();

    /** Deletes the children while the component side is still whole, so that a child never outlives the
        object it names as its owner. */
    ~VNamedContainer() override;

    /** The container's add; then the container is marked modified. */
    bool VaddChild(VBaseObject* child) override;

    /** The container's remove; then the container is marked modified. */
    bool VremoveChild(VBaseObject* child) override;

    /** Sets this object's mark (posting a change message when true), then the same value on every child that is
        a component. True. */
    bool VsetModifiedRecursive(bool value) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VNamedContainer)
};
