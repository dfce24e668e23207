#pragma once

/** What an object asks of the container that keeps its display order up to date lazily: to write every pending
    order into its children before one is read or written. A container sets itself on its children while
    renumberings are owed to them (VBaseObject::VsetDisplayOrderKeeper) and clears it when they are written or
    a child leaves. Message thread only, as the container. */
class VDisplayOrderKeeper
{
public:
    virtual ~VDisplayOrderKeeper() = default;

    /** Writes every owed order into the children and stops keeping them; nothing when none is owed. */
    virtual void VsettleDisplayOrders() noexcept = 0;
};
