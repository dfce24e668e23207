#pragma once

#include "model/VNamedContainer.h"

#include <deque>
#include <functional>
#include <memory>
#include <set>

/** One record of an undo history. An entry names the object it is about and owns what it keeps alive: the
    saved copy of a modified child or link, and a removed child or link (which carries the undo-held flag, so
    that no container or point deletes it). An added child or link stays its container's or point's: the entry
    only observes it, as it observes the container whose own state a modified entry saved. */
struct VUndoEntry
{
    enum Type : int32_t
    {
        added = 1,    // the live child or link, observed
        modified = 2, // a copy of the child's or link's state before the change, owned
        removed = 3,  // the removed child or link, owned
        groupStart = 4
    };

    int32_t type = groupStart;
    VBaseObject* live = nullptr; // a modified entry of the container's own state names the container here
    std::unique_ptr<VBaseObject> kept;

    /** The object the entry is about: the kept one, else the live one; null for a marker. */
    VBaseObject* VgetObject() const noexcept { return kept != nullptr ? kept.get() : live; }
};

/** A named container that records what happens to its children so that the newest group of changes can be
    taken back: additions and removals record themselves, the points of its blocks record the links they gain
    or lose, and whoever is about to change a child or a link records a copy of it first (VpushUndoBuffer with a
    modified entry); an edit of the document itself (its title block, its size) records the container the same
    way. Changes are collected in groups, each begun by a marker; one undo step takes back the newest group, newest change first. Repeated changes of one object in a
    row (a drag) give one entry holding the state before the first of them. There is no redo and no depth
    limit. Reading the container's document records nothing.

    Owns its entries and the objects they keep (kept objects carry the undo-held flag, so a removal does not
    delete them). Message thread only, no lock. */
class VUndoableContainer : public VNamedContainer
{
public:
    VUndoableContainer();

    /** Deletes the history with everything it keeps. */
    ~VUndoableContainer() override;

    /** Adds the child, marks the container modified and records the addition. */
    bool VaddChild(VBaseObject* child) override;

    /** Removes the child, keeps it alive, marks the container modified and records the removal, in one group
        with the removals of the links that the child's detachment records. */
    bool VremoveChild(VBaseObject* child) override;

    /** Removes every child, then clears the history (which deletes them). */
    void VremoveAllChildren() override;

    /** Pushes a group marker, unless recording is off, an undo is running, a group is held open or the newest
        entry is a marker already. */
    void VpushUndoStart();

    /** Holds a group open: everything recorded until VendUndoGroup belongs to one group. */
    void VbeginUndoGroup();
    void VendUndoGroup();

    void VdisableUndoRecording() noexcept { undoRecordingOff = true; }
    void VenableUndoRecording() noexcept { undoRecordingOff = false; }
    bool VisUndoRecordingDisabled() const noexcept { return undoRecordingOff; }

    /** Removes and deletes the child without recording it, and forgets every entry of the history that names it,
        for children that the container makes again itself and that no undo step may bring back. False, with
        nothing changed, where VremoveChild would answer false. */
    bool VremoveChildOutsideHistory(VBaseObject* child);

    /** Forgets the removals of the children the predicate names, and the saved states those children left
        before their removal, so that no undo brings such a child back (copies that the container makes again
        itself). A saved state is the removed child's when it carries its COMP_ID and comes before the removal
        without another child's removal of that COMP_ID in between. */
    void VforgetRemovedChildren(const std::function<bool(const VBaseObject&)>& forget);

    /** Records one change of the object: VUndoEntry::added, modified (a copy of the object's current state is
        kept; a repeated change of the object that the newest entry already holds, a sizable component with its
        COMP_ID or a link with its four ends, is not recorded again) or removed (the object is kept alive).
        A modified entry of the container itself keeps its own state (what its clone copies, and the size of its
        drawing area), which an undo puts back. Nothing while recording is off or an undo runs. */
    void VpushUndoBuffer(int32_t type, VBaseObject* object);

    /** Takes back the newest group that holds anything: the listeners are told before and after, the component
        entries are applied newest first, then the link entries newest first (VLink::VtakeBackUndoEntry), so
        that a removed block is back before its links are attached again; then the display order is
        renumbered. The links the group names outlive the component steps (a block the group added goes with
        the cables drawn at it, and each cable is then taken back by its own entry), and an object one entry
        deleted is never touched by another. */
    void VperformUndoAction();

    /** True when nothing can be undone; a history of one lone marker is emptied on the way. */
    bool VisUndoBufferEmpty();

    /** Discards the markers at the top of the history. */
    void vpopUndoStart();

    /** Takes the newest entry when it is not a marker: its type and object, the object's undo-held flag cleared;
        the caller takes over what the entry kept. False at a marker or on an empty history. */
    bool VpopUndoBuffer(int32_t& type, VBaseObject*& object);

    /** Takes the newest entry out of the history and deletes what it kept (a step recorded for an edit that did
        not happen); false, with nothing changed, at a marker or on an empty history. */
    bool VdiscardNewestEntry();

    /** Whether the newest entry is a modified one holding the state of the child with the object's COMP_ID. */
    bool VisNewestEntryModifiedOf(const VBaseObject& object) const;

    /** Empties the history, deleting the objects it keeps. */
    void VclearUndoBuffer();

    /** The number of entries, markers included. */
    int32_t VgetUndoEntryCount() const noexcept { return static_cast<int32_t>(undoBuffer.size()); }

private:
    bool visRecording() const noexcept { return ! undoRecordingOff && ! undoRunning; }
    bool vpopEntry(VUndoEntry& entry);
    void vpush(int32_t type, VBaseObject* live, std::unique_ptr<VBaseObject> kept);
    void vrestoreModified(const VBaseObject& savedCopy, VSizableComponent& live, VBaseContainer* namingContainer);
    void vtakeBackComponentEntry(VUndoEntry& entry, std::set<const VBaseObject*>& gone);
    void vforgetInHistory(const VBaseObject* object);

    std::deque<VUndoEntry> undoBuffer;
    bool undoRunning = false;
    bool undoGroupOpen = false;
    bool undoRecordingOff = false;

    JUCE_DECLARE_WEAK_REFERENCEABLE(VUndoableContainer)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR(VUndoableContainer)
};
