#include "model/VIO.h"
#include "model/VAttributeReader.h"

#include "boxes/VMessageBoxes.h"
#include "core/drawing/VDXFDrawing.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/text/VLocalisedText.h"
#include "core/util/VXmlAttributes.h"
#include "model/VConnectivityComponent.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VIOListener.h"
#include "model/VLink.h"
#include "model/VPropertySet.h"
#include "model/VUndoableContainer.h"

#include <memory>
#include <set>

const std::array<const char*, vioPointTypeCount> vioPointTypeNames { "Audio",   "Logic",       "Dante",   "Net Logic",
                                                                     "Audio",   "Logic",       "Control", "Net Control",
                                                                     "Control", "Network",     "RS232",   "RS485",
                                                                     "POT",     "Dante Detail" };

const std::array<const char*, vioPointTypeCount> vioPointTypeTags { "LA", "LL", "NA", "NL", "SA",   "SL",   "LC",
                                                                    "NC", "SC", "SE", "S232", "S485", "SPOT", "DD" };

// "Audio" 788, "Logic" 331, "Dante" 186, "Net Logic" 789, "Control" 332, "Net Control" 790, "Network" 215,
// "RS232" 334, "RS485" 335, "POT" 336, "Dante Detail" 791.
const std::array<int32_t, vioPointTypeCount> vioPointTypeTextIDs { 788, 331, 186, 789, 788, 331, 332,
                                                                   790, 332, 215, 334, 335, 336, 791 };

juce::String vgetPointTypeName(int32_t pointType)
{
    if (pointType < 0 || pointType >= vioPointTypeCount)
        return {};
    return vioPointTypeNames[static_cast<size_t>(pointType)];
}

juce::String vgetPointTypeText(int32_t pointType)
{
    if (pointType < 0 || pointType >= vioPointTypeCount)
        return {};
    return vgetText(vioPointTypeTextIDs[static_cast<size_t>(pointType)]);
}

namespace
{
const juce::Identifier vattributeNumber { "NU" };
const juce::Identifier vattributeGroupType { "GT" };
const juce::Identifier vattributeGroupIndex { "GI" };
const juce::Identifier vattributePointType { "PT" };
const juce::Identifier vattributeDirection { "IO" };
const juce::Identifier vattributeLabel { "LBL" };
const juce::Identifier vattributeBaseLabel { "BLBL" };
constexpr const char* voldLinkTag = "LNK";

// The points that one pass of one label change has visited. A pass starts at the first point asked (the one
// whose label the user edits) and follows links and matching points; each point takes part once, so a closed
// chain of links ends where it began. The three passes (validate, apply, notify) are walks of their own.
class VLabelChangeWalk
{
public:
    enum Pass
    {
        validation = 0,
        application = 1,
        notification = 2
    };

    explicit VLabelChangeWalk(Pass walkPass) : pass(walkPass)
    {
        if (active[pass] == nullptr)
        {
            active[pass] = &visited;
            outermost = true;
        }
    }

    ~VLabelChangeWalk()
    {
        if (outermost)
            active[pass] = nullptr;
    }

    /** True the first time the point is seen in this walk. */
    bool vvisit(const VIO* point) { return active[pass]->insert(point).second; }

private:
    static inline std::set<const VIO*>* active[3] = { nullptr, nullptr, nullptr };
    std::set<const VIO*> visited;
    Pass pass;
    bool outermost = false;

    JUCE_DECLARE_NON_COPYABLE(VLabelChangeWalk)
};

juce::String vlistDiagnostic(const char* text, int32_t number)
{
    return juce::String(text) + juce::String(number);
}
} // namespace

VIO::VIO() = default;

VIO::~VIO() = default; // the owned lists delete their links

// --- object operations --------------------------------------------------------------------------------------------

void VIO::VobjectInitialize()
{
    pointType = 0;
    direction = input;
    number = 0;
    groupType = 0;
    groupIndex = 0;
    connected = false;
    label.clear();
    baseLabel.clear();
    outputLinks.clear(false); // initialisation follows creation: nothing is held yet
    inOutSourceLinks.clear(false);
    inOutDestinationLinks.clear();
    inputLink = nullptr;
    VComponent::VobjectInitialize();
}

void VIO::VobjectClone(VBaseObject* target, bool deep) const
{
    VComponent::VobjectClone(target, deep);

    auto* point = dynamic_cast<VIO*>(target);
    if (point == nullptr)
        return;

    point->pointType = pointType;
    point->direction = direction;
    point->number = number;
    point->label = label;
    point->baseLabel = baseLabel;
    point->groupType = groupType;
    point->groupIndex = groupIndex;
    point->connected = connected;
    if (! deep)
        return;

    // The copies bypass the list operations: no undo entry, no listener call, attached to nothing until the
    // paste or the reading of the target reconnects them.
    const auto copyInto = [this, point](const juce::OwnedArray<VLink>& links, juce::OwnedArray<VLink>& targetList) {
        for (auto* link : links)
        {
            auto copy = vcreateObjectAs<VLink>(VgetNewLinkDefID(), point);
            if (copy == nullptr)
                continue;
            link->VobjectClone(copy.get(), true);
            targetList.add(copy.release());
        }
    };
    copyInto(outputLinks, point->outputLinks);
    copyInto(inOutSourceLinks, point->inOutSourceLinks);
}

bool VIO::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VComponent::VloadXMLAttribute(element))
        return false;

    number = attributes.VreadInt(vattributeNumber, 0);
    groupType = attributes.VreadInt(vattributeGroupType, 0);
    groupIndex = attributes.VreadInt(vattributeGroupIndex, 0);

    // A point keeps its kind's type when the file names none it knows: the type indexes the name tables.
    if (attributes.VhasAttribute(vattributePointType))
    {
        const int32_t readType = attributes.VreadInt(vattributePointType, pointType);
        if (readType >= 0 && readType < vioPointTypeCount)
            pointType = readType;
    }
    if (attributes.VhasAttribute(vattributeDirection))
    {
        const int32_t readDirection = attributes.VreadInt(vattributeDirection, direction);
        if (readDirection != 99)
            direction = readDirection;
    }

    label = attributes.VreadText(vattributeLabel);
    baseLabel = attributes.VreadText(vattributeBaseLabel);
    return true;
}

bool VIO::VloadXML(const juce::XmlElement* element)
{
    if (! VloadXMLAttribute(element))
        return false;
    if (direction != output && direction != inOut)
        return true;

    for (auto* linkElement : element->getChildWithTagNameIterator(voldLinkTag))
    {
        auto link = vcreateObjectAs<VLink>(VgetNewLinkDefID(), this);
        if (link == nullptr || ! link->VloadXML(linkElement))
        {
            VDEBUG_LOG(error, vlistDiagnostic("VIO::VloadXML: Error loading OLD Link for point #", number));
            return false;
        }
        const bool added = VaddReadLink(link.get());
        if (! added)
        {
            VDEBUG_LOG(error, vlistDiagnostic("VIO::VloadXML: Error Adding OLD Link for point #", number));
            return false;
        }
        link.release(); // the point's now
    }
    return true;
}

bool VIO::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (label.isNotEmpty() && ! vwriteAttribute(stream, "LBL", label))
        return false;
    if (baseLabel.isNotEmpty() && ! vwriteAttribute(stream, "BLBL", baseLabel))
        return false;
    const std::pair<const char*, int32_t> numbers[] = {
        { "GT", groupType }, { "GI", groupIndex }, { "PT", pointType }, { "IO", direction }, { "NU", number }
    };
    for (const auto& [name, value] : numbers)
        if (value != 0 && ! vwriteAttribute(stream, name, value))
            return false;
    return true;
}

bool VIO::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! VwriteXMLAttribute(stream, a, b) || ! vwriteToStream(stream, ">"))
        return false;
    for (auto* link : outputLinks)
        if (! link->VwriteXML(stream, full, a, b))
            return false;
    for (auto* link : inOutSourceLinks)
        if (! link->VwriteXML(stream, full, a, b))
            return false;
    return true;
}

bool VIO::VfillPropertySet(VPropertySet* set, bool editingAllowed, bool displayEditable) const
{
    if (! VComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;
    set->VaddValue(vpropertyPointLabel, ! editingAllowed, label);
    if (direction == output)
        set->VaddValue(vpropertyPointPropagateLabel, ! editingAllowed, juce::String());
    return true;
}

bool VIO::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyPointLabel && propertyID != vpropertyPointPropagateLabel)
        return false;

    const bool propagate = propertyID == vpropertyPointPropagateLabel;
    const auto text = value.toString();
    juce::String errorText;
    if (! VvalidateLabelChange(propagate, this, text, errorText))
    {
        vshowWarningBox(errorText);
        return false;
    }
    VapplyLabelChange(propagate, this, 0, text);
    VnotifyLabelChange(propagate, this, text);
    VsendChangeNotification();
    VsetModified(true);
    return true;
}

bool VIO::VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                    int32_t* handle) const
{
    if (! VwriteDXFEntities(drawing, origin, extent, handle))
        return false;
    for (auto* link : outputLinks)
        if (! link->VwriteDXF(drawing, origin, extent, handle))
            return false;
    for (auto* link : inOutSourceLinks)
        if (! link->VwriteDXF(drawing, origin, extent, handle))
            return false;
    return true;
}

bool VIO::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                            int32_t* handle) const
{
    // The label stands inside the block: an output's text ends 2 units left of its pin, any other point's
    // starts 15 units right of it.
    const int32_t blockWidth = extent.x;
    const bool isOutput = direction == output;
    const int32_t left = isOutput ? origin.x - blockWidth - 2 : origin.x + 15;
    return drawing.VwriteText(handle, VgetLabel(), blockWidth, 6, 5.0f, isOutput ? 6 : 4,
                              labelColour & 0xFFFFFFu, left, origin.y - 1);
}

void VIO::VfillBOMList(VBOMData* record, bool create, bool& added, VBOMList& list, bool primary,
                       int32_t& itemCounter, int32_t& cableCounter)
{
    juce::ignoreUnused(primary);
    if (create && record != nullptr)
        return;

    const auto connectionText = "Input " + juce::String(number + 1) + "(" + vgetPointTypeName(pointType) + ")";
    const auto fillFrom = [&](VLink* link) {
        std::unique_ptr<VBOMData> created(create ? new VBOMData() : nullptr);
        auto* target = create ? created.get() : record;
        if (target == nullptr)
            return;
        target->inputConnections = connectionText;
        target->inputNumber = number + 1;
        target->inputPointType = pointType;
        link->VfillBOMList(target, create, added, list, false, itemCounter, cableCounter);
        if (created != nullptr && created->listed)
            created.release(); // the list owns it now
    };

    if (inputLink != nullptr)
        fillFrom(inputLink);
    for (auto* link : inOutDestinationLinks)
        fillFrom(link);
}

bool VIO::VsetModifiedRecursive(bool value)
{
    bool changed = VsetModifiedFlag(value);
    for (auto* link : outputLinks)
        changed = link->VsetModifiedRecursive(value) || changed;
    for (auto* link : inOutSourceLinks)
        changed = link->VsetModifiedRecursive(value) || changed;
    return changed;
}

// --- label changes ------------------------------------------------------------------------------------------------

bool VIO::VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text, juce::String& errorText)
{
    VLabelChangeWalk walk(VLabelChangeWalk::validation);
    if (! walk.vvisit(this))
        return true;

    if (source != nullptr)
    {
        auto* block = vgetOwnerAsComponent();
        if (block == nullptr || ! block->VvalidateLabelChange(propagate, source, text, errorText))
            return false;
    }
    if (propagate && direction == output)
        for (auto* link : outputLinks)
            if (! link->VvalidateLabelChange(propagate, this, text, errorText))
                return false;
    return true;
}

bool VIO::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    VLabelChangeWalk walk(VLabelChangeWalk::application);
    if (! walk.vvisit(this))
        return true;

    VsetLabel(text);
    if (! propagate)
        return true;
    if (direction == input)
    {
        auto* block = vgetOwnerAsComponent();
        return block == nullptr || block->VapplyLabelChange(propagate, source, value, text);
    }
    if (direction == output)
        for (auto* link : outputLinks)
            if (! link->VapplyLabelChange(propagate, this, value, text))
                return false;
    return true;
}

bool VIO::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    VLabelChangeWalk walk(VLabelChangeWalk::notification);
    if (! walk.vvisit(this))
        return true;

    if (source != nullptr)
        if (auto* block = vgetOwnerAsComponent())
            if (! block->VnotifyLabelChange(propagate, source, text))
                return false;
    if (propagate && direction == output)
        for (auto* link : outputLinks)
            if (! link->VnotifyLabelChange(propagate, this, text))
                return false;
    return true;
}

void VIO::VsetLabel(const juce::String& text)
{
    label = text.trim().isEmpty() ? juce::String() : text;
}

const juce::String& VIO::VgetLabel() const noexcept
{
    return label.isNotEmpty() ? label : baseLabel;
}

// --- container, detachment ----------------------------------------------------------------------------------------

VComponent* VIO::VgetContainingComponent() const
{
    auto* block = vgetOwnerAsComponent();
    if (block == nullptr)
        return nullptr;
    // The block keeps its own container once it is initialised; asking again would cost a type test per point.
    if (auto* container = block->VgetContainerReference())
        return container;
    return block->VgetContainingComponent();
}

void VIO::VsetContainingComponent(VComponent* container)
{
    VComponent::VsetContainingComponent(container);
    for (auto* link : outputLinks)
        link->VsetContainingComponent(container);
    for (auto* link : inOutSourceLinks)
        link->VsetContainingComponent(container);
}

void VIO::VdetachBeforeRemoval()
{
    // Links this point owns: detaching removes them from this point's list (recording an undo entry that
    // keeps them alive when the container records).
    const auto detachOwned = [](juce::OwnedArray<VLink>& links) {
        const juce::Array<VLink*> snapshot(links.begin(), links.size());
        for (auto* link : snapshot)
        {
            link->VdetachBeforeRemoval(); // which takes it off this list
            const bool kept = link->VisUndoHeld();
            if (links.contains(link))
                links.removeObject(link, ! kept);
            else if (! kept)
                delete link;
        }
    };
    detachOwned(outputLinks);
    detachOwned(inOutSourceLinks);

    // Links other points own: detaching removes them from their source point too. A link its source point
    // still holds (it could not be reached) stays alive there and is only forgotten here.
    const auto detachForeign = [](VLink* link) {
        link->VdetachBeforeRemoval();
        if (! link->VisUndoHeld() && ! link->VisHeldBySourcePoint())
            delete link;
    };
    if (auto* link = inputLink)
    {
        detachForeign(link);
        inputLink = nullptr;
    }
    const auto destinations = inOutDestinationLinks;
    for (auto* link : destinations)
        detachForeign(link);
    inOutDestinationLinks.clear();
    vupdateConnected();
}

// --- link lists ---------------------------------------------------------------------------------------------------

int32_t VIO::VgetNewLinkDefID() const
{
    return VTypeID::genericLink;
}

bool VIO::vrecordUndo(int32_t type, VLink* link) const
{
    auto* undoable = dynamic_cast<VUndoableContainer*>(VgetContainingComponent());
    if (undoable == nullptr)
        return false;
    undoable->VpushUndoStart();
    if (link != nullptr)
        undoable->VpushUndoBuffer(type, link); // records nothing while recording is off or an undo runs
    return true;
}

void VIO::vupdateConnected() noexcept
{
    connected = ! outputLinks.isEmpty() || ! inOutSourceLinks.isEmpty() || inputLink != nullptr
                || ! inOutDestinationLinks.isEmpty();
}

bool VIO::VaddReadLink(VLink* link)
{
    // Reading records nothing (its document has recording off), so no undo history is looked for.
    if (link == nullptr || (direction != output && direction != inOut))
        return false;
    auto& list = direction == output ? outputLinks : inOutSourceLinks;
    if (! list.contains(link))
        list.add(link);
    connected = true;
    return true;
}

bool VIO::VaddOutputLink(VLink* link)
{
    if (direction != output)
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddOutputLink: Wrong point type cannot add output to input point: ", number));
        return false;
    }
    if (link == nullptr)
        return false;
    if (outputLinks.contains(link))
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddOutputLink: IO point already has the link added to point: ", number));
        return true;
    }
    vrecordUndo(VUndoEntry::added, link);
    outputLinks.add(link);
    connected = true;
    return true;
}

bool VIO::VaddInputLink(VLink* link)
{
    if (direction != input && direction != inOut)
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddInputLink: Wrong point type cannot add input link pointer to point: ", number));
        return false;
    }
    if (link == nullptr)
        return false;
    if (inputLink == link)
        return true;
    if (inputLink != nullptr)
    {
        VDEBUG_LOG(error, vlistDiagnostic("VIO::VaddInputLink: Input alrady conencted, cannot add link: ", number));
        return false;
    }
    inputLink = link;
    connected = true;
    return true;
}

bool VIO::VaddInOutSourceLink(VLink* link)
{
    if (direction != inOut)
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddInOutSourceLink: Wrong point type cannot add INOUT link to point: ", number));
        return false;
    }
    if (link == nullptr)
        return false;
    if (inOutSourceLinks.contains(link))
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddInOutSourceLink: IO point already has the link added to point: ", number));
        return true;
    }
    vrecordUndo(VUndoEntry::added, link);
    inOutSourceLinks.add(link);
    connected = true;
    return true;
}

bool VIO::VaddInOutDestLink(VLink* link)
{
    if (direction != inOut)
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddInOutDestLink: Wrong point type cannot add INOUT link to point: ", number));
        return false;
    }
    if (link == nullptr)
        return false;
    if (inOutDestinationLinks.contains(link))
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VaddInOutDestLink: IO point already has the link added to point: ", number));
        return true;
    }
    inOutDestinationLinks.add(link);
    connected = true;
    return true;
}

bool VIO::VremoveOutputLink(VLink* link)
{
    if (direction != output)
    {
        VDEBUG_LOG(error, vlistDiagnostic(
            "VIO::VremoveOutputLink: Wrong point type cannot remote output to input point: ", number));
        return false;
    }
    if (link == nullptr || ! outputLinks.contains(link))
    {
        VDEBUG_LOG(error, vlistDiagnostic("VIO::VremoveOutputLink: Cannot remove output link for point: ", number));
        return false;
    }
    vrecordUndo(VUndoEntry::removed, link);
    outputLinks.removeObject(link, false);
    vupdateConnected();
    return true;
}

bool VIO::VremoveInputLink(VLink* link)
{
    if (direction != input && direction != inOut)
    {
        VDEBUG_LOG(error, vlistDiagnostic(
            "VIO::VremoveInputLink: Wrong point type cannot remove input to output point: ", number));
        return false;
    }
    if (link == nullptr || inputLink != link)
    {
        VDEBUG_LOG(error, vlistDiagnostic("VIO::VremoveInputLink: Cannot remove input link for point : ", number));
        return false;
    }
    inputLink = nullptr;
    vupdateConnected();
    return true;
}

bool VIO::VremoveInOutSourceLink(VLink* link)
{
    if (direction != inOut)
    {
        VDEBUG_LOG(error, vlistDiagnostic(
            "VIO::VremoveInOutSourceLink: Wrong point type cannot remote output to input point: ", number));
        return false;
    }
    if (link == nullptr || ! inOutSourceLinks.contains(link))
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VremoveInOutSourceLink: Cannot remove output link for point: ", number));
        return false;
    }
    vrecordUndo(VUndoEntry::removed, link);
    inOutSourceLinks.removeObject(link, false);
    vupdateConnected();
    return true;
}

bool VIO::VremoveInOutDestLink(VLink* link)
{
    if (direction != inOut)
    {
        VDEBUG_LOG(error, vlistDiagnostic(
            "VIO::VremoveInOutDestLink: Wrong point type cannot remote output to input point: ", number));
        return false;
    }
    if (link == nullptr || ! inOutDestinationLinks.contains(link))
    {
        VDEBUG_LOG(error,
            vlistDiagnostic("VIO::VremoveInOutDestLink: Cannot remove output link for point: ", number));
        return false;
    }
    inOutDestinationLinks.removeFirstMatchingValue(link);
    vupdateConnected();
    return true;
}

// --- creating, deleting and restoring links -------------------------------------------------------------------

VLink* VIO::vcreateLink(bool inOutLink, uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                        int32_t destinationIndex, const VBaseObject* model, bool copyRoute, int32_t dx, int32_t dy,
                        const char* diagnosticPrefix)
{
    auto* block = vgetOwnerAsComponent();
    if (block == nullptr || block->VgetCompID() != sourceID || (copyRoute && model == nullptr && ! inOutLink))
    {
        VDEBUG_LOG(error, juce::String(diagnosticPrefix) + juce::String(sourceID));
        return nullptr;
    }
    const auto* routeModel = dynamic_cast<const VLink*>(model);
    if (copyRoute && routeModel == nullptr)
        return nullptr;

    auto created = vcreateObjectAs<VLink>(VgetNewLinkDefID(), this);
    auto* link = created.get();
    if (link == nullptr)
        return nullptr;
    if (! link->VinitializeNewLink(inOutLink ? 1 : 0, sourceID, sourceIndex, destinationID, destinationIndex))
        return nullptr; // held by no point yet: the unique pointer deletes it
    if (copyRoute)
        routeModel->VcopyPositionTo(link, dx, dy);

    if (! (inOutLink ? VaddInOutSourceLink(link) : VaddOutputLink(link)))
    {
        link->VdetachBeforeRemoval();
        return nullptr;
    }
    created.release(); // the point owns it now

    VcallIOListeners([=](VIOListener& listener) {
        if (inOutLink)
            listener.VinOutSourceLinkAdded(link, sourceID, sourceIndex, destinationID, destinationIndex);
        else
            listener.VoutputLinkAdded(link, sourceID, sourceIndex, destinationID, destinationIndex);
    });
    VsetModified(true);
    return link;
}

VLink* VIO::VcreateNewOutputLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                 int32_t destinationIndex)
{
    return vcreateLink(false, sourceID, sourceIndex, destinationID, destinationIndex, nullptr, false, 0, 0,
                       "VIO::VcreateNewOutputLink: Cannot Add link. Expected Comp ID : ");
}

VLink* VIO::VcreateNewInputAndOutputSourceLink(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                               int32_t destinationIndex)
{
    return vcreateLink(true, sourceID, sourceIndex, destinationID, destinationIndex, nullptr, false, 0, 0,
                       "VIO::VcreateNewInputAndOutputSourceLink: Cannot Add link. Expected Comp ID : ");
}

VLink* VIO::VcreateNewOutputLinkWithExistingPosition(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                                     int32_t destinationIndex, const VBaseObject* model, int32_t dx,
                                                     int32_t dy)
{
    return vcreateLink(false, sourceID, sourceIndex, destinationID, destinationIndex, model, true, dx, dy,
                       "VIO::VcreateNewOutputLinkWithExistingPosition: Cannot Add link. Expected Comp ID : ");
}

VLink* VIO::VcreateNewInputAndOutputSourceLinkWithExistingPosition(uint16_t sourceID, int32_t sourceIndex,
                                                                   uint16_t destinationID, int32_t destinationIndex,
                                                                   const VBaseObject* model, int32_t dx,
                                                                   int32_t dy)
{
    return vcreateLink(true, sourceID, sourceIndex, destinationID, destinationIndex, model, true, dx, dy,
                       "VIO::VcreateNewInputAndOutputSourceLinkWithExistingPosition: Cannot Add link. Expected "
                       "Comp ID : ");
}

void VIO::vdeleteLink(VBaseObject* object, bool inOutLink)
{
    auto* link = dynamic_cast<VLink*>(object);
    if (link == nullptr)
        return;

    link->VdetachBeforeRemoval();
    // A link whose source component could not be reached is still listed here: take it out, so that the list
    // never holds a deleted link.
    auto& list = inOutLink ? inOutSourceLinks : outputLinks;
    if (list.contains(link))
        inOutLink ? VremoveInOutSourceLink(link) : VremoveOutputLink(link);

    VcallIOListeners([=](VIOListener& listener) {
        if (inOutLink)
            listener.VinOutLinkRemoved(link);
        else
            listener.VoutputLinkRemoved(link);
    });
    VsetModified(true);
    if (! link->VisUndoHeld())
        delete link;
}

void VIO::VdeleteOutputLink(VBaseObject* link)
{
    vdeleteLink(link, false);
}

void VIO::VdeleteInOutLink(VBaseObject* link)
{
    vdeleteLink(link, true);
}

VLink* VIO::vreConnectRemovedLink(VBaseObject* object, bool inOutLink)
{
    auto* link = dynamic_cast<VLink*>(object);
    auto* block = vgetOwnerAsComponent();
    if (link == nullptr || block == nullptr || link->VgetSourceID() != block->VgetCompID())
        return nullptr;
    if (! link->VreConnectLinks())
        return nullptr;
    if (! (inOutLink ? VaddInOutSourceLink(link) : VaddOutputLink(link)))
    {
        // Never left attached at one end only.
        link->vdisconnectDestination();
        return nullptr;
    }

    const auto ends = link->VgetEnds();
    VcallIOListeners([=](VIOListener& listener) {
        if (inOutLink)
            listener.VinOutSourceLinkAdded(link, ends.sourceID, ends.sourceIndex, ends.destinationID,
                                           ends.destinationIndex);
        else
            listener.VoutputLinkAdded(link, ends.sourceID, ends.sourceIndex, ends.destinationID,
                                      ends.destinationIndex);
    });
    VsetModified(true);
    return link;
}

VLink* VIO::VreConnectRemovedOutputLink(VBaseObject* link)
{
    return vreConnectRemovedLink(link, false);
}

VLink* VIO::VreConnectRemovedInputAndOutputLink(VBaseObject* link)
{
    return vreConnectRemovedLink(link, true);
}

bool VIO::VcheckLinkAlreadyExists(uint16_t sourceID, int32_t sourceIndex, uint16_t destinationID,
                                  int32_t destinationIndex) const
{
    auto* block = vgetOwnerAsComponent();
    if (block == nullptr || block->VgetCompID() != sourceID)
    {
        VDEBUG_LOG(error, "VIO::VcheckLinkAlreadyExists: Cannot Add link. Expected Comp ID : "
                          + juce::String(sourceID));
        return false;
    }
    const VLink::Ends wanted { sourceID, sourceIndex, destinationID, destinationIndex };
    for (const auto* list : { &outputLinks, &inOutSourceLinks })
        for (auto* link : *list)
            if (link->VgetEnds() == wanted)
                return true;
    return false;
}

VLink* VIO::VgetOutputLinkToPoint(const VIO* destination) const
{
    if (direction == input)
        return nullptr;
    for (auto* link : outputLinks)
    {
        auto* component = link->VgetDestinationComponent();
        if (component != nullptr && component->VgetInputPoint(link->VgetDestinationIndex()) == destination)
            return link;
    }
    return nullptr;
}

bool VIO::VreConnectIOLinks()
{
    if (direction == input)
        return true;
    bool result = true;
    for (const auto* list : { &outputLinks, &inOutSourceLinks })
    {
        for (int index = 0; index < list->size(); ++index)
        {
            if (! list->getUnchecked(index)->VreConnectLinks())
            {
                VDEBUG_LOG(error, vlistDiagnostic("VIO::VreConnectIOLinks: Error reconnecting output link number:",
                                  index));
                result = false;
            }
        }
    }
    return result;
}

bool VIO::VreConnectIOLinksFromPastedObjects(const VIO* copied, const juce::Array<uint16_t>& copiedIDs,
                                             const juce::Array<uint16_t>& newIDs, int32_t dx, int32_t dy)
{
    auto* block = vgetOwnerAsComponent();
    if (copied == nullptr || block == nullptr)
        return false;
    if (direction == input)
    {
        vupdateConnected();
        return true;
    }

    bool result = true;
    const auto recreate = [&](const juce::OwnedArray<VLink>& links, bool inOutLink) {
        for (int index = 0; index < links.size(); ++index)
        {
            const auto* link = links.getUnchecked(index);
            const int position = copiedIDs.indexOf(link->VgetDestinationID());
            if (position < 0)
                continue; // ends at a block outside the paste: dropped
            const uint16_t newDestination = position < newIDs.size() ? newIDs[position] : uint16_t { 0 };
            auto* copy = inOutLink ? VcreateNewInputAndOutputSourceLinkWithExistingPosition(
                                     block->VgetCompID(), link->VgetSourceIndex(), newDestination,
                                     link->VgetDestinationIndex(), link, dx, dy)
                               : VcreateNewOutputLinkWithExistingPosition(block->VgetCompID(), link->VgetSourceIndex(),
                                                                          newDestination, link->VgetDestinationIndex(),
                                                                          link, dx, dy);
            if (copy == nullptr || ! copy->VreConnectLinks())
            {
                VDEBUG_LOG(error, vlistDiagnostic(
                    "VIO::VreConnectIOLinksFromPastedObjects: Error reconnecting output link number:", index));
                result = false;
            }
        }
    };
    recreate(copied->outputLinks, false);
    recreate(copied->inOutSourceLinks, true);
    vupdateConnected();
    return result;
}

bool VIO::VremoveDuplicateOutputLinks()
{
    juce::Array<VLink*> marked;
    for (int first = 0; first < outputLinks.size(); ++first)
    {
        auto* kept = outputLinks.getUnchecked(first);
        if (marked.contains(kept))
            continue;
        for (int later = first + 1; later < outputLinks.size(); ++later)
        {
            auto* candidate = outputLinks.getUnchecked(later);
            if (! marked.contains(candidate) && candidate->VhasSameEnds(kept))
                marked.add(candidate);
        }
    }
    for (auto* duplicate : marked)
    {
        outputLinks.removeObject(duplicate, true);
        VDEBUG_LOG(error, "VIO::VremoveDuplicateOutputLinks: Detected duplicate links! Removing duplicates");
    }
    vupdateConnected();
    return marked.isEmpty();
}

VLink* VIO::VfindOutputLink(uint16_t destinationID, int32_t destinationIndex) const
{
    if (direction != output)
        return nullptr;
    for (auto* link : outputLinks)
        if (link->VgetDestinationID() == destinationID && link->VgetDestinationIndex() == destinationIndex)
            return link;
    return nullptr;
}

VLink* VIO::VfindInOutSourceLink(uint16_t destinationID, int32_t destinationIndex) const
{
    if (direction != inOut)
        return nullptr;
    for (auto* link : inOutSourceLinks)
        if (link->VgetDestinationID() == destinationID && link->VgetDestinationIndex() == destinationIndex)
            return link;
    return nullptr;
}

void VIO::VsetIndex(int32_t index)
{
    if (index == number)
        return;
    number = index;
    if (inputLink != nullptr)
        inputLink->VsetDestinationIndex(index);
    for (auto* link : inOutDestinationLinks)
        link->VsetDestinationIndex(index);
    for (auto* link : inOutSourceLinks)
        link->VsetSourceIndex(index);
    for (auto* link : outputLinks)
        link->VsetSourceIndex(index);
}

bool VIO::VpropagateAlongLinks(VConnectivityComponent* origin, int32_t value, int32_t stamp)
{
    if (direction == output)
    {
        for (auto* link : outputLinks)
            if (auto* destination = link->VgetDestinationComponent())
                if (! destination->VcheckFeedbackLoop(origin, value, stamp))
                    return false;
        return true;
    }
    if (auto* block = VgetOwnerComponent())
        return block->VcheckFeedbackLoop(origin, value, stamp);
    return true;
}

// --- listeners, accessors -------------------------------------------------------------------------------------

void VIO::VaddIOListener(VIOListener* listener)
{
    if (listener != nullptr)
        ioListeners.add(listener);
}

void VIO::VremoveIOListener(VIOListener* listener)
{
    if (listener != nullptr)
        ioListeners.remove(listener);
}

uint16_t VIO::VgetComponentCompID() const
{
    auto* block = vgetOwnerAsComponent();
    return block != nullptr ? block->VgetCompID() : uint16_t { 0 };
}

VConnectivityComponent* VIO::VgetOwnerComponent() const
{
    return dynamic_cast<VConnectivityComponent*>(VgetOwner());
}

VComponent* VIO::vgetOwnerAsComponent() const
{
    return dynamic_cast<VComponent*>(VgetOwner());
}

int32_t VIO::VcompareByCompID(const VBaseObject* other) const noexcept
{
    if (other == nullptr || VgetCompID() == other->VgetCompID())
        return 0;
    return VgetCompID() < other->VgetCompID() ? -1 : 1;
}
