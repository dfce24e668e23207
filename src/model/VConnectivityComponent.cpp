#include "model/VConnectivityComponent.h"

#include "core/log/VDebugLog.h"
#include "core/util/VXmlAttributes.h"
#include "model/VBaseContainer.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VIO.h"
#include "model/VSystemNetworkAudioIO.h"

#include <limits>
#include <map>

namespace
{
constexpr const char* volderInputTag = "IN";
constexpr const char* volderOutputTag = "OUT";

/** Whether the element holds points of the older form (IN or OUT children, letter case ignored as the tag
    lookup of the XML tree does). One walk over the children; a tag is compared only when its first letter fits. */
bool vholdsOlderFormPoints(const juce::XmlElement& element)
{
    for (auto* child : element.getChildIterator())
    {
        const auto& tag = child->getTagName();
        const auto first = juce::CharacterFunctions::toUpperCase(*tag.getCharPointer());
        if ((first == 'I' && tag.equalsIgnoreCase(volderInputTag)) || (first == 'O' && tag.equalsIgnoreCase(volderOutputTag)))
            return true;
    }
    return false;
}

juce::String vindexDiagnostic(const char* text, int32_t index)
{
    return juce::String(text) + juce::String(index);
}

// The three element-name tables of a block class as pooled names, made once per thread for each set of tables
// (they are static data): a child's tag is then matched by address.
struct VPooledPointNames
{
    std::vector<juce::Identifier> inputs;
    std::vector<juce::Identifier> inOuts;
    std::vector<juce::Identifier> outputs;
};

const VPooledPointNames& vpooledPointNames(const char* const* inputs, const char* const* inOuts,
                                           const char* const* outputs, int32_t count)
{
    thread_local std::map<const char* const*, VPooledPointNames> cache;
    auto& names = cache[inputs];
    if (names.inputs.size() != static_cast<size_t>(count))
    {
        names = {};
        for (int32_t entry = 0; entry < count; ++entry)
        {
            names.inputs.emplace_back(inputs[entry]);
            names.inOuts.emplace_back(inOuts[entry]);
            names.outputs.emplace_back(outputs[entry]);
        }
    }
    return names;
}

template <typename Visit>
void vforEachBlock(const VBaseContainer& container, Visit&& visit)
{
    int32_t index = 0;
    while (auto* child = container.VgetNextChild(index))
        if (auto* block = dynamic_cast<VConnectivityComponent*>(child))
            visit(*block);
}
} // namespace

VConnectivityComponent::VConnectivityComponent() = default;

VConnectivityComponent::~VConnectivityComponent()
{
    inputPoints.clear();
    outputPoints.clear();
}

// --- object operations --------------------------------------------------------------------------------------------

void VConnectivityComponent::VobjectInitialize()
{
    inputPoints.clear();
    outputPoints.clear();
    inputNames = nullptr;
    inOutNames = nullptr;
    outputNames = nullptr;
    nameCount = 0;
    VNamedComponent::VobjectInitialize();
}

namespace
{
constexpr int32_t vsystemNameCount = 7;
constexpr const char* vsystemInputNames[vsystemNameCount] = { "SA_IN", "SL_IN", "SC_IN", "NA_IN",
                                                             "NL_IN", "NC_IN", "SE_IN" };
constexpr const char* vsystemOutputNames[vsystemNameCount] = { "SA_OUT", "SL_OUT", "SC_OUT", "NA_OUT",
                                                              "NL_OUT", "NC_OUT", "SE_OUT" };
constexpr const char* vsystemInOutNames[vsystemNameCount] = { "SA_INOUT", "SL_INOUT", "SC_INOUT", "NA_INOUT",
                                                             "NL_INOUT", "NC_INOUT", "SE_INOUT" };
} // namespace

void VConnectivityComponent::VuseSystemPointElementNames() noexcept
{
    VsetPointElementNames(vsystemInputNames, vsystemInOutNames, vsystemOutputNames, vsystemNameCount);
}

void VConnectivityComponent::VsetPointElementNames(const char* const* inputs, const char* const* inOuts,
                                                   const char* const* outputs, int32_t count) noexcept
{
    inputNames = inputs;
    inOutNames = inOuts;
    outputNames = outputs;
    nameCount = count;
}

void VConnectivityComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    VNamedComponent::VobjectClone(target, deep);

    auto* block = dynamic_cast<VConnectivityComponent*>(target);
    if (block == nullptr || block == this)
        return;

    block->VsetPointElementNames(inputNames, inOutNames, outputNames, nameCount);
    VclonePointsInto(*block, deep);
}

void VConnectivityComponent::VcloneEachPointInto(VConnectivityComponent& target, bool deep) const
{
    const auto cloneInto = [deep](const PointArray& points, PointArray& targetPoints) {
        const size_t count = std::min(points.size(), targetPoints.size());
        for (size_t index = 0; index < count; ++index)
            if (points[index] != nullptr && targetPoints[index] != nullptr)
                points[index]->VobjectClone(targetPoints[index].get(), deep);
    };
    cloneInto(inputPoints, target.inputPoints);
    cloneInto(outputPoints, target.outputPoints);
}

void VConnectivityComponent::VclonePointsInto(VConnectivityComponent& target, bool deep) const
{
    // Every new point first, so that a point the factory cannot make changes nothing.
    const auto fits = [](const VIO* existing, const VIO& wanted) {
        return existing != nullptr && existing->VgetDefinitionID() == wanted.VgetDefinitionID()
               && existing->VgetDirection() == wanted.VgetDirection();
    };
    const auto createNew = [&](const PointArray& points, const PointArray& targetPoints,
                               std::vector<std::unique_ptr<VIO>>& created) {
        created.resize(points.size());
        for (size_t index = 0; index < points.size(); ++index)
        {
            const auto* wanted = points[index].get();
            if (wanted == nullptr || fits(index < targetPoints.size() ? targetPoints[index].get() : nullptr, *wanted))
                continue;
            created[index] = vcreateObjectAs<VIO>(wanted->VgetDefinitionID(), &target);
            if (created[index] == nullptr)
            {
                VDEBUG_LOG(error, "VConnectivityComponent::VobjectClone: Cannot create point of type :"
                                     + juce::String(wanted->VgetDefinitionID()));
                return false;
            }
            created[index]->VsetDirection(wanted->VgetDirection());
        }
        return true;
    };
    std::vector<std::unique_ptr<VIO>> newInputs;
    std::vector<std::unique_ptr<VIO>> newOutputs;
    if (! createNew(inputPoints, target.inputPoints, newInputs)
        || ! createNew(outputPoints, target.outputPoints, newOutputs))
        return;

    const auto settle = [](const PointArray& points, PointArray& targetPoints,
                           std::vector<std::unique_ptr<VIO>>& created) {
        // Detached while every point still stands at its place, so that each link finds both its ends.
        for (size_t index = 0; index < targetPoints.size(); ++index)
            if (targetPoints[index] != nullptr
                && (index >= points.size() || points[index] == nullptr || created[index] != nullptr))
                targetPoints[index]->VdetachBeforeRemoval();
        for (size_t index = 0; index < points.size(); ++index)
        {
            if (index >= targetPoints.size())
                targetPoints.push_back(std::move(created[index]));
            else if (points[index] == nullptr || created[index] != nullptr)
            {
                VdiscardPoint(std::move(targetPoints[index]));
                targetPoints[index] = std::move(created[index]);
            }
        }
        while (targetPoints.size() > points.size())
        {
            VdiscardPoint(std::move(targetPoints.back()));
            targetPoints.pop_back();
        }
    };
    settle(inputPoints, target.inputPoints, newInputs);
    settle(outputPoints, target.outputPoints, newOutputs);

    VcloneEachPointInto(target, deep);
    target.VrenumberDanteIndexes();
}

bool VConnectivityComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    // NUM_IN_IO and NUM_OUT_IO are not kept apart from the arrays: the points read (or built) are the count.
    return VNamedComponent::VloadXMLAttribute(element);
}

bool VConnectivityComponent::VloadXML(const juce::XmlElement* element)
{
    if (! VNamedComponent::VloadXML(element))
        return false;

    const bool olderForm = vholdsOlderFormPoints(*element);
    if (! (olderForm ? vloadOlderForm(*element) : vloadCurrentForm(*element)))
        return false;

    // Removed before any reconnection, so that a duplicate is never attached anywhere.
    for (auto& point : outputPoints)
        point->VremoveDuplicateOutputLinks();
    VrenumberDanteIndexes();
    return true;
}

bool VConnectivityComponent::vloadOlderForm(const juce::XmlElement& element)
{
    // The points come from the definition; the file's elements only fill them.
    VreConstructIOPointsFromDefinition();

    const auto readInto = [&element](const char* tag, const PointArray& points, const char* loadError,
                                     const char* countError) {
        int32_t position = 0;
        for (auto* child : element.getChildWithTagNameIterator(tag))
        {
            auto* point = position < static_cast<int32_t>(points.size()) ? points[static_cast<size_t>(position)].get()
                                                                          : nullptr;
            if (point == nullptr || ! point->VloadXML(child))
            {
                VDEBUG_LOG(error, vindexDiagnostic(loadError, position));
                return false;
            }
            point->VsetIndex(position);
            ++position;
        }
        if (position != static_cast<int32_t>(points.size()))
        {
            VDEBUG_LOG(error, juce::String(countError) + juce::String(static_cast<int32_t>(points.size())) + " vs "
                              + juce::String(position));
            return false;
        }
        return true;
    };

    return readInto(volderInputTag, inputPoints, "VConnectivityComponent::VloadXML: Error loading OLD Input point #",
                    "VConnectivityComponent::VloadXML: Number of IO IN points not match with definition ")
           && readInto(volderOutputTag, outputPoints,
                       "VConnectivityComponent::VloadXML: Error loading OLD Output point #",
                       "VConnectivityComponent::VloadXML: Number of IO OUT points not match with definition ");
}

bool VConnectivityComponent::vloadCurrentForm(const juce::XmlElement& element)
{
    for (auto& point : inputPoints)
        VdiscardPoint(std::move(point));
    for (auto& point : outputPoints)
        VdiscardPoint(std::move(point));
    inputPoints.clear();
    outputPoints.clear();

    const VPooledPointNames* names = nameCount > 0 ? &vpooledPointNames(inputNames, inOutNames, outputNames, nameCount)
                                                   : nullptr;
    for (auto* child : element.getChildIterator())
    {
        // Tags are pooled, like the names: compared by address.
        const auto tag = child->getTagName().getCharPointer();
        PointArray* target = nullptr;
        for (int32_t entry = 0; entry < nameCount && target == nullptr; ++entry)
        {
            const auto index = static_cast<size_t>(entry);
            if (tag == names->inputs[index].getCharPointer() || tag == names->inOuts[index].getCharPointer())
                target = &inputPoints;
            else if (tag == names->outputs[index].getCharPointer())
                target = &outputPoints;
        }
        if (target == nullptr)
            continue; // not a point: the derived classes read their own children

        const int32_t typeID = VBaseObject::VreadDefinitionID(child);
        if (typeID == vnoDefinitionID)
            continue;

        // A block has at most 128 points per direction: a file that holds more is refused as a whole, not
        // half read.
        if (target->size() >= static_cast<size_t>(vmaxPointsPerDirection))
        {
            VDEBUG_LOG(error, juce::String("VConnectivityComponent::VloadXML: More than ")
                              + juce::String(vmaxPointsPerDirection)
                              + (target == &inputPoints ? " input points. Component refused: "
                                                        : " output points. Component refused: ")
                              + VgetName());
            return false;
        }

        auto point = vcreateObjectAs<VIO>(typeID, this);
        if (point == nullptr)
        {
            VDEBUG_LOG(error, "VConnectivityComponent::VloadXML: Cannot create point of type :"
                              + juce::String(typeID));
            return false;
        }
        if (! point->VloadXML(child))
            return false;
        target->push_back(std::move(point));
    }
    return true;
}

bool VConnectivityComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VNamedComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (VgetNumInIO() != 0 && ! vwriteAttribute(stream, "NUM_IN_IO", VgetNumInIO()))
        return false;
    if (VgetNumOutIO() != 0 && ! vwriteAttribute(stream, "NUM_OUT_IO", VgetNumOutIO()))
        return false;
    return true;
}

bool VConnectivityComponent::VwriteXML(juce::OutputStream& stream, bool full, int32_t a, int32_t b) const
{
    if (! VNamedComponent::VwriteXML(stream, full, a, b))
        return false;
    for (const auto* points : { &inputPoints, &outputPoints })
        for (const auto& point : *points)
            if (point != nullptr && ! point->VwriteXML(stream, full, a, b))
                return false;
    return true;
}

// --- drawing and bill of materials --------------------------------------------------------------------------------

bool VConnectivityComponent::VwriteDXFEntities(VDXFDrawing& drawing, juce::Point<int> origin,
                                               juce::Point<int> extent, int32_t* handle) const
{
    return VNamedComponent::VwriteDXFEntities(drawing, origin, extent, handle);
}

bool VConnectivityComponent::VwriteDXF(VDXFDrawing& drawing, juce::Point<int> origin, juce::Point<int> extent,
                                       int32_t* handle) const
{
    if (! VNamedComponent::VwriteDXF(drawing, origin, extent, handle))
        return false;

    const juce::Point<int> blockSize(VgetWidth(), VgetHeight());
    const auto drawPins = [&](const PointArray& points, juce::Point<int> anchor) {
        for (const auto& point : points)
        {
            if (point != nullptr && ! point->VwriteDXF(drawing, anchor, blockSize, handle))
                return false;
            anchor.y -= 10;
        }
        return true;
    };
    const int top = origin.y - VgetY() - 37;
    return drawPins(inputPoints, { origin.x + VgetX() + 2, top })
           && drawPins(outputPoints, { origin.x + VgetX() + VgetWidth() - 15, top });
}

void VConnectivityComponent::VfillBOMList(VBOMData* record, bool include, bool& added, VBOMList& list, bool primary,
                                          int32_t& itemCounter, int32_t& cableCounter)
{
    if (record == nullptr)
        return;
    VNamedComponent::VfillBOMList(record, include, added, list, primary, itemCounter, cableCounter);

    // The first connected input writes into the block's own record, every further one adds a record.
    bool connectionListed = false;
    for (auto& point : inputPoints)
    {
        if (point == nullptr)
            continue;
        if (! connectionListed)
            point->VfillBOMList(record, false, connectionListed, list, false, itemCounter, cableCounter);
        else
            point->VfillBOMList(nullptr, true, connectionListed, list, false, itemCounter, cableCounter);
    }
    if (! connectionListed)
        record->inputConnections = VBOMData::noConnections;
}

// --- lifetime -----------------------------------------------------------------------------------------------------

bool VConnectivityComponent::VsetModifiedRecursive(bool value)
{
    bool changed = VNamedComponent::VsetModifiedRecursive(value);
    for (const auto* points : { &inputPoints, &outputPoints })
        for (const auto& point : *points)
            if (point != nullptr)
                changed = point->VsetModifiedRecursive(value) || changed;
    return changed;
}

void VConnectivityComponent::VsetContainingComponent(VComponent* container)
{
    VNamedComponent::VsetContainingComponent(container);
    for (const auto* points : { &inputPoints, &outputPoints })
        for (const auto& point : *points)
            if (point != nullptr)
                point->VsetContainingComponent(container);
}

void VConnectivityComponent::VdetachBeforeRemoval()
{
    for (const auto* points : { &inputPoints, &outputPoints })
        for (const auto& point : *points)
            if (point != nullptr)
                point->VdetachBeforeRemoval();
}

void VConnectivityComponent::VcompIDReassigned(uint16_t previousCompID)
{
    for (const auto* points : { &inputPoints, &outputPoints })
        for (const auto& point : *points)
            if (point != nullptr)
                for (const auto* links : { &point->VgetOutputLinks(), &point->VgetInOutSourceLinks() })
                    for (auto* link : *links)
                        if (link->VgetSourceID() == previousCompID)
                            link->VsetSourceID(VgetCompID());
}

void VConnectivityComponent::VdiscardPoint(std::unique_ptr<VIO> point)
{
    if (point != nullptr)
        point->VdetachBeforeRemoval();
}

void VConnectivityComponent::VrenumberDanteIndexes()
{
    for (const auto* points : { &inputPoints, &outputPoints })
    {
        int32_t danteIndex = 0;
        for (const auto& point : *points)
        {
            if (point == nullptr)
                break;
            if (auto* networkAudio = dynamic_cast<VSystemNetworkAudioIO*>(point.get()))
                networkAudio->VsetDanteIndex(danteIndex++);
        }
    }
}

bool VConnectivityComponent::VreConstructIOPointsFromDefinition()
{
    return false;
}

bool VConnectivityComponent::VcheckFeedbackLoop(VConnectivityComponent* origin, int32_t value, int32_t stamp)
{
    juce::ignoreUnused(origin, value, stamp);
    return true;
}

int32_t VConnectivityComponent::VnextFeedbackLoopStamp() noexcept
{
    static int32_t lastStamp = 0;
    lastStamp = lastStamp == std::numeric_limits<int32_t>::max() ? 1 : lastStamp + 1;
    return lastStamp;
}

// --- label changes ------------------------------------------------------------------------------------------------

bool VConnectivityComponent::vmatchesSource(const VIO& point, const VIO& source) const
{
    return point.VgetPointType() == source.VgetPointType() && point.VgetGroupType() == source.VgetGroupType()
           && point.VgetGroupIndex() == source.VgetGroupIndex() && point.VgetIndex() == source.VgetIndex();
}

bool VConnectivityComponent::VvalidateLabelChange(bool propagate, VIO* source, const juce::String& text,
                                                  juce::String& errorText)
{
    if (! propagate || source == nullptr)
        return true;
    for (auto& point : outputPoints)
        if (point != nullptr && vmatchesSource(*point, *source))
            if (! point->VvalidateLabelChange(propagate, nullptr, text, errorText))
                return false;
    return true;
}

bool VConnectivityComponent::VapplyLabelChange(bool propagate, VIO* source, int32_t value, const juce::String& text)
{
    if (! propagate || source == nullptr)
        return true;
    for (auto& point : outputPoints)
        if (point != nullptr && vmatchesSource(*point, *source))
            if (! point->VapplyLabelChange(propagate, point.get(), value, text))
                return false;
    return true;
}

bool VConnectivityComponent::VnotifyLabelChange(bool propagate, VIO* source, const juce::String& text)
{
    if (auto* parent = dynamic_cast<VComponent*>(VgetOwner()))
        if (! parent->VnotifyLabelChange(propagate, source, text))
            return false;
    if (! propagate || source == nullptr)
        return true;
    for (auto& point : outputPoints)
        if (point != nullptr && vmatchesSource(*point, *source))
            if (! point->VnotifyLabelChange(propagate, nullptr, text))
                return false;
    return true;
}

// --- connecting at a point ----------------------------------------------------------------------------------------

VIO* VConnectivityComponent::VgetInputPoint(int32_t index) const
{
    if (index < 0 || index >= VgetNumInIO())
        return nullptr;
    return inputPoints[static_cast<size_t>(index)].get();
}

VIO* VConnectivityComponent::VgetOutputPoint(int32_t index) const
{
    if (index < 0 || index >= VgetNumOutIO())
        return nullptr;
    return outputPoints[static_cast<size_t>(index)].get();
}

bool VConnectivityComponent::VconnectInputPoint(int32_t index, VLink* link)
{
    if (auto* point = VgetInputPoint(index))
        return point->VaddInputLink(link);
    VDEBUG_LOG(error, vindexDiagnostic("VConnectivityComponent::VconnectInputPoint: Error conencting Input Point "
                      "index:",
                      index)
                      + " Available Points:" + juce::String(VgetNumInIO()));
    return false;
}

bool VConnectivityComponent::VconnectInOutDestPoint(int32_t index, VLink* link)
{
    auto* point = VgetInputPoint(index);
    if (point != nullptr && point->VgetDirection() == VIO::inOut)
        return point->VaddInOutDestLink(link);
    VDEBUG_LOG(error,
        vindexDiagnostic("VConnectivityComponent::VconnectInOutDestPoint: Error conencting Output Point index:", index));
    return false;
}

bool VConnectivityComponent::VdisconnectInputPoint(int32_t index, VLink* link)
{
    auto* point = VgetInputPoint(index);
    if (point != nullptr && point->VremoveInputLink(link))
        return true;
    VDEBUG_LOG(error, vindexDiagnostic(
        "VConnectivityComponent::VdisconnectInputPoint: Error disconnecting Input Point index:", index));
    return false;
}

bool VConnectivityComponent::VdisconnectOutputPoint(int32_t index, VLink* link)
{
    auto* point = VgetOutputPoint(index);
    if (point != nullptr && point->VremoveOutputLink(link))
        return true;
    VDEBUG_LOG(error, vindexDiagnostic(
        "VConnectivityComponent::VdisconnectOutputPoint: Error disconnecting Output Point index:", index));
    return false;
}

bool VConnectivityComponent::VdisconnectInOutSourcePoint(int32_t index, VLink* link)
{
    auto* point = VgetInputPoint(index);
    if (point != nullptr && point->VgetDirection() == VIO::inOut && point->VremoveInOutSourceLink(link))
        return true;
    VDEBUG_LOG(error, vindexDiagnostic(
        "VConnectivityComponent::VdisconnectInOutSourcePoint: Error disconnecting InOut Source Point index:", index));
    return false;
}

bool VConnectivityComponent::VdisconnectInOutDestPoint(int32_t index, VLink* link)
{
    auto* point = VgetInputPoint(index);
    if (point != nullptr && point->VgetDirection() == VIO::inOut && point->VremoveInOutDestLink(link))
        return true;
    VDEBUG_LOG(error, vindexDiagnostic(
        "VConnectivityComponent::VdisconnectInOutDestPoint: Error disconnecting InOut Dest Point index:", index));
    return false;
}

bool VConnectivityComponent::VreConnectComponentLinks()
{
    bool result = true;
    const auto reconnect = [&result](const PointArray& points, const char* text) {
        for (size_t index = 0; index < points.size(); ++index)
        {
            if (points[index] != nullptr && ! points[index]->VreConnectIOLinks())
            {
                VDEBUG_LOG(error, vindexDiagnostic(text, static_cast<int32_t>(index)));
                result = false;
            }
        }
    };
    reconnect(outputPoints, "VConnectivityComponent::VreConnectComponentLinks: Error conencting Output Point index:");
    reconnect(inputPoints, "VConnectivityComponent::VreConnectComponentLinks: Error conencting Input Point index:");
    return result;
}

bool VConnectivityComponent::VreConnectComponentLinksFromPastedObjects(const VConnectivityComponent* copied,
                                                                       const juce::Array<uint16_t>& copiedIDs,
                                                                       const juce::Array<uint16_t>& newIDs,
                                                                       int32_t dx, int32_t dy)
{
    if (copied == nullptr)
        return false;

    bool result = true;
    const auto recreate = [&](const PointArray& copiedPoints, const PointArray& pastedPoints, const char* text) {
        const size_t count = std::min(copiedPoints.size(), pastedPoints.size());
        for (size_t index = 0; index < count; ++index)
        {
            const auto* from = copiedPoints[index].get();
            auto* to = pastedPoints[index].get();
            if (from == nullptr || to == nullptr || ! from->VisConnected())
                continue;
            if (! to->VreConnectIOLinksFromPastedObjects(from, copiedIDs, newIDs, dx, dy))
            {
                VDEBUG_LOG(error, vindexDiagnostic(text, static_cast<int32_t>(index)));
                result = false;
            }
        }
    };
    recreate(copied->outputPoints, outputPoints,
             "VConnectivityComponent::VreConnectComponentLinksFromPastedObjects: Error conencting Output Point index:");
    recreate(copied->inputPoints, inputPoints,
             "VConnectivityComponent::VreConnectComponentLinksFromPastedObjects: Error conencting Input Point index:");
    return result;
}

void VConnectivityComponent::VgetInputLabels(juce::Array<const juce::String*>& labels) const
{
    for (const auto& point : inputPoints)
        labels.add(point != nullptr ? &point->VgetLabel() : nullptr);
}

void VConnectivityComponent::VgetOutputLabels(juce::Array<const juce::String*>& labels) const
{
    for (const auto& point : outputPoints)
        labels.add(point != nullptr ? &point->VgetLabel() : nullptr);
}

VLink* VConnectivityComponent::VfindOutputLink(uint16_t blockID, int32_t index, uint16_t destinationID,
                                               int32_t destinationIndex) const
{
    if (blockID != VgetCompID())
        return nullptr;
    auto* point = VgetOutputPoint(index);
    return point != nullptr ? point->VfindOutputLink(destinationID, destinationIndex) : nullptr;
}

VLink* VConnectivityComponent::VfindInOutSourceLink(uint16_t blockID, int32_t index, uint16_t destinationID,
                                                    int32_t destinationIndex) const
{
    if (blockID != VgetCompID())
        return nullptr;
    auto* point = VgetInputPoint(index);
    return point != nullptr ? point->VfindInOutSourceLink(destinationID, destinationIndex) : nullptr;
}

// --- what containers do with the links of their blocks ----------------------------------------------------------

bool VConnectivityComponent::VreConnectContainerLinks(const VBaseContainer& container)
{
    bool result = true;
    vforEachBlock(container, [&result](VConnectivityComponent& block) {
        if (! block.VreConnectComponentLinks())
        {
            VDEBUG_LOG(error, "VBaseContainer::VreConnectChildComponentLinks: Error connecting component ID:"
                              + juce::String(block.VgetCompID()) + " Component Name:" + block.VgetName());
            result = false;
        }
    });
    return result;
}

void VConnectivityComponent::VupdateContainerReferences(VBaseContainer& container)
{
    auto* component = dynamic_cast<VComponent*>(&container);
    if (component == nullptr)
    {
        VDEBUG_LOG(error, "VBaseContainer::VupdateChildParentContainer: Invalid parent container object!");
        return;
    }
    vforEachBlock(container, [component](VConnectivityComponent& block) { block.VsetContainingComponent(component); });
}

VLink* VConnectivityComponent::VfindContainerOutputLink(const VBaseContainer& container, const VLink::Ends& ends)
{
    VLink* found = nullptr;
    vforEachBlock(container, [&](VConnectivityComponent& block) {
        if (found == nullptr)
            found = block.VfindOutputLink(ends.sourceID, ends.sourceIndex, ends.destinationID, ends.destinationIndex);
    });
    return found;
}

VLink* VConnectivityComponent::VfindContainerInOutSourceLink(const VBaseContainer& container, const VLink::Ends& ends)
{
    VLink* found = nullptr;
    vforEachBlock(container, [&](VConnectivityComponent& block) {
        if (found == nullptr)
            found = block.VfindInOutSourceLink(ends.sourceID, ends.sourceIndex, ends.destinationID,
                                               ends.destinationIndex);
    });
    return found;
}
