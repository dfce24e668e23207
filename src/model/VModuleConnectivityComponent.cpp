#include "model/VModuleConnectivityComponent.h"
#include "model/VAttributeReader.h"

#include "core/definitions/VConnectivityObjectDefinition.h"
#include "core/log/VDebugLog.h"
#include "core/object/VObjectTypeIDs.h"
#include "core/util/VXmlAttributes.h"
#include "model/VConnectivityPropertyIDs.h"
#include "model/VIO.h"
#include "model/VPropertySet.h"

#include <vector>

namespace
{
const juce::Identifier vattributeNumIn { "NUM_IN" };
const juce::Identifier vattributeNumOut { "NUM_OUT" };
// One point of a rebuild's plan.
struct VPlannedPoint
{
    int32_t pointType = 0;
    int32_t direction = VIO::input;
    int32_t group = 0;
    int32_t repetition = 0;
    juce::String baseLabel;
};
} // namespace

VModuleConnectivityComponent::VModuleConnectivityComponent() = default;
VModuleConnectivityComponent::~VModuleConnectivityComponent() = default;

const VConnectivityObjectDefinition* VModuleConnectivityComponent::vgetConnectivityDefinition() const
{
    return dynamic_cast<const VConnectivityObjectDefinition*>(VgetObjectDefinition());
}

void VModuleConnectivityComponent::VobjectInitialize()
{
    VConnectivityComponent::VobjectInitialize();
    numIn = 0;
    numOut = 0;
    if (const auto* definition = vgetConnectivityDefinition())
    {
        const auto& inputs = definition->VgetInputCountChoices();
        const auto& outputs = definition->VgetOutputCountChoices();
        numIn = inputs.isEmpty() ? 0 : inputs.getFirst();
        numOut = outputs.isEmpty() ? 0 : outputs.getFirst();
    }
}

void VModuleConnectivityComponent::VobjectClone(VBaseObject* target, bool deep) const
{
    if (auto* module = dynamic_cast<VModuleConnectivityComponent*>(target))
    {
        module->numIn = numIn;
        module->numOut = numOut;
    }
    VConnectivityComponent::VobjectClone(target, deep);
}

bool VModuleConnectivityComponent::VloadXMLAttribute(const juce::XmlElement* element)
{
    if (element == nullptr)
        return false;
    const VAttributeReader attributes(*element);
    if (! VConnectivityComponent::VloadXMLAttribute(element))
        return false;
    numIn = attributes.VreadInt(vattributeNumIn, 0);
    numOut = attributes.VreadInt(vattributeNumOut, 0);
    return true;
}

bool VModuleConnectivityComponent::VwriteXMLAttribute(juce::OutputStream& stream, int32_t a, int32_t b) const
{
    if (! VConnectivityComponent::VwriteXMLAttribute(stream, a, b))
        return false;
    if (numIn != 0 && ! vwriteAttribute(stream, "NUM_IN", numIn))
        return false;
    if (numOut != 0 && ! vwriteAttribute(stream, "NUM_OUT", numOut))
        return false;
    return true;
}

bool VModuleConnectivityComponent::VfillPropertySet(VPropertySet* set, bool editingAllowed,
                                                    bool displayEditable) const
{
    if (! VNamedComponent::VfillPropertySet(set, editingAllowed, displayEditable))
        return false;
    if (set == nullptr)
        return true;

    const bool readOnly = ! (editingAllowed && displayEditable && ! VisNonEditable());
    if (const auto* definition = vgetConnectivityDefinition())
    {
        set->VmergeChoices(vpropertyInputChannels, definition->VgetInputCountTexts(),
                           definition->VgetInputCountChoices());
        set->VmergeChoices(vpropertyOutputChannels, definition->VgetOutputCountTexts(),
                           definition->VgetOutputCountChoices());
    }
    set->VaddValue(vpropertyInputChannels, readOnly, numIn);
    set->VaddValue(vpropertyOutputChannels, readOnly, numOut);
    return true;
}

bool VModuleConnectivityComponent::VisChannelCountAllowed(bool inputs, int32_t count) const
{
    const auto* definition = vgetConnectivityDefinition();
    if (definition == nullptr)
        return false;
    return (inputs ? definition->VgetInputCountChoices() : definition->VgetOutputCountChoices()).contains(count);
}

bool VModuleConnectivityComponent::VsetPropertyValue(int32_t propertyID, const juce::var& value)
{
    if (VNamedComponent::VsetPropertyValue(propertyID, value))
        return true;
    if (propertyID != vpropertyInputChannels && propertyID != vpropertyOutputChannels)
        return false;

    const bool inputs = propertyID == vpropertyInputChannels;
    const auto count = static_cast<int32_t>(static_cast<int>(value));
    if (! VisChannelCountAllowed(inputs, count))
    {
        VDEBUG_LOG(error, "VModuleConnectivityComponent::VsetPropertyValue: channel count not offered by the "
                          "definition :"
                          + juce::String(count));
        return false;
    }

    auto& stored = inputs ? numIn : numOut;
    const int32_t previous = stored;
    stored = count;
    // The subclass's rebuild, so that a DSP module also regenerates its parameter values.
    if (! VreConstructIOPointsFromDefinition())
    {
        stored = previous;
        return false;
    }
    VsetModified(true);
    return true;
}

bool VModuleConnectivityComponent::VreConstructIOPointsFromDefinition()
{
    const auto* definition = vgetConnectivityDefinition();
    if (definition == nullptr)
        return false;

    // The plan first: what every position of both arrays should hold.
    std::vector<VPlannedPoint> plannedInputs;
    std::vector<VPlannedPoint> plannedOutputs;
    constexpr int32_t directionsInOrder[] = { VIO::input, VIO::inOut, VIO::output };
    for (int32_t group = 0; group < VConnectivityObjectDefinition::groupCount; ++group)
    {
        const int32_t repetitions = group == 1 ? numIn : group == 2 ? numOut : 1;
        if (repetitions <= 0 || ! definition->VisIOGroupUsed(group))
            continue;
        for (int32_t repetition = 0; repetition < repetitions; ++repetition)
        {
            for (int32_t type = 0; type < vioPointTypeCount; ++type)
            {
                if (! definition->VisIOTypeUsed(type))
                    continue;
                for (const int32_t direction : directionsInOrder)
                {
                    auto& plan = direction == VIO::output ? plannedOutputs : plannedInputs;
                    const int32_t count = definition->VgetIOCount(group, type, direction);
                    for (int32_t index = 0; index < count; ++index)
                    {
                        auto baseLabel = definition->VgetIOLabel(group, type, direction, static_cast<uint16_t>(index));
                        if (repetitions > 1)
                            baseLabel << " " << juce::String(repetition + 1);
                        plan.push_back({ type, direction, group, repetition, baseLabel });
                        if (plan.size() > static_cast<size_t>(vmaxPointsPerDirection))
                        {
                            VDEBUG_LOG(error, "VModuleConnectivityComponent::VreConstructIOPointsFromDefinition: "
                                              "more than 128 points in one direction. Rebuild refused for :"
                                              + VgetName());
                            return false;
                        }
                    }
                }
            }
        }
    }

    // Then every new point object, so that a point the factory cannot make changes nothing.
    const auto keeps = [](const VIO* existing, const VPlannedPoint& planned) {
        return existing != nullptr && existing->VgetPointType() == planned.pointType
               && existing->VgetDirection() == planned.direction;
    };
    const auto createNew = [&](const PointArray& points, const std::vector<VPlannedPoint>& plan,
                               std::vector<std::unique_ptr<VIO>>& created) {
        created.resize(plan.size());
        for (size_t position = 0; position < plan.size(); ++position)
        {
            const auto* existing = position < points.size() ? points[position].get() : nullptr;
            if (keeps(existing, plan[position]))
                continue;
            created[position] = vcreateObjectAs<VIO>(VTypeID::pointKind(plan[position].pointType), this);
            if (created[position] == nullptr)
            {
                VDEBUG_LOG(error, "VModuleConnectivityComponent::VreConstructIOPointsFromDefinition: cannot create "
                                  "point of type :"
                                  + juce::String(plan[position].pointType));
                return false;
            }
        }
        return true;
    };
    std::vector<std::unique_ptr<VIO>> newInputs;
    std::vector<std::unique_ptr<VIO>> newOutputs;
    if (! createNew(VgetInputArray(), plannedInputs, newInputs) || ! createNew(VgetOutputArray(), plannedOutputs, newOutputs))
        return false;

    // Now settle every position: a kept point takes the new base label, any other is replaced (its links
    // detached and deleted), and the points left behind go.
    const auto settle = [&](PointArray& points, const std::vector<VPlannedPoint>& plan,
                            std::vector<std::unique_ptr<VIO>>& created) {
        const size_t oldCount = points.size();
        // Detached while every point still stands at its place, so that each link finds both its ends.
        for (size_t position = 0; position < oldCount; ++position)
            if (position >= plan.size() || created[position] != nullptr)
                points[position]->VdetachBeforeRemoval();
        for (size_t position = 0; position < plan.size(); ++position)
        {
            const auto& planned = plan[position];
            if (created[position] == nullptr)
            {
                points[position]->VsetBaseLabel(planned.baseLabel);
                continue;
            }
            auto& point = created[position];
            point->VsetDirection(planned.direction);
            point->VsetBaseLabel(planned.baseLabel);
            point->VsetIndex(static_cast<int32_t>(position));
            point->VsetGroupType(planned.group);
            point->VsetGroupIndex(planned.repetition);
            if (position < oldCount)
            {
                VdiscardPoint(std::move(points[position]));
                points[position] = std::move(point);
            }
            else
                points.push_back(std::move(point));
        }
        for (size_t position = oldCount; position-- > plan.size();)
        {
            VdiscardPoint(std::move(points[position]));
            points.erase(points.begin() + static_cast<std::ptrdiff_t>(position));
        }
    };
    settle(VgetInputArray(), plannedInputs, newInputs);
    settle(VgetOutputArray(), plannedOutputs, newOutputs);
    VrenumberDanteIndexes();
    return true;
}
