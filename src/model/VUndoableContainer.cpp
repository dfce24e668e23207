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

bool VUndoableContainer::VaddChild(VBaseObject* child)
{
    if (! VNamedContainer::VaddChild(child))
        return false;
    VpushUndoStart();
    if (visRecording())
        undoBuffer.push_back({ VUndoEntry::added, child, false });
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
        undoBuffer.push_back({ VUndoEntry::removed, child, true });
    }
    return true;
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
    undoBuffer.push_back({ VUndoEntry::groupStart, nullptr, false });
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
            undoBuffer.push_back({ VUndoEntry::added, object, false });
            return;

        case VUndoEntry::removed:
            object->VsetUndoHeld(true);
            undoBuffer.push_back({ VUndoEntry::removed, object, true });
            return;

        case VUndoEntry::modified:
        {
            // Only the newest entry is compared: a run of changes of one object keeps the state before the
            // first of them.
            if (! undoBuffer.empty() && undoBuffer.back().type == VUndoEntry::modified
                && undoBuffer.back().object != nullptr)
            {
                auto* savedCopy = undoBuffer.back().object;
                if (dynamic_cast<VSizableComponent*>(object) != nullptr)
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

            auto* copy = VBaseObject::VcreateObject(object->VgetDefinitionID(), object->VgetOwner(), nullptr);
            if (copy == nullptr)
            {
                VDEBUG_LOG(error, "VUndoableContainer::VpushUndoBuffer: Error creating a copy of the object! Abort push!");
                return;
            }
            object->VobjectClone(copy, false);
            copy->VsetUndoHeld(true);
            undoBuffer.push_back({ VUndoEntry::modified, copy, true });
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

bool VUndoableContainer::VpopUndoBuffer(int32_t& type, VBaseObject*& object)
{
    if (undoBuffer.empty() || undoBuffer.back().type == VUndoEntry::groupStart)
        return false;

    const auto entry = undoBuffer.back();
    undoBuffer.pop_back();
    type = entry.type;
    object = entry.object;
    if (object != nullptr)
        object->VsetUndoHeld(false);
    return true;
}

void VUndoableContainer::vrestoreModifiedChild(VBaseObject* savedCopy)
{
    auto* live = dynamic_cast<VSizableComponent*>(VgetChildByCompID(savedCopy->VgetCompID()));
    if (live == nullptr)
    {
        VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Cannot obtain object to undo. Object ID:"
                          + juce::String(savedCopy->VgetCompID()));
        return;
    }

    auto* liveNamed = dynamic_cast<VNamedComponent*>(live);
    const auto currentName = liveNamed != nullptr ? liveNamed->VgetName() : juce::String();
    savedCopy->VobjectClone(live, false);

    // A restored name takes its place in the name registry again, so the registry keeps holding exactly the
    // children's names.
    if (liveNamed != nullptr && VhasNameRegistry() && liveNamed->VgetName() != currentName)
    {
        VreleaseName(currentName);
        const auto restoredName = VmakeUniqueName(liveNamed->VgetName());
        liveNamed->VsetName(restoredName);
        VclaimName(restoredName);
    }
    live->VsendChangeNotification();
}

void VUndoableContainer::VperformUndoAction()
{
    undoRunning = true;
    VcallContainerListeners([](VContainerListener& listener) { listener.VcontainerUndoStarted(); });

    // An empty newest group is skipped, so that an undo step never does nothing while there is history left.
    vpopUndoStart();

    struct PoppedEntry
    {
        int32_t type;
        VBaseObject* object;
    };
    std::vector<PoppedEntry> componentEntries;
    std::vector<PoppedEntry> linkEntries;
    int32_t type = 0;
    VBaseObject* object = nullptr;
    while (VpopUndoBuffer(type, object))
    {
        if (dynamic_cast<VSizableComponent*>(object) != nullptr)
        {
            componentEntries.push_back({ type, object });
            continue;
        }
        if (dynamic_cast<VLink*>(object) != nullptr)
        {
            linkEntries.push_back({ type, object });
            continue;
        }
        VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Undo Pop operation. Unknown object type :"
                          + juce::String(object != nullptr ? object->VgetDefinitionID() : vnoDefinitionID));
        if (type == VUndoEntry::modified || type == VUndoEntry::removed)
            delete object;
    }

    // Newest first; every component entry before any link entry, so a removed block is back before the links
    // that start at it are attached again.
    for (const auto& entry : componentEntries)
    {
        switch (entry.type)
        {
            case VUndoEntry::added:
                VremoveChild(entry.object);
                break;
            case VUndoEntry::modified:
                vrestoreModifiedChild(entry.object);
                delete entry.object;
                break;
            case VUndoEntry::removed:
                if (! VaddChild(entry.object))
                    delete entry.object;
                break;
            default:
                VDEBUG_LOG(error, "VUndoableContainer::VperformUndoAction: Invalid Action:" + juce::String(entry.type));
                break;
        }
    }

    // Newest first as well: each link goes back through its source point, found again by its SRCID. A link
    // that cannot go back is deleted, never left attached at one end.
    for (const auto& entry : linkEntries)
        VLink::VtakeBackUndoEntry(*this, entry.type, static_cast<VLink*>(entry.object));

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
        const auto entry = undoBuffer.back();
        undoBuffer.pop_back();
        if (entry.owned && entry.object != nullptr && entry.object->VisUndoHeld())
            delete entry.object;
    }
}
