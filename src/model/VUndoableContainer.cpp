#include "model/VUndoableContainer.h"

#include "core/log/VDebugLog.h"
#include "model/VContainerListener.h"
#include "model/VLink.h"

#include <vector>

VUndoableContainer::VUndoableContainer() = default;

VUndoableContainer::~VUndoableContainer()
{
    VclearUndoBuffer();
}

void VUndoableContainer::vpush(int32_t type, VBaseObject* live, std::unique_ptr<VBaseObject> kept)
{
    VUndoEntry entry;
    entry.type = type;
    entry.live = live;
    entry.kept = std::move(kept);
    undoBuffer.push_back(std::move(entry));
}

bool VUndoableContainer::VaddChild(VBaseObject* child)
{
    if (! VNamedContainer::VaddChild(child))
        return false;
    VpushUndoStart();
    if (visRecording())
        vpush(VUndoEntry::added, child, nullptr);
    return true;
}

bool VUndoableContainer::VremoveChild(VBaseObject* child)
{
    const bool recording = visRecording() && child != nullptr;
    const bool wasHeld = child != nullptr && child->VisUndoHeld();
    if (recording)
        child->VsetUndoHeld(true); // the base removal must not delete what the entry keeps

    // The base removal detaches the child's links, and their points record each removal as it happens, every
    // one behind a marker of its own. The marker goes first and the group is held open meanwhile, so that the
    // links land in the child's group and one undo step brings the child back with all of its links.
    const auto entriesBefore = undoBuffer.size();
    VpushUndoStart();
    const bool groupWasOpen = undoGroupOpen;
    undoGroupOpen = true;
    const bool removed = VNamedContainer::VremoveChild(child);
    undoGroupOpen = groupWasOpen;

    if (! removed)
    {
        if (recording)
            child->VsetUndoHeld(wasHeld);
        if (undoBuffer.size() > entriesBefore)
            undoBuffer.pop_back(); // the marker of a removal that did not happen
        return false;
    }

    if (recording)
    {
        child->VsetUndoHeld(true);
        vpush(VUndoEntry::removed, nullptr, std::unique_ptr<VBaseObject>(child));
    }
    return true;
}

bool VUndoableContainer::VremoveChildOutsideHistory(VBaseObject* child)
{
    if (child == nullptr || child->VisUndoHeld())
        return false;
    const bool recordingWasOff = undoRecordingOff;
    undoRecordingOff = true;
    // Forgotten first: the removal deletes it, and an entry must never name freed memory. A saved copy names
    // its child by COMP_ID, which a later child may be given again.
    const auto childCompID = child->VgetCompID();
    for (auto entry = undoBuffer.begin(); entry != undoBuffer.end();)
    {
        const bool namesChild = entry->live == child
                                || (entry->type == VUndoEntry::modified && entry->live == nullptr
                                    && entry->kept != nullptr && entry->kept->VgetCompID() == childCompID);
        entry = namesChild ? undoBuffer.erase(entry) : std::next(entry);
    }
    const bool removed = VremoveChild(child);
    undoRecordingOff = recordingWasOff;
    return removed;
}

void VUndoableContainer::VforgetRemovedChildren(const std::function<bool(const VBaseObject&)>& forget)
{
    // Newest first: a forgotten removal makes its COMP_ID name that child in the older entries, until an older
    // removal of another child with the same COMP_ID (an id given again) ends that.
    std::set<uint16_t> forgottenIDs;
    for (auto index = undoBuffer.size(); index-- > 0;)
    {
        const auto& entry = undoBuffer[index];
        const auto* kept = entry.kept.get();
        bool erase = false;
        if (entry.type == VUndoEntry::removed && kept != nullptr)
        {
            if (forget(*kept))
            {
                forgottenIDs.insert(kept->VgetCompID());
                erase = true;
            }
            else
            {
                forgottenIDs.erase(kept->VgetCompID());
            }
        }
        else if (entry.type == VUndoEntry::modified && entry.live == nullptr && kept != nullptr)
        {
            erase = forgottenIDs.count(kept->VgetCompID()) != 0;
        }
        if (erase)
            undoBuffer.erase(undoBuffer.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

void VUndoableContainer::VremoveAllChildren()
{
    VNamedContainer::VremoveAllChildren();
    VclearUndoBuffer();
}

void VUndoableContainer::VpushUndoStart()
{
    if (undoRecordingOff || undoRunning || undoGroupOpen)
        return;
    if (! undoBuffer.empty() && undoBuffer.back().type == VUndoEntry::groupStart)
        return;
    vpush(VUndoEntry::groupStart, nullptr, nullptr);
}

void VUndoableContainer::VbeginUndoGroup()
{
    VpushUndoStart();
    undoGroupOpen = true;
}

void VUndoableContainer::VendUndoGroup()
{
    undoGroupOpen = false;
}

void VUndoableContainer::VpushUndoBuffer(int32_t type, VBaseObject* object)
{
    if (! visRecording())
        return;
    if (object == nullptr)
    {
        VDEBUG_LOG(error, "VUndoableContainer::VpushUndoBuffer: Trying to push in empty object. Ignored!");
        return;
    }

    switch (type)
    {
        case VUndoEntry::added:
            vpush(VUndoEntry::added, object, nullptr);
            return;

        case VUndoEntry::removed:
            object->VsetUndoHeld(true);
            vpush(VUndoEntry::removed, nullptr, std::unique_ptr<VBaseObject>(object));
            return;

        case VUndoEntry::modified:
        {
            // Only the newest entry is compared: a run of changes of one object keeps the state before the
            // first of them. The container's own entry names the container.
            if (! undoBuffer.empty() && undoBuffer.back().type == VUndoEntry::modified
                && undoBuffer.back().kept != nullptr)
            {
                const auto& newest = undoBuffer.back();
                const auto* savedCopy = newest.kept.get();
                if (object == this || newest.live == this)
                {
                    if (newest.live == object)
                        return;
                }
                else if (dynamic_cast<VSizableComponent*>(object) != nullptr)
                {
                    if (savedCopy->VgetCompID() == object->VgetCompID())
                        return;
                }
                else if (auto* link = dynamic_cast<VLink*>(object))
                {
                    // Links have no COMP_ID of their own: their four ends name them.
                    if (link->VhasSameEnds(dynamic_cast<const VLink*>(savedCopy)))
                        return;
                }
                else
                {
                    VDEBUG_LOG(error, "VUndoableContainer::VpushUndoBuffer: Unhandled object type! Abort push!");
                    return;
                }
            }

            auto copy = vcreateObjectAs<VBaseObject>(object->VgetDefinitionID(), object->VgetOwner());
            if (copy == nullptr)
            {
                VDEBUG_LOG(error, 
                    "VUndoableContainer::VpushUndoBuffer: Error creating a copy of the object! Abort push!");
                return;
            }
            object->VobjectClone(copy.get(), false);
            copy->VsetUndoHeld(true);
            if (object == this)
            {
                // The container's own copy keeps the size of the drawing area as well, which its clone leaves.
                auto* copiedContainer = dynamic_cast<VBaseContainer*>(copy.get());
                if (copiedContainer == nullptr)
                {
                    VDEBUG_LOG(error, "VUndoableContainer::VpushUndoBuffer: The copy of the container is no container!"
                                      " Abort push!");
                    return;
                }
                copiedContainer->VstoreContainerSize(VgetContainerWidth(), VgetContainerHeight());
            }
            vpush(VUndoEntry::modified, object == this ? this : nullptr, std::move(copy));
            return;
        }

        default:
            VDEBUG_LOG(error, "VUndoableContainer::VpushUndoBuffer: Invalid Type :" + juce::String(type));
            return;
    }
}

void VUndoableContainer::vpopUndoStart()
{
    while (! undoBuffer.empty() && undoBuffer.back().type == VUndoEntry::groupStart)
        undoBuffer.pop_back();
}

bool VUndoableContainer::vpopEntry(VUndoEntry& entry)
{
    if (undoBuffer.empty() || undoBuffer.back().type == VUndoEntry::groupStart)
        return false;

    entry = std::move(undoBuffer.back());
    undoBuffer.pop_back();
    if (auto* object = entry.VgetObject())
        object->VsetUndoHeld(false);
    return true;
}

bool VUndoableContainer::VpopUndoBuffer(int32_t& type, VBaseObject*& object)
{
    VUndoEntry entry;
    if (! vpopEntry(entry))
        return false;
    type = entry.type;
    object = entry.VgetObject();
    entry.kept.release(); // the caller's now
    return true;
}

bool VUndoableContainer::VdiscardNewestEntry()
{
    VUndoEntry entry;
    return vpopEntry(entry); // what the entry kept goes with it
}

bool VUndoableContainer::VisNewestEntryModifiedOf(const VBaseObject& object) const
{
    if (undoBuffer.empty())
        return false;
    const auto& newest = undoBuffer.back();
    return newest.type == VUndoEntry::modified && newest.live == nullptr && newest.kept != nullptr
           && newest.kept->VgetCompID() == object.VgetCompID();
}

void VUndoableContainer::vforgetInHistory(const VBaseObject* object)
{
    // An object that an undo step had to delete may still be named by an addition of an older group.
    for (auto entry = undoBuffer.begin(); entry != undoBuffer.end();)
        entry = entry->live == object ? undoBuffer.erase(entry) : std::next(entry);
}

void VUndoableContainer::vrestoreModified(const VBaseObject& savedCopy, VSizableComponent& live,
                                          VBaseContainer* namingContainer)
{
    auto* liveNamed = dynamic_cast<VNamedComponent*>(&live);
    const auto currentName = liveNamed != nullptr ? liveNamed->VgetName() : juce::String();
    savedCopy.VobjectClone(&live, false);

    // A restored name takes its place in the name registry again, so the registry keeps holding exactly the
    // names of its children.
    if (liveNamed != nullptr && namingContainer != nullptr && namingContainer->VhasNameRegistry()
        && liveNamed->VgetName() != currentName)
    {
        namingContainer->VreleaseName(currentName);
        const auto restoredName = namingContainer->VmakeUniqueName(liveNamed->VgetName());
        liveNamed->VsetName(restoredName);
        namingContainer->VclaimName(restoredName);
    }
    live.VsendChangeNotification();
}

void VUndoableContainer::vtakeBackComponentEntry(VUndoEntry& entry, std::set<const VBaseObject*>& gone)
{
    switch (entry.type)
    {
        case VUndoEntry::added:
            // The child is deleted by its removal: its flag is clear.
            if (VremoveChild(entry.live))
                gone.insert(entry.live);
            return;
        case VUndoEntry::modified:
        {
            // The saved copy goes with the entry.
            if (entry.live == this)
            {
                vrestoreModified(*entry.kept, *this, dynamic_cast<VBaseContainer*>(VgetOwner()));
                if (auto* savedContainer = dynamic_cast<const VBaseContainer*>(entry.kept.get()))
                    VsetContainerSize(savedContainer->VgetContainerWidth(), savedContainer->VgetContainerHeight());
                return;
            }
            auto* live = dynamic_cast<VSizableComponent*>(VgetChildByCompID(entry.kept->VgetCompID()));
            if (live == nullptr)
            {
                VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Cannot obtain object to undo. Object ID:"
                                     + juce::String(entry.kept->VgetCompID()));
                return;
            }
            vrestoreModified(*entry.kept, *live, this);
            return;
        }
        case VUndoEntry::removed:
        {
            auto* child = entry.kept.get();
            if (VaddChild(child))
            {
                entry.kept.release(); // the container's again
                return;
            }
            gone.insert(child);
            vforgetInHistory(child);
            return;
        }
        default:
            VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Invalid Action:" + juce::String(entry.type));
            return;
    }
}

void VUndoableContainer::VperformUndoAction()
{
    undoRunning = true;
    VcallContainerListeners([](VContainerListener& listener) { listener.VcontainerUndoStarted(); });

    // An empty newest group is skipped, so that an undo step never does nothing while there is history left.
    vpopUndoStart();

    std::vector<VUndoEntry> componentEntries;
    std::vector<VUndoEntry> linkEntries;
    VUndoEntry entry;
    while (vpopEntry(entry))
    {
        auto* object = entry.VgetObject();
        if (dynamic_cast<VSizableComponent*>(object) != nullptr)
            componentEntries.push_back(std::move(entry));
        else if (dynamic_cast<VLink*>(object) != nullptr)
            linkEntries.push_back(std::move(entry));
        else
            VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Undo Pop operation. Unknown object type :"
                                 + juce::String(object != nullptr ? object->VgetDefinitionID() : vnoDefinitionID));
        entry = {}; // what an unknown entry kept goes with it
    }

    // The live links the group names are held while blocks come and go: a block this group added takes the
    // cables drawn at it off their points, but it must not delete them, since their own entries follow.
    for (auto& linkEntry : linkEntries)
        if (linkEntry.type != VUndoEntry::modified)
            linkEntry.VgetObject()->VsetUndoHeld(true);

    // Newest first; every component entry before any link entry, so a removed block is back before the links
    // that start at it are attached again.
    std::set<const VBaseObject*> gone;
    for (auto& componentEntry : componentEntries)
        if (! gone.contains(componentEntry.VgetObject()))
            vtakeBackComponentEntry(componentEntry, gone);
        else
            componentEntry.kept.release(); // deleted by a newer step of this group

    // Newest first as well: each link goes back through its source point, found again by its SRCID. A link
    // that cannot go back is deleted, never left attached at one end; an entry whose link a newer entry
    // deleted has nothing left to do.
    for (auto& linkEntry : linkEntries)
    {
        // Compared before the cast: a link a newer entry deleted is not looked at.
        auto* object = linkEntry.VgetObject();
        if (gone.contains(object))
        {
            linkEntry.kept.release();
            continue;
        }
        auto* link = static_cast<VLink*>(object);
        link->VsetUndoHeld(false);
        if (VLink::VtakeBackUndoEntry(*this, linkEntry.type, link, std::move(linkEntry.kept)))
            continue;
        gone.insert(object);
        if (linkEntry.type == VUndoEntry::removed)
            vforgetInHistory(link); // it could not go back: an older group may still name its addition
    }

    VcallContainerListeners([](VContainerListener& listener) { listener.VcontainerUndoFinished(); });
    undoRunning = false;
    VnormalizeDisplayOrder();
}

bool VUndoableContainer::VisUndoBufferEmpty()
{
    if (undoBuffer.empty())
        return true;
    if (undoBuffer.size() == 1 && undoBuffer.back().type == VUndoEntry::groupStart)
    {
        undoBuffer.pop_back();
        return true;
    }
    return false;
}

void VUndoableContainer::VclearUndoBuffer()
{
    while (! undoBuffer.empty())
    {
        auto entry = std::move(undoBuffer.back());
        undoBuffer.pop_back();
        // An object that no longer carries the flag went back to a container or point outside this history.
        if (entry.kept != nullptr && ! entry.kept->VisUndoHeld())
            entry.kept.release();
    }
}
